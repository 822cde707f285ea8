/*
 * Keeps a value clamped between min and max, builds the bar's back and front bitmaps in the shared
 * bitmap cache, and draws both as tile quads for each camera. Each create call builds two cache
 * keys and adds any bitmap that is missing under them. commonTail then takes both entries and
 * calls updateFrameData, which cuts one back tile and 100 front frames for the current fill
 * direction. Value changes pass through updateValue, which clamps the value and fires the
 * callbacks, and draw turns get_percent into an index into _filledBarFrames. While a parent is
 * set, it is read by property name on each update for the value and, while tracked, for the
 * position.
 */
#include "flixkit/ui/FlxBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/Reflect.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/FlxStringUtil.h"
#include "flixkit/util/LabelValuePair.h"
#include "platform/Std.h"

namespace flixkit {

using platform::Std::toInt;

namespace {

// "A.RGB" with both parts as decimal integers.
std::string colourWord(std::uint32_t c) {
    // Example: alpha 255 with RGB 0x000001 gives "255.1", so keys built from this differ whenever
    // alpha or RGB differ.
    return std::to_string((c >> 24) & 255u) + "." + std::to_string(c & 0xFFFFFFu);
}

// Each of the four 8-bit channels, alpha included, is blended on its own. Example: t = 0.5 between
// channel values 0 and 255 gives lround(127.5) = 128.
std::uint32_t lerpColour(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 255u;
        const double cb = (b >> shift) & 255u;
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(ca + (cb - ca) * t), 0L, 255L)) << shift;
    }
    return out;
}

// A gradient through the colours, evenly spaced along the direction `rotation` (degrees; 90 runs
// top to bottom, 180 right to left), in bands of chunkSize pixels.
void paintGradient(platform::BitmapData& target, std::int32_t x0, std::int32_t y0, std::int32_t width,
                   std::int32_t height, const std::vector<std::uint32_t>& colours, std::int32_t chunkSize,
                   std::int32_t rotation, bool interpolate) {
    // Nothing is painted when there are no colours or the area is empty. A chunk size below 1
    // counts as 1 pixel.
    if (colours.empty() || width <= 0 || height <= 0) return;
    if (chunkSize < 1) chunkSize = 1;
    const double radians = rotation * std::numbers::pi / 180.0;
    const double dx = std::cos(radians), dy = std::sin(radians);
    // Projections of the four corners bound the run of the gradient.
    double lo = 0, hi = 0;
    bool first = true;
    for (const double cx : {0.0, static_cast<double>(width)})
        for (const double cy : {0.0, static_cast<double>(height)}) {
            const double p = cx * dx + cy * dy;
            lo = first ? p : std::min(lo, p);
            hi = first ? p : std::max(hi, p);
            first = false;
        }
    // Example: width 100, height 10 and rotation 180 give dx = -1 and dy ≈ 0, so the corner
    // projections run from about -100 to 0 and span ≈ 100.
    const double span = hi - lo;
    const auto segments = static_cast<double>(colours.size() - 1);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Pixel centres are projected, then floored to a multiple of chunkSize so that a band
            // of chunkSize pixels shares one colour. In the example above, x = 0 gives along =
            // -0.5 + 100 = 99.5 and t ≈ 0.995, so the last colour sits at the left edge; with
            // chunkSize 4, along becomes 96.
            double along = (x + 0.5) * dx + (y + 0.5) * dy - lo;
            along = std::floor(along / chunkSize) * chunkSize;
            const double t = span > 0 ? std::clamp(along / span, 0.0, 1.0) : 0.0;
            std::uint32_t c = colours.front();
            if (colours.size() > 1) {
                const double at = t * segments;
                // i is capped at segments - 1 so that colours[i + 1] exists at t = 1. With 3
                // colours, t = 1 gives at = 2 and i = 1, which blends colours 1 and 2 at weight 1.
                const auto i = static_cast<std::size_t>(std::min(std::floor(at), segments - 1));
                c = interpolate ? lerpColour(colours[i], colours[i + 1], at - static_cast<double>(i))
                                : colours[static_cast<std::size_t>(std::min(std::round(at), segments))];
            }
            target.setPixel32(x0 + x, y0 + y, c);
        }
    }
}

