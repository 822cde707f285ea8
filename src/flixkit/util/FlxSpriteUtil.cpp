/*
 * Static helpers that change sprites and objects: alpha masking, wrapping or clamping to the
 * screen, placing in rows, centring, flicker forwarding and alpha fades. Shapes are drawn through
 * one shared scratch sprite: beginDraw clears its graphics and sets line and fill style, a draw
 * call adds the path, and endDraw closes the fill and paints the scratch sprite onto the target's
 * pixels. After a paint, the sprite is marked dirty and its tile sheet drops its frame bitmaps so
 * the new pixels show. Flicker calls go by name to a registered FlxFlicker static class, and fades
 * go through FlxTween::color. The second namespace block exposes these helpers to reflection with
 * positional arguments and defaults.
 */
#include "flixkit/util/FlxSpriteUtil.h"

#include <algorithm>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/Reflect.h"
#include "flixkit/StaticClass.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/misc/ColorTween.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "platform/assets/Assets.h"

namespace flixkit {

// One scratch sprite for all shape helpers; each beginDraw clears it, so it holds only the shape
// currently being drawn.
std::shared_ptr<platform::Sprite> FlxSpriteUtil::flashGfxSprite = std::make_shared<platform::Sprite>();
// Must stay the graphics of flashGfxSprite, because updateSpriteGraphic paints the sprite, not
// this object; resetStatics and the reflected flashGfxSprite setter replace both together.
std::shared_ptr<platform::Graphics> FlxSpriteUtil::flashGfx = FlxSpriteUtil::flashGfxSprite->graphics();

namespace {

// Alpha from the top byte of an ARGB colour: 0x80FF0000 gives 128 / 255, about 0.502.
double alphaOf(std::uint32_t color) {
    return static_cast<double>(color >> 24) / 255.0;
}

// The tile sheet forgets the frame bitmaps painted from the old pixels.
void dropFrameBitmaps(FlxSprite& sprite) {
    // A sprite without cached graphics has no tile sheet to clear.
    if (!sprite.cachedGraphics) return;
    if (const auto sheet = sprite.cachedGraphics->get_tilesheet()) sheet->destroyFrameBitmapDatas();
}

} // namespace

// A path is loaded through the asset system and an image class builds a fresh bitmap, so only a
// bitmap source can be shared with the caller; copyBitmap decides whether it is cloned. Any other
// source gives null.
std::shared_ptr<platform::BitmapData> FlxSpriteUtil::toBitmap(const GraphicSource& source, bool copyBitmap) {
    if (source.isPath()) return platform::Assets::getBitmapData(source.path(), false);
    if (source.isImageClass()) return source.imageClass().create();
    if (source.isBitmap()) return copyBitmap ? source.bitmap()->clone() : source.bitmap();
    return nullptr;
}

Ref<FlxSprite> FlxSpriteUtil::alphaMask(const Ref<FlxSprite>& output, const GraphicSource& source,
                                        const GraphicSource& mask) {
    // The source is copied so writing the mask's alpha into it leaves the caller's bitmap
    // unchanged; the mask is only read, so it is not copied.
    const auto data = toBitmap(source, true);
    if (!data) return nullptr;
    const auto maskData = toBitmap(mask, false);
    if (!maskData) return nullptr;
    // The copied area is the full size of the source bitmap, read from the mask's top-left corner.
    data->copyChannel(maskData, platform::Rectangle(0, 0, data->width(), data->height()),
                      platform::Point(0, 0), platform::BitmapDataChannel::ALPHA,
                      platform::BitmapDataChannel::ALPHA);
    // With a null output the masked bitmap is built and then dropped, and null is returned.
    if (output) output->set_pixels(data);
    return output;
}

Ref<FlxSprite> FlxSpriteUtil::alphaMaskFlxSprite(const Ref<FlxSprite>& sprite, const Ref<FlxSprite>& mask,
                                                 const Ref<FlxSprite>& output) {
    // Any missing sprite returns output as it was, with no pixels changed.
    if (!sprite || !mask || !output) return output;
    sprite->calcFrame(true);
    const auto pixels = sprite->get_pixels();
    const auto maskPixels = mask->get_pixels();
    if (!pixels || !maskPixels) return output;
    // Cloned so the sprite keeps its own pixels; only output receives the masked copy.
    const auto data = pixels->clone();
    // The area is the sprite's width and height, not the bitmap's size, so a hitbox smaller than
    // the graphic masks only its top-left part.
    data->copyChannel(maskPixels, platform::Rectangle(0, 0, sprite->width, sprite->height),
                      platform::Point(0, 0), platform::BitmapDataChannel::ALPHA,
                      platform::BitmapDataChannel::ALPHA);
    output->set_pixels(data);
    return output;
}

Ref<FlxSprite> FlxSpriteUtil::screenWrap(const Ref<FlxSprite>& sprite, bool Left, bool Right, bool Top,
                                         bool Bottom) {
    if (!sprite) return sprite;
    // A sprite wholly past the left edge (x + frameWidth <= 0) jumps to the right edge, and one at
    // or past the right edge jumps to 0. With a width of 640 and frameWidth 32, x = -32 becomes
    // 640. The else keeps it to one horizontal move per call.
    if (Left && sprite->x + sprite->frameWidth <= 0)
        sprite->set_x(FlxG::width);
    else if (Right && sprite->x >= FlxG::width)
        sprite->set_x(0);
    // The same rule vertically, with frameHeight and FlxG::height.
    if (Top && sprite->y + sprite->frameHeight <= 0)
        sprite->set_y(FlxG::height);
    else if (Bottom && sprite->y >= FlxG::height)
        sprite->set_y(0);
    // The sprite is returned so calls can be chained.
    return sprite;
}

Ref<FlxSprite> FlxSpriteUtil::bound(const Ref<FlxSprite>& sprite, double MinX, double MaxX, double MinY,
                                    double MaxY) {
    if (!sprite) return sprite;
    // A maximum of 0 or less means the screen size on that axis.
    if (MaxX <= 0) MaxX = FlxG::width;
    if (MaxY <= 0) MaxY = FlxG::height;
    // max then min: the frame's right edge stays inside MaxX. With MaxX 640 and frameWidth 32, x =
    // 700 becomes 608. When MaxX - frameWidth is below MinX, the min wins and the sprite ends
    // below MinX.
    sprite->set_x(std::min(std::max(sprite->x, MinX), MaxX - sprite->frameWidth));
    sprite->set_y(std::min(std::max(sprite->y, MinY), MaxY - sprite->frameHeight));
    return sprite;
}

void FlxSpriteUtil::space(const std::vector<Ref<FlxObject>>& objects, std::int32_t StartX,
                          std::int32_t StartY, std::optional<std::int32_t> HorizontalSpacing,
                          std::optional<std::int32_t> VerticalSpacing, bool) {
    // Absent spacing counts as 0, so every object lands on the start point on that axis.
    const std::int32_t dx = HorizontalSpacing.value_or(0);
    const std::int32_t dy = VerticalSpacing.value_or(0);
    // Object i goes to StartX + dx * i: with StartX 10 and dx 20, the third object gets x = 50.
    // Null entries are skipped but still use up their index.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        const auto index = static_cast<std::int32_t>(i);
        // Integer arithmetic with the 32-bit wrap of the engine's integers.
        objects[i]->set_x(platform::Std::wrapAdd(StartX, platform::Std::wrapMul(dx, index)));
        objects[i]->set_y(platform::Std::wrapAdd(StartY, platform::Std::wrapMul(dy, index)));
    }
}

