/*
 * Tests the two BitmapData copy operations, copyPixels and copyChannel, by filling small bitmaps
 * through the local make helper and reading single pixels back with getPixel32 as 0xAARRGGBB
 * values. copyPixels is checked for an exact ARGB copy, for source-over compositing with straight
 * alpha when mergeAlpha is set, and for clipping and truncation of fractional, NaN and far-off
 * coordinates. It is also checked when copying within one bitmap and with an alpha bitmap read
 * from an alpha point. copyChannel is checked moving one channel between channels, ignoring a
 * multi-channel request and keeping alpha on an opaque bitmap.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using platform::BitmapData;
using platform::BitmapDataChannel;
using platform::Point;
using platform::Rectangle;

namespace {

// The arguments go to the constructor as width, height, transparent, fill, so every pixel starts
// as fill; transparent defaults to true.
std::shared_ptr<BitmapData> make(int w, int h, std::uint32_t fill, bool transparent = true) {
    return std::make_shared<BitmapData>(w, h, transparent, fill);
}

} // namespace

TEST(BitmapDataCopyTest, WithoutMergeAlphaCopiesArgbExactly) {
    // The four source pixels include alpha 0x00, 0x01, 0x80 and 0xFF, so any alpha weighting in a
    // plain copy would change some of them.
    auto src = make(2, 2, 0);
    src->setPixel32(0, 0, 0x80FF0000u);
    src->setPixel32(1, 0, 0x00ABCDEFu);
    src->setPixel32(0, 1, 0x01020304u);
    src->setPixel32(1, 1, 0xFF00FF00u);
    auto dst = make(4, 4, 0xFF0000FFu);
    // The whole 2 × 2 source placed at (1, 2) covers destination x 1..2 and y 2..3.
    dst->copyPixels(src, src->rect(), {1, 2});
    EXPECT_EQ(dst->getPixel32(1, 2), 0x80FF0000u);
    EXPECT_EQ(dst->getPixel32(2, 2), 0x00ABCDEFu);
    EXPECT_EQ(dst->getPixel32(1, 3), 0x01020304u);
    EXPECT_EQ(dst->getPixel32(2, 3), 0xFF00FF00u);
    // Pixels beside the copied block keep the blue fill.
    EXPECT_EQ(dst->getPixel32(0, 2), 0xFF0000FFu);
    EXPECT_EQ(dst->getPixel32(3, 3), 0xFF0000FFu);

    // An opaque destination keeps alpha 0xFF: the source colour bits are copied, so 0x00ABCDEF
    // lands as 0xFFABCDEF.
    auto opaque = make(2, 2, 0xFF000000u, false);
    opaque->copyPixels(src, src->rect(), {0, 0});
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(opaque->getPixel32(1, 0), 0xFFABCDEFu);
}

// Half red over opaque blue, traced through the formula: sa 128, da 255 give outA = 128 +
// 255·127/255 = 255. Red is 255·128·255/(255·255) = 128 (0x80) and blue is 255·255·127/(255·255) =
// 127 (0x7F), so the result is 0xFF80007F.
TEST(BitmapDataCopyTest, MergeAlphaCompositesSourceOverWithStraightAlpha) {
    struct Case {
        std::uint32_t src, dst, expected;
    };
    // outA = sa + da(255 − sa)/255; outC = (sc·sa·255 + dc·da(255 − sa)) / (outA·255), rounded.
    const Case cases[] = {
        {0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu}, // half red over opaque blue
        {0x80FF0000u, 0x00000000u, 0x80FF0000u}, // over nothing: the source itself
        {0x80FF0000u, 0x800000FFu, 0xC0AA0055u}, // both half: a 191.75 → 192, r 170.2, b 84.8
        {0x00FF0000u, 0x12345678u, 0x12345678u}, // transparent source leaves the destination
        {0xFF112233u, 0x80FFFFFFu, 0xFF112233u}, // opaque source replaces
        {0x40FFFFFFu, 0xFF000000u, 0xFF404040u}, // 255·64/255 = 64
    };
    for (const Case& c : cases) {
        auto src = make(1, 1, c.src);
        auto dst = make(1, 1, c.dst);
        // The null alpha bitmap and alpha point leave only mergeAlpha in effect.
        dst->copyPixels(src, src->rect(), {0, 0}, nullptr, nullptr, true);
        EXPECT_EQ(dst->getPixel32(0, 0), c.expected) << std::hex << c.src << " over " << c.dst;
    }
}

TEST(BitmapDataCopyTest, ClipsToBothBitmapsAndTruncatesCoordinates) {
    // Each source pixel's low byte is y·16 + x, so 0x20 means row 2, column 0.
    auto src = make(4, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src->setPixel32(x, y, 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x));
    // The destination starts fully 0, so an untouched pixel reads back as 0.
    auto dst = make(3, 3, 0);
    // Source rect starts left of the source; destination point is partly off the top.
    dst->copyPixels(src, Rectangle(-1, 1.7, 3, 10), Point(1.9, -1.2));
    // Source column −1 → dest x 1 (nothing there), columns 0,1 → x 2,3 (3 is outside).
    // Source rows 1.. → dest y −1..; row 1 is cut, row 2 lands on y 0, row 3 on y 1.
    EXPECT_EQ(dst->getPixel32(2, 0), 0xFF000020u);
    // Source row 3, column 0 lands on destination (2, 1).
    EXPECT_EQ(dst->getPixel32(2, 1), 0xFF000030u);
    // Destination column 1 would take source column −1, which does not exist, so it stays 0.
    EXPECT_EQ(dst->getPixel32(1, 0), 0u);
    // Destination row 2 would take source row 4, past the 4-row source.
    EXPECT_EQ(dst->getPixel32(2, 2), 0u);
    // An offset far beyond the destination must change nothing, and the null source on the next
    // line must be ignored; the check after them confirms (0, 0) is still 0.
    dst->copyPixels(src, Rectangle(0, 0, 4, 4), Point(1e300, 0));
    dst->copyPixels(nullptr, Rectangle(0, 0, 4, 4), Point(0, 0));
    EXPECT_EQ(dst->getPixel32(0, 0), 0u);
    dst->copyPixels(src, Rectangle(0, 0, 4, 4), Point(NAN, NAN)); // NaN counts as 0
    EXPECT_EQ(dst->getPixel32(0, 0), 0xFF000000u);
    // With the point at (0, 0), only the top-left 3 × 3 of the source fits the destination, and
    // (2, 2) gets 0x22.
    EXPECT_EQ(dst->getPixel32(2, 2), 0xFF000022u);
}

// Shifting 1, 2, 3 right by one gives 1, 1, 2, 3. If each written pixel were read again as a
// source, the result would be 1, 1, 1, 1.
TEST(BitmapDataCopyTest, CopyWithinOneBitmapReadsTheOriginalPixels) {
    auto b = make(4, 1, 0);
    for (int x = 0; x < 4; ++x) b->setPixel32(x, 0, 0xFF000000u | static_cast<std::uint32_t>(x + 1));
    b->copyPixels(b, Rectangle(0, 0, 3, 1), {1, 0});
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF000001u);
    EXPECT_EQ(b->getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(b->getPixel32(2, 0), 0xFF000002u);
    EXPECT_EQ(b->getPixel32(3, 0), 0xFF000003u);
}

// The alpha point (1, 0) lines destination x up with mask x + 1. Pixel 0 gets mask alpha 0x80, so
// opaque red becomes 0x80FF0000, and pixel 1 gets mask alpha 0, so it becomes 0x00FF0000.
TEST(BitmapDataCopyTest, AlphaBitmapScalesSourceAlphaFromAlphaPoint) {
    auto src = make(2, 1, 0xFFFF0000u);
    auto mask = make(3, 1, 0);
    mask->setPixel32(1, 0, 0x80000000u);
    mask->setPixel32(2, 0, 0x00000000u);
    auto dst = make(3, 1, 0xFF0000FFu);
    const Point alphaPoint(1, 0);
    dst->copyPixels(src, src->rect(), {0, 0}, mask, &alphaPoint, false);
    EXPECT_EQ(dst->getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(dst->getPixel32(1, 0), 0x00FF0000u);
    // Outside the alpha bitmap the alpha is 0.
    const Point farPoint(5, 0);
    // The alpha point (5, 0) is past the 3-pixel mask, so both copied pixels at x 1 and 2 get
    // alpha 0.
    dst->copyPixels(src, src->rect(), {1, 0}, mask, &farPoint, false);
    EXPECT_EQ(dst->getPixel32(1, 0), 0x00FF0000u);
    EXPECT_EQ(dst->getPixel32(2, 0), 0x00FF0000u);
}

TEST(BitmapDataCopyTest, CopyChannelMovesOneChannel) {
    auto src = make(2, 2, 0x80112233u);
    src->setPixel32(1, 1, 0x40AABBCCu);
    auto dst = make(2, 2, 0xFF000000u);
    // Only the alpha byte is replaced; the destination's zero colour bits stay.
    dst->copyChannel(src, src->rect(), {0, 0}, BitmapDataChannel::ALPHA, BitmapDataChannel::ALPHA);
    EXPECT_EQ(dst->getPixel32(0, 0), 0x80000000u);
    EXPECT_EQ(dst->getPixel32(1, 1), 0x40000000u);
    // The source red byte (0x11 and 0xAA) is written into the destination blue byte.
    dst->copyChannel(src, src->rect(), {0, 0}, BitmapDataChannel::RED, BitmapDataChannel::BLUE);
    EXPECT_EQ(dst->getPixel32(0, 0), 0x80000011u);
    EXPECT_EQ(dst->getPixel32(1, 1), 0x400000AAu);
    // The rectangle clips to source pixel (1, 1) alone, and its blue 0xCC lands in the green byte
    // of destination (0, 0). Destination (1, 1) is outside the clipped area.
    dst->copyChannel(src, Rectangle(1, 1, 5, 5), {0, 0}, BitmapDataChannel::BLUE, BitmapDataChannel::GREEN);
    EXPECT_EQ(dst->getPixel32(0, 0), 0x8000CC11u);
    EXPECT_EQ(dst->getPixel32(1, 1), 0x400000AAu);

    // Not a single channel: nothing happens.
    dst->copyChannel(src, src->rect(), {0, 0}, BitmapDataChannel::RED | BitmapDataChannel::GREEN,
                     BitmapDataChannel::RED);
    // A combined RED | GREEN source is not a single channel, so the pixel keeps the value from the
    // step before.
    EXPECT_EQ(dst->getPixel32(0, 0), 0x8000CC11u);

    // An opaque bitmap keeps alpha 255.
    auto opaque = make(2, 2, 0xFF000000u, false);
    // The alpha copy onto an opaque bitmap leaves its alpha at 0xFF.
    opaque->copyChannel(src, src->rect(), {0, 0}, BitmapDataChannel::ALPHA, BitmapDataChannel::ALPHA);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF000000u);
    // Alpha mask use: the mask's alpha replaces the source copy's alpha, colours kept.
    auto image = make(2, 1, 0xFF123456u);
    auto mask = make(2, 1, 0);
    mask->setPixel32(1, 0, 0xC0000000u);
    // The channels are given as plain integers rather than enum members. The results show only the
    // alpha bytes change: 0 where the mask is 0 and 0xC0 where it is set.
    image->copyChannel(mask, image->rect(), {0, 0}, 8, 8);
    EXPECT_EQ(image->getPixel32(0, 0), 0x00123456u);
    EXPECT_EQ(image->getPixel32(1, 0), 0xC0123456u);
}
