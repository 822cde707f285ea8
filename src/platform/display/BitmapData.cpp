/*
 * Keeps a bitmap as a row-major vector of 32-bit ARGB words (pixel (x, y) at y × width + x) and
 * edits it in place: single pixels, clipped rectangles, block copies, channel copies, flood fill,
 * transformed draws with blending, and Perlin noise. Each edit that writes pixels ends in
 * notifyChanged, which stamps the bitmap with a fresh value from one process-wide counter. Stored
 * colours pass through fix(). Every change in buffer capacity goes through countPixels, which
 * keeps a global byte total. Double coordinates become 64-bit pixel indices through toPixel and
 * are clipped by clipRect or clipBlock before any index is formed. PNG bytes are decoded by
 * PngDecoder and encoded here with zlib.
 */
#include "platform/display/BitmapData.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/PlatformError.h"
#include "platform/display/PngDecoder.h"
#include "platform/utils/ReplaceFile.h"

namespace platform {

namespace {

// Pre-increment makes the first version 1. The atomic counter keeps values distinct across bitmaps
// and threads, and each change gets a value greater than all earlier ones.
std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Bytes of pixel storage, measured by vector capacity, held by all live bitmaps. Each bitmap adds
// its share through countPixels and removes it in its destructor.
std::atomic<std::size_t> gLiveBytes{0};

// Pixel coordinates from doubles: truncation toward zero, NaN as 0, and a range that keeps every
// later sum inside 64-bit arithmetic.
std::int64_t toPixel(double v) {
    // v == v is false only for NaN.
    if (!(v == v)) return 0;
    // Casting a double outside the int64 range is undefined. Clamping to ±1e12 first also keeps
    // later sums such as x + width, or y × width + x, far inside 64 bits; e.g. 1e300 becomes 1e12.
    constexpr double kLimit = 1e12;
    if (v > kLimit) return static_cast<std::int64_t>(kLimit);
    if (v < -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(v);
}

struct Span {
    std::int64_t x0, y0, x1, y1; // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Intersects the rectangle with the bitmap. x = −5 and width 20 on a 10-wide bitmap gives x0 = 0
// and x1 = min(15, 10) = 10. A negative width leaves x1 <= x0, which empty() reports.
Span clipRect(const Rectangle& r, int w, int h) {
    const std::int64_t x = toPixel(r.x), y = toPixel(r.y);
    const std::int64_t rw = toPixel(r.width), rh = toPixel(r.height);
    return {std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0), std::min<std::int64_t>(x + rw, w),
            std::min<std::int64_t>(y + rh, h)};
}

// A block copy from one bitmap to another, clipped to both: the source block (sx, sy, w, h) lands at
// (dx, dy). (ox, oy) is how far the clipped block starts from the unclipped one.
struct Block {
    std::int64_t sx, sy, dx, dy, w, h, ox, oy;
};

// For each axis, a negative source start is moved to 0 first, then a negative destination start.
// Each move shifts the other start and the offset by the same amount and shortens the length.
// Example: sx = −3, dx = 5, w = 10 gives sx 0, dx 8, ox 3, w 7.
bool clipBlock(const Rectangle& sourceRect, const Point& destPoint, int srcW, int srcH, int dstW, int dstH,
               Block& out) {
    std::int64_t sx = toPixel(sourceRect.x), sy = toPixel(sourceRect.y);
    std::int64_t w = toPixel(sourceRect.width), h = toPixel(sourceRect.height);
    std::int64_t dx = toPixel(destPoint.x), dy = toPixel(destPoint.y);
    std::int64_t ox = 0, oy = 0;
    auto cut = [](std::int64_t& s, std::int64_t& d, std::int64_t& len, std::int64_t& o, std::int64_t sLimit,
                  std::int64_t dLimit) {
        if (s < 0) {
            d -= s;
            o -= s;
            len += s;
            s = 0;
        }
        if (d < 0) {
            s -= d;
            o -= d;
            len += d;
            d = 0;
        }
        // Caps the length by the room left in each bitmap from the moved starts; a 6-wide source
        // then limits w to 6.
        len = std::min({len, sLimit - s, dLimit - d});
    };
    cut(sx, dx, w, ox, srcW, dstW);
    cut(sy, dy, h, oy, srcH, dstH);
    // A block of zero or negative size, or one lying wholly outside either bitmap, copies nothing.
    if (w <= 0 || h <= 0) return false;
    out = {sx, sy, dx, dy, w, h, ox, oy};
    return true;
}

constexpr std::uint32_t channelOf(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFFu;
}

// Clamps to 0..255 and rounds half up; NaN fails v > 0 and gives 0.
std::uint32_t roundChannel(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<std::uint32_t>(std::floor(v + 0.5));
}

// Straight-alpha source-over in exact integer arithmetic, results rounded to nearest:
//   outA = sa + da·(255 − sa)/255,  outC = (sc·sa·255 + dc·da·(255 − sa)) / (outA·255)
std::uint32_t sourceOver(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t sa = src >> 24;
    // Alpha 0 keeps the destination and alpha 255 replaces it outright, skipping the divisions. It
    // also means outA255 below is never 0.
    if (sa == 0) return dst;
    if (sa == 255) return src;
    const std::uint32_t da = dst >> 24;
    const std::uint32_t daTerm = da * (255 - sa);
    // outA255 is the output alpha times 255, kept unscaled so the colour division loses nothing.
    // Its largest value is 255 × 255, and the largest colour numerator is 255 times that, so every
    // product fits in 32 bits.
    const std::uint32_t outA255 = sa * 255 + daTerm;
    // (x·2 + 255) / 510 is x / 255 rounded to nearest. With sa 128 and da 0, outA255 is 32640 and
    // the result is 65535 / 510 = 128.
    const std::uint32_t outA = (outA255 * 2 + 255) / 510;
    std::uint32_t result = outA << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t num = channelOf(src, shift) * sa * 255 + channelOf(dst, shift) * daTerm;
        // Rounded division of num by outA255. The min caps any rounding result above 255.
        const std::uint32_t c = (num * 2 + outA255) / (outA255 * 2);
        result |= std::min<std::uint32_t>(c, 255) << shift;
    }
    return result;
}

// Channels are in 0..1: cb is the destination (backdrop) and cs the source. Modes with no case
// here return the source channel unchanged.
double blendChannel(BlendMode mode, double cb, double cs) {
    switch (mode) {
    case BlendMode::ADD:
        return std::min(1.0, cs + cb);
    case BlendMode::MULTIPLY:
        return cs * cb;
    case BlendMode::SCREEN:
        return cs + cb - cs * cb;
    case BlendMode::DARKEN:
        return std::min(cs, cb);
    case BlendMode::LIGHTEN:
        return std::max(cs, cb);
    case BlendMode::DIFFERENCE:
        return std::fabs(cb - cs);
    case BlendMode::SUBTRACT:
        return std::max(0.0, cb - cs);
    case BlendMode::INVERT:
        return 1.0 - cb;
    case BlendMode::HARDLIGHT:
        return cs <= 0.5 ? cb * 2.0 * cs : 1.0 - (1.0 - cb) * (1.0 - (2.0 * cs - 1.0));
    case BlendMode::OVERLAY:
        return cb <= 0.5 ? cs * 2.0 * cb : 1.0 - (1.0 - cs) * (1.0 - (2.0 * cb - 1.0));
    default:
        return cs;
    }
}

// Blends one straight-alpha source pixel onto a destination pixel.
// Separable modes mix the blended colour in by the destination's coverage, then composite
// source-over:  Cs' = (1 − ab)·Cs + ab·B(Cb, Cs),  ao = as + ab·(1 − as),
//               Co = (as·Cs' + (1 − as)·ab·Cb) / ao.
std::uint32_t blendPixel(BlendMode mode, std::uint32_t src, std::uint32_t dst) {
    switch (mode) {
    case BlendMode::NORMAL:
    case BlendMode::LAYER:
        return sourceOver(src, dst);
    case BlendMode::ALPHA: {
        // ALPHA keeps the destination's colour and multiplies its alpha by the source alpha,
        // rounded; source 128 over destination 255 gives 128.
        const std::uint32_t a = ((src >> 24) * (dst >> 24) * 2 + 255) / 510;
        return (a << 24) | (dst & 0x00FFFFFFu);
    }
    case BlendMode::ERASE: {
        // ERASE scales the destination alpha by the source's inverse alpha, so an opaque source
        // clears it to 0 and a transparent one leaves it.
        const std::uint32_t a = ((255 - (src >> 24)) * (dst >> 24) * 2 + 255) / 510;
        return (a << 24) | (dst & 0x00FFFFFFu);
    }
    default:
        break;
    }
    const std::uint32_t saByte = src >> 24;
    // A transparent source leaves the destination as it is. Because as > 0 afterwards, ao is above
    // 0 for the division below.
    if (saByte == 0) return dst;
    const double as = saByte / 255.0;
    const double ab = (dst >> 24) / 255.0;
    const double ao = as + ab * (1.0 - as);
    std::uint32_t result = roundChannel(ao * 255.0) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double cs = channelOf(src, shift) / 255.0;
        const double cb = channelOf(dst, shift) / 255.0;
        // With an empty destination (ab = 0) the mode has no effect and the plain source colour is
        // composited.
        const double mixed = (1.0 - ab) * cs + ab * blendChannel(mode, cb, cs);
        const double co = (as * mixed + (1.0 - as) * ab * cb) / ao;
        result |= roundChannel(co * 255.0) << shift;
    }
    return result;
}

// --- PNG ------------------------------------------------------------------------------------------

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The PNG Paeth predictor picks whichever of left (a), above (b) or upper-left (c) is nearest a +
// b − c; ties go to a, then to b.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    if (pb <= pc) return static_cast<std::uint8_t>(b);
    return static_cast<std::uint8_t>(c);
}

void appendBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void appendChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
                 std::size_t size) {
    appendBE32(out, static_cast<std::uint32_t>(size));
    // The CRC covers the type bytes and the data but not the length. It is therefore taken from
    // typeAt once both are appended.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + size));
    appendBE32(out, static_cast<std::uint32_t>(crc));
}

// Filters one row with each of the five filters and keeps the one with the smallest sum of
// absolute (signed) residuals, a fixed rule so the output is reproducible.
void filterRow(const std::uint8_t* row, const std::uint8_t* prev, std::size_t len, std::size_t bpp,
               std::vector<std::uint8_t>& out) {
    std::array<std::vector<std::uint8_t>, 5> candidates;
    // All five candidates are built in full before the choice. Only a strictly smaller score
    // replaces best, so among equal scores the lowest filter number wins.
    std::size_t best = 0;
    std::uint64_t bestScore = UINT64_MAX;
    for (std::size_t f = 0; f < 5; ++f) {
        auto& cand = candidates[f];
        cand.resize(len);
        std::uint64_t score = 0;
        for (std::size_t i = 0; i < len; ++i) {
            // a, b and c are the bytes one pixel left, above and above-left. A missing neighbour
            // counts as 0: the first pixel of a row for a and c, and the first row, where prev is
            // null, for b and c.
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prev != nullptr ? prev[i] : 0;
            const int c = (prev != nullptr && i >= bpp) ? prev[i - bpp] : 0;
            int predicted = 0;
            switch (f) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = paeth(a, b, c);
                break;
            default:
                break;
            }
            // The subtraction wraps modulo 256. The score reads a residual such as 255 as distance
            // 1 from zero, so small residuals in either direction score low.
            const auto v = static_cast<std::uint8_t>(row[i] - predicted);
            cand[i] = v;
            score += v < 128 ? v : 256 - v;
        }
        if (score < bestScore) {
            bestScore = score;
            best = f;
        }
    }
    // The filter type byte comes before each row's filtered bytes, as PNG's raw scanline layout
    // requires.
    out.push_back(static_cast<std::uint8_t>(best));
    out.insert(out.end(), candidates[best].begin(), candidates[best].end());
}

} // namespace

