#pragma once
// One view of the game world: a scroll position in world pixels, optional following of a target
// through a dead zone (with smoothing and look-ahead), bounds, zoom and rotation about the view's
// centre, and the flash, fade and shake effects.
//
// On the game's display a camera is `flashSprite`, whose origin is the view's centre (it carries the
// zoom and rotation), holding `canvas` (clipped to width × height, carrying alpha and tint), whose
// graphics receive, each frame: the background fill, one tile batch per draw item, the flash fill
// and the fade fill.
//
// Drawn objects append quads to the camera's chain of draw items (getDrawStackItem); render issues
// one tile-draw call per non-empty item. Spare items are shared by all cameras (_storageHead).
#include <cstdint>
#include <functional>
#include <vector>

#include "flixkit/FlxBasic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRect.h"

namespace platform {
class Graphics;
class Sprite;
} // namespace platform

namespace flixkit {

class CachedGraphics;
class FlxObject;

class FlxCamera : public FlxBasic {
    FLX_CLASS_NAME(FlxCamera)

public:
    using CameraList = std::vector<Ref<FlxCamera>>;
    using Callback = std::function<void()>;

    // Follow styles.
    static constexpr std::int32_t STYLE_LOCKON = 0;
    static constexpr std::int32_t STYLE_PLATFORMER = 1;
    static constexpr std::int32_t STYLE_TOPDOWN = 2;
    static constexpr std::int32_t STYLE_TOPDOWN_TIGHT = 3;
    static constexpr std::int32_t STYLE_SCREEN_BY_SCREEN = 4;
    static constexpr std::int32_t STYLE_NO_DEAD_ZONE = 5;
    // Shake directions.
    static constexpr std::int32_t SHAKE_BOTH_AXES = 0;
    static constexpr std::int32_t SHAKE_HORIZONTAL_ONLY = 1;
    static constexpr std::int32_t SHAKE_VERTICAL_ONLY = 2;

    // Zoom used when 0 is given; set from the game's zoom at start-up.
    static double defaultZoom;
    // The cameras that objects without their own camera list draw to: the camera front end's list
    // (null until the front end exists).
    static Ref<CameraList> defaultCameras;
    // Spare draw items shared by all cameras, linked through `next`.
    static Ref<DrawStackItem> _storageHead;
    // Start-up values for tests: zoom 1, no spare items, the front end's list.
    static void resetStatics();

    // Width / Height of 0 take the game's size; Zoom 0 takes defaultZoom.
    explicit FlxCamera(std::int32_t X = 0, std::int32_t Y = 0, std::int32_t Width = 0,
                       std::int32_t Height = 0, double Zoom = 0);
    ~FlxCamera() override;

    // Position of the view's top-left corner on the game's display, in game pixels.
    double x = 0;
    double y = 0;
    std::int32_t style = STYLE_LOCKON;
    Ref<FlxObject> target;
    // 0: no smoothing.
    double followLerp = 0;
    // View coordinates; null: no dead zone.
    Ref<FlxRect> deadzone;
    // World rectangle the view may not leave; null: none.
    Ref<FlxRect> bounds;
    // World position of the view's top-left corner.
    Ref<FlxPoint> scroll;
    // ARGB, painted every frame.
    std::uint32_t bgColor = 0xFF000000u;
    bool useBgAlphaBlending = false;
    Ref<platform::Sprite> flashSprite;
    // Properties: write through set_width, set_height, set_zoom, set_alpha, set_angle, set_color and
    // set_antialiasing.
    std::int32_t width = 0;
    std::int32_t height = 0;
    double zoom = 1;
    double alpha = 1;
    double angle = 0;
    std::uint32_t color = 0xFFFFFFFFu;
    bool antialiasing = false;
    // Look-ahead factors per axis.
    Ref<FlxPoint> followLead;