std::string gradientKey(std::int32_t w, std::int32_t h, const std::vector<std::uint32_t>& colours,
                        std::int32_t chunkSize, std::int32_t rotation, bool showBorder, std::uint32_t border) {
    // The key carries the size, every colour, the chunk size, the rotation and the border, so bars
    // with the same settings share one cached bitmap.
    std::string key = "Gradient: " + std::to_string(w) + " x " + std::to_string(h) + ", colors: [";
    for (const std::uint32_t c : colours)
        key += std::to_string(c & 0xFFFFFFu) + "_" + std::to_string((c >> 24) & 255u) + ", ";
    key += "], chunkSize: " + std::to_string(chunkSize) + ", rotation: " + std::to_string(rotation) +
           "showBorder: " + (showBorder ? "true" : "false");
    if (showBorder) key += "border: " + colourWord(border);
    return key;
}

} // namespace

FlxBar::FlxBar(double x, double y, std::int32_t direction, std::int32_t width, std::int32_t height,
               Ref<Reflectable> parentRef, const std::string& variable, double min, double max, bool showBorder)
    : FlxSprite(x, y) {
    fixedPosition = true;
    zeroOffset = FlxPoint::get(0, 0);
    barWidth = width;
    barHeight = height;
    frameWidth = width;
    set_width(width);
    frameHeight = height;
    set_height(height);
    // The origin sits at the centre, where the back tile's pivot is placed.
    if (origin) origin->set(frameWidth * 0.5, frameHeight * 0.5);
    _halfWidth = frameWidth * 0.5;
    _halfHeight = frameHeight * 0.5;
    _framesPosition = FRAMES_POSITION_HORIZONTAL;
    filledBarPoint = FlxPoint::get(0, 0);
    if (parentRef) {
        parent = std::move(parentRef);
        parentVariable = variable;
    }
    // The fill direction must be set before setRange, which reads fillHorizontal for pxPerPercent.
    // Both call updateFrameData, which does nothing until createFilledBar has stored graphics.
    setFillDirection(direction);
    setRange(min, max);
    createFilledBar(0xFF005100u, 0xFF00F400u, showBorder);
    emptyKill = false;
}

// ---- value model ------------------------------------------------------------------------------------

void FlxBar::setRange(double Min, double Max) {
    if (!(Min < Max)) {
        if (Min >= Max) throw FlxError("FlxBar: max cannot be less than or equal to min");
    }
    min = Min;
    max = Max;
    // pct is one percent of the range. Example: min 0 and max 200 give pct 2, so set_percent(50)
    // stores 100.
    range = max - min;
    pct = range / 100;
    pxPerPercent = (fillHorizontal ? barWidth : barHeight) / 100.0;
    // A NaN value becomes min; any other value is clamped into the new bounds without firing
    // callbacks.
    if (std::isnan(value)) {
        value = min;
    } else {
        if (value > max) value = max;
        if (value < min) value = min;
    }
    updateFrameData();
}

void FlxBar::setFillDirection(std::int32_t direction) {
    switch (direction) {
    case FILL_LEFT_TO_RIGHT:
    case FILL_RIGHT_TO_LEFT:
    case FILL_HORIZONTAL_INSIDE_OUT:
    case FILL_HORIZONTAL_OUTSIDE_IN:
        fillHorizontal = true;
        fillDirection = direction;
        break;
    case FILL_TOP_TO_BOTTOM:
    case FILL_BOTTOM_TO_TOP:
    case FILL_VERTICAL_INSIDE_OUT:
    case FILL_VERTICAL_OUTSIDE_IN:
        fillHorizontal = false;
        fillDirection = direction;
        break;
    default:
        // An unknown direction leaves both the fill direction and the axis unchanged.
        break;
    }
    updateFrameData();
}

void FlxBar::updateValue(double newValue) {
    // A NaN newValue passes both clamps and is stored. It never equals min or max, so no callback
    // and no kill runs for it.
    if (newValue > max) newValue = max;
    if (newValue < min) newValue = min;
    value = newValue;
    // Copies: a callback may replace the callbacks or destroy the bar.
    if (value == min && emptyCallback) {
        const Callback callback = emptyCallback;
        callback();
    }
    if (value == max && filledCallback) {
        const Callback callback = filledCallback;
        callback();
    }
    // The kill runs after the callbacks, so the empty callback still sees a live bar.
    if (value == min && emptyKill) kill();
}