// --- construction --------------------------------------------------------------------------------

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _transparent(transparent),
      _version(nextVersion()) {
    // Negative sizes were already clamped to 0 in the initializer. The area is multiplied in 64
    // bits so that a large width times height cannot overflow before the comparison.
    if (_width > kMaxSide || _height > kMaxSide ||
        static_cast<std::uint64_t>(_width) * static_cast<std::uint64_t>(_height) > kMaxPixels)
        throw PlatformError("A bitmap of " + std::to_string(_width) + " x " + std::to_string(_height) +
                            " pixels is larger than the largest allowed (" + std::to_string(kMaxSide) +
                            " pixels a side, " + std::to_string(kMaxPixels) + " pixels in all)");
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fix(fillColor));
    // Must follow the allocation: it counts the buffer's capacity, which is what the vector
    // actually holds.
    countPixels();
}

BitmapData::~BitmapData() {
    // Takes back exactly what the last countPixels added, keeping the global total balanced.
    gLiveBytes.fetch_sub(_countedBytes, std::memory_order_relaxed);
}

std::size_t BitmapData::liveBytes() {
    return gLiveBytes.load(std::memory_order_relaxed);
}

void BitmapData::countPixels() {
    // The new size is added before the old one is subtracted, so the unsigned total never drops
    // below this bitmap's true share in between. _countedBytes records this bitmap's current
    // contribution.
    const std::size_t now = _pixels.capacity() * sizeof(std::uint32_t);
    gLiveBytes.fetch_add(now, std::memory_order_relaxed);
    gLiveBytes.fetch_sub(_countedBytes, std::memory_order_relaxed);
    _countedBytes = now;
}

void BitmapData::resize(int width, int height, std::uint32_t fillColor) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Validated before any field changes, so a refused size leaves the bitmap as it was. A
    // disposed bitmap becomes usable again.
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels)
        throw PlatformError("A bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is larger than the largest allowed (" + std::to_string(kMaxSide) +
                            " pixels a side, " + std::to_string(kMaxPixels) + " pixels in all)");
    _width = width;
    _height = height;
    _disposed = false;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fix(fillColor));
    countPixels();
    notifyChanged();
}

void BitmapData::notifyChanged() {
    _version = nextVersion();
}

std::uint32_t* BitmapData::mutablePixels() {
    // The version is bumped before the pointer is handed out, because later writes through it are
    // not seen here. An empty bitmap gives null.
    notifyChanged();
    return _pixels.empty() ? nullptr : _pixels.data();
}

void BitmapData::replaceImage(int width, int height, Pixels pixels) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixels = std::move(pixels);
    // Pads missing pixels with 0 and drops extra ones, so the buffer holds exactly width × height
    // entries. Only an opaque bitmap passes each pixel through fix.
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
    if (!_transparent)
        for (auto& p : _pixels) p = fix(p);
    _disposed = false;
    countPixels();
    notifyChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Starts from an empty bitmap with the same transparency, then copies the pixels in by value,
    // so the copy has its own version and its own byte count.
    auto copy = std::make_shared<BitmapData>(0, 0, _transparent, 0);
    copy->replaceImage(_width, _height, _pixels);
    return copy;
}

void BitmapData::dispose() {
    if (_disposed) return;
    _disposed = true;
    _width = _height = 0;
    // Swapping with an empty vector releases the capacity, which clear() would keep; countPixels
    // then returns those bytes to the total. A second dispose returns at once.
    Pixels().swap(_pixels);
    countPixels();
    notifyChanged();
}

// --- PNG -----------------------------------------------------------------------------------------

std::shared_ptr<BitmapData> BitmapData::fromPNG(std::span<const std::uint8_t> bytes, std::string* error) {
    PngDecoder decoder(bytes);
    // On failure the decoder's message goes to error, when one is given.
    if (decoder.finish()) return decoder.take();
    if (error) *error = decoder.error();
    return nullptr;
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path, std::string* error) {
    const auto refuse = [error](std::string why) -> std::shared_ptr<BitmapData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Read without stream exceptions: a folder, a device or a vanished file simply gives null.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ec) return refuse("not a file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Files over 512 MiB are refused before any buffer is allocated.
    constexpr std::uintmax_t kMaxFileBytes = 512ull * 1024 * 1024;
    if (ec || size > kMaxFileBytes) return refuse("the file is too large");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return refuse("the file cannot be opened");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and hands fromPNG zero bytes.
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return refuse("the file cannot be read");
    return fromPNG(bytes, error);
}