Ref<FlxObject> FlxSpriteUtil::screenCenter(const Ref<FlxObject>& object, bool xAxis, bool yAxis) {
    if (!object) return object;
    // Centres on the object's width and height: screen width 640 and object width 32 give x = 304.
    if (xAxis) object->set_x(FlxG::width * 0.5 - object->width * 0.5);
    if (yAxis) object->set_y(FlxG::height * 0.5 - object->height * 0.5);
    return object;
}

// Changes the caller's options: an absent pixelHinting and miterLimit are filled in (false and 3)
// before use.
void FlxSpriteUtil::setLineStyle(LineStyleOptions* lineStyle) {
    if (!lineStyle) return;
    std::uint32_t rgb = 0;
    double alpha = 1;
    // Without a colour the line is black and fully opaque (rgb 0, alpha 1).
    if (lineStyle->color) {
        rgb = *lineStyle->color & 0xFFFFFF;
        alpha = alphaOf(*lineStyle->color);
    }
    // These defaults are written back into the struct, so the dereferences in the lineStyle call
    // below always have a value.
    if (!lineStyle->pixelHinting) lineStyle->pixelHinting = false;
    if (!lineStyle->miterLimit) lineStyle->miterLimit = 3;
    // An absent thickness is passed as NaN; absent scale, caps and joint styles become NORMAL,
    // ROUND and ROUND.
    flashGfx->lineStyle(lineStyle->thickness.value_or(std::numeric_limits<double>::quiet_NaN()), rgb, alpha,
                        *lineStyle->pixelHinting,
                        lineStyle->scaleMode.value_or(platform::LineScaleMode::NORMAL),
                        lineStyle->capsStyle.value_or(platform::CapsStyle::ROUND),
                        lineStyle->jointStyle.value_or(platform::JointStyle::ROUND), *lineStyle->miterLimit);
}