double FlxBar::get_percent() const {
    if (value > max) return 100;
    // Example: range 100 with value 37.6 gives floor(37.6) = 37.
    return std::floor((value / range) * 100);
}

double FlxBar::set_percent(double newPct) {
    if (newPct >= 0 && newPct <= 100) {
        updateValue(newPct * pct);
        updateBar();
    }
    return newPct;
}

double FlxBar::set_currentValue(double newValue) {
    updateValue(newValue);
    updateBar();
    return newValue;
}

bool FlxBar::set_killOnEmpty(bool v) {
    emptyKill = v;
    return v;
}

void FlxBar::setCallbacks(Callback empty, Callback filled, bool killOnEmpty) {
    if (empty) emptyCallback = std::move(empty);
    if (filled) filledCallback = std::move(filled);
    if (killOnEmpty) emptyKill = true;
}

std::map<std::string, Dynamic> FlxBar::get_stats() const {
    return {{"min", min},     {"max", max},          {"range", range},
            {"pct", pct},     {"pxPerPct", pxPerPercent}, {"fillH", fillHorizontal}};
}

std::string FlxBar::toString() const {
    return FlxStringUtil::getDebugString(
        {LabelValuePair::weak("min", min), LabelValuePair::weak("max", max),
         LabelValuePair::weak("range", range), LabelValuePair::weak("%", pct),
         LabelValuePair::weak("px/%", pxPerPercent), LabelValuePair::weak("value", value)});
}

// ---- parent -----------------------------------------------------------------------------------------

Dynamic FlxBar::readParent(const std::string& name) const {
    if (!parent) return Dynamic();
    // The name may be a dotted path, as in trackParent's "scrollFactor.x".
    return Reflect::getProperty(*parent, name);
}

void FlxBar::setParent(Ref<Reflectable> parentRef, const std::string& variable, bool track, std::int32_t offsetX,
                       std::int32_t offsetY) {
    parent = std::move(parentRef);
    parentVariable = variable;
    if (track) trackParent(offsetX, offsetY);
    // The value is read and the bar updated at once rather than on the next update.
    updateValueFromParent();
    updateBar();
}

void FlxBar::trackParent(std::int32_t offsetX, std::int32_t offsetY) {
    fixedPosition = false;
    // The offset is stored even without a parent; update applies it only while a parent is set.
    positionOffset = FlxPoint::get(offsetX, offsetY);
    if (!parent || !scrollFactor) return;
    // The parent's scroll factor is copied one component at a time; a component that is not a
    // number keeps the bar's own.
    if (Reflect::hasProperty(*parent, "scrollFactor")) {
        const Dynamic sx = Reflect::getProperty(*parent, "scrollFactor.x");
        const Dynamic sy = Reflect::getProperty(*parent, "scrollFactor.y");
        if (sx.isNumber()) scrollFactor->set_x(sx.asFloat());
        if (sy.isNumber()) scrollFactor->set_y(sy.asFloat());
    }
}

void FlxBar::stopTrackingParent(std::int32_t posX, std::int32_t posY) {
    // positionOffset is kept; fixedPosition alone stops update from moving the bar.
    fixedPosition = true;
    set_x(posX);
    set_y(posY);
}

void FlxBar::updateValueFromParent() {
    const Dynamic v = readParent(parentVariable);
    // Null reads as 0; a bool as 0 or 1; any other non-number is not a number.
    double number = 0;
    if (v.isNumber())
        number = v.asFloat();
    else if (v.isBool())
        number = v.asBool() ? 1 : 0;
    else if (!v.isNull())
        number = std::nan("");
    // Example: a parent variable of true gives 1, and a string gives NaN, which updateValue stores
    // as is.
    updateValue(number);
}

void FlxBar::update() {
    if (parent) {
        const Dynamic v = readParent(parentVariable);
        // The parent is read again only when its variable is not a number equal to the stored
        // value. A steady value costs one read per update, while a stored NaN never compares equal
        // and is re-read on every update.
        if (!(v.isNumber() && v.asFloat() == value)) {
            updateValueFromParent();
            updateBar();
        }
        if (!fixedPosition && parent && positionOffset) {
            const Dynamic px = readParent("x");
            const Dynamic py = readParent("y");
            // A parent coordinate that is not a number counts as 0.
            set_x((px.isNumber() ? px.asFloat() : 0) + positionOffset->x);
            set_y((py.isNumber() ? py.asFloat() : 0) + positionOffset->y);
        }
    }
    FlxSprite::update();
}

