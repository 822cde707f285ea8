/*
 * Checks how FlxFrame paints itself into bitmaps from the sheet in its tile-sheet data. A regular
 * frame is copied upright into a bitmap of its source size, at its offset when it is trimmed, and
 * an FlxRotatedFrame is turned back upright. Mirrored paintings are cached, and the tests cover
 * dropping them and destroying the frame. A last test covers how FlxSpriteFrames keeps frames by
 * list and by name.
 */
#include "flixkit/system/layer/frames/FlxFrame.h"

#include <gtest/gtest.h>

#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/frames/FlxRotatedFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"

using namespace flixkit;
using graphicstest::patternPixel;
using platform::BitmapData;
using platform::Rectangle;

namespace {

// A tile sheet over a 64 × 32 pattern bitmap, and frames on it set up the way the tile-sheet data
// sets them up.
class FlxFrameTest : public ::testing::Test {
protected:
    // Each test gets fresh data, so pixel changes made in one test do not reach another.
    Ref<TileSheetData> data = std::make_shared<TileSheetData>(graphicstest::pattern(64, 32));

    template <class F = FlxFrame>
    Ref<F> frameAt(Rectangle rect, double sourceW, double sourceH, double offsetX = 0, double offsetY = 0) {
        auto f = std::make_shared<F>(data.get());
        f->frame = rect;
        f->sourceSize->set(sourceW, sourceH);
        f->offset->set(offsetX, offsetY);
        return f;
    }