bool BitmapData::loadPNG(std::span<const std::uint8_t> bytes) {
    if (_disposed) return false;
    // Decoding into a separate bitmap first means damaged bytes leave this one untouched. On
    // success the bitmap always becomes transparent, and the decoded pixels are moved in rather
    // than copied.
    const auto decoded = fromPNG(bytes);
    if (!decoded) return false;
    _transparent = true;
    replaceImage(decoded->_width, decoded->_height, std::move(decoded->_pixels));
    // Settles the decoded bitmap's byte count at once, so the moved pixels are not counted twice
    // until it is destroyed.
    decoded->dispose();
    return true;
}

std::vector<std::uint8_t> BitmapData::encodePNG() const {
    if (_width <= 0 || _height <= 0) return {};
    // Transparent bitmaps are written as RGBA and opaque ones as RGB, which drops alpha. Each ARGB
    // word becomes R, G, B[, A] bytes.
    const std::size_t bpp = _transparent ? 4 : 3;
    const std::size_t rowLen = static_cast<std::size_t>(_width) * bpp;

    std::vector<std::uint8_t> raw;
    // Each row adds one filter type byte, so a 10-pixel RGBA row gives 41 raw bytes.
    raw.reserve((rowLen + 1) * static_cast<std::size_t>(_height));
    std::vector<std::uint8_t> row(rowLen), prev(rowLen);
    for (int y = 0; y < _height; ++y) {
        const std::uint32_t* src =
            _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
        for (int x = 0; x < _width; ++x) {
            std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * bpp;
            p[0] = static_cast<std::uint8_t>(src[x] >> 16);
            p[1] = static_cast<std::uint8_t>(src[x] >> 8);
            p[2] = static_cast<std::uint8_t>(src[x]);
            if (bpp == 4) p[3] = static_cast<std::uint8_t>(src[x] >> 24);
        }
        filterRow(row.data(), y > 0 ? prev.data() : nullptr, rowLen, bpp, raw);
        // The swap makes the row just written the previous row for the next one, without a copy.
        std::swap(row, prev);
    }

    // compressBound gives the worst-case size. compress2 at level 9, the strongest, then shrinks
    // compressedSize to the real length.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};
    compressed.resize(compressedSize);

    std::vector<std::uint8_t> out(kPngSignature.begin(), kPngSignature.end());
    std::vector<std::uint8_t> ihdr;
    appendBE32(ihdr, static_cast<std::uint32_t>(_width));
    appendBE32(ihdr, static_cast<std::uint32_t>(_height));
    ihdr.push_back(8);                    // bit depth
    ihdr.push_back(_transparent ? 6 : 2); // colour type: RGBA or RGB
    ihdr.push_back(0);                    // deflate
    ihdr.push_back(0);                    // adaptive filtering
    ihdr.push_back(0);                    // no interlace
    appendChunk(out, "IHDR", ihdr.data(), ihdr.size());
    appendChunk(out, "IDAT", compressed.data(), compressed.size());
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

bool BitmapData::savePNG(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = encodePNG();
    if (bytes.empty()) return false;
    // A fresh temporary file renamed into place: never a half-written image, and never a write
    // through a link planted next to the target.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Returns true only when replaceFile's result converts to false.
    return !replaceFile(path, text);
}

// --- single pixels -------------------------------------------------------------------------------

std::uint32_t BitmapData::getPixel(int x, int y) const {
    // Alpha is masked off. Outside the bitmap, both getPixel and getPixel32 give 0.
    return getPixel32(x, y) & 0x00FFFFFFu;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!inside(x, y)) return 0;
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(x)];
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (!inside(x, y)) return;
    auto& p =
        _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
    // Keeps the existing alpha and replaces only the colour. setPixel32, by contrast, replaces all
    // four channels through fix.
    p = (p & 0xFF000000u) | (rgb & 0x00FFFFFFu);
    notifyChanged();
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!inside(x, y)) return;
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
        fix(argb);
    notifyChanged();
}

// --- areas ---------------------------------------------------------------------------------------

void BitmapData::fillRect(const Rectangle& rect, std::uint32_t color) {
    const Span s = clipRect(rect, _width, _height);
    // An empty span returns before notifyChanged, so the version stays the same.
    if (s.empty()) return;
    const std::uint32_t c = fix(color);
    for (std::int64_t y = s.y0; y < s.y1; ++y) {
        auto rowStart = _pixels.begin() + y * _width;
        std::fill(rowStart + s.x0, rowStart + s.x1, c);
    }
    notifyChanged();
}

std::vector<std::uint8_t> BitmapData::getPixels(const Rectangle& rect) const {
    const Span s = clipRect(rect, _width, _height);
    if (s.empty()) return {};
    std::vector<std::uint8_t> out;
    // Writes A, R, G, B bytes for each pixel, left to right and top to bottom, only for the
    // clipped part of the rectangle.
    out.reserve(static_cast<std::size_t>((s.x1 - s.x0) * (s.y1 - s.y0) * 4));
    for (std::int64_t y = s.y0; y < s.y1; ++y)
        for (std::int64_t x = s.x0; x < s.x1; ++x) {
            const std::uint32_t p = _pixels[static_cast<std::size_t>(y * _width + x)];
            out.push_back(static_cast<std::uint8_t>(p >> 24));
            out.push_back(static_cast<std::uint8_t>(p >> 16));
            out.push_back(static_cast<std::uint8_t>(p >> 8));
            out.push_back(static_cast<std::uint8_t>(p));
        }
    return out;
}