// ---- graphics ---------------------------------------------------------------------------------------

void FlxBar::createFilledBar(std::uint32_t empty, std::uint32_t fill, bool showBorder, std::uint32_t border) {
    barType = BAR_FILLED;
    const std::string size = std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":";
    std::string tail = std::string("showBorder: ") + (showBorder ? "true" : "false");
    if (showBorder) tail += "border: " + colourWord(border);
    const std::string backKey = "empty: " + size + colourWord(empty) + tail;
    const std::string frontKey = "filled: " + size + colourWord(fill) + tail;
    // A bar that is wider than it is tall, or square, gets horizontal frames; a taller bar gets
    // vertical ones.
    _framesPosition = barWidth >= barHeight ? FRAMES_POSITION_HORIZONTAL : FRAMES_POSITION_VERTICAL;

    // Without the bitmap front end no graphics are stored, so draw returns without drawing.
    if (!FlxG::bitmap) return;
    const auto make = [&](const std::string& key, std::uint32_t colour) {
        // A key that is already cached is reused untouched.
        if (FlxG::bitmap->checkCache(key)) return;
        auto bitmap = std::make_shared<platform::BitmapData>(std::max(barWidth, 1), std::max(barHeight, 1), true,
                                                             showBorder ? border : colour);
        // With a border, the bitmap is first filled with the border colour and then, inset 1 pixel
        // on each side, with the bar colour, which leaves a 1-pixel frame.
        if (showBorder) bitmap->fillRect(platform::Rectangle(1, 1, barWidth - 2, barHeight - 2), colour);
        FlxG::bitmap->add(bitmap, false, key);
    };
    make(backKey, empty);
    make(frontKey, fill);
    commonTail(backKey, frontKey);
}

void FlxBar::createGradientBar(const std::vector<std::uint32_t>& empty, const std::vector<std::uint32_t>& fill,
                               std::int32_t chunkSize, std::int32_t rotation, bool showBorder,
                               std::uint32_t border) {
    barType = BAR_GRADIENT;
    const std::string backKey = gradientKey(barWidth, barHeight, empty, chunkSize, rotation, showBorder, border);
    const std::string frontKey = gradientKey(barWidth, barHeight, fill, chunkSize, rotation, showBorder, border);
    _framesPosition = barWidth >= barHeight ? FRAMES_POSITION_HORIZONTAL : FRAMES_POSITION_VERTICAL;

    if (!FlxG::bitmap) return;
    const auto make = [&](const std::string& key, const std::vector<std::uint32_t>& colours) {
        if (FlxG::bitmap->checkCache(key)) return;
        const std::int32_t w = std::max(barWidth, 1), h = std::max(barHeight, 1);
        // Without a border the gradient covers the whole bitmap on a transparent background; with
        // one it is inset by 1 pixel.
        auto bitmap = std::make_shared<platform::BitmapData>(w, h, true, showBorder ? border : 0x00000000u);
        if (showBorder)
            paintGradient(*bitmap, 1, 1, w - 2, h - 2, colours, chunkSize, rotation, true);
        else
            paintGradient(*bitmap, 0, 0, w, h, colours, chunkSize, rotation, true);
        FlxG::bitmap->add(bitmap, false, key);
    };
    make(backKey, empty);
    make(frontKey, fill);
    commonTail(backKey, frontKey);
}

