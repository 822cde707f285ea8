/*
 * Checks TileSheetData, which holds a bitmap and its TileSheetExt and cuts FlxFrame objects from
 * it. It can cut them as a grid from a Region and pivot, or take them from a TexturePacker atlas.
 * Collections and frames are cached by name, and each distinct rectangle and pivot is registered
 * once as a tile. The tests also cover onContext, which moves everything onto a new bitmap while
 * keeping tile IDs, and destroy, which releases frames, collections, paintings and the sheet.
 */
#include "flixkit/system/layer/TileSheetData.h"

#include <gtest/gtest.h>

#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/system/layer/Region.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxRotatedFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/util/loaders/TexturePackerData.h"

using namespace flixkit;
using platform::Point;
using platform::Rectangle;

namespace {

// Tile-sheet data over a test pattern bitmap, 64 × 32 unless a size is given.
Ref<TileSheetData> newData(int width = 64, int height = 32) {
    return std::make_shared<TileSheetData>(graphicstest::pattern(width, height));
}

TEST(TileSheetDataTest, CutsASpriteSheetRowByRowOnce) {
    const auto data = newData();
    const Region region(0, 0, 16, 16, 0, 0, 64, 32);
    const auto frames = data->getSpriteSheetFrames(region);
    ASSERT_TRUE(frames);
    // The name joins tile size, start, right and bottom edge, spacing and pivot.
    EXPECT_EQ(frames->name, "16_16_0_0_64_32_0_0_8_8");
    ASSERT_EQ(frames->frames.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const FlxFrame& f = *frames->frames[i];
        SCOPED_TRACE(i);
        // Frames run row by row: frame i sits at column i % 4 and row i / 4, so frame 5 is at (16,
        // 16).
        EXPECT_EQ(f.frame, Rectangle(16 * (i % 4), 16 * (i / 4), 16, 16));
        EXPECT_EQ(f.tileID, i);
        EXPECT_EQ(f.type, FrameType::REGULAR);
        EXPECT_FALSE(f.trimmed);
        EXPECT_EQ(f.sourceSize->x, 16);
        EXPECT_EQ(f.sourceSize->y, 16);
        EXPECT_EQ(f.offset->x, 0);
        EXPECT_EQ(f.center->x, 8);
        EXPECT_EQ(f.center->y, 8);
        EXPECT_EQ(data->tileSheet->getTileCenter(i), Point(8, 8));
    }
    // A frame's name is x_y_width_height_centreX_centreY.
    EXPECT_EQ(frames->frames[5]->name, "16_16_16_16_8_8");
    EXPECT_EQ(frames->framesHash.at("16_16_16_16_8_8"), frames->frames[5]);
    EXPECT_EQ(data->getFrame("16_16_16_16_8_8"), frames->frames[5]);
    EXPECT_TRUE(data->containsFrame("0_0_16_16_8_8"));
    EXPECT_TRUE(data->containsSpriteSheetFrames(16, 16, 0, 0, 64, 32, 0, 0, 8, 8));

    // Asking again returns the cached collection and registers no more frames or tiles.
    EXPECT_EQ(data->getSpriteSheetFrames(region), frames);
    EXPECT_EQ(data->framesArr.size(), 8u);
    EXPECT_EQ(data->tileSheet->numTiles, 8);
}

TEST(TileSheetDataTest, AnotherCentreMakesNewFramesOnNewTiles) {
    const auto data = newData();
    const Region region(0, 0, 16, 16, 0, 0, 64, 32);
    const auto centred = data->getSpriteSheetFrames(region);
    const auto cornered = data->getSpriteSheetFrames(region, Point(0, 0));
    EXPECT_NE(cornered, centred);
    EXPECT_EQ(cornered->name, "16_16_0_0_64_32_0_0_0_0");
    ASSERT_EQ(cornered->frames.size(), 8u);
    // The pivot is part of the tile key, so the same rectangles become new tiles from ID 8, making
    // 16 in all.
    EXPECT_EQ(cornered->frames[0]->tileID, 8);
    EXPECT_EQ(cornered->frames[0]->name, "0_0_16_16_0_0");
    EXPECT_EQ(data->tileSheet->numTiles, 16);
    EXPECT_EQ(data->tileSheet->getTileCenter(8), Point(0, 0));
    // Frames themselves are centred on their middle whatever the tile pivot.
    EXPECT_EQ(cornered->frames[0]->center->x, 8);

    // A sub-area with the same rectangles shares the frames already cut.
    const auto half = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 32, 16));
    ASSERT_EQ(half->frames.size(), 2u);
    EXPECT_EQ(half->frames[1], centred->frames[1]);
    // Both frames already existed, so no tile is added.
    EXPECT_EQ(data->tileSheet->numTiles, 16);
}

