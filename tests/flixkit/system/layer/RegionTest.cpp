/*
 * Checks Region, an area cut into a grid of equal tiles with spacing. The tests cover its row,
 * column and tile counts, the order of its constructor arguments, how clone copies, and reading
 * and writing its fields by name through Reflect.
 */
#include "flixkit/system/layer/Region.h"

#include <gtest/gtest.h>

#include "flixkit/Reflect.h"

using namespace flixkit;

namespace {

TEST(RegionTest, CountsRowsAndColumnsOfTilesWithSpacing) {
    struct Case {
        const char* what;
        Region region;
        int rows, cols;
    };
    // Region(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height)
    const Case cases[] = {
        {"no tile size", Region(), 1, 1},
        {"64 x 32 in 16 x 16", Region(0, 0, 16, 16, 0, 0, 64, 32), 2, 4},
        {"67 x 33 with spacing 1", Region(0, 0, 16, 16, 1, 1, 67, 33), 2, 4},
        {"width 50, tile 16, spacing 1", Region(0, 0, 16, 0, 1, 0, 50, 8), 1, 3},
        {"width 52, tile 16, spacing 1", Region(0, 0, 16, 0, 1, 0, 52, 8), 1, 3},
        {"width 50, tile 16, no spacing", Region(0, 0, 16, 0, 0, 0, 50, 8), 1, 3},
        {"tile height 0 whatever the height", Region(0, 0, 4, 0, 0, 5, 8, 1000), 1, 2},
        {"area smaller than a tile", Region(0, 0, 16, 16, 0, 0, 10, 10), 0, 0},
        {"a step of 0 cannot make a grid", Region(0, 0, 2, 2, -2, -2, 10, 10), 0, 0},
        {"negative sizes give no tiles", Region(0, 0, 4, 4, 0, 0, -40, -40), 0, 0},
    };
    // The expected counts fit (size + spacing) / (tile + spacing) rounded down. For example, (33 +
    // 1) / 17 = 2 rows and (67 + 1) / 17 = 4 columns. A tile size of 0 gives 1, and a step of 0 or
    // a negative size gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.region.get_numRows(), c.rows);
        EXPECT_EQ(c.region.get_numCols(), c.cols);
        EXPECT_EQ(c.region.get_numTiles(), c.rows * c.cols);
    }
}

TEST(RegionTest, TakesItsArgumentsWithTheAreaSizeLastAndClonesIndependently) {
    const auto region = std::make_shared<Region>(1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(region->startX, 1);
    EXPECT_EQ(region->startY, 2);
    EXPECT_EQ(region->tileWidth, 3);
    EXPECT_EQ(region->tileHeight, 4);
    EXPECT_EQ(region->spacingX, 5);
    EXPECT_EQ(region->spacingY, 6);
    EXPECT_EQ(region->width, 7);
    EXPECT_EQ(region->height, 8);
    // The clone is a separate object, so changing its width leaves the original at 7.
    const auto copy = region->clone();
    copy->width = 70;
    EXPECT_EQ(region->width, 7);
    EXPECT_EQ(copy->height, 8);
}

TEST(RegionTest, FieldsAndTileCountsAnswerByName) {
    Region region(0, 0, 16, 16, 0, 0, 64, 32);
    EXPECT_TRUE(Reflect::setProperty(region, "width", Dynamic(32)));
    EXPECT_EQ(region.width, 32);
    // After width becomes 32, numCols is 32 / 16 = 2 and numTiles is 2 × 2 = 4; both are computed,
    // not stored.
    EXPECT_EQ(Reflect::getProperty(region, "numCols").asInt(), 2);
    EXPECT_EQ(Reflect::getProperty(region, "numTiles").asInt(), 4);
    // numRows can be read but not set, so setProperty reports false.
    EXPECT_FALSE(Reflect::setProperty(region, "numRows", Dynamic(9)));
}

} // namespace
