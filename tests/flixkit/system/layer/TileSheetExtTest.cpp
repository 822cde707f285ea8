/*
 * Checks TileSheetExt, which gives each distinct key of a rectangle plus an optional pivot a dense
 * tile ID on the platform tilesheet, and records the keys in registration order. rebuildFromOld
 * moves the IDs and records of an old sheet onto one over a new bitmap and empties the old one.
 * destroy drops the records, after which registration returns -1.
 */
#include "flixkit/system/layer/TileSheetExt.h"

#include <gtest/gtest.h>

#include "flixkit/system/GraphicsTestSupport.h"

using namespace flixkit;
using platform::Point;
using platform::Rectangle;

namespace {

// A tile sheet over a 64 × 32 pattern bitmap.
Ref<TileSheetExt> newSheet() {
    return std::make_shared<TileSheetExt>(graphicstest::pattern(64, 32));
}

TEST(TileSheetExtTest, RegistersEachRectangleAndCentreOnceUnderDenseIds) {
    const auto sheet = newSheet();
    const Rectangle r(0, 0, 16, 16);
    EXPECT_EQ(sheet->addTileRectID(r), 0);
    EXPECT_EQ(sheet->addTileRectID(r, Point(8, 8)), 1);
    // Without a pivot the key ends in "_", so the bare rectangle and the same rectangle with pivot
    // (8, 8) are different tiles. A repeated key gets its first ID back.
    EXPECT_EQ(sheet->addTileRectID(r), 0);
    EXPECT_EQ(sheet->addTileRectID(Rectangle(16, 0, 16, 16), Point(8, 8)), 2);
    EXPECT_EQ(sheet->addTileRectID(r, Point(8, 8)), 1);
    EXPECT_EQ(sheet->numTiles, 3);
    EXPECT_EQ(sheet->platform::Tilesheet::numTiles(), 3);
    EXPECT_EQ(sheet->tileOrder, (std::vector<std::string>{"0_0_16_16_", "0_0_16_16_8_8", "16_0_16_16_8_8"}));
    // The platform numbers the tiles the same way and keeps their pivots.
    EXPECT_EQ(sheet->getTileRect(2), Rectangle(16, 0, 16, 16));
    EXPECT_EQ(sheet->getTileCenter(1), Point(8, 8));
    EXPECT_EQ(sheet->tileIDs.at("0_0_16_16_8_8")->id, 1);
    EXPECT_FALSE(sheet->tileIDs.at("0_0_16_16_")->point.has_value());
}

TEST(TileSheetExtTest, KeysPrintRealsWithoutNeedlessDigits) {
    const auto sheet = newSheet();
    EXPECT_EQ(sheet->getKey(Rectangle(0, 0, 16, 16)), "0_0_16_16_");
    // Reals appear with no trailing zeros, and 1/3 is cut to 15 significant digits.
    EXPECT_EQ(sheet->getKey(Rectangle(0.5, 2, 16, 16), Point(8.25, -1)), "0.5_2_16_16_8.25_-1");
    EXPECT_EQ(sheet->getKey(Rectangle(1.0 / 3, 0, 1e20, 1)), "0.333333333333333_0_1e+20_1_");
}

TEST(TileSheetExtTest, RebuildingOnANewBitmapKeepsEveryIdAndRecord) {
    const auto old = newSheet();
    old->addTileRectID(Rectangle(0, 0, 16, 16), Point(8, 8));
    old->addTileRectID(Rectangle(16, 0, 16, 16));
    old->addTileRectID(Rectangle(0, 16, 32, 16), Point(1, 2));
    const auto record = old->tileIDs.at("16_0_16_16_");

    const auto fresh = std::make_shared<TileSheetExt>(graphicstest::pattern(64, 32));
    // The fresh sheet takes over the old records and their order, and the old sheet is emptied.
    fresh->rebuildFromOld(*old);

    EXPECT_EQ(fresh->numTiles, 3);
    EXPECT_EQ(fresh->platform::Tilesheet::numTiles(), 3);
    EXPECT_EQ(fresh->tileOrder, (std::vector<std::string>{"0_0_16_16_8_8", "16_0_16_16_", "0_16_32_16_1_2"}));
    EXPECT_EQ(fresh->tileIDs.at("16_0_16_16_"), record);
    EXPECT_EQ(record->rect, Rectangle(16, 0, 16, 16));
    EXPECT_EQ(fresh->getTileRect(2), Rectangle(0, 16, 32, 16));
    EXPECT_EQ(fresh->getTileCenter(2), Point(1, 2));
    // A tile registered without a pivot reads back a centre of (0, 0).
    EXPECT_EQ(fresh->getTileCenter(1), Point(0, 0));
    // New registrations continue after the old IDs.
    EXPECT_EQ(fresh->addTileRectID(Rectangle(0, 0, 1, 1)), 3);
    EXPECT_EQ(fresh->addTileRectID(Rectangle(16, 0, 16, 16)), 1);

    EXPECT_TRUE(old->tileIDs.empty());
    EXPECT_TRUE(old->tileOrder.empty());
}

TEST(TileSheetExtTest, DestroyReleasesTheRecordsAndIsSafeTwice) {
    const auto sheet = newSheet();
    sheet->addTileRectID(Rectangle(0, 0, 16, 16), Point(8, 8));
    const auto record = sheet->tileIDs.begin()->second;
    sheet->destroy();
    sheet->destroy();
    EXPECT_TRUE(sheet->tileIDs.empty());
    EXPECT_TRUE(sheet->tileOrder.empty());
    // destroy leaves the tile count at 1 but empties the records, and from then on registration
    // returns -1.
    EXPECT_EQ(sheet->numTiles, 1);
    EXPECT_FALSE(record->point.has_value());
    EXPECT_EQ(sheet->addTileRectID(Rectangle(0, 0, 2, 2)), -1);
}

} // namespace
