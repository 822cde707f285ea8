/*
 * Implements the sprite: it loads a graphic from the bitmap cache into a region and a frame list,
 * bakes rotation sheets, keeps a CPU copy of the current frame with flips and colour applied, and
 * writes one quad per visible camera into that camera's draw stack. The loaders set cachedGraphics
 * (which keeps the entry's use count), the region, frameWidth/frameHeight and the hitbox, then run
 * updateFrameData and resetHelpers, mostly through loadTail. The colour, alpha, flip and angle
 * setters only raise dirty or _angleChanged; draw and calcFrame act on those flags later. After
 * destroy the pooled points are gone and draw and isOnScreen return early.
 */
#include "flixkit/FlxSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/_FlxSprite/GraphicDefault.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/loaders/TexturePackerData.h"
#include "flixkit/util/loaders/TextureRegion.h"
#include "platform/Std.h"
#include "platform/display/Tilesheet.h"

namespace flixkit {

using platform::Std::toInt;

namespace {

// The square root of 2, the diagonal of a unit square, to twelve digits: however a sprite is
// turned, its corners stay within its larger half-extent times this of its origin.
constexpr double SQRT2 = 1.41421356237;

// Maps an optional blend mode to the tilesheet flag that draw stack items are grouped by; no mode
// and any mode not listed here both give the normal flag.
std::int32_t blendFlag(const std::optional<platform::BlendMode>& mode) {
    if (!mode) return platform::Tilesheet::TILE_BLEND_NORMAL;
    switch (*mode) {
    case platform::BlendMode::MULTIPLY:
        return platform::Tilesheet::TILE_BLEND_MULTIPLY;
    case platform::BlendMode::SCREEN:
        return platform::Tilesheet::TILE_BLEND_SCREEN;
    case platform::BlendMode::ADD:
        return platform::Tilesheet::TILE_BLEND_ADD;
    default:
        return platform::Tilesheet::TILE_BLEND_NORMAL;
    }
}

// A cache entry is usable only when it exists and still holds a bitmap; the loaders use this test
// to fall back to the default graphic.
bool hasBitmap(const Ref<CachedGraphics>& entry) {
    return entry && entry->bitmap;
}

// std::floor without the library call it takes on the baseline instruction set (twice per quad).
double wholeBelow(double v) {
    // NaN, infinities and magnitudes from 2^52 on are whole already.
    if (!(std::abs(v) < 4503599627370496.0)) return v;
    // Truncation rounds toward zero, so only negative fractions need the step down: -1.5 truncates
    // to -1, which is above -1.5, giving -2, while 2.7 truncates to 2 and is returned as is.
    const double cut = static_cast<double>(static_cast<std::int64_t>(v));
    if (cut > v) return cut - 1;
    // A whole value is returned as it is, so -0 stays -0.
    return cut == v ? v : cut;
}

} // namespace

// ---- construction ---------------------------------------------------------------------------------

FlxSprite::FlxSprite(double X, double Y, const GraphicSource& SimpleGraphic) : FlxObject(X, Y) {
    // FlxObject's constructor ran only FlxObject::initVars, so the sprite's own fields are set up
    // here; a graphic is loaded only when one was given.
    initSpriteVars();
    if (SimpleGraphic) loadGraphic(SimpleGraphic);
}

FlxSprite::~FlxSprite() = default;

// Re-initialisation runs both parts in order, so the object's pooled points exist before the
// sprite's are taken.
void FlxSprite::initVars() {
    FlxObject::initVars();
    initSpriteVars();
}

void FlxSprite::initSpriteVars() {
    // The controller gets a pointer to this sprite; it is replaced, not reused, each time the
    // sprite's fields are initialised.
    animation = std::make_shared<FlxAnimationController>(this);
    _flashPoint = platform::Point();
    _flashRect = platform::Rectangle();
    _flashRect2 = platform::Rectangle();
    _flashPointZero = platform::Point();
    offset = FlxPoint::get();
    origin = FlxPoint::get();
    // Scale starts at 1 on both axes, so a fresh sprite takes the simple draw path in
    // isSimpleRender.
    scale = FlxPoint::get(1, 1);
    _matrix = platform::Matrix();
}

// ---- loading --------------------------------------------------------------------------------------

void FlxSprite::loadTail() {
    // Old animations name frames of the previous graphic, so they go before the new frame list is
    // built; resetHelpers then needs the frameWidth/frameHeight that updateFrameData settled.
    if (animation) animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
}

FlxSprite* FlxSprite::loadDefaultGraphic() {
    return loadGraphic(BitmapClass::of<GraphicDefault>());
}

// The clone shares the source's cache entry rather than copying pixels; a new sprite is made only
// when no target is given.
Ref<FlxSprite> FlxSprite::clone(Ref<FlxSprite> Target) {
    if (!Target) Target = std::make_shared<FlxSprite>();
    Target->loadGraphicFromSprite(sharedFromThis<FlxSprite>());
    return Target;
}

FlxSprite* FlxSprite::loadGraphicFromSprite(const Ref<FlxSprite>& Sprite) {
    // Copying from itself or from nothing changes nothing.
    if (!Sprite || Sprite.get() == this) return this;
    // A source that has no graphic yet would be drawn with the default image: show that too.
    if (!hasBitmap(Sprite->cachedGraphics)) {
        loadDefaultGraphic();
        antialiasing = Sprite->antialiasing;
        return this;
    }
    // The region is cloned so that later edits to either sprite's tile sizes do not reach the
    // other.
    region = Sprite->region ? Sprite->region->clone() : nullptr;
    bakedRotationAngle = Sprite->bakedRotationAngle;
    set_cachedGraphics(Sprite->cachedGraphics);
    frameWidth = Sprite->frameWidth;
    set_width(frameWidth);
    frameHeight = Sprite->frameHeight;
    set_height(frameHeight);
    updateFrameData();
    // After updateFrameData, which resets the hitbox to the frame size: a rotation sheet keeps the
    // source's (smaller, centred) hitbox, as its own load left it.
    if (bakedRotationAngle > 0) {
        set_width(Sprite->get_width());
        set_height(Sprite->get_height());
        centerOffsets();
    }
    resetHelpers();
    antialiasing = Sprite->antialiasing;
    // Animations are copied last, after the frame list they refer to has been rebuilt.
    if (animation && Sprite->animation) animation->copyFrom(Sprite->animation.get());
    return this;
}

FlxSprite* FlxSprite::loadGraphic(const GraphicSource& Graphic, bool Animated, std::int32_t Width,
                                  std::int32_t Height, bool Unique, const std::string& Key) {
    bakedRotationAngle = 0;
    // Without a bitmap front end there is no entry, and the sprite falls back to the default
    // graphic below.
    Ref<CachedGraphics> entry = FlxG::bitmap ? FlxG::bitmap->add(Graphic, Unique, Key) : nullptr;
    if (!hasBitmap(entry)) {
        // Nothing to show (no graphic, an image that could not be found, an emptied entry): the
        // default image, unless that is what failed.
        if (Graphic.isImageClass() && Graphic.imageClass().name() == GraphicDefault::fullClassName())
            return this;
        return loadDefaultGraphic();
    }
    set_cachedGraphics(entry);
    const std::int32_t bitmapWidth = entry->bitmap->width();
    const std::int32_t bitmapHeight = entry->bitmap->height();

    // A negative size is as good as none.
    if (Width <= 0) Width = Animated ? bitmapHeight : bitmapWidth;
    if (Width > bitmapWidth) Width = bitmapWidth;
    if (Height <= 0) Height = Animated ? Width : bitmapHeight;
    if (Height > bitmapHeight) Height = bitmapHeight;

    // A texture region brings its own placement on the sheet; its tile sizes win over the ones
    // given, and a zero tile size means the whole region is one tile.
    if (const Ref<TextureRegion> textureRegion = Graphic.textureRegion();
        textureRegion && textureRegion->region) {
        region = textureRegion->region->clone();
        if (region->tileWidth > 0)
            Width = region->tileWidth;
        else
            region->tileWidth = region->width;
        if (region->tileHeight > 0)
            Height = region->tileHeight;
        else
            region->tileHeight = region->height;
    } else {
        // Without a texture region the region is the whole bitmap, cut into Width by Height tiles
        // from its top-left corner.
        region = std::make_shared<Region>(0, 0, Width, Height, 0, 0, bitmapWidth, bitmapHeight);
    }

    frameWidth = Width;
    set_width(Width);
    frameHeight = Height;
    set_height(Height);
    loadTail();
    return this;
}

FlxSprite* FlxSprite::loadRotatedGraphic(const GraphicSource& Graphic, std::int32_t Rotations,
                                         std::int32_t Frame, bool AntiAliasing, bool AutoBuffer,
                                         const std::string& Key) {
    // No rotation at all still makes one upright cell rather than dividing by zero.
    if (Rotations < 1) Rotations = 1;
    // The rotated copies are laid out in a near-square grid: 16 rotations give 4 rows and 4
    // columns, 10 give 3 rows and ceil(10 / 3) = 4 columns.
    const std::int32_t rows = toInt(std::sqrt(static_cast<double>(Rotations)));

    const Ref<CachedGraphics> source = FlxG::bitmap ? FlxG::bitmap->add(Graphic, false, Key) : nullptr;
    if (!hasBitmap(source)) return loadDefaultGraphic();
    const std::shared_ptr<platform::BitmapData> full = source->bitmap;

    // The image to turn: the whole bitmap, or one cell of it in a bitmap of its own.
    std::shared_ptr<platform::BitmapData> brush = full;
    std::shared_ptr<platform::BitmapData> cut;
    const Ref<TextureRegion> textureRegion = Graphic.textureRegion();
    if (Frame >= 0 || textureRegion) {
        platform::Rectangle sourceRect;
        if (textureRegion && textureRegion->region) {
            const Region& r = *textureRegion->region;
            cut = std::make_shared<platform::BitmapData>(r.width, r.height);
            sourceRect = platform::Rectangle(r.startX, r.startY, r.width, r.height);
        } else {
            // Frames of a plain strip are taken as squares of the bitmap's height, wrapping onto
            // the next row: with 32-pixel cells on a 128-wide bitmap, frame 5 starts at x 160,
            // which wraps to (32, 32).
            const std::int32_t side = full->height();
            cut = std::make_shared<platform::BitmapData>(side, side);
            // 64-bit so that a large frame number cannot overflow.
            std::int64_t rx = static_cast<std::int64_t>(std::max(Frame, 0)) * side;
            std::int64_t ry = 0;
            if (full->width() > 0 && rx >= full->width()) {
                ry = (rx / full->width()) * side;
                rx = rx % full->width();
            }
            sourceRect = platform::Rectangle(static_cast<double>(rx), static_cast<double>(ry), side, side);
        }
        cut->copyPixels(full, sourceRect, platform::Point(0, 0));
        brush = cut;
    }

    std::int32_t max = std::max(brush->width(), brush->height());
    // AutoBuffer makes each cell 1.5 times the larger side so that corners of the turned image are
    // not cut off; the hitbox is set back to the image size at the end.
    if (AutoBuffer) max = toInt(max * 1.5);
    const std::int32_t columns = toInt(std::ceil(static_cast<double>(Rotations) / rows));
    // Width and height are set to the whole sheet here because the cache key below is built from
    // them.
    set_width(static_cast<double>(columns) * max);
    set_height(static_cast<double>(rows) * max);

    // The key names the source, the frame or region, the sheet size and the rotation count, so the
    // same request finds the sheet already baked.
    std::string key;
    if (textureRegion && textureRegion->region && textureRegion->data) {
        const Region& r = *textureRegion->region;
        key = textureRegion->data->key + ":" + platform::Std::string(r.startX) + ":" +
              platform::Std::string(r.startY) + ":" + platform::Std::string(r.width) + ":" +
              platform::Std::string(r.height) + ":" + platform::Std::string(Rotations);
    } else {
        if (Graphic.isPath())
            key = Graphic.path();
        else if (Graphic.isImageClass())
            key = Graphic.imageClass().name();
        else if (Graphic.isBitmap() && !Key.empty())
            key = Key;
        else {
            // A raw bitmap with no key cannot be cached by name, so nothing is loaded and null is
            // returned after freeing the cut cell.
            if (cut) cut->dispose();
            return nullptr;
        }
        key += ":" + platform::Std::string(Frame) + ":" + platform::Std::string(get_width()) + "x" +
               platform::Std::string(get_height()) + ":" + platform::Std::string(Rotations);
    }

    // FlxG::bitmap is non-null here, since source came from it; when the key is already cached,
    // the existing sheet is taken and nothing is redrawn.
    const bool skip = FlxG::bitmap->checkCache(key);
    // One extra pixel per column and row leaves a one-pixel gap between neighbouring cells.
    set_cachedGraphics(FlxG::bitmap->create(toInt(get_width()) + columns - 1, toInt(get_height()) + rows - 1,
                                            0x00000000u, true, key));
    // Each cell is turned this many degrees more than the one before it: 16 rotations give 22.5
    // degrees per cell.
    bakedRotationAngle = 360.0 / Rotations;

    if (!skip && hasBitmap(cachedGraphics)) {
        const std::int32_t halfW = toInt(brush->width() * 0.5);
        const std::int32_t halfH = toInt(brush->height() * 0.5);
        const std::int32_t mid = toInt(max * 0.5);
        double angleDegrees = 0;
        std::int32_t drawn = 0;
        for (std::int32_t row = 0; row < rows && drawn < Rotations; ++row) {
            for (std::int32_t column = 0; column < columns && drawn < Rotations; ++column, ++drawn) {
                _matrix.identity();
                // Each copy is turned about the image's centre and then moved to its cell's
                // centre, counting the one-pixel gaps passed on the way.
                _matrix.translate(-halfW, -halfH);
                _matrix.rotate(angleDegrees * std::numbers::pi / 180.0);
                _matrix.translate(max * column + mid + column, mid + max * row + row);
                cachedGraphics->bitmap->draw(brush, &_matrix, nullptr, platform::BlendMode::NORMAL, nullptr,
                                             AntiAliasing);
                angleDegrees += bakedRotationAngle;
            }
        }
    }

    // The frame is one cell of the sheet, whatever the hitbox becomes afterwards.
    frameWidth = frameHeight = max;
    set_height(max);
    set_width(max);
    const std::int32_t sheetWidth = hasBitmap(cachedGraphics) ? cachedGraphics->bitmap->width() : 0;
    const std::int32_t sheetHeight = hasBitmap(cachedGraphics) ? cachedGraphics->bitmap->height() : 0;
    region = std::make_shared<Region>(0, 0, max, max, 1, 1, sheetWidth, sheetHeight);
    antialiasing = AntiAliasing;
    updateFrameData();
    // With AutoBuffer the hitbox is the unturned image, centred within the larger cell by the
    // offsets.
    if (AutoBuffer) {
        set_width(brush->width());
        set_height(brush->height());
        centerOffsets();
    }
    // The controller is told the frames are prerotated copies, which keeps update calling it (see
    // update below).
    if (animation) animation->createPrerotated();
    resetHelpers();
    if (cut) cut->dispose();
    return this;
}

FlxSprite* FlxSprite::loadGraphicFromTexture(const Ref<Reflectable>& Data, bool Unique,
                                             const std::optional<std::string>& FrameName) {
    bakedRotationAngle = 0;
    // A cache entry must already carry atlas data; an atlas description instead loads its image
    // asset and attaches itself to that entry.
    if (const auto entry = std::dynamic_pointer_cast<CachedGraphics>(Data)) {
        set_cachedGraphics(entry);
        if (!entry->data) return nullptr;
    } else if (const auto atlas = std::dynamic_pointer_cast<TexturePackerData>(Data)) {
        const Ref<CachedGraphics> image =
            FlxG::bitmap ? FlxG::bitmap->add(atlas->assetName, Unique) : nullptr;
        if (!hasBitmap(image)) return nullptr;
        set_cachedGraphics(image);
        image->data = atlas;
    } else {
        return nullptr;
    }
    if (!hasBitmap(cachedGraphics)) return nullptr;

    // A region with no tile size makes updateFrameData take the atlas frames rather than cutting a
    // grid.
    region = std::make_shared<Region>();
    region->width = cachedGraphics->bitmap->width();
    region->height = cachedGraphics->bitmap->height();
    loadTail();
    // The hitbox and origin are set after the named frame is chosen, because selecting it may
    // change frameWidth and frameHeight through set_frame.
    if (FrameName && animation) animation->set_frameName(FrameName);
    set_width(frameWidth);
    set_height(frameHeight);
    if (origin) origin->set(frameWidth * 0.5, frameHeight * 0.5);
    return this;
}

FlxSprite* FlxSprite::loadRotatedGraphicFromTexture(const Ref<Reflectable>& Data,
                                                    const std::string& FrameName, std::int32_t /*Rotations*/,
                                                    bool AntiAliasing, bool /*AutoBuffer*/) {
    // Only a successful texture load goes on to select the frame and set antialiasing.
    if (loadGraphicFromTexture(Data) == nullptr) return nullptr;
    if (animation) animation->set_frameName(FrameName);
    antialiasing = AntiAliasing;
    return this;
}

FlxSprite* FlxSprite::makeGraphic(std::int32_t Width, std::int32_t Height, std::uint32_t Color, bool Unique,
                                  const std::string& Key) {
    bakedRotationAngle = 0;
    const Ref<CachedGraphics> entry =
        FlxG::bitmap ? FlxG::bitmap->create(Width, Height, Color, Unique, Key) : nullptr;
    // A bitmap that could not be made leaves the sprite on the default graphic.
    if (!hasBitmap(entry)) return loadDefaultGraphic();
    set_cachedGraphics(entry);
    region = std::make_shared<Region>();
    region->width = Width;
    region->height = Height;
    // Frame size is read back from the bitmap that was made, and the single tile covers all of it,
    // so the sheet yields one frame.
    frameWidth = entry->bitmap->width();
    region->tileWidth = frameWidth;
    set_width(region->tileWidth);
    frameHeight = entry->bitmap->height();
    region->tileHeight = frameHeight;
    set_height(region->tileHeight);
    loadTail();
    return this;
}

std::shared_ptr<platform::BitmapData> FlxSprite::get_pixels() const {
    return cachedGraphics ? cachedGraphics->bitmap : nullptr;
}

std::shared_ptr<platform::BitmapData>
FlxSprite::set_pixels(const std::shared_ptr<platform::BitmapData>& Pixels) {
    // Without pixels or a bitmap front end the value is handed back and nothing changes.
    if (!Pixels || !FlxG::bitmap) return Pixels;
    std::string key = FlxG::bitmap->getCacheKeyFor(Pixels);
    // Pixels already in the cache reuse their entry; new pixels are added under a fresh key.
    if (!key.empty()) {
        set_cachedGraphics(FlxG::bitmap->get(key));
    } else {
        key = FlxG::bitmap->getUniqueKey();
        const Ref<CachedGraphics> entry = FlxG::bitmap->add(Pixels, false, key);
        set_cachedGraphics(entry);
        // It leaves the cache as soon as no sprite uses it.
        if (entry) entry->set_destroyOnNoUse(true);
    }
    // The region is reset to the whole bitmap as one tile, without offset or spacing.
    if (!region) region = std::make_shared<Region>();
    region->startX = region->startY = 0;
    region->width = region->tileWidth = Pixels->width();
    region->height = region->tileHeight = Pixels->height();
    region->spacingX = region->spacingY = 0;
    frameWidth = Pixels->width();
    set_width(frameWidth);
    frameHeight = Pixels->height();
    set_height(frameHeight);
    loadTail();
    // Derived frame bitmaps the sheet holds are dropped, so they are rebuilt from the new pixels.
    resetFrameBitmapDatas();
    return Pixels;
}

Ref<CachedGraphics> FlxSprite::set_cachedGraphics(const Ref<CachedGraphics>& Value) {
    // Held so that releasing the old entry (which may destroy it) cannot touch a freed object.
    const Ref<CachedGraphics> old = cachedGraphics;
    // The new entry is counted before the old one is released, and setting the current entry again
    // changes neither count.
    if (Value && Value != old) Value->set_useCount(Value->useCount + 1);
    if (old && old != Value) old->set_useCount(old->useCount - 1);
    cachedGraphics = Value;
    return Value;
}

void FlxSprite::updateFrameData() {
    // Without a bitmap there is no sheet to cut; a region covering the whole bitmap is made if
    // none was set.
    if (!hasBitmap(cachedGraphics)) return;
    if (!region)
        region = std::make_shared<Region>(0, 0, 0, 0, 0, 0, cachedGraphics->bitmap->width(),
                                          cachedGraphics->bitmap->height());
    const Ref<TileSheetData> sheet = cachedGraphics->get_tilesheet();
    if (!sheet) return;
    // Atlas frames are used only when the region sets no tile size in either direction; otherwise
    // the region is cut as a grid.
    if (cachedGraphics->data && region->tileWidth == 0 && region->tileHeight == 0)
        framesData = sheet->getTexturePackerFrames(cachedGraphics->data);
    else
        framesData = sheet->getSpriteSheetFrames(*region);

    frames = framesData ? static_cast<std::int32_t>(framesData->frames.size()) : 0;
    if (animation) {
        // A sheet that yields no frame has no index to select.
        if (frames > 0)
            animation->set_frameIndex(0);
        else
            animation->frameIndex = 0;
    }
    // The first frame becomes current and set_frame may take its source size; the hitbox then
    // follows the frame size.
    set_frame(frames > 0 ? framesData->frames.front() : nullptr);
    set_width(frameWidth);
    set_height(frameHeight);
}

Ref<FlxFrame> FlxSprite::set_frame(const Ref<FlxFrame>& Value) {
    frame = Value;
    // A frame with a source size sets the frame size; the draw rectangle is rebuilt and the CPU
    // copy marked for redrawing.
    if (frame) {
        if (frame->sourceSize) {
            frameWidth = toInt(frame->sourceSize->x);
            frameHeight = toInt(frame->sourceSize->y);
        }
        _flashRect = platform::Rectangle(0, 0, frameWidth, frameHeight);
        dirty = true;
    } else if (framesData && !framesData->frames.empty()) {
        frame = framesData->frames.front();
        dirty = true;
    }
    return frame;
}

// ---- size, origin and offset ----------------------------------------------------------------------

void FlxSprite::resetSize() {
    // The draw rectangle covers one whole frame from its top-left corner.
    _flashRect = platform::Rectangle(0, 0, frameWidth, frameHeight);
}

void FlxSprite::resetFrameSize() {
    // The frame's source size wins over the stored frame size when there is one.
    if (frame && frame->sourceSize) {
        frameWidth = toInt(frame->sourceSize->x);
        frameHeight = toInt(frame->sourceSize->y);
    }
    resetSize();
}

// Makes the hitbox the size of one frame, without touching offsets.
void FlxSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void FlxSprite::resetHelpers() {
    resetSize();
    // _flashRect2 spans the whole sheet; stamp narrows it for a copy and widens it back.
    if (hasBitmap(cachedGraphics))
        _flashRect2 =
            platform::Rectangle(0, 0, cachedGraphics->bitmap->width(), cachedGraphics->bitmap->height());
    if (origin) origin->set(frameWidth * 0.5, frameHeight * 0.5);
    // The half sizes let isOnScreen tell a centred origin from a moved one.
    _halfWidth = frameWidth * 0.5;
    _halfHeight = frameHeight * 0.5;
}

void FlxSprite::setGraphicSize(std::int32_t Width, std::int32_t Height) {
    // With neither size given, or no scale, nothing changes. Otherwise the side given sets the
    // other's scale too: a 16x32 frame asked for width 32 and height 0 gets scale (2, 2).
    if ((Width <= 0 && Height <= 0) || !scale) return;
    const double sx = static_cast<double>(Width) / frameWidth;
    const double sy = static_cast<double>(Height) / frameHeight;
    scale->set(sx, sy);
    if (Width <= 0)
        scale->set_x(sy);
    else if (Height <= 0)
        scale->set_y(sx);
}

void FlxSprite::updateHitbox() {
    if (!scale) return;
    // The hitbox becomes the scaled frame and the offset keeps it centred on the frame: scale 2 on
    // a 16-pixel frame gives width 32 and offset -8.
    const double w = scale->x * frameWidth;
    const double h = scale->y * frameHeight;
    set_width(w);
    set_height(h);
    if (offset) offset->set(-((w - frameWidth) * 0.5), -((h - frameHeight) * 0.5));
    centerOrigin();
}

void FlxSprite::centerOffsets(bool AdjustPosition) {
    if (!offset) return;
    // Centres the hitbox within the frame: a 32-pixel frame with a 20-pixel hitbox gets offset 6.
    // AdjustPosition moves the object by that offset, so the drawn image keeps its place on
    // screen.
    offset->set((frameWidth - get_width()) * 0.5, (frameHeight - get_height()) * 0.5);
    if (AdjustPosition) {
        set_x(x + offset->x);
        set_y(y + offset->y);
    }
}

void FlxSprite::centerOrigin() {
    // The origin, used as the pivot for turning and scaling, is set to the centre of one frame.
    if (origin) origin->set(frameWidth * 0.5, frameHeight * 0.5);
}

// ---- frame bitmap and colour transform --------------------------------------------------------------

void FlxSprite::calcFrame(bool RunOnCpu) {
    // A sprite with no cache entry gets the default graphic first, even when no CPU copy is
    // wanted.
    if (!cachedGraphics) loadDefaultGraphic();
    // The CPU copy is rendered only when asked for, and only for a frame whose inputs changed
    // since the last render.
    if (!RunOnCpu) return;
    if (!frame || !dirty) return;
    renderFrameBitmap();
}

std::shared_ptr<platform::BitmapData> FlxSprite::getFlxFrameBitmapData() {
    // The CPU copy is brought up to date first, so callers read the current frame with flips and
    // colour applied.
    if (frame && dirty) renderFrameBitmap();
    return framePixels;
}

FlxSprite::Painting FlxSprite::paintingInputs() const {
    // A missing bitmap counts as version 0.
    const auto versionOf = [](const std::shared_ptr<platform::BitmapData>& b) -> std::uint64_t {
        return b ? b->version() : 0;
    };
    Painting p;
    p.frame = frame;
    p.flipX = flipX;
    p.flipY = flipY;
    if (frame) {
        p.sheet = frame->_tileSheet ? versionOf(frame->_tileSheet->bitmap) : 0;
        p.upright = versionOf(frame->_bitmapData);
        // Only one mirrored copy is recorded, the one the flip state selects; with neither flip
        // set this is the vertically reversed one, which the compare treats like any other input.
        p.mirrored = versionOf(flipX && flipY ? frame->_hvReversedBitmapData
                               : flipX        ? frame->_hReversedBitmapData
                                              : frame->_vReversedBitmapData);
    }
    p.rect = _flashRect;
    p.at = _flashPointZero;
    // The transform is recorded only when it is applied.
    if (useColorTransform && colorTransform) p.transform = colorTransform;
    return p;
}

bool FlxSprite::paintingIsCurrent() const {
    // Any change to framePixels after the recorded render, seen through its version, makes the
    // record stale.
    if (!_painting || !framePixels || framePixels->version() != _painting->result) return false;
    const Painting now = paintingInputs();
    const Painting& was = *_painting;
    // The painting is current only when every input matches the recorded one.
    return now.frame == was.frame && now.flipX == was.flipX && now.flipY == was.flipY &&
           now.sheet == was.sheet && now.upright == was.upright && now.mirrored == was.mirrored &&
           now.rect == was.rect && now.at == was.at && now.transform == was.transform;
}

void FlxSprite::renderFrameBitmap() {
    // Frames without a source size or tile sheet cannot be rendered, and dirty stays set.
    if (!frame || !frame->sourceSize || frame->_tileSheet == nullptr) return;
    if (!flipX && !flipY && frame->type == FrameType::REGULAR) {
        // Painted over what the bitmap holds (alpha merged), so never skipped.
        _painting.reset();
        framePixels = frame->paintOnBitmap(framePixels);
    } else {
        // The bitmap is kept when its size matches the frame and is made again from the frame's
        // source size otherwise.
        if (!framePixels || framePixels->width() != frameWidth || framePixels->height() != frameHeight) {
            if (framePixels) framePixels->dispose();
            framePixels = std::make_shared<platform::BitmapData>(toInt(frame->sourceSize->x),
                                                                 toInt(frame->sourceSize->y));
        }
        // Identical inputs and an untouched bitmap mean the pixels are already right.
        if (paintingIsCurrent()) {
            dirty = false;
            return;
        }
        // Painting in place is tried first; the copy from a reversed bitmap runs only when that is
        // not possible.
        if (!paintMirroredInPlace()) {
            std::shared_ptr<platform::BitmapData> source;
            if (flipX && flipY)
                source = frame->getHVReversedBitmap();
            else if (flipX)
                source = frame->getHReversedBitmap();
            else if (flipY)
                source = frame->getVReversedBitmap();
            else
                source = frame->getBitmap();
            framePixels->copyPixels(source, _flashRect, _flashPointZero);
        }
        // The colour transform goes on after the pixels are in, only over the frame rectangle.
        if (useColorTransform && colorTransform) framePixels->colorTransform(_flashRect, *colorTransform);
        // Read after painting: a painting the copy made on the way is one of its inputs.
        _painting = paintingInputs();
        _painting->result = framePixels->version();
        dirty = false;
        return;
    }
    // On the upright path the colour transform is applied to the freshly painted frame.
    if (useColorTransform && colorTransform && framePixels)
        framePixels->colorTransform(_flashRect, *colorTransform);
    dirty = false;
}

bool FlxSprite::paintMirroredInPlace() {
    // Only where the copy it stands for replaces every pixel of framePixels.
    if (!(flipX || flipY) || !framePixels || framePixels->width() != frameWidth ||
        framePixels->height() != frameHeight)
        return false;
    if (_flashRect.x != 0 || _flashRect.y != 0 || _flashRect.width != frameWidth ||
        _flashRect.height != frameHeight || _flashPointZero.x != 0 || _flashPointZero.y != 0)
        return false;
    // The frame paints its own mirrored pixels into framePixels and reports whether it did.
    return frame->paintMirroredInto(*framePixels, flipX, flipY);
}

void FlxSprite::updateColorTransform() {
    // Full alpha and white need no transform; the multipliers are set back to 1 so a kept
    // transform draws the plain colours.
    if (alpha == 1 && color == 0xFFFFFF) {
        if (colorTransform) {
            colorTransform->redMultiplier = colorTransform->greenMultiplier = colorTransform->blueMultiplier =
                colorTransform->alphaMultiplier = 1;
        }
        useColorTransform = false;
    } else {
        // The colour is split into channel fractions: 0xFF8000 gives red 1, green 128/255 and blue
        // 0.
        const double r = (color >> 16) / 255.0;
        const double g = ((color >> 8) & 0xFF) / 255.0;
        const double b = (color & 0xFF) / 255.0;
        if (colorTransform) {
            colorTransform->redMultiplier = r;
            colorTransform->greenMultiplier = g;
            colorTransform->blueMultiplier = b;
            colorTransform->alphaMultiplier = alpha;
        } else {
            // Offsets are not touched; a new transform starts from the multipliers alone.
            colorTransform = platform::ColorTransform(r, g, b, alpha);
        }
        useColorTransform = true;
    }
    // Either way the CPU copy must be redrawn.
    dirty = true;
}

void FlxSprite::resetFrameBitmapDatas() {
    if (!hasBitmap(cachedGraphics)) return;
    // Only the sheet's derived frame bitmaps are dropped; the sheet itself stays.
    if (const Ref<TileSheetData> sheet = cachedGraphics->get_tilesheet()) sheet->destroyFrameBitmapDatas();
}

// ---- pixel and colour operations ------------------------------------------------------------------

void FlxSprite::drawFrame(bool) {
    // The flag passed in plays no part: the CPU copy is always requested.
    calcFrame(true);
}

void FlxSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                  double alphaMultiplier, double redOffset, double greenOffset,
                                  double blueOffset, double alphaOffset) {
    // Each channel is cut toward zero, then or-ed unmasked: a multiplier above 1 spills into the
    // channel above, and set_color keeps the low 24 bits.
    const auto channel = [](double m) { return static_cast<std::uint32_t>(toInt(m * 255)); };
    // For example 0.5 becomes toInt(127.5) = 127 in its channel.
    set_color(channel(redMultiplier) << 16 | channel(greenMultiplier) << 8 | channel(blueMultiplier));
    set_alpha(alphaMultiplier);
    colorTransform = platform::ColorTransform(redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier,
                                              redOffset, greenOffset, blueOffset, alphaOffset);
    // Offsets alone are enough to keep the transform on, even with white at full alpha.
    useColorTransform = alpha != 1 || color != 0xFFFFFF || redOffset != 0 || greenOffset != 0 ||
                        blueOffset != 0 || alphaOffset != 0;
    dirty = true;
}

