/*
 * Tests for BitmapData: how a bitmap is built and sized, how pixels are read and written, how
 * whole areas change, and what dispose and resize leave behind. Each test builds its own bitmaps,
 * mostly through std::make_shared because copyPixels, draw and copyChannel take a shared pointer
 * to their source. The assertions fix a set of rules. Opaque bitmaps always read alpha 0xFF, and
 * reads outside the bitmap give 0. Each real change bumps a version number. BitmapData::liveBytes
 * follows allocated pixel memory across every bitmap in the process.
 */
#include "platform/display/BitmapData.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

using platform::BitmapData;
using platform::ColorTransform;
using platform::Rectangle;

TEST(BitmapDataTest, ConstructionFillsAndNonTransparentForcesAlpha) {
    auto t = std::make_shared<BitmapData>(3, 2, true, 0x80FF0000u);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_TRUE(t->transparent());
    EXPECT_EQ(t->rect(), Rectangle(0, 0, 3, 2));
    EXPECT_EQ(t->getPixel32(2, 1), 0x80FF0000u);

    // An opaque bitmap stores 0xFF as alpha whatever alpha it is given, whether at construction,
    // in setPixel32 or in fillRect, so 0x00123456 reads back as 0xFF123456.
    auto o = std::make_shared<BitmapData>(2, 2, false, 0x00123456u);
    EXPECT_EQ(o->getPixel32(0, 0), 0xFF123456u);
    o->setPixel32(1, 1, 0x10ABCDEFu);
    EXPECT_EQ(o->getPixel32(1, 1), 0xFFABCDEFu);
    o->fillRect(o->rect(), 0x00000000u);
    EXPECT_EQ(o->getPixel32(0, 1), 0xFF000000u);

    auto defaults = std::make_shared<BitmapData>(1, 1);
    EXPECT_EQ(defaults->getPixel32(0, 0), 0xFFFFFFFFu);

    // A negative side counts as 0, and a bitmap with no area has no pixel buffer at all.
    auto negative = std::make_shared<BitmapData>(-4, 3);
    EXPECT_EQ(negative->width(), 0);
    EXPECT_EQ(negative->pixels(), nullptr);
}

// Sizes beyond the limits are a clear error, never an abort from the allocator.
// The count that memory measurements read follows every change of a bitmap's pixel memory and
// comes back to where it was once the bitmaps are gone.
TEST(BitmapDataTest, PixelMemoryCountFollowsTheBitmaps) {
    // liveBytes counts every live bitmap in the process, so only the difference from this baseline
    // is checked.
    const std::size_t before = BitmapData::liveBytes();
    auto a = std::make_shared<BitmapData>(10, 10);
    // Pixels take 4 bytes each, so 10 × 10 gives 400.
    EXPECT_EQ(BitmapData::liveBytes() - before, 400u);
    a->resize(20, 10, 0u);
    EXPECT_EQ(BitmapData::liveBytes() - before, 800u);
    auto copy = a->clone();
    // The resized 20 × 10 takes 800 bytes, and its clone adds another 800 for 1600.
    EXPECT_EQ(BitmapData::liveBytes() - before, 1600u);
    a->dispose();
    // Disposing frees the original's 800 and leaves only the clone's.
    EXPECT_EQ(BitmapData::liveBytes() - before, 800u);
    a.reset();
    copy.reset();
    EXPECT_EQ(BitmapData::liveBytes(), before);
}

TEST(BitmapDataTest, SizesBeyondTheLimitsThrowAClearError) {
    const int side = BitmapData::kMaxSide;
    // Each side may reach kMaxSide, yet side × side is refused while side × 1 is accepted, so the
    // total area has its own limit. INT32_MAX squared also checks a product far past 32 bits.
    for (const auto& [w, h] : {std::pair{side + 1, 1}, std::pair{1, side + 1}, std::pair{side, side},
                               std::pair{INT32_MAX, INT32_MAX}}) {
        try {
            BitmapData b(w, h);
            // This is reached only when construction did not throw.
            ADD_FAILURE() << w << " x " << h << " made";
        } catch (const platform::PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find("larger than the largest allowed"), std::string::npos);
        }
    }
    EXPECT_EQ(BitmapData(side, 1).width(), side);
}

