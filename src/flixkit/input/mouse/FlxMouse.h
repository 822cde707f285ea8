#pragma once
// The mouse manager, FlxG::mouse. As a point it holds the pointer's world position on the main
// camera; screenX / screenY are its position on that camera's screen in whole pixels. It keeps the
// left, middle and right buttons (see FlxMouseButton), the wheel movement of the current step, and
// shows the pointer as the engine's cursor bitmap in the game's input container, as the system
// cursor, or not at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "flixkit/Ref.h"
#include "flixkit/input/StageListeners.h"
#include "flixkit/input/mouse/FlxMouseButton.h"
#include "flixkit/interfaces/IFlxInput.h"
#include "flixkit/system/replay/MouseRecord.h"
#include "flixkit/util/FlxPoint.h"

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class MouseEvent;
class Sprite;
} // namespace platform

namespace flixkit {

class FlxCamera;
class FlxSignal0;

class FlxMouse : public FlxPoint, public IFlxInput {
    FLX_CLASS_NAME(FlxMouse)

public:
    // A cursor given as a class: makes a new bitmap display object.
    using CursorClass = std::function<std::shared_ptr<platform::Bitmap>()>;

    explicit FlxMouse(std::shared_ptr<platform::Sprite> CursorContainer);
    ~FlxMouse() override;

    // The wheel delta of the current step; 0 when the wheel did not move.
    std::int32_t wheel = 0;
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
    std::shared_ptr<platform::Sprite> cursorContainer;
    // Write through set_visible / set_useSystemCursor.
    bool visible = true;
    bool useSystemCursor = false;

    Ref<FlxMouseButton> _leftButton;
    Ref<FlxMouseButton> _middleButton;
    Ref<FlxMouseButton> _rightButton;
    std::shared_ptr<platform::Bitmap> _cursor;
    std::shared_ptr<platform::BitmapData> _cursorBitmapData;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    std::int32_t _lastX = 0;
    std::int32_t _lastY = 0;
    std::int32_t _lastWheel = 0;
    Ref<FlxPoint> _point;
    // The pointer in the game sprite's coordinates, whole pixels.
    Ref<FlxPoint> _globalScreenPosition;

    // The cursor image: the default cursor, a bitmap, an asset id, or a class of bitmap.
    virtual void load(double Scale = 1, std::int32_t XOffset = 0, std::int32_t YOffset = 0);
    virtual void load(const std::shared_ptr<platform::BitmapData>& Graphic, double Scale = 1,
                      std::int32_t XOffset = 0, std::int32_t YOffset = 0);
    virtual void load(const std::string& AssetId, double Scale = 1, std::int32_t XOffset = 0,
                      std::int32_t YOffset = 0);
    virtual void load(const CursorClass& Class, double Scale = 1, std::int32_t XOffset = 0,
                      std::int32_t YOffset = 0);
    virtual void unload();
    // A null camera means FlxG::camera, a null point a new pooled point (the caller's).
    virtual Ref<FlxPoint> getWorldPosition(Ref<FlxCamera> Camera = nullptr, Ref<FlxPoint> point = nullptr);
    virtual Ref<FlxPoint> getScreenPosition(Ref<FlxCamera> Camera = nullptr, Ref<FlxPoint> point = nullptr);
    virtual void setGlobalScreenPositionUnsafe(double X, double Y);
    void reset() override;
    void update() override;
    void onFocus() override;
    void onFocusLost() override;
    virtual void onGameStart();
    virtual void updateCursor();
    virtual void onMouseWheel(platform::MouseEvent& FlashEvent);
    virtual void onMouseLeave(platform::Event& E);
    virtual bool get_pressed();
    virtual bool get_justPressed();
    virtual bool get_justReleased();
    virtual bool get_pressedRight();
    virtual bool get_justPressedRight();
    virtual bool get_justReleasedRight();
    virtual bool get_pressedMiddle();
    virtual bool get_justPressedMiddle();
    virtual bool get_justReleasedMiddle();
    virtual void showSystemCursor();
    virtual void hideSystemCursor();
    virtual bool set_useSystemCursor(bool Value);
    virtual bool set_visible(bool Value);
    // Null while nothing changed and the left button is released.
    virtual Ref<MouseRecord> record();
    // Left button, wheel and screen position from the sample; a sample whose button is no button
    // state is skipped.
    virtual void playback(const Ref<MouseRecord>& Record);
    void destroy() override;

private:
    void placeCursor(const std::shared_ptr<platform::Bitmap>& cursor, double scale, std::int32_t xOffset,
                     std::int32_t yOffset);
    void removeCursor();
    void removeGameStartListener();

    StageListeners _listeners;
    // The signal onGameStart was added to (the engine's signals may be replaced in tests).
    std::weak_ptr<FlxSignal0> _gameStartedSignal;
};

} // namespace flixkit
