/*
 * Tests BitmapData::draw with pixel-exact expectations. The cases cover identity copies, mirrored
 * and quarter-turned matrices, nearest and bilinear scaling, clip rectangles, colour transforms,
 * each blend mode, drawing into itself and degenerate matrices. The helpers build bitmaps either
 * filled with one colour or numbered so that every pixel is distinct; each case then compares
 * getPixel32 values or the bitmap's version counter. The version counter is how a test proves that
 * a call wrote nothing.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using platform::BitmapData;
using platform::BlendMode;
using platform::ColorTransform;
using platform::Matrix;
using platform::Rectangle;

namespace {

// Takes the constructor arguments in the order width, height, transparent, fill; transparent
// defaults to true.
std::shared_ptr<BitmapData> makeBitmap(int w, int h, std::uint32_t fill, bool transparent = true) {
    return std::make_shared<BitmapData>(w, h, transparent, fill);
}

// A bitmap whose every pixel is distinct: 0xFF0000xy-like values.
std::shared_ptr<BitmapData> numbered(int w, int h) {
    // Pixel (x, y) gets 0xFF000000 | (y + 1) << 8 | (x + 1). The +1 keeps every pixel different
    // from the zero fill, and alpha 0xFF keeps blending from changing the colours.
    auto b = makeBitmap(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y,
                          0xFF000000u | (static_cast<std::uint32_t>(y + 1) << 8) |
                              static_cast<std::uint32_t>(x + 1));
    return b;
}

} // namespace

// With smoothing on, identity sample points fall on pixel centres, so the bilinear filter must not
// blend in neighbours.
TEST(BitmapDataDrawTest, IdentityDrawOfOpaquePixelsCopiesThem) {
    auto src = numbered(3, 2);
    for (bool smoothing : {false, true}) {
        auto dst = makeBitmap(3, 2, 0);
        dst->draw(src, nullptr, nullptr, BlendMode::NORMAL, nullptr, smoothing);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(dst->getPixel32(x, y), src->getPixel32(x, y));
    }
}

TEST(BitmapDataDrawTest, MirroredMatrixFlipsExactlyWithAndWithoutSmoothing) {
    auto src = numbered(3, 2);
    // A scale of −1 followed by a shift by the size puts the image back in range. For the x flip,
    // pixel centre x + 0.5 maps to 2.5 − x, which is column 2 − x.
    const struct { double sx, sy, tx, ty; } flips[] = {{-1, 1, 3, 0}, {1, -1, 0, 2}, {-1, -1, 3, 2}};
    for (const auto& f : flips)
        for (bool smoothing : {false, true}) {
            Matrix m;
            m.scale(f.sx, f.sy);
            m.translate(f.tx, f.ty);
            auto dst = makeBitmap(3, 2, 0);
            dst->draw(src, &m, nullptr, BlendMode::NORMAL, nullptr, smoothing);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    const int sx = f.sx < 0 ? 2 - x : x;
                    const int sy = f.sy < 0 ? 1 - y : y;
                    EXPECT_EQ(dst->getPixel32(x, y), src->getPixel32(sx, sy))
                        << x << "," << y << " smoothing " << smoothing;
                }
        }
}

TEST(BitmapDataDrawTest, QuarterTurnsPlacePixelsExactly) {
    auto src = numbered(2, 3); // a stored 2 × 3 image turned upright into 3 × 2
    for (bool smoothing : {false, true}) {
        Matrix m;
        // The three steps move the 2 × 3 image's centre (1, 1.5) to the origin, turn it a quarter,
        // then move it to the 3 × 2 destination's centre (1.5, 1).
        m.translate(-1, -1.5);
        m.rotate(-std::numbers::pi / 2);
        m.translate(1.5, 1);
        auto dst = makeBitmap(3, 2, 0);
        dst->draw(src, &m, nullptr, BlendMode::NORMAL, nullptr, smoothing);
        // Stored (x, y) lands at (y, width − 1 − x): the stored top edge becomes the left edge.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(dst->getPixel32(y, 1 - x), src->getPixel32(x, y));
    }
    // A clockwise quarter turn: (x, y) → (h − 1 − y, x).
    Matrix cw;
    // Rotating by +π/2 maps (x, y) to (−y, x), and the shift by 3 makes it (3 − y, x). Pixel
    // centre (x + .5, y + .5) therefore lands in pixel (2 − y, x).
    cw.rotate(std::numbers::pi / 2);
    cw.translate(3, 0);
    auto dst = makeBitmap(3, 2, 0);
    dst->draw(src, &cw);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(dst->getPixel32(2 - y, x), src->getPixel32(x, y));
}

TEST(BitmapDataDrawTest, ScalingSamplesNearestOrBilinearWeightedByAlpha) {
    auto src = makeBitmap(2, 1, 0);
    src->setPixel32(0, 0, 0xFF000000u);
    src->setPixel32(1, 0, 0xFF0000FFu);
    Matrix m;
    // With a 2× horizontal scale, destination pixel x samples source x at (x + 0.5) / 2.
    m.scale(2, 1);
    auto nearest = makeBitmap(4, 1, 0);
    nearest->draw(src, &m);
    // Nearest sampling: 0.25 and 0.75 fall in source pixel 0, while 1.25 and 1.75 fall in pixel 1.
    const std::uint32_t expectedNearest[] = {0xFF000000u, 0xFF000000u, 0xFF0000FFu, 0xFF0000FFu};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(nearest->getPixel32(x, 0), expectedNearest[x]);

    auto smooth = makeBitmap(4, 1, 0);
    smooth->draw(src, &m, nullptr, BlendMode::NORMAL, nullptr, true);
    // Sample centres 0.25, 0.75, 1.25, 1.75 → blue 0, 63.75, 191.25, 255 (edges clamped).
    const std::uint32_t expectedSmooth[] = {0xFF000000u, 0xFF000040u, 0xFF0000BFu, 0xFF0000FFu};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(smooth->getPixel32(x, 0), expectedSmooth[x]) << x;

    // A transparent neighbour lowers alpha but lends no colour.
    src->setPixel32(0, 0, 0x00FF0000u);
    auto faded = makeBitmap(4, 1, 0);
    faded->draw(src, &m, nullptr, BlendMode::NORMAL, nullptr, true);
    // Sample 0.25 clamps to the transparent pixel, so alpha is 0 and the whole pixel reads back as
    // 0, red included.
    EXPECT_EQ(faded->getPixel32(0, 0), 0u);
    // Alpha is 0.25·255 = 63.75, which rounds to 0x40. The colour stays pure blue because the
    // transparent neighbour's red carries weight 0.
    EXPECT_EQ(faded->getPixel32(1, 0), 0x400000FFu);
    // Alpha is 0.75·255 = 191.25, which rounds to 0xBF.
    EXPECT_EQ(faded->getPixel32(2, 0), 0xBF0000FFu);
}

TEST(BitmapDataDrawTest, ClipRectLimitsTheChangedPixels) {
    auto src = makeBitmap(4, 4, 0xFFFF0000u);
    auto dst = makeBitmap(4, 4, 0xFF0000FFu);
    // The clip covers x 1..2 and y 2..6. It is cut to the bitmap, so rows 2 and 3 change.
    const Rectangle clip(1, 2, 2, 5);
    dst->draw(src, nullptr, nullptr, BlendMode::NORMAL, &clip);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 2;
            EXPECT_EQ(dst->getPixel32(x, y), inside ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
        }
    const Rectangle outside(10, 10, 5, 5);
    // An unchanged version shows that a draw clipped away entirely does not count as a change.
    const auto version = dst->version();
    dst->draw(src, nullptr, nullptr, BlendMode::NORMAL, &outside);
    EXPECT_EQ(dst->version(), version);
}

TEST(BitmapDataDrawTest, ColourTransformAppliesToTheSourceBeforeBlending) {
    auto src = makeBitmap(1, 1, 0xFF808080u);
    auto dst = makeBitmap(1, 1, 0);
    // As the results below show, this halves red and alpha, keeps green and blue, and adds 10 to
    // blue.
    const ColorTransform ct(0.5, 1, 1, 0.5, 0, 0, 10, 0);
    dst->draw(src, nullptr, &ct);
    // a 127.5 → 128, r 64, g 128, b 138; over nothing stays as is.
    EXPECT_EQ(dst->getPixel32(0, 0), 0x8040808Au);
    // Over opaque white: r (64·128 + 255·127)/255 = 159.1…, g 191.4…, b 196.4…
    auto white = makeBitmap(1, 1, 0xFFFFFFFFu);
    white->draw(src, nullptr, &ct);
    EXPECT_EQ(white->getPixel32(0, 0), 0xFF9FBFC4u);
}

// Every case except two draws the same source over the same destination. ADD: 0x40 + 0x80 = 0xC0
// and 0xC0 + 0x40 clamps to 0xFF. DIFFERENCE: |0x40 − 0x80| = 0x40 and |0xFF − 0x20| = 0xDF.
// SUBTRACT takes the source from the destination, clamped at 0. INVERT gives 255 minus each
// destination channel. ALPHA takes the source alpha and keeps the destination colour. ERASE scales
// destination alpha by 1 − sa: 255·(1 − 64/255) = 191 (0xBF).
TEST(BitmapDataDrawTest, BlendModes) {
    struct Case {
        BlendMode mode;
        std::uint32_t src, dst, expected;
    };
    const Case cases[] = {
        {BlendMode::NORMAL, 0xFF40C0FFu, 0xFF804020u, 0xFF40C0FFu},
        {BlendMode::ADD, 0xFF40C0FFu, 0xFF804020u, 0xFFC0FFFFu},      // sums clamp at 255
        {BlendMode::MULTIPLY, 0xFF40C0FFu, 0xFF804020u, 0xFF203020u}, // 32.1, 48.2, 32
        {BlendMode::SCREEN, 0xFF40C0FFu, 0xFF804020u, 0xFFA0D0FFu},   // 159.9, 207.8, 255
        {BlendMode::DARKEN, 0xFF40C0FFu, 0xFF804020u, 0xFF404020u},
        {BlendMode::LIGHTEN, 0xFF40C0FFu, 0xFF804020u, 0xFF80C0FFu},
        {BlendMode::DIFFERENCE, 0xFF40C0FFu, 0xFF804020u, 0xFF4080DFu},
        {BlendMode::SUBTRACT, 0xFF40C0FFu, 0xFF804020u, 0xFF400000u},
        {BlendMode::INVERT, 0xFF40C0FFu, 0xFF804020u, 0xFF7FBFDFu},
        {BlendMode::ADD, 0x80FF0000u, 0xFF008000u, 0xFF808000u},      // half-covered add
        {BlendMode::MULTIPLY, 0xFF40C0FFu, 0x00000000u, 0xFF40C0FFu}, // nothing below: plain source
        {BlendMode::ALPHA, 0x80000000u, 0xFF112233u, 0x80112233u},
        {BlendMode::ERASE, 0x40FFFFFFu, 0xFF112233u, 0xBF112233u},
        {BlendMode::ERASE, 0xFFFFFFFFu, 0xFF112233u, 0x00112233u},
    };
    for (const Case& c : cases) {
        auto src = makeBitmap(1, 1, c.src);
        auto dst = makeBitmap(1, 1, c.dst);
        dst->draw(src, nullptr, nullptr, c.mode);
        EXPECT_EQ(dst->getPixel32(0, 0), c.expected) << static_cast<int>(c.mode) << " " << std::hex << c.src;
    }
    // An opaque destination stays opaque whatever the mode.
    auto opaque = makeBitmap(1, 1, 0xFF112233u, false);
    // Even ERASE with a fully opaque source leaves the opaque destination unchanged.
    opaque->draw(makeBitmap(1, 1, 0xFFFFFFFFu), nullptr, nullptr, BlendMode::ERASE);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF112233u);
}

// Drawing a copy shifted right by one gives 1, 1, 2, which shows the source is read as it was
// before the draw.
TEST(BitmapDataDrawTest, DrawingIntoItselfReadsThePixelsAsTheyWere) {
    auto b = makeBitmap(3, 1, 0);
    for (int x = 0; x < 3; ++x) b->setPixel32(x, 0, 0xFF000000u | static_cast<std::uint32_t>(x + 1));
    Matrix m;
    m.translate(1, 0);
    b->draw(b, &m);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF000001u);
    EXPECT_EQ(b->getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(b->getPixel32(2, 0), 0xFF000002u);
}

TEST(BitmapDataDrawTest, DegenerateInputsDrawNothing) {
    auto src = makeBitmap(2, 2, 0xFFFF0000u);
    auto dst = makeBitmap(2, 2, 0);
    const auto version = dst->version();
    // A zero matrix cannot be inverted, and the NaN and far-off matrices map no pixel into the
    // destination.
    const Matrix singular(0, 0, 0, 0, 0, 0);
    const Matrix nan(NAN, 0, 0, 1, 0, 0);
    const Matrix far(1, 0, 0, 1, 1e300, 0);
    dst->draw(nullptr);
    dst->draw(src, &singular);
    dst->draw(src, &nan);
    dst->draw(src, &far);
    // The version check proves none of the four calls wrote anything, not only that pixel (0, 0)
    // stayed 0.
    EXPECT_EQ(dst->version(), version);
    EXPECT_EQ(dst->getPixel32(0, 0), 0u);

    // A huge scale still only touches the destination's pixels.
    const Matrix huge(1e9, 0, 0, 1e9, -5e8, -5e8);
    dst->draw(src, &huge);
    // Destination centre 1.5 maps back to (1.5 + 5e8) / 1e9 ≈ 0.5, inside source pixel 0, so the
    // pixel is red.
    EXPECT_EQ(dst->getPixel32(1, 1), 0xFFFF0000u);
}