TEST(TileSheetDataTest, CutsRegionsWithSpacingAndAnOffsetStart) {
    // A sheet laid out with one transparent pixel after every 16 × 16 frame, starting at (2, 3).
    const auto data = newData(80, 40);
    const Region region(2, 3, 16, 16, 1, 1, 67, 33);
    const auto frames = data->getSpriteSheetFrames(region);
    // The fifth and sixth parts are 67 + 2 = 69 and 33 + 3 = 36, the right and bottom edges of the
    // area rather than its size.
    EXPECT_EQ(frames->name, "16_16_2_3_69_36_1_1_8_8");
    ASSERT_EQ(frames->frames.size(), 8u);
    EXPECT_EQ(frames->frames[0]->frame, Rectangle(2, 3, 16, 16));
    // Each step is 16 + 1 = 17, so column 3 starts at 2 + 3 × 17 = 53 and row 1 starts at 3 + 17 =
    // 20.
    EXPECT_EQ(frames->frames[3]->frame, Rectangle(53, 3, 16, 16));
    EXPECT_EQ(frames->frames[4]->frame, Rectangle(2, 20, 16, 16));
    EXPECT_EQ(frames->frames[7]->frame, Rectangle(53, 20, 16, 16));
}

TEST(TileSheetDataTest, ZeroTileSizeGivesOneFrameAndLeftoverColumnsGiveNone) {
    const auto data = newData(50, 16);
    // A tile size of 0 makes the whole area one frame, centred at 50 / 2 = 25 and 16 / 2 = 8.
    const auto whole = data->getSpriteSheetFrames(Region(0, 0, 0, 0, 0, 0, 50, 16));
    ASSERT_EQ(whole->frames.size(), 1u);
    EXPECT_EQ(whole->frames[0]->frame, Rectangle(0, 0, 50, 16));
    EXPECT_EQ(whole->frames[0]->center->x, 25);
    EXPECT_EQ(whole->name, "50_16_0_0_50_16_0_0_25_8");

    const auto strip = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 50, 16));
    // 50 / 16 gives 3 columns; the last 2 pixels of width make no frame.
    ASSERT_EQ(strip->frames.size(), 3u);
    EXPECT_EQ(strip->frames[2]->frame, Rectangle(32, 0, 16, 16));

    // A grid that cannot exist makes an empty collection instead of looping.
    EXPECT_TRUE(data->getSpriteSheetFrames(Region(0, 0, 1, 1, -1, -1, 10, 10))->frames.empty());
}

TEST(TileSheetDataTest, ContextLossKeepsFramesAndTileIds) {
    const auto data = newData();
    const auto frames = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32));
    const auto oldSheet = data->tileSheet;
    const auto fresh = graphicstest::pattern(64, 32);
    // Rebuilds the sheet on the new bitmap while the existing frames keep their tile IDs and
    // rectangles.
    data->onContext(fresh);
    EXPECT_EQ(data->bitmap, fresh);
    EXPECT_NE(data->tileSheet, oldSheet);
    EXPECT_EQ(data->tileSheet->bitmap(), fresh);
    EXPECT_EQ(data->tileSheet->numTiles, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frames->frames[i]->tileID, i);
        EXPECT_EQ(data->tileSheet->getTileRect(i), frames->frames[i]->frame);
    }
    // Frames now paint from the new bitmap.
    fresh->setPixel32(0, 0, 0xFF0000FF);
    // This frame had not been painted yet, so its first painting reads from the new bitmap and
    // picks up the pixel set just above.
    EXPECT_EQ(frames->frames[0]->getBitmap()->getPixel32(0, 0), 0xFF0000FFu);
}