void FlxSprite::stamp(const Ref<FlxSprite>& Brush, std::int32_t X, std::int32_t Y) {
    // Stamping needs a brush and a bitmap of this sprite's own to paint into.
    if (!Brush || !hasBitmap(cachedGraphics)) return;
    // The brush's CPU frame is rendered first, so its current flips and colour are stamped.
    Brush->calcFrame(true);
    const std::shared_ptr<platform::BitmapData> source = Brush->framePixels;
    if (!source || !Brush->scale || !Brush->origin) return;
    const std::shared_ptr<platform::BitmapData> target = cachedGraphics->bitmap;
    // Positions are relative to the region's start on the sheet, so a sprite on a shared sheet
    // stamps into its own area.
    const std::int32_t startX = region ? region->startX : 0;
    const std::int32_t startY = region ? region->startY : 0;

    // An upright, unscaled brush with no blend is copied pixel for pixel, with its alpha merged
    // over the target.
    if ((Brush->angle == 0 || Brush->bakedRotationAngle > 0) && Brush->scale->x == 1 &&
        Brush->scale->y == 1 && !Brush->blend) {
        _flashPoint.x = X + startX;
        _flashPoint.y = Y + startY;
        _flashRect2.width = source->width();
        _flashRect2.height = source->height();
        target->copyPixels(source, _flashRect2, _flashPoint, nullptr, nullptr, true);
        // The scratch rectangle is widened back to the whole target, as resetHelpers left it.
        _flashRect2.width = target->width();
        _flashRect2.height = target->height();
    } else {
        _matrix.identity();
        // The brush is scaled and turned about its origin, then placed with that origin at its
        // place in the target.
        _matrix.translate(-Brush->origin->x, -Brush->origin->y);
        _matrix.scale(Brush->scale->x, Brush->scale->y);
        if (Brush->angle != 0) _matrix.rotate(Brush->angle * std::numbers::pi / 180);
        _matrix.translate(X + startX + Brush->origin->x, Y + startY + Brush->origin->y);
        target->draw(source, &_matrix, nullptr, Brush->blend.value_or(platform::BlendMode::NORMAL), nullptr,
                     Brush->antialiasing);
    }
    // The sheet's derived frame bitmaps are dropped, because its pixels changed.
    resetFrameBitmapDatas();
}