void FlxBar::createImageBar(const GraphicSource& empty, const GraphicSource& fill, std::uint32_t emptyBackground,
                            std::uint32_t fillBackground) {
    if (!FlxG::bitmap) return;
    // Each given source goes through the bitmap cache, and an empty source leaves its side null.
    const Ref<CachedGraphics> emptyEntry = empty ? FlxG::bitmap->add(empty) : nullptr;
    const Ref<CachedGraphics> fillEntry = fill ? FlxG::bitmap->add(fill) : nullptr;
    const auto emptyBitmap = emptyEntry ? emptyEntry->bitmap : nullptr;
    const auto fillBitmap = fillEntry ? fillEntry->bitmap : nullptr;

    // A bitmap adds the key of its cache entry, so bars of different bitmaps do not share graphics.
    const auto prefix = [](const GraphicSource& source, const Ref<CachedGraphics>& entry) -> std::string {
        if (source.isImageClass()) return source.imageClass().name();
        if (source.isPath()) return source.path();
        return entry ? entry->key : std::string();
    };
    const std::string backKey = prefix(empty, emptyEntry) + "emptyBackground: " + colourWord(emptyBackground);
    const std::string frontKey = prefix(fill, fillEntry) + "fillBackground: " + colourWord(fillBackground);
    barType = BAR_IMAGE;
    // With neither bitmap, only barType changes, and the bar keeps its earlier graphics and size.
    if (!emptyBitmap && !fillBitmap) return;

    // The bar's size follows the empty image, or the fill image when there is no empty one.
    const auto& sizing = emptyBitmap ? emptyBitmap : fillBitmap;
    barWidth = sizing->width();
    barHeight = sizing->height();
    _framesPosition = barWidth >= barHeight ? FRAMES_POSITION_HORIZONTAL : FRAMES_POSITION_VERTICAL;

    const auto file = [&](const std::string& key, const std::shared_ptr<platform::BitmapData>& given,
                          std::uint32_t background) {
        if (FlxG::bitmap->checkCache(key)) return;
        // A side without an image gets a plain bitmap of its background colour at the bar's size.
        auto bitmap = given ? given
                            : std::make_shared<platform::BitmapData>(std::max(barWidth, 1), std::max(barHeight, 1),
                                                                     true, background);
        FlxG::bitmap->add(bitmap, false, key);
    };
    file(backKey, emptyBitmap, emptyBackground);
    file(frontKey, fillBitmap, fillBackground);
    commonTail(backKey, frontKey);
    // setRange computed pxPerPercent from the old size, so it is recomputed for the size taken
    // from the image.
    pxPerPercent = (fillHorizontal ? barWidth : barHeight) / 100.0;
}

void FlxBar::commonTail(const std::string& backKey, const std::string& frontKey) {
    // Both entries are taken from the cache by key, whether they were made just now or earlier.
    setCachedGraphics(FlxG::bitmap->get(backKey));
    setCachedFrontGraphics(FlxG::bitmap->get(frontKey));
    // Each region takes its bitmap's size, or stays default when the entry or the bitmap is
    // missing.
    const auto sized = [](const Ref<CachedGraphics>& entry) {
        auto r = std::make_shared<Region>();
        if (entry && entry->bitmap) {
            r->width = entry->bitmap->width();
            r->height = entry->bitmap->height();
        }
        return r;
    };
    region = sized(cachedGraphics);
    _frontRegion = sized(_cachedFrontGraphics);
    // Frames are cut only after both graphics are stored, because updateFrameData returns early
    // without either.
    updateFrameData();
}

void FlxBar::setCachedGraphics(const Ref<CachedGraphics>& graphics) {
    set_cachedGraphics(graphics);
}

void FlxBar::setCachedFrontGraphics(const Ref<CachedGraphics>& graphics) {
    const Ref<CachedGraphics> old = _cachedFrontGraphics;
    // The new entry gains one use and the old entry loses one. Setting the same entry again
    // changes nothing, and null releases the old entry.
    if (graphics && graphics != old) graphics->set_useCount(graphics->useCount + 1);
    if (old && old != graphics) old->set_useCount(old->useCount - 1);
    _cachedFrontGraphics = graphics;
}