TEST(TileSheetDataTest, AtlasFramesKeepTheirPlacementAndRotation) {
    const auto data = newData();
    auto atlas = std::make_shared<TexturePackerData>("", "atlas.png"); // nothing to read: filled by hand
    auto upright = std::make_shared<TextureAtlasFrame>();
    upright->name = "walk_0.png";
    upright->frame = Rectangle(0, 0, 10, 12);
    upright->trimmed = true;
    // A 10 × 12 trimmed region inside a 16 × 16 source image, placed at offset (3, 2).
    upright->sourceSize = FlxPoint::get(16, 16);
    upright->offset = FlxPoint::get(3, 2);
    auto turned = std::make_shared<TextureAtlasFrame>();
    turned->name = "walk_1.png";
    turned->frame = Rectangle(10, 0, 12, 10);
    turned->rotated = true;
    turned->additionalAngle = -90;
    // Stored 12 wide and 10 high, the frame stands 10 × 12 once turned upright.
    turned->sourceSize = FlxPoint::get(10, 12);
    turned->offset = FlxPoint::get(0, 0);
    atlas->frames = {upright, turned};

    const auto frames = data->getTexturePackerFrames(atlas);
    EXPECT_EQ(frames->name, "atlas.png");
    ASSERT_EQ(frames->frames.size(), 2u);
    const FlxFrame& a = *frames->frames[0];
    EXPECT_EQ(a.type, FrameType::REGULAR);
    EXPECT_TRUE(a.trimmed);
    // The frame centre comes from the source size, 16 / 2 = 8. The tile pivot comes from the
    // stored rectangle: 10 / 2 = 5 and 12 / 2 = 6.
    EXPECT_EQ(a.center->x, 8);
    EXPECT_EQ(a.center->y, 8);
    EXPECT_EQ(a.tileID, 0);
    EXPECT_EQ(data->tileSheet->getTileCenter(0), Point(5, 6));
    const FlxFrame& b = *frames->frames[1];
    EXPECT_NE(dynamic_cast<const FlxRotatedFrame*>(&b), nullptr);
    EXPECT_EQ(b.type, FrameType::ROTATED);
    EXPECT_EQ(b.center->x, 5); // the stored height for x
    EXPECT_EQ(b.center->y, 6); // the stored width for y
    EXPECT_EQ(b.additionalAngle, -90);
    EXPECT_EQ(b.tileID, 1);
    // The frame's rectangle is its own copy.
    turned->frame.x = 99;
    EXPECT_EQ(b.frame.x, 10);

    // The same atlas gives back the cached collection, and each frame can be looked up by its
    // atlas name.
    EXPECT_EQ(data->getTexturePackerFrames(atlas), frames);
    EXPECT_EQ(data->getFrame("walk_1.png"), frames->frames[1]);
}

TEST(TileSheetDataTest, DestroyReleasesFramesCollectionsAndSheet) {
    const auto data = newData();
    // 32 × 32 tiles over the 64 × 32 bitmap give two frames.
    const auto frames = data->getSpriteSheetFrames(Region(0, 0, 32, 32, 0, 0, 64, 32));
    const auto frame = frames->frames[0];
    const auto painting = frame->getBitmap();
    data->destroy();
    // The second destroy must leave the state that the checks below expect.
    data->destroy();
    EXPECT_EQ(data->tileSheet, nullptr);
    EXPECT_EQ(data->bitmap, nullptr);
    EXPECT_TRUE(data->flxFrames.empty());
    EXPECT_TRUE(frames->frames.empty());
    EXPECT_EQ(frame->sourceSize, nullptr);
    EXPECT_EQ(frame->_tileSheet, nullptr);
    EXPECT_TRUE(painting->disposed());
    EXPECT_EQ(data->getFrame("0_0_32_32_16_16"), nullptr);
}

} // namespace