TEST(BitmapDataTest, StraightAlphaRoundTripsExactly) {
    auto b = std::make_shared<BitmapData>(4, 4, true, 0);
    // Values such as 0x01020304 keep their colour at alpha 1 and 0x00FFFFFF keeps white at alpha
    // 0, so colours are stored straight and not multiplied by alpha.
    for (std::uint32_t argb : {0x80FF0000u, 0x01020304u, 0x00FFFFFFu, 0xFF000000u, 0x7F7F7F7Fu}) {
        b->setPixel32(1, 2, argb);
        EXPECT_EQ(b->getPixel32(1, 2), argb);
    }
    b->setPixel32(0, 0, 0x80FF0000u);
    b->setPixel(0, 0, 0xFF00FF00u); // keeps alpha, ignores the given alpha byte
    EXPECT_EQ(b->getPixel32(0, 0), 0x8000FF00u);
    // getPixel returns only the colour, with the alpha byte zero.
    EXPECT_EQ(b->getPixel(0, 0), 0x0000FF00u);
}

TEST(BitmapDataTest, OutsideReadsZeroAndWritesAreIgnored) {
    auto b = std::make_shared<BitmapData>(2, 2, true, 0xFFFFFFFFu);
    const auto before = b->version();
    // The extreme pair makes sure coordinates far out of range are also rejected rather than
    // wrapping into the buffer.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}};
    for (auto [x, y] : outside) {
        EXPECT_EQ(b->getPixel32(x, y), 0u);
        EXPECT_EQ(b->getPixel(x, y), 0u);
        b->setPixel32(x, y, 0x12345678u);
        b->setPixel(x, y, 0x123456u);
    }
    // An ignored write does not count as a change, so the version stays the same.
    EXPECT_EQ(b->version(), before);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(b->getPixel32(x, y), 0xFFFFFFFFu);
}

TEST(BitmapDataTest, FillRectIsClippedAndTruncated) {
    auto b = std::make_shared<BitmapData>(4, 3, true, 0);
    b->fillRect(Rectangle(-2, 1.9, 4.7, 5), 0x11223344u);
    // x from −2 to 2 (width 4 after truncation), y from 1 to the bottom.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b->getPixel32(x, y), (y >= 1 && x < 2) ? 0x11223344u : 0u) << x << "," << y;
    // With a NaN x and a width of 1e300 the test still expects the last pixel of the first row to
    // be filled.
    b->fillRect(Rectangle(NAN, 0, 1e300, 1), 0xFFu);
    EXPECT_EQ(b->getPixel32(3, 0), 0xFFu);
}

TEST(BitmapDataTest, GetPixelsGivesAlphaRedGreenBlueInRowOrder) {
    auto b = std::make_shared<BitmapData>(3, 2, true, 0);
    b->setPixel32(1, 0, 0x11223344u);
    b->setPixel32(2, 0, 0x55667788u);
    b->setPixel32(1, 1, 0x99AABBCCu);
    // x runs from 1 to 3 and y from 0 to 2, giving 4 pixels and 16 bytes. Pixel (2,1) was never
    // set, so its 4 bytes are zero.
    const std::vector<std::uint8_t> bytes = b->getPixels(Rectangle(1, 0, 5, 5)); // clipped to 2 × 2
    const std::vector<std::uint8_t> expected = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                                0x99, 0xAA, 0xBB, 0xCC, 0,    0,    0,    0};
    EXPECT_EQ(bytes, expected);
    // A rectangle wholly outside gives an empty vector.
    EXPECT_TRUE(b->getPixels(Rectangle(5, 5, 2, 2)).empty());

    auto c = std::make_shared<BitmapData>(2, 2, true, 0);
    // 14 bytes hold 3 whole pixels and 2 spare bytes. setPixels returns the number of pixels it
    // wrote.
    EXPECT_EQ(c->setPixels(c->rect(), std::span(bytes).subspan(0, 14)), 3u); // the partial 4th is dropped
    EXPECT_EQ(c->getPixel32(0, 0), 0x11223344u);
    EXPECT_EQ(c->getPixel32(1, 0), 0x55667788u);
    EXPECT_EQ(c->getPixel32(0, 1), 0x99AABBCCu);
    EXPECT_EQ(c->getPixel32(1, 1), 0u);
}