void FlxBar::updateFrameData() {
    if (!cachedGraphics || !_cachedFrontGraphics) return;
    const Ref<TileSheetData> back = cachedGraphics->get_tilesheet();
    const Ref<TileSheetData> front = _cachedFrontGraphics->get_tilesheet();
    // Without tile sheets this returns before clearing, so any earlier frames stay.
    if (!back || !front || !back->tileSheet || !front->tileSheet) return;
    const double W = barWidth, H = barHeight;
    _halfWidth = W * 0.5;
    _halfHeight = H * 0.5;
    _emptyBarFrameID =
        back->tileSheet->addTileRectID(platform::Rectangle(0, 0, W, H), platform::Point(W / 2, H / 2));

    _filledBarFrames.clear();
    // An unknown direction leaves the list empty, so draw shows no fill.
    if (fillDirection < FILL_LEFT_TO_RIGHT || fillDirection > FILL_VERTICAL_OUTSIDE_IN) return;
    _filledBarFrames.reserve(200);
    // Example: W = 100, left to right, p = 30 gives fw = 30 and offset = 15 - 50 = -35. The
    // frame's centre is then drawn 35 left of the bar's centre, which puts its left edge on the
    // bar's left edge.
    for (std::int32_t p = 1; p <= 100; ++p) {
        double fx = 0, fy = 0, fw = W, fh = H, offset = 0;
        switch (fillDirection) {
        case FILL_LEFT_TO_RIGHT:
            fw = W * p / 100;
            offset = fw / 2 - W / 2;
            break;
        case FILL_RIGHT_TO_LEFT:
            fw = W * p / 100;
            // In the same example, right to left takes the right-hand 30 pixels and gives offset
            // +35.
            fx = W - fw;
            offset = W / 2 - fw / 2;
            break;
        case FILL_TOP_TO_BOTTOM:
            fh = H * p / 100;
            offset = fh / 2 - H / 2;
            break;
        case FILL_BOTTOM_TO_TOP:
            fh = H * p / 100;
            fy = H - fh;
            offset = H / 2 - fh / 2;
            break;
        case FILL_HORIZONTAL_INSIDE_OUT:
            fw = W * p / 100;
            // Inside-out frames stay centred with offset 0: p = 30 gives a 30-wide rectangle at fx
            // 35.
            fx = (W - fw) / 2;
            break;
        case FILL_HORIZONTAL_OUTSIDE_IN:
            // Outside-in frames shrink as p grows: p = 30 gives a 70-wide rectangle at fx 15, and
            // p = 100 gives zero width.
            fw = W * (100 - p) / 100;
            fx = (W - fw) / 2;
            break;
        case FILL_VERTICAL_INSIDE_OUT:
            fh = H * p / 100;
            fy = (H - fh) / 2;
            break;
        default: // FILL_VERTICAL_OUTSIDE_IN
            fh = H * (100 - p) / 100;
            fy = (H - fh) / 2;
            break;
        }
        _filledBarFrames.push_back(offset);
        _filledBarFrames.push_back(
            front->tileSheet->addTileRectID(platform::Rectangle(fx, fy, fw, fh), platform::Point(fw / 2, fh / 2)));
    }
}

bool FlxBar::isSimpleRender() const {
    // With no rotation and unit scale (or no scale object), draw uses the identity matrix and
    // skips the trigonometry.
    return angle == 0 && (!scale || (scale->x == 1 && scale->y == 1));
}

