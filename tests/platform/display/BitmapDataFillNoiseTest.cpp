#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using platform::BitmapData;
using platform::BitmapDataChannel;
using platform::Point;

TEST(BitmapDataFillNoiseTest, FloodFillIsFourConnectedAndExact) {
    // A black ring with a white hole. The outer white splits in two: the top-left part and the
    // bottom-right part meet only diagonally at (0, 4)/(1, 5) and through (5, 0), whose colour
    // differs from white in alpha alone.
    const char* rows[] = {
        "......", ".####.", ".#..#.", ".#..#.", ".####.", "#.....",
    };
    auto b = std::make_shared<BitmapData>(6, 6, true, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) b->setPixel32(x, y, rows[y][x] == '#' ? 0xFF000000u : 0xFFFFFFFFu);
    b->setPixel32(5, 0, 0xFEFFFFFFu);

    b->floodFill(0, 0, 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(4, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(0, 4), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(5, 0), 0xFEFFFFFFu);
    EXPECT_EQ(b->getPixel32(1, 5), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(5, 1), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFF000000u);

    b->floodFill(2, 2, 0x00000000u);
    EXPECT_EQ(b->getPixel32(3, 3), 0u);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFF000000u);

    b->floodFill(-1, 0, 0x12345678u); // outside: ignored
    b->floodFill(0, 0, 0xFFFF0000u);  // same colour: nothing to do
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
}

TEST(BitmapDataFillNoiseTest, FloodFillHandlesLargeAndWindingAreasWithoutRecursion) {
    // A serpentine corridor covering half of a big bitmap: deep for any recursive fill.
    const int size = 1200;
    auto b = std::make_shared<BitmapData>(size, size, true, 0xFFFFFFFFu);
    for (int y = 1; y < size; y += 2) {
        const int gap = (y / 2) % 2 == 0 ? size - 1 : 0;
        for (int x = 0; x < size; ++x)
            if (x != gap) b->setPixel32(x, y, 0xFF000000u);
    }
    b->floodFill(0, 0, 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(size - 1, size - 2), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(0, size - 2), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(5, 1), 0xFF000000u);
}

TEST(BitmapDataFillNoiseTest, FloodFillOnOpaqueBitmapKeepsAlpha) {
    auto b = std::make_shared<BitmapData>(3, 3, false, 0xFF101010u);
    b->floodFill(1, 1, 0x00ABCDEFu);
    EXPECT_EQ(b->getPixel32(2, 2), 0xFFABCDEFu);
}

TEST(BitmapDataFillNoiseTest, PerlinNoiseIsDeterministicPerSeed) {
    auto a = std::make_shared<BitmapData>(32, 24, true, 0);
    auto b = std::make_shared<BitmapData>(32, 24, true, 0);
    auto c = std::make_shared<BitmapData>(32, 24, true, 0);
    a->perlinNoise(16, 12, 3, 42, false, true);
    b->perlinNoise(16, 12, 3, 42, false, true);
    c->perlinNoise(16, 12, 3, 43, false, true);
    EXPECT_EQ(a->getPixels(a->rect()), b->getPixels(b->rect()));
    EXPECT_NE(a->getPixels(a->rect()), c->getPixels(c->rect()));

    // The noise varies across the bitmap and each picked channel gets its own.
    std::set<std::uint32_t> reds;
    bool channelsDiffer = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t p = a->getPixel32(x, y);
            EXPECT_EQ(p >> 24, 255u); // alpha not picked
            reds.insert((p >> 16) & 0xFF);
            channelsDiffer |= ((p >> 16) & 0xFF) != ((p >> 8) & 0xFF);
        }
    EXPECT_GT(reds.size(), 20u);
    EXPECT_TRUE(channelsDiffer);
}

TEST(BitmapDataFillNoiseTest, PerlinNoiseChannelsGreyScaleTurbulenceAndStitching) {
    auto grey = std::make_shared<BitmapData>(16, 16, true, 0);
    grey->perlinNoise(8, 8, 2, 7, false, true, BitmapDataChannel::RED | BitmapDataChannel::ALPHA, true);
    auto onlyRed = std::make_shared<BitmapData>(16, 16, true, 0);
    onlyRed->perlinNoise(8, 8, 2, 7, false, false, BitmapDataChannel::RED);
    bool alphaVaries = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t g = grey->getPixel32(x, y);
            EXPECT_EQ((g >> 16) & 0xFF, (g >> 8) & 0xFF);
            EXPECT_EQ((g >> 8) & 0xFF, g & 0xFF);
            alphaVaries |= (g >> 24) != (grey->getPixel32(0, 0) >> 24);
            EXPECT_EQ(onlyRed->getPixel32(x, y) & 0xFF00FFFFu, 0xFF000000u);
        }
    EXPECT_TRUE(alphaVaries);

    // Stitched noise repeats with the bitmap's size: shifting by one whole width changes nothing.
    auto tiled = std::make_shared<BitmapData>(64, 64, true, 0);
    auto offsets = std::vector<Point>{{64, 0}};
    auto shifted = std::make_shared<BitmapData>(64, 64, true, 0);
    tiled->perlinNoise(16, 16, 1, 3, true, true, BitmapDataChannel::RED, false);
    shifted->perlinNoise(16, 16, 1, 3, true, true, BitmapDataChannel::RED, false, &offsets);
    EXPECT_EQ(tiled->getPixels(tiled->rect()), shifted->getPixels(shifted->rect()));

    // Degenerate arguments still fill deterministically and never fail.
    auto flat = std::make_shared<BitmapData>(4, 4, true, 0);
    flat->perlinNoise(0, -3, 0, 1, true, true);
    EXPECT_EQ(flat->getPixel32(3, 3), 0xFF808080u); // no octaves: the middle grey
}