std::size_t BitmapData::setPixels(const Rectangle& rect, std::span<const std::uint8_t> bytes) {
    const Span s = clipRect(rect, _width, _height);
    if (s.empty()) return 0;
    const auto area = static_cast<std::size_t>((s.x1 - s.x0) * (s.y1 - s.y0));
    // Reads the same A, R, G, B order as getPixels and stops when either the span or the whole
    // pixels run out. For example, a 3x2 span with 20 bytes writes 5 pixels and returns 5;
    // trailing bytes short of a pixel are ignored.
    const std::size_t count = std::min(area, bytes.size() / 4);
    const auto rowWidth = static_cast<std::size_t>(s.x1 - s.x0);
    for (std::size_t i = 0; i < count; ++i) {
        // Index i maps to column i % rowWidth and row i / rowWidth of the span; i = 4 with
        // rowWidth 3 lands at (x0 + 1, y0 + 1).
        const std::size_t x = static_cast<std::size_t>(s.x0) + i % rowWidth;
        const std::size_t y = static_cast<std::size_t>(s.y0) + i / rowWidth;
        const std::uint8_t* b = bytes.data() + i * 4;
        _pixels[y * static_cast<std::size_t>(_width) + x] = fix(
            (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3]);
    }
    if (count > 0) notifyChanged();
    return count;
}

void BitmapData::colorTransform(const Rectangle& rect, const ColorTransform& transform) {
    const Span s = clipRect(rect, _width, _height);
    if (s.empty()) return;
    for (std::int64_t y = s.y0; y < s.y1; ++y)
        for (std::int64_t x = s.x0; x < s.x1; ++x) {
            auto& p = _pixels[static_cast<std::size_t>(y * _width + x)];
            // Each pixel in the span goes through the transform, then through fix.
            p = fix(transform.transformColor(p));
        }
    notifyChanged();
}

void BitmapData::copyPixels(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                            const Point& destPoint, const std::shared_ptr<BitmapData>& alphaBitmap,
                            const Point* alphaPoint, bool mergeAlpha) {
    if (!source) return;
    Block b{};
    if (!clipBlock(sourceRect, destPoint, source->_width, source->_height, _width, _height, b)) return;

    // Reading from this bitmap while writing it: work from a copy of what is read.
    Pixels srcCopy, alphaCopy;
    const Pixels* src = &source->_pixels;
    // When the source is this bitmap, reading from a snapshot stops an overlapping copy from
    // reading pixels it has already overwritten.
    if (source.get() == this) src = &(srcCopy = _pixels);
    const std::int64_t srcW = source->_width;

    const Pixels* alpha = nullptr;
    std::int64_t alphaW = 0, alphaH = 0, ax0 = 0, ay0 = 0;
    if (alphaBitmap) {
        alpha = &alphaBitmap->_pixels;
        if (alphaBitmap.get() == this) alpha = &(alphaCopy = _pixels);
        alphaW = alphaBitmap->_width;
        alphaH = alphaBitmap->_height;
        // Without alphaPoint, the alpha bitmap is read from its own (0, 0).
        if (alphaPoint != nullptr) {
            ax0 = toPixel(alphaPoint->x);
            ay0 = toPixel(alphaPoint->y);
        }
    }

    for (std::int64_t row = 0; row < b.h; ++row) {
        const std::uint32_t* s = src->data() + (b.sy + row) * srcW + b.sx;
        std::uint32_t* d = _pixels.data() + (b.dy + row) * _width + b.dx;
        for (std::int64_t col = 0; col < b.w; ++col) {
            std::uint32_t p = s[col];
            if (alpha != nullptr) {
                // The alpha bitmap lines up with the unclipped source block, hence ox and oy.
                // Where the mask does not reach, its alpha is 0 and the pixel becomes fully
                // transparent.
                const std::int64_t ax = ax0 + b.ox + col, ay = ay0 + b.oy + row;
                const std::uint32_t ma = (ax >= 0 && ay >= 0 && ax < alphaW && ay < alphaH)
                                             ? ((*alpha)[ay * alphaW + ax] >> 24)
                                             : 0;
                // Source alpha times mask alpha, divided by 255 and rounded.
                const std::uint32_t a = ((p >> 24) * ma * 2 + 255) / 510;
                p = (a << 24) | (p & 0x00FFFFFFu);
            }
            // With mergeAlpha the pixel is composited over the destination; otherwise it replaces
            // it, alpha included.
            d[col] = fix(mergeAlpha ? sourceOver(p, d[col]) : p);
        }
    }
    notifyChanged();
}

void BitmapData::draw(const std::shared_ptr<IBitmapDrawable>& source, const Matrix* matrix,
                      const ColorTransform* colorTransform, BlendMode blendMode, const Rectangle* clipRect,
                      bool smoothing) {
    if (!source || _pixels.empty()) return;
    // A missing matrix is passed as a default-constructed Matrix. An empty target, or a null
    // source, draws nothing.
    source->drawInto(*this, matrix != nullptr ? *matrix : Matrix(), colorTransform, blendMode, clipRect,
                     smoothing);
}

