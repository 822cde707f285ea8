// The 25 wave maps as the level builder reads them: one embedded tile set from the first gid,
// Base64 layers (some zlib-compressed), every layer shown ("nocollide") and naming its tile set,
// the street where the actors walk, and the sky style of each wave.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "MapSupport.h"

namespace {

using maptest::Layer;
using maptest::Map;

// 1-4 and 13-16 day, 5-8 and 17-20 dusk, 9-12 and 21-24 overcast, 25 sunset.
int styleOf(int wave) {
    if (wave == 25) return 4;
    return ((wave - 1) / 4) % 3 + 1;
}

// True when some layer has a tile in the cell.
bool covered(const Map& m, int col, int row) {
    for (const Layer& l : m.layers)
        if (l.cells[static_cast<std::size_t>(row * m.width + col)] != 0) return true;
    return false;
}

TEST(WaveMaps, ReadLikeTheLevelBuilderExpects) {
    bool anyCompressed = false, anyPlain = false;
    for (int wave = 1; wave <= 25; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        const Map m = maptest::readMap(wave);
        ASSERT_TRUE(m.error.empty()) << m.error;
        EXPECT_EQ(m.width, 256);
        EXPECT_EQ(m.height, 24);
        EXPECT_EQ(m.tileWidth, 32);
        EXPECT_EQ(m.tileHeight, 32);
        ASSERT_EQ(m.tilesets, 1);
        EXPECT_EQ(m.firstGid, 1);
        const auto sheet = maptest::tileSheet(m);
        ASSERT_TRUE(sheet) << m.imageSource;
        EXPECT_EQ(sheet->width(), m.imageWidth);
        EXPECT_EQ(sheet->height(), m.imageHeight);
        const std::uint32_t tiles = static_cast<std::uint32_t>((m.imageWidth / 32) * (m.imageHeight / 32));
        EXPECT_EQ(std::filesystem::path(m.imageSource).filename().string(),
                  "StreetTiles" + std::to_string(styleOf(wave)) + ".png");
        ASSERT_FALSE(m.layers.empty());
        for (const Layer& l : m.layers) {
            SCOPED_TRACE(l.name);
            EXPECT_EQ(l.encoding, "base64");
            EXPECT_TRUE(l.nocollide);
            EXPECT_EQ(l.tileset, m.tilesetName);
            ASSERT_EQ(l.cells.size(), 256u * 24u);
            for (std::uint32_t v : l.cells) ASSERT_LE(v, tiles) << "a cell names a tile past the sheet";
            (l.compressed ? anyCompressed : anyPlain) = true;
        }
    }
    EXPECT_TRUE(anyCompressed);
    EXPECT_TRUE(anyPlain);
}

TEST(WaveMaps, HaveAStreetBandUnderAnEmptyHudStrip) {
    for (int wave = 1; wave <= 25; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        const Map m = maptest::readMap(wave);
        ASSERT_TRUE(m.error.empty()) << m.error;
        for (int col = 0; col < m.width; ++col) {
            // The heads-up display covers the top 91 pixels.
            for (int row = 0; row < 3; ++row) EXPECT_FALSE(covered(m, col, row)) << col << "," << row;
            // Sidewalk with the lamp line near y 568, then the street down to the bottom (y 530-768).
            for (int row = 16; row < 24; ++row) ASSERT_TRUE(covered(m, col, row)) << col << "," << row;
        }
        // The landing pad under the helicopter, x 7200 to 7600.
        int padTiles = 0;
        std::set<std::uint32_t> padIds;
        const Layer& street = m.layers[1];
        for (int col = 7200 / 32; col < 7600 / 32; ++col)
            for (int row = 18; row < 23; ++row)
                padIds.insert(street.cells[static_cast<std::size_t>(row * m.width + col)]);
        std::set<std::uint32_t> roadIds;
        for (int col = 40; col < 60; ++col)
            for (int row = 18; row < 23; ++row)
                roadIds.insert(street.cells[static_cast<std::size_t>(row * m.width + col)]);
        for (std::uint32_t id : padIds) padTiles += roadIds.count(id) ? 0 : 1;
        EXPECT_GT(padTiles, 10) << "the landing pad should be its own ground";
    }
}

TEST(WaveMaps, VaryBetweenWavesOfOneStyle) {
    for (int first : {1, 5, 9, 13, 17, 21}) {
        std::set<std::vector<std::uint32_t>> seen;
        for (int wave = first; wave < first + 4; ++wave) {
            const Map m = maptest::readMap(wave);
            ASSERT_TRUE(m.error.empty()) << m.error;
            seen.insert(m.layers[0].cells);
        }
        EXPECT_EQ(seen.size(), 4u) << "waves " << first << " to " << first + 3;
    }
}

} // namespace