void FlxSpriteUtil::beginDraw(std::uint32_t FillColor, LineStyleOptions* lineStyle,
                              const FillStyleOptions* fillStyle) {
    // Clearing first drops the previous shape's path, which would otherwise be painted again with
    // this one.
    flashGfx->clear();
    setLineStyle(lineStyle);
    // A fill style with hasFill replaces FillColor; otherwise FillColor is used. 0x80FF0000
    // becomes beginFill(0xFF0000, about 0.502).
    const std::uint32_t color = fillStyle && fillStyle->hasFill ? fillStyle->color : FillColor;
    flashGfx->beginFill(color & 0xFFFFFF, alphaOf(color));
}

Ref<FlxSprite> FlxSpriteUtil::updateSpriteGraphic(const Ref<FlxSprite>& sprite, DrawStyleOptions* drawStyle) {
    // A local default stands in when no draw style is given. A given draw style gets its absent
    // smoothing set to false, written into the caller's struct.
    DrawStyleOptions fallback;
    if (!drawStyle) drawStyle = &fallback;
    if (!drawStyle->smoothing) drawStyle->smoothing = false;
    // A null sprite returns before painting, and the scratch graphics still hold the shape until
    // the next beginDraw.
    if (!sprite) return sprite;
    if (const auto pixels = sprite->get_pixels()) {
        // The shape's coordinates are the bitmap's own pixel coordinates, changed only by the
        // optional matrix and clipped by the optional clip rectangle.
        pixels->draw(flashGfxSprite, drawStyle->matrix ? &*drawStyle->matrix : nullptr,
                     drawStyle->colorTransform ? &*drawStyle->colorTransform : nullptr,
                     drawStyle->blendMode.value_or(platform::BlendMode::NORMAL),
                     drawStyle->clipRect ? &*drawStyle->clipRect : nullptr, *drawStyle->smoothing);
    }
    // Marking the sprite dirty and dropping the tile sheet's frame bitmaps makes the sprite
    // rebuild what it shows from the changed pixels.
    sprite->dirty = true;
    dropFrameBitmaps(*sprite);
    return sprite;
}