void BitmapData::drawInto(BitmapData& target, const Matrix& matrix, const ColorTransform* colorTransform,
                          BlendMode blendMode, const Rectangle* clip, bool smoothing) const {
    // Each destination pixel centre is mapped back through the inverse matrix and the source is
    // sampled there. Every covered destination pixel thus gets exactly one sample, with no gaps
    // under scaling.
    if (_pixels.empty() || target._pixels.empty()) return;
    Matrix inverse = matrix;
    const double det = matrix.a * matrix.d - matrix.b * matrix.c;
    // A zero or non-finite determinant has no usable inverse, so the draw is skipped.
    if (det == 0.0 || !std::isfinite(det) || !std::isfinite(matrix.tx) || !std::isfinite(matrix.ty)) return;
    inverse.invert();

    // Destination pixels that can be reached: the bounding box of the transformed source.
    const double w = _width, h = _height;
    // The corners' bounding box limits the loop. A 10x10 source scaled by 2 at tx 5 covers x from
    // 5 to 25.
    const Point corners[4] = {matrix.transformPoint({0, 0}), matrix.transformPoint({w, 0}),
                              matrix.transformPoint({0, h}), matrix.transformPoint({w, h})};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (clip != nullptr) {
        minX = std::max(minX, clip->x);
        minY = std::max(minY, clip->y);
        maxX = std::min(maxX, clip->x + clip->width);
        maxY = std::min(maxY, clip->y + clip->height);
    }
    if (!(maxX > minX) || !(maxY > minY)) return;
    // The box is widened to whole pixels with floor and ceil, then clamped into the target.
    const std::int64_t x0 = std::max<std::int64_t>(0, toPixel(std::floor(minX)));
    const std::int64_t y0 = std::max<std::int64_t>(0, toPixel(std::floor(minY)));
    const std::int64_t x1 = std::min<std::int64_t>(target._width, toPixel(std::ceil(maxX)));
    const std::int64_t y1 = std::min<std::int64_t>(target._height, toPixel(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) return;

    // Drawing a bitmap into itself reads the pixels as they were before the draw.
    Pixels snapshot;
    const Pixels* src = &_pixels;
    // Drawing into itself reads from a copy, so pixels already written in this pass are not
    // sampled again.
    if (&target == this) src = &(snapshot = _pixels);
    const std::int64_t sw = _width, sh = _height;
    auto at = [&](std::int64_t x, std::int64_t y) { return (*src)[static_cast<std::size_t>(y * sw + x)]; };

    bool changed = false;
    for (std::int64_t py = y0; py < y1; ++py) {
        // Sampling happens at pixel centres, +0.5. The test below is half-open in source space.
        const double cy = static_cast<double>(py) + 0.5;
        for (std::int64_t px = x0; px < x1; ++px) {
            const double cx = static_cast<double>(px) + 0.5;
            if (clip != nullptr && !clip->contains(cx, cy)) continue;
            const double sx = inverse.a * cx + inverse.c * cy + inverse.tx;
            const double sy = inverse.b * cx + inverse.d * cy + inverse.ty;
            if (!(sx >= 0.0 && sy >= 0.0 && sx < w && sy < h)) continue;

            std::uint32_t sample;
            if (!smoothing) {
                // Nearest-pixel sampling: since sx and sy are non-negative, truncation equals
                // floor and picks the pixel that contains the mapped centre.
                sample = at(static_cast<std::int64_t>(sx), static_cast<std::int64_t>(sy));
            } else {
                // Bilinear between the four nearest pixel centres, edges clamped, colours weighted
                // by alpha so transparent neighbours do not darken the edge.
                const double fx = sx - 0.5, fy = sy - 0.5;
                const double flx = std::floor(fx), fly = std::floor(fy);
                const double tx = fx - flx, ty = fy - fly;
                const auto ix = static_cast<std::int64_t>(flx), iy = static_cast<std::int64_t>(fly);
                const std::int64_t xs[2] = {std::clamp<std::int64_t>(ix, 0, sw - 1),
                                            std::clamp<std::int64_t>(ix + 1, 0, sw - 1)};
                const std::int64_t ys[2] = {std::clamp<std::int64_t>(iy, 0, sh - 1),
                                            std::clamp<std::int64_t>(iy + 1, 0, sh - 1)};
                const double wx[2] = {1.0 - tx, tx}, wy[2] = {1.0 - ty, ty};
                double acc[4] = {0, 0, 0, 0}; // alpha, then alpha-weighted r, g, b
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        const double wgt = wx[i] * wy[j];
                        if (wgt == 0.0) continue;
                        const std::uint32_t p = at(xs[i], ys[j]);
                        const double a = static_cast<double>(p >> 24) * wgt;
                        acc[0] += a;
                        acc[1] += a * channelOf(p, 16);
                        acc[2] += a * channelOf(p, 8);
                        acc[3] += a * channelOf(p, 0);
                    }
                // If all four neighbours are transparent, the sample is transparent black.
                if (acc[0] <= 0.0) {
                    sample = 0;
                } else {
                    // Alpha is the weighted sum of the alphas. The colours divide the alpha
                    // weighting back out.
                    sample = (roundChannel(acc[0]) << 24) | (roundChannel(acc[1] / acc[0]) << 16) |
                             (roundChannel(acc[2] / acc[0]) << 8) | roundChannel(acc[3] / acc[0]);
                }
            }
            // The color transform applies before blending, and every written pixel goes through
            // the target's fix.
            if (colorTransform != nullptr) sample = colorTransform->transformColor(sample);
            auto& d = target._pixels[static_cast<std::size_t>(py * target._width + px)];
            d = target.fix(blendPixel(blendMode, sample, d));
            changed = true;
        }
    }
    // The version changes only if at least one pixel was written.
    if (changed) target.notifyChanged();
}