std::optional<std::vector<Ref<FlxPoint>>> FlxSprite::replaceColor(std::uint32_t Color, std::uint32_t NewColor,
                                                                  bool FetchPositions) {
    std::optional<std::vector<Ref<FlxPoint>>> positions;
    // The list exists only when positions are wanted; otherwise the empty optional comes back.
    if (FetchPositions) positions.emplace();
    if (!hasBitmap(cachedGraphics) || !region) return positions;
    const std::shared_ptr<platform::BitmapData> bitmap = cachedGraphics->bitmap;
    bitmap->lock();
    // Only the region's rectangle is scanned, not the whole bitmap, and only exact 32-bit matches
    // are replaced.
    for (std::int32_t row = region->startY; row < region->startY + region->height; ++row) {
        for (std::int32_t column = region->startX; column < region->startX + region->width; ++column) {
            if (bitmap->getPixel32(column, row) != Color) continue;
            bitmap->setPixel32(column, row, NewColor);
            // Each position is a point taken from the pool.
            if (positions) positions->push_back(FlxPoint::get(column, row));
            dirty = true;
        }
    }
    bitmap->unlock();
    resetFrameBitmapDatas();
    return positions;
}

bool FlxSprite::pixelsOverlapPoint(const Ref<FlxPoint>& point, std::int32_t Mask, Ref<FlxCamera> Camera) {
    if (!point) return false;
    if (!Camera) Camera = FlxG::camera;
    // A destroyed sprite or a missing camera cannot be hit; the weak point is still released.
    if (!Camera || !Camera->scroll || !_point || !offset) {
        point->putWeak();
        return false;
    }
    // The point is taken relative to the drawn image's top-left corner on this camera, in frame
    // pixels.
    getScreenXY(_point, Camera);
    _point->subtractPoint(offset);
    _flashPoint.x = point->x - Camera->scroll->x - _point->x;
    _flashPoint.y = point->y - Camera->scroll->y - _point->y;
    point->putWeak();
    // The far edges (x == frameWidth, y == frameHeight) pass; the bitmap reads 0 there.
    if (!(_flashPoint.x >= 0 && _flashPoint.x <= frameWidth && _flashPoint.y >= 0 &&
          _flashPoint.y <= frameHeight))
        return false;
    const std::shared_ptr<platform::BitmapData> pixels = getFlxFrameBitmapData();
    if (!pixels) return false;
    const std::uint32_t pixel = pixels->getPixel32(toInt(_flashPoint.x), toInt(_flashPoint.y));
    // The pixel's alpha byte is scaled by the sprite's alpha before the compare: a pixel at 255 on
    // a sprite at alpha 0.5 gives 127.5, which passes a Mask of 100 but not one of 200.
    return (pixel >> 24) * alpha >= Mask;
}

