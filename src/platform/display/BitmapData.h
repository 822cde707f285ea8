#pragma once
// A CPU bitmap of straight (non-premultiplied) 32-bit ARGB pixels, row-major. Exists without any
// window; the renderer uploads it to a texture when version() has changed since its last upload.
//
// Coordinates given as doubles (rectangles, points) are cut to whole pixels by truncation towards
// zero (NaN counts as 0), except draw's clip rectangle (pixel centres), and every area is clipped
// to the bitmaps involved, so no operation ever touches memory outside a bitmap. After dispose()
// the bitmap is 0 × 0 and every operation on it is a harmless no-op (reads give 0).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/IBitmapDrawable.h"
#include "platform/display/PixelMemory.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// Channel flags for copyChannel and perlinNoise; combine with | for perlinNoise.
struct BitmapDataChannel {
    static constexpr std::uint32_t RED = 1;
    static constexpr std::uint32_t GREEN = 2;
    static constexpr std::uint32_t BLUE = 4;
    static constexpr std::uint32_t ALPHA = 8;
};

class BitmapData : public IBitmapDrawable {
public:
    // The largest bitmap: kMaxSide pixels a side and kMaxPixels (256 MB of pixels) in all.
    static constexpr int kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{64} * 1024 * 1024;

    // Negative sizes count as 0; a size beyond the limits above throws PlatformError. A
    // non-transparent bitmap keeps every pixel's alpha at 255.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData() override;
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // --- PNG ------------------------------------------------------------------------------------
    // Decodes PNG bytes (through PngDecoder) into a new transparent bitmap; null when the bytes are
    // not a valid image, with the reason in *error when error is given.
    static std::shared_ptr<BitmapData> fromPNG(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Loads a PNG file; null when it cannot be read or decoded (the reason in *error, when given).
    static std::shared_ptr<BitmapData> fromFile(const std::string& path, std::string* error = nullptr);
    // Replaces this bitmap's size and pixels with the decoded image (used by bitmap classes whose
    // image comes from an embedded resource). On failure nothing changes and false is returned.
    bool loadPNG(std::span<const std::uint8_t> bytes);
    // Encodes as an 8-bit RGBA PNG (RGB for a non-transparent bitmap). Deterministic: the same
    // pixels always give the same bytes. Empty for a disposed or 0-sized bitmap.
    std::vector<std::uint8_t> encodePNG() const;
    // Writes encodePNG() to path (through a temporary file renamed into place); false on failure.
    bool savePNG(const std::string& path) const;

    // --- properties -----------------------------------------------------------------------------
    int width() const { return _width; }
    int height() const { return _height; }
    bool transparent() const { return _transparent; }
    Rectangle rect() const { return Rectangle(0, 0, _width, _height); }
    bool disposed() const { return _disposed; }

    // --- renderer support ------------------------------------------------------------------------
    // Row-major, width() × height() ARGB straight values; null when empty.
    const std::uint32_t* pixels() const { return _pixels.empty() ? nullptr : _pixels.data(); }
    // For writing pixels in place; the call itself bumps version(), so write before the next
    // upload or call notifyChanged() afterwards. A non-transparent bitmap must keep alpha 255.
    std::uint32_t* mutablePixels();
    // Changes whenever the pixels change; every mutating operation bumps it. Values come from one
    // process-wide counter, so no two states of any two bitmaps share a version.
    std::uint64_t version() const { return _version; }
    void notifyChanged();
    // Bytes of pixel memory that all bitmaps hold together (for memory measurements).
    static std::size_t liveBytes();

    // --- whole-bitmap ---------------------------------------------------------------------------
    std::shared_ptr<BitmapData> clone() const;
    // Frees the pixels; idempotent.
    void dispose();
    // Makes this the bitmap a new BitmapData(width, height, transparent(), fillColor) would be,
    // keeping its pixel memory when that is large enough (a bitmap redrawn at changing sizes).
    // Same limits as the constructor; bumps the version.
    void resize(int width, int height, std::uint32_t fillColor);
    // Kept for callers that bracket batches of pixel writes; pixels are always up to date.
    void lock() {}
    void unlock() {}

    // --- single pixels ---------------------------------------------------------------------------
    // RGB of the pixel (alpha dropped); 0 outside the bitmap.
    std::uint32_t getPixel(int x, int y) const;
    // ARGB of the pixel; 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    // Sets RGB and keeps the pixel's alpha. Ignored outside the bitmap.
    void setPixel(int x, int y, std::uint32_t rgb);
    // Sets ARGB (alpha forced to 255 on a non-transparent bitmap). Ignored outside the bitmap.
    void setPixel32(int x, int y, std::uint32_t argb);

    // --- areas ----------------------------------------------------------------------------------
    // Sets every pixel of rect (clipped) to color.
    void fillRect(const Rectangle& rect, std::uint32_t color);
    // The pixels of rect (clipped to the bitmap), row by row, 4 bytes each: alpha, red, green, blue.
    std::vector<std::uint8_t> getPixels(const Rectangle& rect) const;
    // Writes bytes in getPixels' order into rect (clipped), row by row, stopping when the bytes
    // run out. Returns the number of pixels written.
    std::size_t setPixels(const Rectangle& rect, std::span<const std::uint8_t> bytes);
    // Applies the colour transform to every pixel of rect (clipped).
    void colorTransform(const Rectangle& rect, const ColorTransform& transform);

    // Copies sourceRect of source to destPoint. Without mergeAlpha the ARGB values are copied
    // exactly (alpha becomes 255 on a non-transparent destination); with mergeAlpha the source is
    // composited over the destination (straight-alpha source-over). With alphaBitmap, each source
    // pixel's alpha is multiplied by the alpha of alphaBitmap at the same offset from alphaPoint
    // (or (0, 0)) as the source pixel from sourceRect's corner; outside alphaBitmap that alpha is 0.
    // Source and destination may be the same bitmap.
    void copyPixels(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                    const Point& destPoint, const std::shared_ptr<BitmapData>& alphaBitmap = nullptr,
                    const Point* alphaPoint = nullptr, bool mergeAlpha = false);

    // Renders source into this bitmap through matrix (source → destination; identity when null).
    // Each destination pixel whose centre maps back inside the source takes the sample there:
    // the nearest source pixel, or with smoothing a bilinear mix of the four nearest pixel centres
    // (edges clamped, colours weighted by alpha). The sample passes through colorTransform, then
    // blends onto the destination pixel (straight alpha, channels as 0..1):
    //   NORMAL, LAYER: source-over (the same exact rule as copyPixels with mergeAlpha);
    //   ADD min(1, s + d), MULTIPLY s·d, SCREEN s + d − s·d, DARKEN, LIGHTEN, DIFFERENCE,
    //   SUBTRACT max(0, d − s), INVERT 1 − d, OVERLAY, HARDLIGHT: the blended colour B is mixed
    //   in by the destination's alpha ab, then composited source-over:
    //     s' = (1 − ab)·s + ab·B,  ao = as + ab·(1 − as),  co = (as·s' + (1 − as)·ab·d) / ao;
    //   ALPHA: destination alpha × source alpha, colour kept;
    //   ERASE: destination alpha × (1 − source alpha), colour kept.
    // Only pixels whose centres lie inside clipRect (destination pixels; may be null) change.
    // A null source or a singular or non-finite matrix draws nothing. A bitmap may draw itself.
    void draw(const std::shared_ptr<IBitmapDrawable>& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::NORMAL,
              const Rectangle* clipRect = nullptr, bool smoothing = false);

    // IBitmapDrawable: draws this bitmap into target (the work behind draw()).
    void drawInto(BitmapData& target, const Matrix& matrix, const ColorTransform* colorTransform,
                  BlendMode blendMode, const Rectangle* clip, bool smoothing) const override;

    // Copies one channel (a single BitmapDataChannel flag) of sourceRect of source into
    // destChannel of this bitmap at destPoint. Writing alpha on a non-transparent bitmap does
    // nothing. Anything other than a single flag does nothing.
    void copyChannel(const std::shared_ptr<BitmapData>& source, const Rectangle& sourceRect,
                     const Point& destPoint, std::uint32_t sourceChannel, std::uint32_t destChannel);

    // Fills the 4-connected area of pixels exactly equal to the pixel at (x, y) with color
    // (iterative; any size of area is safe). Ignored outside the bitmap.
    void floodFill(int x, int y, std::uint32_t color);

    // Fills the whole bitmap with fractal (fractalNoise true) or turbulence (false) gradient noise.
    // baseX/baseY are the feature sizes in pixels; the same arguments always give the same pixels.
    // channelOptions picks which channels get noise (BitmapDataChannel flags); channels not picked
    // are 0, alpha is 255 when not picked. grayScale puts one noise value into red, green and blue.
    // stitch makes the noise tile seamlessly at the bitmap's edges. offsets (one point per octave,
    // may be null or shorter) shift each octave.
    void perlinNoise(double baseX, double baseY, int numOctaves, int randomSeed, bool stitch,
                     bool fractalNoise, std::uint32_t channelOptions = 7, bool grayScale = false,
                     const std::vector<Point>* offsets = nullptr);

    using Pixels = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

protected:
    // Replaces size and pixels wholesale (decoded images); bumps the version.
    void replaceImage(int width, int height, Pixels pixels);

private:
    friend class PngDecoder;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    std::uint32_t fix(std::uint32_t argb) const { return _transparent ? argb : (argb | 0xFF000000u); }

    int _width = 0;
    int _height = 0;
    bool _transparent = true;
    bool _disposed = false;
    std::uint64_t _version = 0;
    Pixels _pixels;
    // What liveBytes() counts for this bitmap; countPixels() brings it in line after a change.
    std::size_t _countedBytes = 0;
    void countPixels();
};

} // namespace platform