void BitmapData::copyChannel(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                             const Point& destPoint, std::uint32_t sourceChannel, std::uint32_t destChannel) {
    auto shiftOf = [](std::uint32_t channel) {
        switch (channel) {
        case BitmapDataChannel::RED:
            return 16;
        case BitmapDataChannel::GREEN:
            return 8;
        case BitmapDataChannel::BLUE:
            return 0;
        case BitmapDataChannel::ALPHA:
            return 24;
        default:
            return -1;
        }
    };
    // A channel value other than the four named ones gives shift −1, and the call does nothing.
    const int from = shiftOf(sourceChannel), to = shiftOf(destChannel);
    if (!source || from < 0 || to < 0) return;
    // Writing into the alpha channel of an opaque bitmap is refused.
    if (to == 24 && !_transparent) return;
    Block b{};
    if (!clipBlock(sourceRect, destPoint, source->_width, source->_height, _width, _height, b)) return;

    Pixels srcCopy;
    const Pixels* src = &source->_pixels;
    if (source.get() == this) src = &(srcCopy = _pixels);
    const std::int64_t srcW = source->_width;
    // keep clears only the destination channel; for RED (shift 16) it is 0xFF00FFFF.
    const std::uint32_t keep = ~(0xFFu << to);
    for (std::int64_t row = 0; row < b.h; ++row) {
        const std::uint32_t* s = src->data() + (b.sy + row) * srcW + b.sx;
        std::uint32_t* d = _pixels.data() + (b.dy + row) * _width + b.dx;
        for (std::int64_t col = 0; col < b.w; ++col)
            d[col] = (d[col] & keep) | (channelOf(s[col], from) << to);
    }
    notifyChanged();
}

void BitmapData::floodFill(int x, int y, std::uint32_t color) {
    if (!inside(x, y)) return;
    const std::uint32_t target = getPixel32(x, y);
    const std::uint32_t replacement = fix(color);
    // Fills the 4-connected area of pixels exactly equal to the start pixel's ARGB value. When the
    // fixed colour already equals that value, it returns at once; otherwise filled pixels would
    // still match and the loop would never end.
    if (target == replacement) return;
    auto px = [&](int cx, int cy) -> std::uint32_t& {
        return _pixels[static_cast<std::size_t>(cy) * static_cast<std::size_t>(_width) +
                       static_cast<std::size_t>(cx)];
    };
    // Scan-line fill with an explicit stack of seeds: memory grows with the area's outline, never
    // with recursion depth.
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        // A seed may already have been filled by a run reached from another seed.
        if (px(sx, sy) != target) continue;
        int left = sx, right = sx;
        while (left > 0 && px(left - 1, sy) == target) --left;
        while (right < _width - 1 && px(right + 1, sy) == target) ++right;
        for (int i = left; i <= right; ++i) px(i, sy) = replacement;
        // Pushes one seed for each run of matching pixels in the rows above and below, not one per
        // pixel. A row reading match, match, other, match under the span gives two seeds.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= _height) continue;
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool match = px(i, ny) == target;
                if (match && !inRun) seeds.emplace_back(i, ny);
                inRun = match;
            }
        }
    }
    notifyChanged();
}

// --- perlin noise --------------------------------------------------------------------------------

namespace {

// One channel's gradient-noise lattice: a permutation derived from the seed.
class NoiseLattice {
public:
    // A Fisher–Yates shuffle of 0..255 driven by xorshift32, so the same seed always gives the
    // same permutation.
    explicit NoiseLattice(std::uint32_t seed) {
        for (int i = 0; i < 256; ++i) _perm[i] = static_cast<std::uint8_t>(i);
        std::uint32_t state = seed * 2654435761u + 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            // xorshift32: plain unsigned arithmetic, the same on every platform.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // j lies in 0..i, as the shuffle needs.
            const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
            std::swap(_perm[i], _perm[j]);
        }
    }

    // Gradient noise in about [−1, 1] at (x, y) in lattice units. periodX/Y > 0 make it repeat.
    double noise(double x, double y, std::int64_t periodX, std::int64_t periodY) const {
        // Takes the gradient dot products at the four surrounding lattice corners, blends them
        // with the fade curve along x and then y, and scales the result by a fixed factor.
        const double fx = std::floor(x), fy = std::floor(y);
        const double tx = x - fx, ty = y - fy;
        const std::int64_t ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
        const double u = fade(tx), v = fade(ty);
        const double n00 = grad(hash(ix, iy, periodX, periodY), tx, ty);
        const double n10 = grad(hash(ix + 1, iy, periodX, periodY), tx - 1.0, ty);
        const double n01 = grad(hash(ix, iy + 1, periodX, periodY), tx, ty - 1.0);
        const double n11 = grad(hash(ix + 1, iy + 1, periodX, periodY), tx - 1.0, ty - 1.0);
        const double nx0 = n00 + u * (n10 - n00);
        const double nx1 = n01 + u * (n11 - n01);
        return (nx0 + v * (nx1 - nx0)) * 1.4142135623730951;
    }

private:
    // 6t⁵ − 15t⁴ + 10t³ is 0 at 0 and 1 at 1, with zero first and second derivatives at both ends,
    // so neighbouring cells join smoothly.
    static double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

    static std::int64_t wrap(std::int64_t v, std::int64_t period) {
        // A mathematical modulo: −1 with period 4 gives 3. A period of 0 or less leaves v
        // unwrapped.
        if (period <= 0) return v;
        const std::int64_t m = v % period;
        return m < 0 ? m + period : m;
    }