// Unlike getMidpoint, this uses the frame size, not the hitbox.
Ref<FlxPoint> FlxSprite::getGraphicMidpoint(Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
    return point;
}

// ---- update and draw ------------------------------------------------------------------------------

void FlxSprite::update() {
    FlxObject::update();
    // Most sprites show one frame: the controller is only called when it has an animation to
    // advance or a baked rotation to follow, or when its update is a subclass's own.
    if (!animation) return;
    const FlxAnimationController& controller = *animation;
    // The exact type check means a subclassed controller is always updated, whatever state it is
    // in.
    if (controller._curAnim || controller._prerotated || typeid(controller) != typeid(FlxAnimationController))
        animation->update();
}

bool FlxSprite::isSimpleRender() const {
    // A destroyed sprite has no scale and counts as simple.
    if (!scale) return true;
    const double frameAngle = frame ? frame->additionalAngle : 0;
    // A baked rotation sheet draws its turn from the cells, so only scale can make it non-simple.
    return (bakedRotationAngle > 0 || (angle == 0 && frameAngle == 0)) && scale->x == 1 && scale->y == 1;
}

void FlxSprite::draw() {
    // A fully transparent sprite writes no quad at all.
    if (alpha == 0) return;
    // A destroyed sprite has nothing left to draw with (and must not load a graphic again).
    if (!origin || !offset || !scale || !scrollFactor || !_point) return;
    if (dirty) calcFrame();
    if (!frame || !hasBitmap(cachedGraphics)) return;

    // When flipped, the pivot is mirrored within the frame: a 32-wide frame with origin x 10
    // pivots at 22.
    const double ox = _facingHorizontalMult != 1 ? frameWidth - origin->x : origin->x;
    const double oy = _facingVerticalMult != 1 ? frameHeight - origin->y : origin->y;
    const bool simple = isSimpleRender();

    // Drawing changes no camera list, so the list is read in place.
    const Ref<CameraList>& cameras = get_cameras();
    if (!cameras) return;
    // The length is read again before each camera.
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        const Ref<FlxCamera>& camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera)) continue;
        drawOnCamera(*camera, ox, oy, simple);
    }
}

