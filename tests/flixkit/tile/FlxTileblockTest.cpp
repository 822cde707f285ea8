/*
 * Checks FlxTileblock, a fixed-size block whose picture is filled from a tile sheet by loadTiles.
 * The fixture helper samples one pixel per 32-pixel cell of that picture, and each test compares
 * these samples across different block sizes, empty counts and global seeds. The seed test relies
 * on FlxRandom's shared global state, so its calls must run in the order written.
 */
#include "flixkit/tile/FlxTileblock.h"

#include <gtest/gtest.h>

#include "flixkit/tile/TilemapTestSupport.h"
#include "flixkit/util/FlxRandom.h"

using namespace flixkit;

namespace flxtileblocktest {

class FlxTileblockTest : public tilemaptest::TilemapFixture {
protected:
    // The picture's pixels, one per tile corner of a 32-pixel grid.
    static std::vector<std::uint32_t> corners(const FlxTileblock& block) {
        std::vector<std::uint32_t> out;
        const auto pixels = block.get_pixels();
        // Steps by 32 on both axes, so the samples match tiles only for 32-pixel tiles. A 128 x 64
        // picture gives 4 x 2 = 8 samples in row order.
        for (int y = 0; y < pixels->height(); y += 32)
            for (int x = 0; x < pixels->width(); x += 32) out.push_back(pixels->getPixel32(x, y));
        return out;
    }
};

} // namespace flxtileblocktest

using namespace flxtileblocktest;

TEST_F(FlxTileblockTest, ASolidStillBlock) {
    auto block = std::make_shared<FlxTileblock>(5, 6, 40, 30);
    EXPECT_FALSE(block->active);
    EXPECT_TRUE(block->immovable);
    EXPECT_FALSE(block->moves);
    EXPECT_DOUBLE_EQ(block->width, 40);
    EXPECT_EQ(block->get_pixels()->getPixel32(0, 0), 0u);
}

TEST_F(FlxTileblockTest, SizeRoundsUpToWholeTilesAndEveryCellIsFilled) {
    // 100 x 40 does not divide into 32-pixel tiles, so it rounds up to 4 x 2 tiles (128 x 64).
    // With 0 empties every cell gets a tile, so every sample's alpha byte is 0xFF.
    auto block = std::make_shared<FlxTileblock>(0, 0, 100, 40);
    block->loadTiles(tilemaptest::sheet(4), 32, 32, 0);
    EXPECT_DOUBLE_EQ(block->width, 128);
    EXPECT_DOUBLE_EQ(block->height, 64);
    const auto cells = corners(*block);
    ASSERT_EQ(cells.size(), 8u);
    for (std::uint32_t pixel : cells) EXPECT_EQ(pixel >> 24, 0xFFu);

    // A whole-tile block keeps its size and starts from a clear picture: all empties.
    auto square = std::make_shared<FlxTileblock>(0, 0, 64, 64);
    square->loadTiles(tilemaptest::sheet(4), 32, 32, 0);
    const auto first = square->get_pixels();
    // An empties count of one billion leaves every cell blank. Because 64 x 64 needs no resize,
    // the same picture object is kept.
    square->loadTiles(tilemaptest::sheet(4), 32, 32, 1000000000);
    EXPECT_EQ(square->get_pixels(), first);
    for (std::uint32_t pixel : corners(*square)) EXPECT_EQ(pixel, 0u);
}

TEST_F(FlxTileblockTest, TheSharedGeneratorDecidesTheFill) {
    auto fill = [] {
        auto block = std::make_shared<FlxTileblock>(0, 0, 256, 64);
        block->loadTiles(tilemaptest::sheet(4), 32, 32, 2);
        return corners(*block);
    };
    // Reseeding to 42 replays the same fill. A second fill without reseeding draws further numbers
    // from the sequence, so it differs.
    FlxRandom::set_globalSeed(42);
    const auto a = fill();
    const auto b = fill();
    FlxRandom::set_globalSeed(42);
    EXPECT_EQ(fill(), a);
    EXPECT_NE(a, b);
    // A tile graphic of no size leaves the block as it was.
    auto block = std::make_shared<FlxTileblock>(0, 0, 50, 50);
    block->loadTiles(std::make_shared<platform::BitmapData>(0, 0), 0, 0);
    EXPECT_DOUBLE_EQ(block->width, 50);
}