    static std::shared_ptr<BitmapData> filled(int w, int h, std::uint32_t color) {
        return std::make_shared<BitmapData>(w, h, true, color);
    }
};

TEST_F(FlxFrameTest, PaintsARegularFrameUpright) {
    const auto frame = frameAt(Rectangle(16, 8, 16, 16), 16, 16);
    const auto bmd = frame->paintOnBitmap();
    ASSERT_EQ(bmd->width(), 16);
    ASSERT_EQ(bmd->height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(bmd->getPixel32(x, y), patternPixel(16 + x, 8 + y));
}

TEST_F(FlxFrameTest, ATrimmedFrameClearsABitmapOfItsSizeBeforePainting) {
    const auto frame = frameAt(Rectangle(0, 0, 10, 12), 16, 16, 3, 2);
    const auto reused = filled(16, 16, 0xFF00FF00);
    // The given bitmap already has the source size, so it is reused. It is cleared, then the 10 ×
    // 12 region is drawn at (3, 2): sheet (9, 11) lands at (12, 13), and column 13 stays empty.
    const auto bmd = frame->paintOnBitmap(reused);
    EXPECT_EQ(bmd, reused);
    EXPECT_EQ(bmd->getPixel32(0, 0), 0u);
    EXPECT_EQ(bmd->getPixel32(15, 15), 0u);
    EXPECT_EQ(bmd->getPixel32(3, 2), patternPixel(0, 0));
    EXPECT_EQ(bmd->getPixel32(12, 13), patternPixel(9, 11));
    EXPECT_EQ(bmd->getPixel32(13, 13), 0u);
}

TEST_F(FlxFrameTest, AFullFrameBlendsOverABitmapOfItsSizeWithoutClearing) {
    data->bitmap->setPixel32(0, 0, 0x00000000); // one see-through pixel in the sheet
    const auto frame = frameAt(Rectangle(0, 0, 16, 16), 16, 16);
    const auto reused = filled(16, 16, 0xFF00FF00);
    const auto bmd = frame->paintOnBitmap(reused);
    EXPECT_EQ(bmd, reused);
    // Without a clear, the see-through sheet pixel leaves the green already in the bitmap.
    EXPECT_EQ(bmd->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(bmd->getPixel32(1, 0), patternPixel(1, 0));
}

TEST_F(FlxFrameTest, ABitmapOfAnotherSizeIsDisposedAndReplaced) {
    const auto frame = frameAt(Rectangle(0, 0, 16, 16), 16, 16);
    const auto wrong = filled(8, 8, 0xFFFFFFFF);
    const auto bmd = frame->paintOnBitmap(wrong);
    EXPECT_NE(bmd, wrong);
    EXPECT_TRUE(wrong->disposed());
    EXPECT_EQ(bmd->width(), 16);

    const auto rotated = frameAt<FlxRotatedFrame>(Rectangle(0, 0, 20, 30), 30, 20);
    const auto wrong2 = filled(8, 8, 0xFFFFFFFF);
    const auto right = filled(30, 20, 0xFFFFFFFF);
    EXPECT_NE(rotated->paintOnBitmap(wrong2), wrong2);
    EXPECT_TRUE(wrong2->disposed());
    // A bitmap of the right size is left alone: the turned painting is always a new bitmap.
    EXPECT_NE(rotated->paintOnBitmap(right), right);
    EXPECT_FALSE(right->disposed());
    EXPECT_EQ(right->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST_F(FlxFrameTest, ARotatedFrameIsTurnedBackUpright) {
    // Stored 20 wide and 30 high; upright it is 30 × 20. Stored (x, y) lands at (y, 19 - x).
    const auto frame = frameAt<FlxRotatedFrame>(Rectangle(0, 0, 20, 30), 30, 20);
    EXPECT_EQ(frame->type, FrameType::ROTATED);
    const auto bmd = frame->getBitmap();
    ASSERT_EQ(bmd->width(), 30);
    ASSERT_EQ(bmd->height(), 20);
    // Stored (0, 0) lands at (0, 19), and stored (19, 0) lands at (0, 0).
    EXPECT_EQ(bmd->getPixel32(0, 19), patternPixel(0, 0));
    EXPECT_EQ(bmd->getPixel32(0, 0), patternPixel(19, 0));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(bmd->getPixel32(y, 19 - x), patternPixel(x, y)) << x << "," << y;

    // With an offset inside a larger source image the painting moves by the offset.
    const auto placed = frameAt<FlxRotatedFrame>(Rectangle(4, 2, 6, 8), 12, 10, 3, 1);
    const auto moved = placed->getBitmap();
    EXPECT_EQ(moved->getPixel32(3 + 0, 1 + 5), patternPixel(4, 2));
    EXPECT_EQ(moved->getPixel32(3 + 7, 1 + 0), patternPixel(4 + 5, 2 + 7));
    EXPECT_EQ(moved->getPixel32(0, 0), 0u);
    EXPECT_EQ(moved->getPixel32(11, 9), 0u);
}

TEST_F(FlxFrameTest, MirroredPaintingsFlipAcrossTheWholeSourceSize) {
    const auto frame = frameAt(Rectangle(8, 4, 6, 5), 6, 5);
    const auto h = frame->getHReversedBitmap();
    const auto v = frame->getVReversedBitmap();
    const auto hv = frame->getHVReversedBitmap();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const std::uint32_t upright = patternPixel(8 + x, 4 + y);
            // Mirroring flips across the whole source size: x goes to 5 − x for width 6, and y
            // goes to 4 − y for height 5.
            ASSERT_EQ(h->getPixel32(5 - x, y), upright);
            ASSERT_EQ(v->getPixel32(x, 4 - y), upright);
            ASSERT_EQ(hv->getPixel32(5 - x, 4 - y), upright);
        }
    }
    // The mirrored painting is cached, so asking again returns the same bitmap.
    EXPECT_EQ(frame->getHReversedBitmap(), h);

    // A trimmed frame's offset is mirrored with it.
    const auto trimmed = frameAt(Rectangle(0, 0, 2, 2), 8, 4, 1, 0);
    const auto flipped = trimmed->getHReversedBitmap();
    EXPECT_EQ(flipped->getPixel32(6, 0), patternPixel(0, 0));
    EXPECT_EQ(flipped->getPixel32(5, 1), patternPixel(1, 1));
    EXPECT_EQ(flipped->getPixel32(1, 0), 0u);
}

TEST_F(FlxFrameTest, PaintingsAreCachedUntilDropped) {
    const auto frame = frameAt(Rectangle(0, 0, 4, 4), 4, 4);
    const auto first = frame->getBitmap();
    const auto mirrored = frame->getHVReversedBitmap();
    EXPECT_EQ(frame->getBitmap(), first);
    // Disposes every cached painting, so the next getBitmap paints again from the sheet as it is
    // now.
    frame->destroyBitmapDatas();
    EXPECT_TRUE(first->disposed());
    EXPECT_TRUE(mirrored->disposed());
    data->bitmap->setPixel32(0, 0, 0xFF010203);
    const auto again = frame->getBitmap();
    EXPECT_NE(again, first);
    EXPECT_EQ(again->getPixel32(0, 0), 0xFF010203u);
}

TEST_F(FlxFrameTest, DestroyReleasesEverythingButTypeAndTileId) {
    const auto frame = frameAt<FlxRotatedFrame>(Rectangle(0, 0, 4, 4), 4, 4);
    frame->name = "a";
    frame->tileID = 7;
    const auto points = frame->sourceSize;
    const auto painting = frame->getBitmap();
    // Destroying twice leaves the name, sheet link and points cleared, the points back in their
    // pool and the painting disposed, while the type and tile ID remain.
    frame->destroy();
    frame->destroy();
    EXPECT_TRUE(frame->name.empty());
    EXPECT_EQ(frame->_tileSheet, nullptr);
    EXPECT_EQ(frame->sourceSize, nullptr);
    EXPECT_EQ(frame->center, nullptr);
    EXPECT_TRUE(points->_inPool);
    EXPECT_TRUE(painting->disposed());
    EXPECT_EQ(frame->type, FrameType::ROTATED);
    EXPECT_EQ(frame->tileID, 7);
}

// Frames built with no tile-sheet data are enough here, since only names and list order are
// checked.
TEST(FlxSpriteFramesTest, ALaterFrameOfTheSameNameWinsTheMapAndBothStayListed) {
    FlxSpriteFrames frames("sheet");
    auto a = std::make_shared<FlxFrame>(nullptr);
    auto b = std::make_shared<FlxFrame>(nullptr);
    a->name = b->name = "same";
    frames.addFrame(a);
    frames.addFrame(b);
    ASSERT_EQ(frames.frames.size(), 2u);
    EXPECT_EQ(frames.frames[0], a);
    // The later frame overwrites the name map entry, while the list keeps both in the order they
    // were added.
    EXPECT_EQ(frames.framesHash.at("same"), b);
    frames.destroy();
    EXPECT_TRUE(frames.frames.empty());
    EXPECT_TRUE(frames.name.empty());
    EXPECT_FALSE(a->name.empty()); // the frames themselves belong to their tile sheet
}

} // namespace