// Writes one quad into the draw stack item the camera keeps for this sheet, colour mode, blend and
// smoothing, starting at the item's current end.
void FlxSprite::drawOnCamera(FlxCamera& camera, double ox, double oy, bool simple) {
    DrawStackItem* const item =
        camera.getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing).get();
    if (!item || !camera.scroll) return;
    const std::int32_t start = item->position;

    // The origin's screen position, with the camera's scroll scaled by the scroll factor for
    // parallax.
    _point->x = x - camera.scroll->x * scrollFactor->x - offset->x + origin->x;
    _point->y = y - camera.scroll->y * scrollFactor->y - offset->y + origin->y;

    // From the frame's centre to the pivot, in frame pixels.
    const double x1 = ox - frame->center->x;
    // This vector, turned and scaled, is taken off the origin's screen position below to give
    // where the frame's centre is drawn.
    const double y1 = oy - frame->center->y;
    double a, b, c, d, x2, y2;
    if (simple) {
        a = _facingHorizontalMult;
        b = 0;
        c = 0;
        d = _facingVerticalMult;
        x2 = x1 * _facingHorizontalMult;
        y2 = y1 * _facingVerticalMult;
    } else {
        // Sine and cosine are recomputed only after the angle changed, and never for a baked
        // rotation sheet.
        if (_angleChanged && bakedRotationAngle <= 0) {
            const double radians = -angle * (std::numbers::pi / 180.0);
            _sinAngle = std::sin(radians);
            _cosAngle = std::cos(radians);
            _angleChanged = false;
        }
        const double sx = _facingHorizontalMult * scale->x;
        const double sy = _facingVerticalMult * scale->y;
        const double S = _sinAngle;
        const double C = _cosAngle;
        // A frame stored turned in the sheet uses the matrix with its axes exchanged.
        if (frame->type == FrameType::ROTATED) {
            a = -S * sy;
            b = C * sy;
            c = C * sx;
            d = -S * sx;
            x2 = x1 * C * sx + y1 * S * sy;
            y2 = -x1 * S * sx + y1 * C * sy;
        } else {
            a = C * sx;
            b = S * sx;
            c = S * sy;
            d = C * sy;
            x2 = x1 * a + y1 * c;
            y2 = -x1 * b + y1 * d;
        }
    }
    _point->x -= x2;
    _point->y -= y2;
    // Snapping to whole pixels rounds down, so negative positions move left rather than toward
    // zero.
    if (pixelPerfectRender) {
        _point->x = wholeBelow(_point->x);
        _point->y = wholeBelow(_point->y);
    }

    // A quad is x, y, tile ID, four matrix terms, then red, green and blue when coloured, with
    // alpha always last.
    const std::int32_t count =
        isColored ? DrawStackItem::FLOATS_PER_COLORED_QUAD : DrawStackItem::FLOATS_PER_QUAD;
    item->ensureSize(static_cast<std::size_t>(start) + static_cast<std::size_t>(count));
    double* q = item->drawData.data() + start;
    q[0] = _point->x;
    q[1] = _point->y;
    q[2] = frame->tileID;
    q[3] = a;
    // The second matrix term is written negated.
    q[4] = -b;
    q[5] = c;
    q[6] = d;
    if (isColored) {
        q[7] = _red;
        q[8] = _green;
        q[9] = _blue;
    }
    // The quad's alpha is the sprite's alpha times the camera's.
    q[count - 1] = camera.alpha * alpha;
    // The item's end moves past the quad, so the next sprite on this item writes after it.
    item->position = start + count;
}

