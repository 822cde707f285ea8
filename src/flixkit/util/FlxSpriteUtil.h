#pragma once
// Operations on sprites: vector shapes drawn into a sprite's own pixels (through one off-screen
// vector surface, rendered on the CPU into the bitmap), filling, alpha masks, placing objects in the
// game area, and handing flickers and fades to the flicker and tween services.
//
// The shapes change the bitmap of the sprite's graphics-cache entry: every sprite showing that entry
// shows the change. The shared surface makes the drawing operations non-reentrant (one logic thread).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/loaders/GraphicSource.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class FlxObject;
class FlxSprite;
class FlxTween;

// Absent fields are passed on as absent, except where the defaults below are written back.
struct LineStyleOptions {
    std::optional<double> thickness;
    // Black at full opacity when absent.
    std::optional<std::uint32_t> color;
    // false is written in when absent.
    std::optional<bool> pixelHinting;
    std::optional<platform::LineScaleMode> scaleMode;
    std::optional<platform::CapsStyle> capsStyle;
    std::optional<platform::JointStyle> jointStyle;
    // 3 is written in when absent.
    std::optional<double> miterLimit;
};

struct FillStyleOptions {
    bool hasFill = false;
    std::uint32_t color = 0;
};

struct DrawStyleOptions {
    std::optional<platform::Matrix> matrix;
    std::optional<platform::ColorTransform> colorTransform;
    std::optional<platform::BlendMode> blendMode;
    std::optional<platform::Rectangle> clipRect;
    // false is written in when absent.
    std::optional<bool> smoothing;
};

class FlxSpriteUtil {
public:
    using Callback = std::function<void()>;
    // (the flicker) — the flicker service's callbacks, passed through untouched.
    using FlickerCallback = std::function<void(const Ref<Reflectable>&)>;
    using TweenCallback = std::function<void(FlxTween&)>;

    // The off-screen surface every drawing operation builds its shape on.
    static std::shared_ptr<platform::Sprite> flashGfxSprite;
    static std::shared_ptr<platform::Graphics> flashGfx;

    // Source with the mask's alpha channel, as the output's pixels; null (output untouched) when the
    // source or the mask yields no bitmap. A bitmap source is copied, a bitmap mask used as it is.
    static Ref<FlxSprite> alphaMask(const Ref<FlxSprite>& output, const GraphicSource& source,
                                    const GraphicSource& mask);
    // The sprite's pixels with the mask sprite's alpha over the sprite's hit-box size.
    static Ref<FlxSprite> alphaMaskFlxSprite(const Ref<FlxSprite>& sprite, const Ref<FlxSprite>& mask,
                                             const Ref<FlxSprite>& output);
    static Ref<FlxSprite> screenWrap(const Ref<FlxSprite>& sprite, bool Left = true, bool Right = true,
                                     bool Top = true, bool Bottom = true);
    // A MaxX / MaxY of 0 or less means the game's width / height.
    static Ref<FlxSprite> bound(const Ref<FlxSprite>& sprite, double MinX = 0, double MaxX = 0,
                                double MinY = 0, double MaxY = 0);
    // Object i goes to (StartX + HorizontalSpacing × i, StartY + VerticalSpacing × i).
    static void space(const std::vector<Ref<FlxObject>>& objects, std::int32_t StartX, std::int32_t StartY,
                      std::optional<std::int32_t> HorizontalSpacing = std::nullopt,
                      std::optional<std::int32_t> VerticalSpacing = std::nullopt,
                      bool SpaceFromBounds = false);
    static Ref<FlxObject> screenCenter(const Ref<FlxObject>& object, bool xAxis = true, bool yAxis = true);

