/*
 * Tests FlxGradient: cache keys built from clamped sizes, and gradient matrix parameters (ratios,
 * alphas, rotation). It also covers rendered bitmaps cached per key and shared by identity,
 * chunked bands, overlays onto bitmaps and sprites, and calls by name through StaticClass and
 * Reflect. The SpriteTest fixture provides the FlxG state, including the bitmap cache that
 * checkCache reads. redToBlue is the two-colour opaque input that most tests reuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/Reflect.h"
#include "flixkit/SpriteTestSupport.h"
#include "flixkit/StaticClass.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/util/FlxGradient.h"

using namespace flixkit;

namespace gradienttest {
using FlxGradientTest = spritetest::SpriteTest;
const std::vector<std::uint32_t> redToBlue{0xFFFF0000, 0xFF0000FF};
} // namespace gradienttest
using namespace gradienttest;

TEST_F(FlxGradientTest, KeysNameTheClampedArguments) {
    // Each colour appears as its RGB in decimal, an underscore, then its alpha byte; 0x800000FF
    // becomes 255_128. The size, chunk size and rotation follow.
    EXPECT_EQ(FlxGradient::cacheKey(10, 20, {0xFFFF0000, 0x800000FF}, 1, 90, true),
              "Gradient: 10 x 20, colors: [16711680_255, 255_128, ], chunkSize: 1, rotation: 90");
    // A width of 0 and a height of -5 are both clamped to 1, and the cache key uses the clamped 1
    // x 1 size.
    const auto tiny = FlxGradient::createGradientBitmapData(0, -5, redToBlue);
    EXPECT_EQ(tiny->width(), 1);
    EXPECT_EQ(tiny->height(), 1);
    EXPECT_TRUE(FlxG::bitmap->checkCache(
        "Gradient: 1 x 1, colors: [16711680_255, 255_255, ], chunkSize: 1, rotation: 90"));
}

TEST_F(FlxGradientTest, MatrixRatiosAndAngle) {
    // The step is truncated before it is scaled: 255 / 2 gives 127, and 255 / 4 gives 63, so the
    // ratios are 63, 126 and 189. The last ratio is always set to 255.
    EXPECT_EQ(FlxGradient::createGradientMatrix(10, 10, {1, 2, 3}).ratio,
              (std::vector<std::int32_t>{0, 127, 255}));
    EXPECT_EQ(FlxGradient::createGradientMatrix(10, 10, {1, 2, 3, 4, 5}).ratio,
              (std::vector<std::int32_t>{0, 63, 126, 189, 255}));
    const auto p = FlxGradient::createGradientMatrix(10, 10, {0x80000000, 0xFF000000});
    EXPECT_EQ(p.ratio, (std::vector<std::int32_t>{0, 255}));
    // Each alpha is the colour's alpha byte divided by 255. The default rotation of 90 degrees
    // reaches createGradientBox as pi / 2.
    EXPECT_NEAR(p.alpha[0], 128 / 255.0, 1e-12);
    platform::Matrix expected;
    expected.createGradientBox(10, 10, std::numbers::pi / 2, 0, 0);
    EXPECT_TRUE(p.matrix == expected);
    platform::Matrix flat;
    flat.createGradientBox(10, 10, 0, 0, 0);
    EXPECT_TRUE(FlxGradient::createGradientMatrix(10, 10, redToBlue, 1, 0).matrix == flat);
    // One colour (or none) never divides by zero.
    EXPECT_EQ(FlxGradient::createGradientMatrix(10, 10, {1}).ratio, (std::vector<std::int32_t>{255}));
    EXPECT_TRUE(FlxGradient::createGradientMatrix(10, 10, {}).ratio.empty());
}

TEST_F(FlxGradientTest, RendersTopToBottomAndCachesPerKey) {
    // The same arguments return the very same cached bitmap. At rotation 90 the colours run down
    // the rows, so the top is mostly red, the bottom mostly blue, and every pixel in a row
    // matches.
    const auto a = FlxGradient::createGradientBitmapData(4, 16, redToBlue);
    EXPECT_EQ(a, FlxGradient::createGradientBitmapData(4, 16, redToBlue));
    const std::uint32_t top = a->getPixel32(0, 0);
    const std::uint32_t bottom = a->getPixel32(0, 15);
    EXPECT_GT((top >> 16) & 0xFF, 0xE0u);
    EXPECT_LT(top & 0xFF, 0x20u);
    EXPECT_GT(bottom & 0xFF, 0xE0u);
    EXPECT_LT((bottom >> 16) & 0xFF, 0x20u);
    EXPECT_EQ(a->getPixel32(3, 7), a->getPixel32(0, 7));

    // Linear-RGB mixing is a different gradient: its own bitmap, its own pixels.
    const auto linear = FlxGradient::createGradientBitmapData(4, 16, redToBlue, 1, 90, false);
    EXPECT_NE(linear, a);
    EXPECT_NE(linear->getPixel32(0, 8), a->getPixel32(0, 8));

    // createGradientArray yields one colour per row, and its first entry matches the rendered
    // bitmap's top pixel.
    const auto rows = FlxGradient::createGradientArray(1, 4, redToBlue);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], FlxGradient::createGradientBitmapData(1, 4, redToBlue)->getPixel32(0, 0));
}

TEST_F(FlxGradientTest, ChunksRepeatRowsInBands) {
    // A chunk size of 4 on 16 rows gives four bands of four identical rows, while the first rows
    // of neighbouring bands differ.
    const auto data = FlxGradient::createGradientBitmapData(2, 16, redToBlue, 4);
    for (int band = 0; band < 4; ++band)
        for (int row = 1; row < 4; ++row)
            EXPECT_EQ(data->getPixel32(0, band * 4 + row), data->getPixel32(0, band * 4))
                << band << "," << row;
    EXPECT_NE(data->getPixel32(0, 0), data->getPixel32(0, 4));
    // A chunk size of 0 is taken as 1 instead of dividing by zero.
    EXPECT_EQ(FlxGradient::createGradientBitmapData(2, 16, redToBlue, 0),
              FlxGradient::createGradientBitmapData(2, 16, redToBlue, 1));
}

TEST_F(FlxGradientTest, OverlaysClipToTheDestinationAndKeepTheCachedBitmap) {
    // The requested 10 x 10 gradient is clipped to the 5 x 5 destination, and the cache key
    // records the clipped size.
    auto dest = std::make_shared<platform::BitmapData>(5, 5, true, 0xFF00FF00);
    FlxGradient::overlayGradientOnBitmapData(dest, 10, 10, {0xFFFFFFFF, 0xFFFFFFFF});
    EXPECT_TRUE(FlxG::bitmap->checkCache(
        "Gradient: 5 x 5, colors: [16777215_255, 16777215_255, ], chunkSize: 1, rotation: 90"));
    EXPECT_EQ(dest->getPixel32(4, 4), 0xFFFFFFFFu);

    // Someone holds the cached gradient; an overlay of the same gradient on a sprite must not
    // dispose it when its temporary sprite goes.
    const auto held = FlxGradient::createGradientBitmapData(8, 8, redToBlue);
    const std::uint32_t before = held->getPixel32(0, 0);
    auto sprite = std::make_shared<FlxSprite>();
    sprite->makeGraphic(8, 8, 0xFF000000, true);
    FlxGradient::overlayGradientOnFlxSprite(sprite, 8, 8, redToBlue);
    EXPECT_FALSE(held->disposed());
    EXPECT_EQ(held->getPixel32(0, 0), before);
    // The cache still returns the held bitmap for this key, and the sprite received the same top
    // pixel.
    EXPECT_EQ(FlxGradient::createGradientBitmapData(8, 8, redToBlue), held);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), before);
}

TEST_F(FlxGradientTest, ReachableByName) {
    // FlxGradient must be registered under its name. Arguments are passed as Dynamic values with
    // the colours as a Dynamic array, and the matrix result exposes its ratio list by field name.
    const auto c = StaticClass::find("FlxGradient");
    ASSERT_TRUE(c);
    const Dynamic colors = Dynamic::array({Dynamic(0xFFFF0000u), Dynamic(0xFF0000FFu)});
    const auto rows = Reflect::callMethod(*c, "createGradientArray", {Dynamic(1), Dynamic(3), colors});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 3u);
    const auto params = Reflect::callMethod(*c, "createGradientMatrix", {Dynamic(1), Dynamic(3), colors});
    EXPECT_EQ(params->get("ratio").at(1).asInt(), 255);
}