bool FlxSprite::isOnScreen(const Ref<FlxCamera>& Camera) {
    const Ref<FlxCamera>& camera = Camera ? Camera : FlxG::camera;
    // A destroyed sprite or a camera without scroll is never on screen.
    if (!camera || !camera->scroll || !scrollFactor || !offset || !origin || !scale) return false;

    double minX = x - offset->x - camera->scroll->x * scrollFactor->x;
    double minY = y - offset->y - camera->scroll->y * scrollFactor->y;
    double maxX, maxY;
    // An upright, unscaled sprite is tested with its frame box.
    if ((angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1) {
        maxX = minX + frameWidth;
        maxY = minY + frameHeight;
    } else {
        // The larger reach from the origin to a frame edge; a centred origin reaches half the
        // frame each way.
        const double radiusX = origin->x == _halfWidth
                                   ? std::abs(scale->x * _halfWidth)
                                   : std::max(std::abs(scale->x * frameWidth - scale->x * origin->x),
                                              std::abs(scale->x * origin->x));
        const double radiusY = origin->y == _halfHeight
                                   ? std::abs(scale->y * _halfHeight)
                                   : std::max(std::abs(scale->y * frameHeight - scale->y * origin->y),
                                              std::abs(scale->y * origin->y));
        // The square of this half-side around the origin holds the frame however it turns: a 32x16
        // frame with a centred origin at scale 1 gives 16 times the square root of 2, about 22.6
        // pixels each way.
        const double radius = std::max(radiusX, radiusY) * SQRT2;
        minX += origin->x;
        maxX = minX + radius;
        minX -= radius;
        minY += origin->y;
        maxY = minY + radius;
        minY -= radius;
    }
    // A box touching the camera's edges still counts as on screen.
    return !(maxX < 0 || minX > camera->width || maxY < 0 || minY > camera->height);
}

// ---- setters --------------------------------------------------------------------------------------

std::uint32_t FlxSprite::set_color(std::uint32_t Color) {
    // Only the low 24 bits are kept, and an unchanged colour does nothing.
    Color &= 0xFFFFFFu;
    if (Color == color) return color;
    color = Color;
    updateColorTransform();
    // Pure white needs no tint, so only other colours draw through the coloured quad path, with
    // channel fractions kept for drawOnCamera.
    isColored = color < 0xFFFFFFu;
    _red = (color >> 16) / 255.0;
    _green = ((color >> 8) & 0xFF) / 255.0;
    _blue = (color & 0xFF) / 255.0;
    return color;
}

double FlxSprite::set_alpha(double Alpha) {
    // Values are kept in [0, 1]; a change rebuilds the colour transform.
    if (Alpha > 1) Alpha = 1;
    if (!(Alpha >= 0)) Alpha = 0; // below 0, or NaN
    if (Alpha != alpha) {
        alpha = Alpha;
        updateColorTransform();
    }
    return alpha;
}

std::optional<platform::BlendMode> FlxSprite::set_blend(const std::optional<platform::BlendMode>& Value) {
    // The tilesheet flag is kept next to the mode, for the draw stack item lookup in drawOnCamera.
    _blendInt = blendFlag(Value);
    blend = Value;
    return blend;
}

bool FlxSprite::set_flipX(bool Value) {
    // Only a real change marks the CPU copy; the multiplier mirrors the quad's horizontal matrix
    // terms in drawOnCamera.
    if (Value != flipX) dirty = true;
    flipX = Value;
    _facingHorizontalMult = Value ? -1 : 1;
    return Value;
}

bool FlxSprite::set_flipY(bool Value) {
    // As set_flipX, for the vertical matrix terms.
    if (Value != flipY) dirty = true;
    flipY = Value;
    _facingVerticalMult = Value ? -1 : 1;
    return Value;
}

void FlxSprite::setFacingFlip(std::int32_t Direction, bool FlipX, bool FlipY) {
    // Registering a direction again replaces its flips.
    _facingFlip[Direction] = FacingFlip{FlipX, FlipY};
}

std::int32_t FlxSprite::set_facing(std::int32_t Direction) {
    // Directions with no registered flips leave flipX and flipY as they are; facing is stored
    // either way.
    if (const auto found = _facingFlip.find(Direction); found != _facingFlip.end()) {
        const FacingFlip flip = found->second;
        set_flipX(flip.x);
        set_flipY(flip.y);
    }
    facing = Direction;
    return facing;
}

double FlxSprite::set_angle(double value) {
    // Marks sine and cosine for recomputing in drawOnCamera, then stores the angle.
    if (value != angle) _angleChanged = true;
    return FlxObject::set_angle(value);
}

// ---- release --------------------------------------------------------------------------------------

void FlxSprite::destroy() {
    // The object's points go first; the sprite's own pooled points and bitmaps follow, leaving
    // every pointer that draw and isOnScreen check null.
    FlxObject::destroy();
    animation = FlxDestroyUtil::destroy(animation);
    offset = FlxDestroyUtil::put(offset);
    origin = FlxDestroyUtil::put(origin);
    scale = FlxDestroyUtil::put(scale);
    framePixels = FlxDestroyUtil::dispose(framePixels);
    _painting.reset();
    _flashPoint = platform::Point();
    _flashRect = platform::Rectangle();
    _flashRect2 = platform::Rectangle();
    _flashPointZero = platform::Point();
    _matrix = platform::Matrix();
    colorTransform.reset();
    // Clearing the blend also sets its tilesheet flag back to normal.
    set_blend(std::nullopt);
    // With framesData still set, this would select its first frame again; framesData is cleared on
    // the next line.
    set_frame(nullptr);
    framesData = nullptr;
    // Releasing through the setter lowers the entry's use count.
    set_cachedGraphics(nullptr);
    region = nullptr;
}

// ---- named access ---------------------------------------------------------------------------------

const PropertyTable& FlxSprite::properties() {
    // Builds on FlxObject's table, so every object property is reachable through a sprite's name
    // too.
    static const PropertyTable table =
        PropertyTable::Builder<FlxSprite>(FlxObject::properties())
            .field("animation", &FlxSprite::animation)
            .field("antialiasing", &FlxSprite::antialiasing)
            .field("dirty", &FlxSprite::dirty)
            .field("isColored", &FlxSprite::isColored)
            .property("frame", &FlxSprite::frame, &FlxSprite::set_frame)
            .field("frameWidth", &FlxSprite::frameWidth)
            .field("frameHeight", &FlxSprite::frameHeight)
            .field("frames", &FlxSprite::frames)
            .field("region", &FlxSprite::region)
            .field("framesData", &FlxSprite::framesData)
            .property("cachedGraphics", &FlxSprite::cachedGraphics, &FlxSprite::set_cachedGraphics)
            .field("bakedRotationAngle", &FlxSprite::bakedRotationAngle)
            .property("alpha", &FlxSprite::alpha, &FlxSprite::set_alpha)
            .property("facing", &FlxSprite::facing, &FlxSprite::set_facing)
            .property("flipX", &FlxSprite::flipX, &FlxSprite::set_flipX)
            .property("flipY", &FlxSprite::flipY, &FlxSprite::set_flipY)
            .field("origin", &FlxSprite::origin)
            .field("offset", &FlxSprite::offset)
            .field("scale", &FlxSprite::scale)
            .property("color", &FlxSprite::color, &FlxSprite::set_color)
            .field("useColorTransform", &FlxSprite::useColorTransform)
            .property(
                "blend",
                [](const FlxSprite& s) {
                    // The blend travels as its enum's integer, or as null when no mode is set.
                    return s.blend ? Dynamic(static_cast<std::int32_t>(*s.blend)) : Dynamic();
                },
                [](FlxSprite& s, const Dynamic& v) {
                    if (v.isNull())
                        s.set_blend(std::nullopt);
                    else
                        s.set_blend(static_cast<platform::BlendMode>(v.asInt()));
                })
            .property("pixels", &FlxSprite::get_pixels, &FlxSprite::set_pixels)
            .build();
    return table;
}

} // namespace flixkit