    // Half the zoomed view size.
    Ref<FlxPoint> _flashOffset;
    std::uint32_t _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    Callback _fxFlashComplete;
    double _fxFlashAlpha = 0;
    std::uint32_t _fxFadeColor = 0;
    Ref<FlxPoint> _lastTargetPosition;
    Ref<FlxPoint> _scrollTarget;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    Callback _fxFadeComplete;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    Callback _fxShakeComplete;
    Ref<FlxPoint> _fxShakeOffset;
    std::int32_t _fxShakeDirection = SHAKE_BOTH_AXES;
    Ref<FlxPoint> _point;
    Ref<platform::Sprite> canvas;
    Ref<DrawStackItem> _currentStackItem;
    Ref<DrawStackItem> _headOfDrawStack;

    // The item to append a quad to: the current one when graphic and flags match, else a new one
    // (a spare when there is one) linked after it. Null once the camera is destroyed.
    virtual const Ref<DrawStackItem>& getDrawStackItem(const Ref<CachedGraphics>& ObjGraphics, bool ObjColored,
                                                       std::int32_t ObjBlending, bool ObjAntialiasing = false);
    // Once per frame, before anything is drawn: every item but the head goes to the spare list.
    virtual void clearDrawStack();
    // One tile-draw call per non-empty item, in chain order.
    virtual void render();
    virtual void updateFollow();
    virtual void updateFlash();
    virtual void updateFade();
    virtual void updateShake();
    // A null Target stops the following (the scroll stays where it is).
    virtual void follow(const Ref<FlxObject>& Target, std::int32_t Style = STYLE_LOCKON,
                        const Ref<FlxPoint>& Offset = nullptr, double Lerp = 0);
    virtual void focusOn(const Ref<FlxPoint>& Point);
    virtual void flash(std::uint32_t Color = 0xFFFFFFFFu, double Duration = 1, Callback OnComplete = nullptr,
                       bool Force = false);
    virtual void fade(std::uint32_t Color = 0xFF000000u, double Duration = 1, bool FadeIn = false,
                      Callback OnComplete = nullptr, bool Force = false);
    // Intensity: fraction of the view size.
    virtual void shake(double Intensity = 0.05, double Duration = 0.5, Callback OnComplete = nullptr,
                       bool Force = true, std::int32_t Direction = SHAKE_BOTH_AXES);
    // Ends all three effects at once, without callbacks.
    virtual void stopFX();
    // Takes the other camera's bounds, target and (with a target) dead zone. Returns this camera.
    virtual FlxCamera* copyFrom(const Ref<FlxCamera>& Camera);
    // Paints the whole view; FxAlpha 0 paints nothing. Null graphics: the canvas's.
    virtual void fill(std::uint32_t Color, bool BlendAlpha = true, double FxAlpha = 1,
                      platform::Graphics* graphics = nullptr);
    // Flash and fade fills, then the shake displacement; once per frame after render.
    virtual void drawFX();
    virtual void setSize(std::int32_t Width, std::int32_t Height);
    // Stores x and y; the display follows at the front end's next update.
    virtual void setPosition(double X = 0, double Y = 0);
    // Then runs update once, at once.
    virtual void setBounds(double X = 0, double Y = 0, double Width = 0, double Height = 0,
                           bool UpdateWorld = false);
    virtual void setScale(double X, double Y);
    // The same point on every call.
    virtual Ref<FlxPoint> getScale();
    virtual std::int32_t set_width(std::int32_t Value);
    virtual std::int32_t set_height(std::int32_t Value);
    virtual double set_zoom(double Zoom);
    virtual double set_alpha(double Alpha);
    virtual double set_angle(double Angle);
    virtual std::uint32_t set_color(std::uint32_t Color);
    virtual bool set_antialiasing(bool Value);

    void destroy() override;
    void update() override;

    // Puts flashSprite at (x + _flashOffset.x, y + _flashOffset.y), undoing a shake displacement.
    void placeFlashSprite();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