    int hash(std::int64_t x, std::int64_t y, std::int64_t px, std::int64_t py) const {
        // Coordinates wrap to the period and then keep only their low 8 bits. The uint8 cast makes
        // _perm[hx] + hy wrap within 0..255.
        const auto hx = static_cast<std::uint8_t>(wrap(x, px) & 0xFF);
        const auto hy = static_cast<std::uint8_t>(wrap(y, py) & 0xFF);
        return _perm[static_cast<std::uint8_t>(_perm[hx] + hy)];
    }

    static double grad(int h, double x, double y) {
        constexpr double s = 0.7071067811865476;
        // The low three bits choose one of eight directions: four along the axes and four diagonal
        // ones scaled by s.
        switch (h & 7) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return y;
        case 3:
            return -y;
        case 4:
            return s * (x + y);
        case 5:
            return s * (-x + y);
        case 6:
            return s * (x - y);
        default:
            return -s * (x + y);
        }
    }

    std::array<std::uint8_t, 256> _perm{};
};

} // namespace

void BitmapData::perlinNoise(double baseX, double baseY, int numOctaves, int randomSeed, bool stitch,
                             bool fractalNoise, std::uint32_t channelOptions, bool grayScale,
                             const std::vector<Point>* offsets) {
    if (_pixels.empty()) return;
    constexpr int kMaxOctaves = 24;
    // Octaves are clamped to 0..24. With 0 octaves ampSum stays 0, so every channel value is 0, or
    // 128 for fractal noise.
    const int octaves = std::clamp(numOctaves, 0, kMaxOctaves);
    const auto seed = static_cast<std::uint32_t>(randomSeed);
    // Lattices for red, green, blue and alpha; grey uses the red one for all three colours.
    const NoiseLattice lattices[4] = {NoiseLattice(seed), NoiseLattice(seed + 1u), NoiseLattice(seed + 2u),
                                      NoiseLattice(seed + 3u)};

    struct Octave {
        double fx, fy, ox, oy, amp;
        std::int64_t px, py;
    };
    std::vector<Octave> plan;
    double ampSum = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Octave o has frequency 2^o / base and amplitude 1 / 2^o, so octaves 0, 1, 2 weigh 1, 0.5
        // and 0.25, and ampSum is 1.75.
        const double scale = std::ldexp(1.0, o);
        Octave oct{};
        auto axis = [&](double base, int size, double& freq, std::int64_t& period) {
            // Frequency counts lattice cells per pixel; base 64 at octave 1 gives 2/64. A
            // non-positive or non-finite base gives frequency 0, a flat axis.
            freq = (base > 0.0 && std::isfinite(base)) ? scale / base : 0.0;
            period = 0;
            if (stitch && freq > 0.0) {
                // Round the frequency so a whole number of lattice cells spans the bitmap.
                const double cells = std::max(1.0, std::round(size * freq));
                period = static_cast<std::int64_t>(cells);
                freq = cells / size;
            }
        };
        axis(baseX, _width, oct.fx, oct.px);
        axis(baseY, _height, oct.fy, oct.py);
        // Octaves beyond the offsets list, or all octaves when there is no list, use offset 0.
        if (offsets != nullptr && static_cast<std::size_t>(o) < offsets->size()) {
            oct.ox = (*offsets)[static_cast<std::size_t>(o)].x;
            oct.oy = (*offsets)[static_cast<std::size_t>(o)].y;
        }
        oct.amp = 1.0 / scale;
        ampSum += oct.amp;
        plan.push_back(oct);
    }

    auto value = [&](const NoiseLattice& lattice, double x, double y) -> std::uint32_t {
        double sum = 0.0;
        for (const Octave& oct : plan) {
            const double n = lattice.noise((x + oct.ox) * oct.fx, (y + oct.oy) * oct.fy, oct.px, oct.py);
            // Fractal noise sums the signed values; otherwise the absolute values are summed.
            sum += (fractalNoise ? n : std::fabs(n)) * oct.amp;
        }
        const double v = ampSum > 0.0 ? sum / ampSum : 0.0;
        // Fractal values map −1..1 onto 0..255 and the others map 0..1 onto 0..255. roundChannel
        // clamps any overshoot.
        return roundChannel(fractalNoise ? (v + 1.0) * 127.5 : v * 255.0);
    };

    const bool wantR = (channelOptions & BitmapDataChannel::RED) != 0;
    const bool wantG = (channelOptions & BitmapDataChannel::GREEN) != 0;
    const bool wantB = (channelOptions & BitmapDataChannel::BLUE) != 0;
    const bool wantA = (channelOptions & BitmapDataChannel::ALPHA) != 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const double fx = x, fy = y;
            std::uint32_t r = 0, g = 0, b = 0;
            // Greyscale copies the red lattice into all three colours, whatever colour bits are
            // set. Otherwise unselected colours stay 0, and alpha is 255 unless ALPHA is chosen.
            if (grayScale) {
                r = g = b = value(lattices[0], fx, fy);
            } else {
                if (wantR) r = value(lattices[0], fx, fy);
                if (wantG) g = value(lattices[1], fx, fy);
                if (wantB) b = value(lattices[2], fx, fy);
            }
            const std::uint32_t a = wantA ? value(lattices[3], fx, fy) : 255;
            _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                    static_cast<std::size_t>(x)] = fix((a << 24) | (r << 16) | (g << 8) | b);
        }
    notifyChanged();
}

} // namespace platform