Ref<FlxSprite> FlxSpriteUtil::endDraw(const Ref<FlxSprite>& sprite, DrawStyleOptions* drawStyle) {
    // The fill must be closed before painting, or the shape's fill would not be part of what is
    // drawn.
    flashGfx->endFill();
    return updateSpriteGraphic(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::drawLine(const Ref<FlxSprite>& sprite, double StartX, double StartY,
                                       double EndX, double EndY, LineStyleOptions* lineStyle,
                                       DrawStyleOptions* drawStyle) {
    // A colour of 0 has alpha 0, so the line has an invisible fill and only the stroke shows.
    beginDraw(0, lineStyle);
    flashGfx->moveTo(StartX, StartY);
    flashGfx->lineTo(EndX, EndY);
    return endDraw(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::drawRect(const Ref<FlxSprite>& sprite, double X, double Y, double Width,
                                       double Height, std::uint32_t FillColor, LineStyleOptions* lineStyle,
                                       const FillStyleOptions* fillStyle, DrawStyleOptions* drawStyle) {
    beginDraw(FillColor, lineStyle, fillStyle);
    flashGfx->drawRect(X, Y, Width, Height);
    return endDraw(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::drawRoundRect(const Ref<FlxSprite>& sprite, double X, double Y, double Width,
                                            double Height, double EllipseWidth, double EllipseHeight,
                                            std::uint32_t FillColor, LineStyleOptions* lineStyle,
                                            const FillStyleOptions* fillStyle, DrawStyleOptions* drawStyle) {
    beginDraw(FillColor, lineStyle, fillStyle);
    flashGfx->drawRoundRect(X, Y, Width, Height, EllipseWidth, EllipseHeight);
    return endDraw(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::drawCircle(const Ref<FlxSprite>& sprite, double X, double Y, double Radius,
                                         std::uint32_t FillColor, LineStyleOptions* lineStyle,
                                         const FillStyleOptions* fillStyle, DrawStyleOptions* drawStyle) {
    // -1 on either axis means the sprite's graphic midpoint on that axis; put() is called only
    // after the coordinates have been copied out.
    if (sprite && (X == -1 || Y == -1)) {
        const Ref<FlxPoint> mid = sprite->getGraphicMidpoint();
        if (mid) {
            if (X == -1) X = mid->x;
            if (Y == -1) Y = mid->y;
            mid->put();
        }
    }
    // A radius below 1 becomes half the smaller frame side: a 48 x 32 frame gives 16. Without a
    // sprite, X, Y and Radius reach drawCircle as given, even when they are -1.
    if (sprite && Radius < 1) Radius = std::min(sprite->frameWidth, sprite->frameHeight) / 2.0;
    beginDraw(FillColor, lineStyle, fillStyle);
    flashGfx->drawCircle(X, Y, Radius);
    return endDraw(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::drawEllipse(const Ref<FlxSprite>& sprite, double X, double Y, double Width,
                                          double Height, std::uint32_t FillColor, LineStyleOptions* lineStyle,
                                          const FillStyleOptions* fillStyle, DrawStyleOptions* drawStyle) {
    beginDraw(FillColor, lineStyle, fillStyle);
    flashGfx->drawEllipse(X, Y, Width, Height);
    return endDraw(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::drawTriangle(const Ref<FlxSprite>& sprite, double X, double Y, double Height,
                                           std::uint32_t FillColor, LineStyleOptions* lineStyle,
                                           const FillStyleOptions* fillStyle, DrawStyleOptions* drawStyle) {
    beginDraw(FillColor, lineStyle, fillStyle);
    // An isosceles triangle as wide as it is tall, with its apex up: X = 0, Y = 0, Height = 10
    // gives (5,0), (10,10), (0,10) and back to (5,0).
    flashGfx->moveTo(X + Height / 2, Y);
    flashGfx->lineTo(X + Height, Y + Height);
    flashGfx->lineTo(X, Y + Height);
    flashGfx->lineTo(X + Height / 2, Y);
    return endDraw(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::drawPolygon(const Ref<FlxSprite>& sprite, std::vector<Ref<FlxPoint>>& Vertices,
                                          std::uint32_t FillColor, LineStyleOptions* lineStyle,
                                          const FillStyleOptions* fillStyle, DrawStyleOptions* drawStyle) {
    // Without a first vertex there is no shape to start.
    if (Vertices.empty()) return sprite;
    beginDraw(FillColor, lineStyle, fillStyle);
    // The first vertex is erased from the caller's vector, so the list comes back one point
    // shorter.
    const Ref<FlxPoint> first = Vertices.front();
    Vertices.erase(Vertices.begin());
    // A null first vertex skips moveTo, and the lines then start from wherever the scratch
    // graphics leave the pen; null later vertices are skipped.
    if (first) flashGfx->moveTo(first->x, first->y);
    for (const auto& p : Vertices)
        if (p) flashGfx->lineTo(p->x, p->y);
    return endDraw(sprite, drawStyle);
}

Ref<FlxSprite> FlxSpriteUtil::fill(const Ref<FlxSprite>& sprite, std::uint32_t FillColor) {
    if (!sprite) return sprite;
    const auto pixels = sprite->get_pixels();
    // FillColor is ARGB and covers the whole bitmap, alpha included.
    if (pixels) pixels->fillRect(pixels->rect(), FillColor);
    // Marked dirty only when the frame pixels are a separate bitmap; when they are the same
    // object, the fill already shows.
    if (sprite->framePixels != pixels) sprite->dirty = true;
    dropFrameBitmaps(*sprite);
    return sprite;
}

// Without a registered FlxFlicker class the call does nothing and returns the object.
Ref<FlxObject> FlxSpriteUtil::flicker(const Ref<FlxObject>& object, double Duration, double Interval,
                                      bool EndVisibility, bool ForceRestart,
                                      const FlickerCallback& CompletionCallback,
                                      const FlickerCallback& ProgressCallback) {
    // The flicker service lives with the effects and is reached by name.
    const auto service = StaticClass::find("FlxFlicker");
    if (!service) return object;
    // An empty callback becomes an empty value; otherwise the wrapper passes on its first argument
    // as a Reflectable, or null when none is given.
    const auto wrap = [](const FlickerCallback& cb) -> Dynamic {
        if (!cb) return Dynamic();
        return DynamicFunction::make([cb](const std::vector<Dynamic>& args) {
            cb(args.empty() ? nullptr : args[0].as<Reflectable>());
            return Dynamic();
        });
    };
    Reflect::callMethod(*service, "flicker",
                        {Dynamic(object), Dynamic(Duration), Dynamic(Interval), Dynamic(EndVisibility),
                         Dynamic(ForceRestart), wrap(CompletionCallback), wrap(ProgressCallback)});
    return object;
}

bool FlxSpriteUtil::isFlickering(const Ref<FlxObject>& object) {
    const auto service = StaticClass::find("FlxFlicker");
    if (!service) return false;
    const auto result = Reflect::callMethod(*service, "isFlickering", {Dynamic(object)});
    // An empty result counts as not flickering.
    return result && result->asBool();
}

Ref<FlxObject> FlxSpriteUtil::stopFlickering(const Ref<FlxObject>& object) {
    if (const auto service = StaticClass::find("FlxFlicker"))
        Reflect::callMethod(*service, "stopFlickering", {Dynamic(object)});
    return object;
}

// With ResetAlpha the tween starts from alpha 0; otherwise it starts from the current alpha, so
// 0.3 tweens to 1. The colour stays as it is.
Ref<FlxSprite> FlxSpriteUtil::fadeIn(const Ref<FlxSprite>& sprite, double Duration, bool ResetAlpha,
                                     const TweenCallback& OnComplete) {
    if (!sprite) return sprite;
    if (ResetAlpha) sprite->set_alpha(0);
    TweenOptions options;
    options.complete = OnComplete;
    FlxTween::color(sprite, Duration, sprite->color, sprite->color, sprite->alpha, 1, options);
    return sprite;
}

Ref<FlxSprite> FlxSpriteUtil::fadeOut(const Ref<FlxSprite>& sprite, double Duration, bool FadeToBlack,
                                      const TweenCallback& OnComplete) {
    if (!sprite) return sprite;
    TweenOptions options;
    options.complete = OnComplete;
    // FadeToBlack also tweens the colour to opaque black while alpha falls to 0.
    FlxTween::color(sprite, Duration, sprite->color, FadeToBlack ? 0xFF000000u : sprite->color, sprite->alpha,
                    0, options);
    return sprite;
}

// Both statics are replaced together, keeping the graphics paired with its sprite.
void FlxSpriteUtil::resetStatics() {
    flashGfxSprite = std::make_shared<platform::Sprite>();
    flashGfx = flashGfxSprite->graphics();
}

} // namespace flixkit

namespace flixkit {

namespace {

using Args = std::vector<Dynamic>;
using S = StaticClass;

// A style record given by name ({thickness, color, ...}); absent fields stay absent.
std::optional<LineStyleOptions> lineStyleFrom(const Dynamic& d) {
    // A value that is not a record gives no style, so the draw gets a null line style and
    // setLineStyle sets nothing.
    if (!d.isRecord()) return std::nullopt;
    LineStyleOptions o;
    // Only these four fields are read; scale, caps and joint styles stay absent and take
    // setLineStyle's defaults.
    if (d.has("thickness")) o.thickness = d.get("thickness").asFloat();
    if (d.has("color")) o.color = fromDynamic<std::uint32_t>(d.get("color"));
    if (d.has("pixelHinting")) o.pixelHinting = d.get("pixelHinting").asBool();
    if (d.has("miterLimit")) o.miterLimit = d.get("miterLimit").asFloat();
    return o;
}

std::optional<FillStyleOptions> fillStyleFrom(const Dynamic& d) {
    if (!d.isRecord()) return std::nullopt;
    // Both fields are read whether or not the record has them.
    return FillStyleOptions{d.get("hasFill").asBool(), fromDynamic<std::uint32_t>(d.get("color"))};
}

// The line style pointer is not const because setLineStyle writes defaults into it; the caller's
// optional receives them.
LineStyleOptions* ptr(std::optional<LineStyleOptions>& o) {
    return o ? &*o : nullptr;
}
const FillStyleOptions* ptr(const std::optional<FillStyleOptions>& o) {
    return o ? &*o : nullptr;
}

} // namespace

// Each method reads positional arguments, using the default given in the call when an argument is
// missing.
void registerFlxSpriteUtilStatics(StaticClass& c) {
    c.property(
        "flashGfxSprite", [](const Reflectable&) { return Dynamic(FlxSpriteUtil::flashGfxSprite); },
        [](Reflectable&, const Dynamic& v) {
            // Only a Sprite is accepted, and the graphics is swapped with it; any other value is
            // ignored.
            if (const auto s = v.as<platform::Sprite>()) {
                FlxSpriteUtil::flashGfxSprite = s;
                FlxSpriteUtil::flashGfx = s->graphics();
            }
        });
    c.property(
        "flashGfx", [](const Reflectable&) { return Dynamic(FlxSpriteUtil::flashGfx); },
        [](Reflectable&, const Dynamic& v) {
            // Replaces only flashGfx; flashGfxSprite stays as it was.
            if (const auto g = v.as<platform::Graphics>()) FlxSpriteUtil::flashGfx = g;
        });
    c.method("fill", [](const Args& a) {
        // The fill colour defaults to 0.
        return Dynamic(FlxSpriteUtil::fill(S::arg(a, 0).as<FlxSprite>(), S::arg<std::uint32_t>(a, 1, 0)));
    });
    c.method("drawLine", [](const Args& a) {
        auto line = lineStyleFrom(S::arg(a, 5));
        // No draw style is passed, so updateSpriteGraphic falls back to its defaults.
        return Dynamic(FlxSpriteUtil::drawLine(S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 0),
                                               S::arg<double>(a, 2, 0), S::arg<double>(a, 3, 0),
                                               S::arg<double>(a, 4, 0), ptr(line)));
    });
    c.method("drawRect", [](const Args& a) {
        auto line = lineStyleFrom(S::arg(a, 6));
        const auto fill = fillStyleFrom(S::arg(a, 7));
        return Dynamic(FlxSpriteUtil::drawRect(S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 0),
                                               S::arg<double>(a, 2, 0), S::arg<double>(a, 3, 0),
                                               S::arg<double>(a, 4, 0), S::arg<std::uint32_t>(a, 5, 0),
                                               ptr(line), ptr(fill)));
    });
    c.method("drawRoundRect", [](const Args& a) {
        auto line = lineStyleFrom(S::arg(a, 8));
        const auto fill = fillStyleFrom(S::arg(a, 9));
        return Dynamic(FlxSpriteUtil::drawRoundRect(
            S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 0), S::arg<double>(a, 2, 0),
            S::arg<double>(a, 3, 0), S::arg<double>(a, 4, 0), S::arg<double>(a, 5, 0),
            S::arg<double>(a, 6, 0), S::arg<std::uint32_t>(a, 7, 0), ptr(line), ptr(fill)));
    });
    c.method("drawCircle", [](const Args& a) {
        auto line = lineStyleFrom(S::arg(a, 5));
        const auto fill = fillStyleFrom(S::arg(a, 6));
        // The -1 defaults fall through to drawCircle's midpoint and radius rules; the fill colour
        // defaults to opaque white.
        return Dynamic(FlxSpriteUtil::drawCircle(
            S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, -1), S::arg<double>(a, 2, -1),
            S::arg<double>(a, 3, -1), S::arg<std::uint32_t>(a, 4, 0xFFFFFFFF), ptr(line), ptr(fill)));
    });
    c.method("drawEllipse", [](const Args& a) {
        auto line = lineStyleFrom(S::arg(a, 6));
        const auto fill = fillStyleFrom(S::arg(a, 7));
        return Dynamic(FlxSpriteUtil::drawEllipse(S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 0),
                                                  S::arg<double>(a, 2, 0), S::arg<double>(a, 3, 0),
                                                  S::arg<double>(a, 4, 0), S::arg<std::uint32_t>(a, 5, 0),
                                                  ptr(line), ptr(fill)));
    });
    c.method("drawTriangle", [](const Args& a) {
        auto line = lineStyleFrom(S::arg(a, 5));
        const auto fill = fillStyleFrom(S::arg(a, 6));
        return Dynamic(FlxSpriteUtil::drawTriangle(S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 0),
                                                   S::arg<double>(a, 2, 0), S::arg<double>(a, 3, 0),
                                                   S::arg<std::uint32_t>(a, 4, 0), ptr(line), ptr(fill)));
    });
    c.method("screenWrap", [](const Args& a) {
        // Every edge wraps unless turned off.
        return Dynamic(FlxSpriteUtil::screenWrap(S::arg(a, 0).as<FlxSprite>(), S::arg<bool>(a, 1, true),
                                                 S::arg<bool>(a, 2, true), S::arg<bool>(a, 3, true),
                                                 S::arg<bool>(a, 4, true)));
    });
    c.method("bound", [](const Args& a) {
        return Dynamic(FlxSpriteUtil::bound(S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 0),
                                            S::arg<double>(a, 2, 0), S::arg<double>(a, 3, 0),
                                            S::arg<double>(a, 4, 0)));
    });
    c.method("screenCenter", [](const Args& a) {
        return Dynamic(FlxSpriteUtil::screenCenter(S::arg(a, 0).as<FlxObject>(), S::arg<bool>(a, 1, true),
                                                   S::arg<bool>(a, 2, true)));
    });
    c.method("space", [](const Args& a) {
        std::vector<Ref<FlxObject>> objects;
        const Dynamic list = S::arg(a, 0);
        // Entries that are not FlxObjects become null and are skipped by space, though they keep
        // their index.
        for (std::size_t i = 0; i < list.size(); ++i) objects.push_back(list.at(i).as<FlxObject>());
        // A null spacing argument becomes nullopt, which space treats as 0.
        FlxSpriteUtil::space(objects, S::arg<std::int32_t>(a, 1, 0), S::arg<std::int32_t>(a, 2, 0),
                             S::arg(a, 3).isNull() ? std::nullopt : std::optional(S::arg(a, 3).asInt()),
                             S::arg(a, 4).isNull() ? std::nullopt : std::optional(S::arg(a, 4).asInt()));
        return Dynamic();
    });
    c.method("flicker", [](const Args& a) {
        // No callbacks can be given from this side; duration defaults to 1 and interval to 0.04.
        return Dynamic(FlxSpriteUtil::flicker(S::arg(a, 0).as<FlxObject>(), S::arg<double>(a, 1, 1),
                                              S::arg<double>(a, 2, 0.04), S::arg<bool>(a, 3, true),
                                              S::arg<bool>(a, 4, true)));
    });
    c.method("isFlickering", [](const Args& a) {
        return Dynamic(FlxSpriteUtil::isFlickering(S::arg(a, 0).as<FlxObject>()));
    });
    c.method("stopFlickering", [](const Args& a) {
        return Dynamic(FlxSpriteUtil::stopFlickering(S::arg(a, 0).as<FlxObject>()));
    });
    c.method("fadeIn", [](const Args& a) {
        // Duration defaults to 1; alpha is not reset unless asked.
        return Dynamic(FlxSpriteUtil::fadeIn(S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 1),
                                             S::arg<bool>(a, 2, false)));
    });
    c.method("fadeOut", [](const Args& a) {
        // Duration defaults to 1, and by default the colour stays as it is.
        return Dynamic(FlxSpriteUtil::fadeOut(S::arg(a, 0).as<FlxSprite>(), S::arg<double>(a, 1, 1),
                                              S::arg<bool>(a, 2, false)));
    });
}

} // namespace flixkit