void FlxBar::draw() {
    if (!cachedGraphics || !_cachedFrontGraphics || !_point || !scrollFactor || !offset || !origin || !scale) return;
    // A percent outside 1 … 100 (a range not starting at 0, or a value that is not a number) would
    // index past the frames: below 1 (or NaN) shows no fill, above 100 the full one.
    const double percent = std::floor(get_percent());
    std::int32_t k = -1;
    // Example: percent 37 gives k = 72, with the offset at 72 and the tile id at 73. Percent 150
    // is capped at 100, which gives k = 198, the last pair.
    if (percent >= 1) k = 2 * static_cast<std::int32_t>(std::min(percent, 100.0)) - 2;
    // When the frames were not cut, or are too few, no fill is drawn.
    if (k + 1 >= static_cast<std::int32_t>(_filledBarFrames.size())) k = -1;

    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        const Ref<FlxCamera> camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists || !camera->scroll || !isOnScreen(camera)) continue;

        const Ref<DrawStackItem> backItem = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing);
        // _point is the origin on screen: the position minus the scrolled camera and the offset,
        // plus the origin.
        _point->x = x - camera->scroll->x * scrollFactor->x - offset->x + origin->x;
        _point->y = y - camera->scroll->y * scrollFactor->y - offset->y + origin->y;

        double csx = 1, ssx = 0, ssy = 0, csy = 1, x1 = 0, y1 = 0;
        if (!isSimpleRender()) {
            // Sine and cosine are recomputed only after the angle changes, and the angle is
            // negated first.
            if (_angleChanged) {
                const double radians = -angle * std::numbers::pi / 180;
                _sinAngle = std::sin(radians);
                _cosAngle = std::cos(radians);
                _angleChanged = false;
            }
            csx = _cosAngle * scale->x;
            ssy = _sinAngle * scale->y;
            ssx = _sinAngle * scale->x;
            csy = _cosAngle * scale->y;
            // x1 and y1 are the origin's distance from the bar's centre. Tiles pivot at their
            // centre, so writing at -x1, -y1 places the centre relative to the origin and makes
            // rotation turn around the origin.
            x1 = origin->x - _halfWidth;
            y1 = origin->y - _halfHeight;
        }
        // Each quad holds x, y, tile id, four matrix terms, RGB when coloured, and alpha last. The
        // buffer is grown before writing, and position then moves past the quad.
        const auto write = [&](const Ref<DrawStackItem>& item, double rx, double ry, double tileId) {
            if (!item) return;
            const std::int32_t count =
                isColored ? DrawStackItem::FLOATS_PER_COLORED_QUAD : DrawStackItem::FLOATS_PER_QUAD;
            const std::int32_t start = item->position;
            item->ensureSize(static_cast<std::size_t>(start) + static_cast<std::size_t>(count));
            double* q = item->drawData.data() + start;
            // The tile's offset (rx, ry) is rotated and scaled by the same matrix as the tile.
            q[0] = _point->x + rx * csx + ry * ssy;
            q[1] = _point->y - rx * ssx + ry * csy;
            q[2] = tileId;
            q[3] = csx;
            q[4] = -ssx;
            q[5] = ssy;
            q[6] = csy;
            if (isColored) {
                q[7] = _red;
                q[8] = _green;
                q[9] = _blue;
            }
            q[count - 1] = alpha;
            item->position = start + count;
        };
        // The back is written whole and before the front.
        write(backItem, -x1, -y1, _emptyBarFrameID);

        const Ref<DrawStackItem> frontItem =
            camera->getDrawStackItem(_cachedFrontGraphics, isColored, _blendInt, antialiasing);
        if (k >= 0) {
            // The frame's offset applies along the fill axis: x for horizontal fills, y for
            // vertical ones.
            const double off = _filledBarFrames[static_cast<std::size_t>(k)];
            const double id = _filledBarFrames[static_cast<std::size_t>(k) + 1];
            if (fillHorizontal)
                write(frontItem, -x1 + off, -y1, id);
            else
                write(frontItem, -x1, -y1 + off, id);
        }
    }
}

std::shared_ptr<platform::BitmapData> FlxBar::set_pixels(const std::shared_ptr<platform::BitmapData>& Pixels) {
    return Pixels;
}

void FlxBar::destroy() {
    // Pooled points go back, bitmaps are disposed, and callbacks and the parent are dropped so the
    // bar holds none of them.
    positionOffset = FlxDestroyUtil::put(positionOffset);
    _filledBarFrames.clear();
    parent = nullptr;
    emptyCallback = nullptr;
    emptyBarRect.reset();
    emptyBarPoint = nullptr;
    zeroOffset = FlxDestroyUtil::put(zeroOffset);
    filledCallback = nullptr;
    filledBarRect.reset();
    filledBarPoint = FlxDestroyUtil::put(filledBarPoint);
    emptyBar = FlxDestroyUtil::dispose(emptyBar);
    filledBar = FlxDestroyUtil::dispose(filledBar);
    // The front graphic's use goes back like the back graphic's, or its entry would never leave.
    setCachedFrontGraphics(nullptr);
    _frontRegion = nullptr;
    FlxSprite::destroy();
}

const PropertyTable& FlxBar::properties() {
    // The table is built once, on the first call, and extends FlxSprite's. value, min, max,
    // barWidth and barHeight are plain fields here, so writing value by name skips clamping and
    // callbacks, and writing barWidth cuts no new frames.
    static const PropertyTable table =
        PropertyTable::Builder<FlxBar>(FlxSprite::properties())
            .property("percent", &FlxBar::get_percent, &FlxBar::set_percent)
            .property("currentValue", &FlxBar::get_currentValue, &FlxBar::set_currentValue)
            .property("killOnEmpty", &FlxBar::get_killOnEmpty, &FlxBar::set_killOnEmpty)
            .field("value", &FlxBar::value)
            .field("min", &FlxBar::min)
            .field("max", &FlxBar::max)
            .field("barWidth", &FlxBar::barWidth)
            .field("barHeight", &FlxBar::barHeight)
            .build();
    return table;
}

} // namespace flixkit