    static Ref<FlxSprite> drawLine(const Ref<FlxSprite>& sprite, double StartX, double StartY, double EndX,
                                   double EndY, LineStyleOptions* lineStyle = nullptr,
                                   DrawStyleOptions* drawStyle = nullptr);
    static Ref<FlxSprite> drawRect(const Ref<FlxSprite>& sprite, double X, double Y, double Width,
                                   double Height, std::uint32_t FillColor = 0,
                                   LineStyleOptions* lineStyle = nullptr,
                                   const FillStyleOptions* fillStyle = nullptr,
                                   DrawStyleOptions* drawStyle = nullptr);
    static Ref<FlxSprite> drawRoundRect(const Ref<FlxSprite>& sprite, double X, double Y, double Width,
                                        double Height, double EllipseWidth, double EllipseHeight,
                                        std::uint32_t FillColor = 0, LineStyleOptions* lineStyle = nullptr,
                                        const FillStyleOptions* fillStyle = nullptr,
                                        DrawStyleOptions* drawStyle = nullptr);
    // X or Y of −1: the graphic midpoint's coordinate; Radius below 1: half the smaller frame side.
    static Ref<FlxSprite> drawCircle(const Ref<FlxSprite>& sprite, double X = -1, double Y = -1,
                                     double Radius = -1, std::uint32_t FillColor = 0xFFFFFFFF,
                                     LineStyleOptions* lineStyle = nullptr,
                                     const FillStyleOptions* fillStyle = nullptr,
                                     DrawStyleOptions* drawStyle = nullptr);
    static Ref<FlxSprite> drawEllipse(const Ref<FlxSprite>& sprite, double X, double Y, double Width,
                                      double Height, std::uint32_t FillColor = 0,
                                      LineStyleOptions* lineStyle = nullptr,
                                      const FillStyleOptions* fillStyle = nullptr,
                                      DrawStyleOptions* drawStyle = nullptr);
    // Isosceles, apex at the top: base and height both Height.
    static Ref<FlxSprite> drawTriangle(const Ref<FlxSprite>& sprite, double X, double Y, double Height,
                                       std::uint32_t FillColor = 0, LineStyleOptions* lineStyle = nullptr,
                                       const FillStyleOptions* fillStyle = nullptr,
                                       DrawStyleOptions* drawStyle = nullptr);
    // The first vertex is taken out of the caller's array. An empty array draws nothing.
    static Ref<FlxSprite> drawPolygon(const Ref<FlxSprite>& sprite, std::vector<Ref<FlxPoint>>& Vertices,
                                      std::uint32_t FillColor = 0, LineStyleOptions* lineStyle = nullptr,
                                      const FillStyleOptions* fillStyle = nullptr,
                                      DrawStyleOptions* drawStyle = nullptr);

    static void beginDraw(std::uint32_t FillColor, LineStyleOptions* lineStyle = nullptr,
                          const FillStyleOptions* fillStyle = nullptr);
    static Ref<FlxSprite> endDraw(const Ref<FlxSprite>& sprite, DrawStyleOptions* drawStyle = nullptr);
    // Renders the surface into the sprite's pixels and marks its frames stale.
    static Ref<FlxSprite> updateSpriteGraphic(const Ref<FlxSprite>& sprite,
                                              DrawStyleOptions* drawStyle = nullptr);
    static void setLineStyle(LineStyleOptions* lineStyle);
    static Ref<FlxSprite> fill(const Ref<FlxSprite>& sprite, std::uint32_t FillColor);

    static Ref<FlxObject> flicker(const Ref<FlxObject>& object, double Duration = 1, double Interval = 0.04,
                                  bool EndVisibility = true, bool ForceRestart = true,
                                  const FlickerCallback& CompletionCallback = nullptr,
                                  const FlickerCallback& ProgressCallback = nullptr);
    static bool isFlickering(const Ref<FlxObject>& object);
    static Ref<FlxObject> stopFlickering(const Ref<FlxObject>& object);
    static Ref<FlxSprite> fadeIn(const Ref<FlxSprite>& sprite, double Duration = 1, bool ResetAlpha = false,
                                 const TweenCallback& OnComplete = nullptr);
    static Ref<FlxSprite> fadeOut(const Ref<FlxSprite>& sprite, double Duration = 1, bool FadeToBlack = false,
                                  const TweenCallback& OnComplete = nullptr);

    // A fresh surface (tests).
    static void resetStatics();

private:
    static std::shared_ptr<platform::BitmapData> toBitmap(const GraphicSource& source, bool copyBitmap);
};

} // namespace flixkit
