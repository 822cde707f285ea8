#include "flixkit/system/layer/frames/FlxFrame.h"

#include <cmath>
#include <typeinfo>

#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "platform/Std.h"

namespace flixkit {

platform::Point FlxFrame::POINT;
platform::Matrix FlxFrame::MATRIX;
platform::Rectangle FlxFrame::RECT;

FlxFrame::FlxFrame(TileSheetData* tileSheet)
    : sourceSize(FlxPoint::get()), offset(FlxPoint::get()), center(FlxPoint::get()), _tileSheet(tileSheet) {}

FlxFrame::~FlxFrame() = default;

std::shared_ptr<platform::BitmapData> FlxFrame::sourceBitmap() const {
    return _tileSheet ? _tileSheet->bitmap : nullptr;
}

std::shared_ptr<platform::BitmapData> FlxFrame::newSourceSizedBitmap() const {
    const int w = sourceSize ? platform::Std::toInt(sourceSize->x) : 0;
    const int h = sourceSize ? platform::Std::toInt(sourceSize->y) : 0;
    return std::make_shared<platform::BitmapData>(w, h, true, 0x00000000);
}

bool FlxFrame::hasSourceSize(const platform::BitmapData& bmd) const {
    return sourceSize && static_cast<double>(bmd.width()) == sourceSize->x &&
           static_cast<double>(bmd.height()) == sourceSize->y;
}

std::shared_ptr<platform::BitmapData> FlxFrame::paintOnBitmap(std::shared_ptr<platform::BitmapData> bmd) {
    std::shared_ptr<platform::BitmapData> result;
    if (bmd && hasSourceSize(*bmd)) {
        result = bmd;
        // A trimmed frame does not cover the whole image: clear what an earlier painting left.
        if (bmd->width() > frame.width || bmd->height() > frame.height) {
            RECT.setTo(0, 0, bmd->width(), bmd->height());
            bmd->fillRect(RECT, 0x00000000);
        }
    } else if (bmd) {
        bmd->dispose();
    }
    if (!result) result = newSourceSizedBitmap();

    const auto source = sourceBitmap();
    if (source && offset) {
        POINT.setTo(offset->x, offset->y);
        result->copyPixels(source, frame, POINT, nullptr, nullptr, true);
    }
    return result;
}

std::shared_ptr<platform::BitmapData> FlxFrame::getBitmap() {
    if (!_bitmapData) _bitmapData = paintOnBitmap();
    return _bitmapData;
}

std::shared_ptr<platform::BitmapData> FlxFrame::mirrored(std::shared_ptr<platform::BitmapData>& cache,
                                                         double scaleX, double scaleY) {
    if (cache) return cache;
    const auto upright = getBitmap();
    const double w = sourceSize ? platform::Std::toInt(sourceSize->x) : 0;
    const double h = sourceSize ? platform::Std::toInt(sourceSize->y) : 0;
    MATRIX.identity();
    MATRIX.scale(scaleX, scaleY);
    MATRIX.translate(scaleX < 0 ? w : 0, scaleY < 0 ? h : 0);
    cache = newSourceSizedBitmap();
    cache->draw(upright, &MATRIX, nullptr, platform::BlendMode::NORMAL, nullptr, true);
    return cache;
}

namespace {

// A rectangle edge as the bitmaps' block copies read it: cut toward zero, NaN as 0, kept in range.
std::int64_t blockCoordinate(double v) {
    if (std::isnan(v)) return 0;
    constexpr double limit = 1e12;
    if (v > limit) return static_cast<std::int64_t>(limit);
    if (v < -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(v);
}

// Drawing with smoothing over a transparent bitmap keeps a pixel as it is, unless it cannot be seen.
constexpr std::uint32_t visibleOrClear(std::uint32_t argb) {
    return (argb >> 24) == 0 ? 0 : argb;
}

} // namespace

bool FlxFrame::paintMirroredInto(platform::BitmapData& target, bool FlipX, bool FlipY) const {
    if (!(FlipX || FlipY) || !sourceSize) return false;
    const std::int64_t w = platform::Std::toInt(sourceSize->x);
    const std::int64_t h = platform::Std::toInt(sourceSize->y);
    if (target.width() != w || target.height() != h) return false;
    const auto sized = [w, h](const std::shared_ptr<platform::BitmapData>& b) {
        return b && b->width() == w && b->height() == h;
    };
    const auto opaqueFix = [&target](std::uint32_t argb) {
        return target.transparent() ? argb : (argb | 0xFF000000u);
    };

    // A painting made earlier is what the copy reads, whatever the sheet holds now.
    const std::shared_ptr<platform::BitmapData>& cached =
        FlipX && FlipY ? _hvReversedBitmapData : (FlipX ? _hReversedBitmapData : _vReversedBitmapData);
    if (cached) {
        if (!sized(cached)) return false;
        const std::uint32_t* from = cached->pixels();
        std::uint32_t* to = target.mutablePixels();
        for (std::int64_t i = 0; i < w * h; ++i) to[i] = opaqueFix(from[i]);
        return true;
    }

    // The upright image the mirrored painting would be drawn from: the cached one, or (for a plain
    // frame) the rectangle of the sheet placed at the offset and clipped as a block copy clips it.
    const platform::BitmapData* upright = nullptr;
    const platform::BitmapData* sheet = nullptr;
    std::int64_t sx = 0, sy = 0, fw = 0, fh = 0, ox = 0, oy = 0;
    if (_bitmapData) {
        if (!sized(_bitmapData)) return false;
        upright = _bitmapData.get();
    } else {
        if (type != FrameType::REGULAR || typeid(*this) != typeid(FlxFrame)) return false;
        const auto source = sourceBitmap();
        if (source && offset && source->pixels()) {
            sheet = source.get();
            sx = blockCoordinate(frame.x);
            sy = blockCoordinate(frame.y);
            fw = blockCoordinate(frame.width);
            fh = blockCoordinate(frame.height);
            ox = blockCoordinate(offset->x);
            oy = blockCoordinate(offset->y);
        }
    }
    const auto uprightAt = [&](std::int64_t x, std::int64_t y) -> std::uint32_t {
        if (upright) return upright->pixels()[y * w + x];
        if (!sheet) return 0;
        const std::int64_t u = x - ox, v = y - oy;
        if (u < 0 || v < 0 || u >= fw || v >= fh) return 0;
        const std::int64_t ax = sx + u, ay = sy + v;
        if (ax < 0 || ay < 0 || ax >= sheet->width() || ay >= sheet->height()) return 0;
        return sheet->pixels()[ay * sheet->width() + ax];
    };

    if (w == 0 || h == 0) return true;
    std::uint32_t* to = target.mutablePixels();
    for (std::int64_t y = 0; y < h; ++y) {
        const std::int64_t fromY = FlipY ? h - 1 - y : y;
        for (std::int64_t x = 0; x < w; ++x) {
            const std::int64_t fromX = FlipX ? w - 1 - x : x;
            to[y * w + x] = opaqueFix(visibleOrClear(uprightAt(fromX, fromY)));
        }
    }
    return true;
}

std::shared_ptr<platform::BitmapData> FlxFrame::getHReversedBitmap() {
    return mirrored(_hReversedBitmapData, -1, 1);
}

std::shared_ptr<platform::BitmapData> FlxFrame::getVReversedBitmap() {
    return mirrored(_vReversedBitmapData, 1, -1);
}

std::shared_ptr<platform::BitmapData> FlxFrame::getHVReversedBitmap() {
    return mirrored(_hvReversedBitmapData, -1, -1);
}

void FlxFrame::destroy() {
    name.clear();
    frame = platform::Rectangle();
    _tileSheet = nullptr;
    sourceSize = FlxDestroyUtil::put(sourceSize);
    offset = FlxDestroyUtil::put(offset);
    center = FlxDestroyUtil::put(center);
    destroyBitmapDatas();
}

void FlxFrame::destroyBitmapDatas() {
    _bitmapData = FlxDestroyUtil::dispose(_bitmapData);
    _hReversedBitmapData = FlxDestroyUtil::dispose(_hReversedBitmapData);
    _vReversedBitmapData = FlxDestroyUtil::dispose(_vReversedBitmapData);
    _hvReversedBitmapData = FlxDestroyUtil::dispose(_hvReversedBitmapData);
}

const PropertyTable& FlxFrame::properties() {
    static const PropertyTable table = PropertyTable::Builder<FlxFrame>(Reflectable::properties())
                                           .field("name", &FlxFrame::name)
                                           .field("trimmed", &FlxFrame::trimmed)
                                           .field("tileID", &FlxFrame::tileID)
                                           .field("additionalAngle", &FlxFrame::additionalAngle)
                                           .field("sourceSize", &FlxFrame::sourceSize)
                                           .field("offset", &FlxFrame::offset)
                                           .field("center", &FlxFrame::center)
                                           .field("type", &FlxFrame::type)
                                           .method("destroyBitmapDatas", &FlxFrame::destroyBitmapDatas)
                                           .build();
    return table;
}

} // namespace flixkit