TEST(BitmapDataTest, ColorTransformClampsAndOnlyTouchesTheRect) {
    auto b = std::make_shared<BitmapData>(2, 1, true, 0x80C86432u);
    // Here the arguments run red, green, blue and alpha multipliers, then the four offsets in the
    // same order. The fill 0x80C86432 is a 128, r 200, g 100, b 50.
    b->colorTransform(Rectangle(0, 0, 1, 1), ColorTransform(2, 0.5, 1, 3, 0, 0, -100, 0));
    // r 200·2 → 255, g 100·0.5 → 50, b 50 − 100 → 0, a 128·3 → 255
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF3200u);
    EXPECT_EQ(b->getPixel32(1, 0), 0x80C86432u);

    auto o = std::make_shared<BitmapData>(1, 1, false, 0xFF102030u);
    // An alpha multiplier of 0 would clear alpha on a transparent bitmap.
    o->colorTransform(o->rect(), ColorTransform(1, 1, 1, 0));
    EXPECT_EQ(o->getPixel32(0, 0), 0xFF102030u); // opaque bitmaps stay opaque
}

TEST(BitmapDataTest, CloneIsIndependent) {
    auto b = std::make_shared<BitmapData>(2, 2, false, 0xFF00FF00u);
    auto c = b->clone();
    EXPECT_EQ(c->width(), 2);
    EXPECT_FALSE(c->transparent());
    c->setPixel32(0, 0, 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(c->getPixel32(0, 0), 0xFF0000FFu);
}

// Two new bitmaps must start with different versions.
TEST(BitmapDataTest, VersionChangesWithEveryMutationAndIsUniqueAcrossBitmaps) {
    auto a = std::make_shared<BitmapData>(2, 2);
    auto b = std::make_shared<BitmapData>(2, 2);
    EXPECT_NE(a->version(), b->version());
    auto v = a->version();
    // bumped reports whether the version moved since the last call, then records the new value so
    // that each step is judged on its own.
    auto bumped = [&] {
        const bool changed = a->version() != v;
        v = a->version();
        return changed;
    };
    a->setPixel32(0, 0, 1);
    EXPECT_TRUE(bumped());
    a->fillRect(a->rect(), 2);
    EXPECT_TRUE(bumped());
    a->colorTransform(a->rect(), ColorTransform());
    EXPECT_TRUE(bumped());
    a->floodFill(0, 0, 3);
    EXPECT_TRUE(bumped());
    a->copyPixels(b, b->rect(), {0, 0});
    EXPECT_TRUE(bumped());
    a->draw(b);
    EXPECT_TRUE(bumped());
    a->perlinNoise(4, 4, 1, 1, false, true);
    EXPECT_TRUE(bumped());
    // Taking mutable access to the pixels also counts as a change.
    a->mutablePixels()[0] = 5;
    EXPECT_TRUE(bumped());
    a->dispose();
    EXPECT_TRUE(bumped());
}

// After dispose every operation has to return without effect and without touching memory that is
// gone.
TEST(BitmapDataTest, DisposeIsIdempotentAndLeavesEveryOperationHarmless) {
    auto b = std::make_shared<BitmapData>(4, 4, true, 0xFFFFFFFFu);
    auto other = std::make_shared<BitmapData>(4, 4, true, 0xFF0000FFu);
    b->dispose();
    b->dispose();
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(b->width(), 0);
    EXPECT_EQ(b->height(), 0);
    EXPECT_EQ(b->pixels(), nullptr);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    b->setPixel32(0, 0, 1);
    b->fillRect(Rectangle(0, 0, 4, 4), 1);
    b->colorTransform(Rectangle(0, 0, 4, 4), ColorTransform(2, 2, 2, 2));
    b->copyPixels(other, other->rect(), {0, 0});
    b->copyChannel(other, other->rect(), {0, 0}, 1, 2);
    b->draw(other);
    b->floodFill(0, 0, 1);
    b->perlinNoise(8, 8, 2, 7, true, true);
    EXPECT_TRUE(b->getPixels(Rectangle(0, 0, 4, 4)).empty());
    EXPECT_TRUE(b->encodePNG().empty());
    // Cloning a disposed bitmap gives an empty bitmap.
    EXPECT_EQ(b->clone()->width(), 0);

    // A disposed source gives nothing to copy.
    other->copyPixels(b, Rectangle(0, 0, 4, 4), {0, 0});
    other->draw(b);
    other->copyChannel(b, Rectangle(0, 0, 4, 4), {0, 0}, 8, 8);
    // The target keeps its own pixel after every copy from the disposed source.
    EXPECT_EQ(other->getPixel32(3, 3), 0xFF0000FFu);
}

// A resized bitmap is what a new one of that size would be, whatever size it had before; a size
// beyond the limits is refused and leaves it as it was.
TEST(BitmapDataTest, ResizeGivesWhatANewBitmapOfThatSizeWouldBe) {
    // One resize case: the starting size and transparency, then the new size and fill.
    struct Case {
        bool transparent;
        int fromW, fromH, toW, toH;
        std::uint32_t fill;
    };
    const Case cases[] = {
        {true, 5, 4, 2, 3, 0x00000000u},  // smaller
        {true, 2, 2, 7, 3, 0x80FF0000u},  // larger
        {true, 3, 3, 3, 3, 0x12345678u},  // the same size, refilled
        {false, 4, 1, 1, 4, 0x00123456u}, // alpha forced on an opaque bitmap
        {true, 3, 2, 0, 5, 0xFFFFFFFFu},  // empty
        {true, 0, 0, -2, 2, 0xFFFFFFFFu}, // negative sides count as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " -> " +
                     std::to_string(c.toW) + "x" + std::to_string(c.toH));
        // A fill and a marker pixel that differ from every case's fill make any old content left
        // after the resize show up against fresh. With a 0 × 0 start the marker write is ignored.
        auto b = std::make_shared<BitmapData>(c.fromW, c.fromH, c.transparent, 0xFFABCDEFu);
        b->setPixel32(0, 0, 0x01020304u);
        const auto before = b->version();
        b->resize(c.toW, c.toH, c.fill);
        // A new bitmap built with the same arguments is the reference that the resized one must
        // match pixel for pixel.
        const BitmapData fresh(c.toW, c.toH, c.transparent, c.fill);
        EXPECT_NE(b->version(), before);
        ASSERT_EQ(b->width(), fresh.width());
        ASSERT_EQ(b->height(), fresh.height());
        // Both must have a buffer, or neither.
        EXPECT_EQ(b->pixels() == nullptr, fresh.pixels() == nullptr);
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x) ASSERT_EQ(b->getPixel32(x, y), fresh.getPixel32(x, y));
    }
    auto b = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00u);
    // A refused resize throws before anything changes, so the size and pixels stay as they were.
    EXPECT_THROW(b->resize(BitmapData::kMaxSide + 1, 1, 0), platform::PlatformError);
    EXPECT_EQ(b->width(), 2);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFF00FF00u);
}
