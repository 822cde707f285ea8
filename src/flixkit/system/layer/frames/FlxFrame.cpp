#include "flixkit/system/layer/frames/FlxFrame.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// n pixels of an upright row into a row of the mirrored painting, in order or reversed. Drawing
// with smoothing over a transparent bitmap keeps a pixel as it is, unless it cannot be seen (alpha
// 0), which leaves 0; a bitmap without transparency gets alpha 255 (Opaque).
// Runs four pixels at a time where SSE2 is there: flipped frames are painted for pixel-exact tests
// in the middle of a step, whole frames at a time.
template <bool Reverse, bool Opaque>
void copyRun(const std::uint32_t* from, std::uint32_t* to, std::int64_t n) {
    constexpr std::uint32_t opaque = Opaque ? 0xFF000000u : 0u;
    std::int64_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto four = [zero](const std::uint32_t* at) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        if constexpr (Reverse) v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
        v = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_srli_epi32(v, 24), zero), v);
        if constexpr (Opaque) v = _mm_or_si128(v, _mm_set1_epi32(static_cast<int>(opaque)));
        return v;
    };
    // Eight pixels a turn, then four: the source read backwards when mirrored.
    for (; i + 8 <= n; i += 8) {
        const __m128i a = four(Reverse ? from + (n - 4 - i) : from + i);
        const __m128i b = four(Reverse ? from + (n - 8 - i) : from + i + 4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), b);
    }
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), four(Reverse ? from + (n - 4 - i) : from + i));
#endif
    for (; i < n; ++i) {
        const std::uint32_t argb = Reverse ? from[n - 1 - i] : from[i];
        to[i] = ((argb >> 24) == 0 ? 0u : argb) | opaque;
    }
}

template <bool Opaque>
void copyRun(bool reverse, const std::uint32_t* from, std::uint32_t* to, std::int64_t n) {
    if (reverse)
        copyRun<true, Opaque>(from, to, n);
    else
        copyRun<false, Opaque>(from, to, n);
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
    const std::uint32_t opaque = target.transparent() ? 0u : 0xFF000000u;

    // A painting made earlier is what the copy reads, whatever the sheet holds now.
    const std::shared_ptr<platform::BitmapData>& cached =
        FlipX && FlipY ? _hvReversedBitmapData : (FlipX ? _hReversedBitmapData : _vReversedBitmapData);
    if (cached) {
        if (!sized(cached)) return false;
        if (w == 0 || h == 0) return true;
        const std::uint32_t* from = cached->pixels();
        std::uint32_t* to = target.mutablePixels();
        for (std::int64_t i = 0; i < w * h; ++i) to[i] = from[i] | opaque;
        return true;
    }

    // The upright image the mirrored painting would be drawn from: the cached one, or (for a plain
    // frame) the rectangle of the sheet placed at the offset and clipped as a block copy clips it.
    // Each upright row is then one run of columns [c0, c1) read from `pixels`, and nothing (0) on
    // either side of it.
    const std::uint32_t* pixels = nullptr;
    std::int64_t stride = 0, c0 = 0, c1 = 0;
    // Row uy of the upright image lies in row uy + rowShift of `pixels`, for uy in [r0, r1).
    std::int64_t rowShift = 0, columnShift = 0, r0 = 0, r1 = 0;
    if (_bitmapData) {
        if (!sized(_bitmapData)) return false;
        pixels = _bitmapData->pixels();
        stride = w;
        c1 = w;
        r1 = h;
    } else {
        if (type != FrameType::REGULAR || typeid(*this) != typeid(FlxFrame)) return false;
        const auto source = sourceBitmap();
        if (source && offset && source->pixels()) {
            const std::int64_t sx = blockCoordinate(frame.x), sy = blockCoordinate(frame.y);
            const std::int64_t fw = blockCoordinate(frame.width), fh = blockCoordinate(frame.height);
            const std::int64_t ox = blockCoordinate(offset->x), oy = blockCoordinate(offset->y);
            pixels = source->pixels();
            stride = source->width();
            // Upright (x, y) shows sheet (sx + x - ox, sy + y - oy) where x - ox lies in [0, fw),
            // y - oy in [0, fh), and the sheet pixel exists.
            c0 = std::max<std::int64_t>(ox + std::max<std::int64_t>(0, -sx), 0);
            c1 = std::min<std::int64_t>(ox + std::min<std::int64_t>(fw, stride - sx), w);
            r0 = std::max<std::int64_t>(oy + std::max<std::int64_t>(0, -sy), 0);
            r1 = std::min<std::int64_t>(oy + std::min<std::int64_t>(fh, source->height() - sy), h);
            columnShift = sx - ox;
            rowShift = sy - oy;
        }
    }
    if (w == 0 || h == 0) return true;
    if (!pixels || c0 >= c1) r0 = r1 = 0;

    std::uint32_t* to = target.mutablePixels();
    for (std::int64_t y = 0; y < h; ++y) {
        std::uint32_t* row = to + y * w;
        const std::int64_t uy = FlipY ? h - 1 - y : y;
        if (uy < r0 || uy >= r1) {
            std::fill(row, row + w, opaque);
            continue;
        }
        // Target columns of the run: mirrored, upright column c lands at w - 1 - c.
        const std::int64_t t0 = FlipX ? w - c1 : c0;
        const std::int64_t t1 = FlipX ? w - c0 : c1;
        std::fill(row, row + t0, opaque);
        const std::uint32_t* run = pixels + ((uy + rowShift) * stride + columnShift + c0);
        if (opaque)
            copyRun<true>(FlipX, run, row + t0, c1 - c0);
        else
            copyRun<false>(FlipX, run, row + t0, c1 - c0);
        std::fill(row + t1, row + w, opaque);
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
