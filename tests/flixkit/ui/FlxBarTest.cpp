/*
 * Tests FlxBar, a sprite that shows a value between min and max as a filled front over an empty
 * back, on the SpriteTest fixture's camera. Bar graphics are cached by key in FlxG::bitmap, and
 * bars with the same look share an entry with a use count. The front graphic is cut into tiles,
 * and _filledBarFrames holds a pair for each percent from 1 to 100: an offset at 2p − 2 and a tile
 * frame at 2p − 1, where draw picks the pair for the current percent. The tests cover clamping and
 * callbacks, percent rounding, parent tracking, fill directions, drawing, and gradient and image
 * bars.
 */
#include "flixkit/ui/FlxBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixkit/FlxError.h"
#include "flixkit/Reflect.h"
#include "flixkit/SpriteTestSupport.h"
#include "flixkit/system/layer/TileSheetExt.h"

namespace bartest {

using flixkit::FlxBar;

class FlxBarTest : public spritetest::SpriteTest {
protected:
    // The rectangle of a tile of an entry's sheet.
    static platform::Rectangle tileRect(const flixkit::Ref<flixkit::CachedGraphics>& entry, double id) {
        // tileOrder maps the frame value from _filledBarFrames to a tile ID, and that tile's rect
        // is the source rectangle on the sheet.
        const auto& sheet = entry->get_tilesheet()->tileSheet;
        return sheet->tileIDs.at(sheet->tileOrder.at(static_cast<std::size_t>(id)))->rect;
    }
};

TEST_F(FlxBarTest, DefaultsAndSharedGraphics) {
    auto bar = std::make_shared<FlxBar>();
    EXPECT_EQ(bar->min, 0);
    EXPECT_EQ(bar->max, 100);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(bar->get_percent(), 0);
    EXPECT_EQ(bar->fillDirection, FlxBar::FILL_LEFT_TO_RIGHT);
    EXPECT_EQ(bar->get_width(), 100);
    EXPECT_EQ(bar->get_height(), 10);
    EXPECT_EQ(bar->origin->x, 50);
    EXPECT_EQ(bar->origin->y, 5);
    EXPECT_FALSE(bar->get_killOnEmpty());
    EXPECT_EQ(bar->cachedGraphics->key, "empty: 100x10:255.20736showBorder: false");
    EXPECT_EQ(bar->_cachedFrontGraphics->key, "filled: 100x10:255.62464showBorder: false");
    // There are 100 percents with two entries each, an offset and a frame.
    EXPECT_EQ(bar->_filledBarFrames.size(), 200u);

    auto second = std::make_shared<FlxBar>();
    EXPECT_EQ(second->cachedGraphics, bar->cachedGraphics);
    EXPECT_EQ(second->_cachedFrontGraphics, bar->_cachedFrontGraphics);
    // Both bars hold the one back entry, so its count is 2.
    EXPECT_EQ(bar->cachedGraphics->useCount, 2);

    // Destroying both bars lets go of both entries (the front one included).
    const auto front = bar->_cachedFrontGraphics;
    // Destroying one bar lowers the shared front entry's count from 2 to 1. The second destroy
    // removes both entries from the cache.
    bar->destroy();
    EXPECT_EQ(front->useCount, 1);
    second->destroy();
    EXPECT_FALSE(flixkit::FlxG::bitmap->checkCache("filled: 100x10:255.62464showBorder: false"));
    EXPECT_FALSE(flixkit::FlxG::bitmap->checkCache("empty: 100x10:255.20736showBorder: false"));
}

TEST_F(FlxBarTest, BorderKeysAndPixels) {
    // The final true turns on the border, which gives a different key and so a separate cache
    // entry.
    auto bar = std::make_shared<FlxBar>(0, 0, FlxBar::FILL_LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 100, true);
    EXPECT_EQ(bar->cachedGraphics->key, "empty: 100x10:255.20736showBorder: trueborder: 255.16777215");
    const auto& back = *bar->cachedGraphics->bitmap;
    // The outer pixels at both corners differ from the inner ones at (1,1) and (50,5), so the
    // border is one pixel wide.
    EXPECT_EQ(back.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(back.getPixel32(99, 9), 0xFFFFFFFFu);
    EXPECT_EQ(back.getPixel32(1, 1), 0xFF005100u);
    EXPECT_EQ(back.getPixel32(50, 5), 0xFF005100u);
}

TEST_F(FlxBarTest, ValueCallbacksAndKill) {
    auto bar = std::make_shared<FlxBar>();
    int empties = 0, fills = 0;
    // The third argument turns on killing the bar when it reaches its minimum.
    bar->setCallbacks([&] { ++empties; }, [&] { ++fills; }, true);
    // 150 clamps to max 100 and calls the fill callback.
    bar->set_currentValue(150);
    EXPECT_EQ(bar->value, 100);
    EXPECT_EQ(fills, 1);
    bar->set_currentValue(100);
    EXPECT_EQ(fills, 2); // the same bound again calls again
    // −5 clamps to 0. That calls the empty callback and kills the bar, clearing alive and exists.
    bar->set_currentValue(-5);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(empties, 1);
    EXPECT_FALSE(bar->alive);
    EXPECT_FALSE(bar->exists);

    // A null empty callback keeps the earlier one (empties reaches 2), while the new fill callback
    // replaces the old: 2 + 10 = 12. Passing false does not undo the kill-on-empty set before.
    bar->setCallbacks(nullptr, [&] { fills += 10; }, false);
    EXPECT_TRUE(bar->get_killOnEmpty());
    bar->set_currentValue(0);
    EXPECT_EQ(empties, 2);
    bar->set_currentValue(100);
    EXPECT_EQ(fills, 12);
}

TEST_F(FlxBarTest, PercentRulesAndRange) {
    auto bar = std::make_shared<FlxBar>();
    struct Case {
        double value;
        double percent;
    };
    // The expected percents are floored double products: 29 / 100 × 100 is 28.999999999999996, so
    // 28, and 57 and 58 likewise give 56 and 57.
    for (const Case c : {Case{33.9, 33}, Case{100, 100}, Case{29, 28}, Case{57, 56}, Case{58, 57}}) {
        bar->set_currentValue(c.value);
        EXPECT_EQ(bar->get_percent(), c.percent) << c.value;
    }
    bar->set_currentValue(40);
    // Percents above 100 or below 0 are ignored, so the value stays 40.
    bar->set_percent(101);
    bar->set_percent(-1);
    EXPECT_EQ(bar->value, 40);

    bar->setRange(0, 200);
    // 50 % of the range 0–200 is 100.
    bar->set_percent(50);
    EXPECT_EQ(bar->value, 100);

    // Equal bounds throw and leave the old range in place.
    EXPECT_THROW(bar->setRange(10, 10), flixkit::FlxError);
    EXPECT_EQ(bar->max, 200);
    try {
        bar->setRange(5, 1);
    } catch (const flixkit::FlxError& e) {
        EXPECT_STREQ(e.what(), "FlxBar: max cannot be less than or equal to min");
    }

    int fills = 0;
    bar->setCallbacks(nullptr, [&] { ++fills; });
    bar->set_currentValue(80);
    fills = 0;
    // Narrowing the range clamps 80 down to the new max of 50 without calling the fill callback.
    bar->setRange(0, 50);
    EXPECT_EQ(bar->value, 50);
    EXPECT_EQ(fills, 0);

    // By name, as a tween writes it.
    EXPECT_TRUE(flixkit::Reflect::setProperty(*bar, "percent", flixkit::Dynamic(20.0)));
    // Setting percent by name goes through the same path as set_percent: 20 % of 0–50 is 10.
    EXPECT_EQ(bar->value, 10);
    const auto stats = bar->get_stats();
    // 100 pixels over 100 percent gives 1 pixel per percent.
    EXPECT_EQ(stats.at("pxPerPct").asFloat(), 1.0);
    EXPECT_TRUE(stats.at("fillH").asBool());
}

TEST_F(FlxBarTest, FollowsTheParentsVariableAndPosition) {
    auto parent = std::make_shared<flixkit::FlxSprite>(100, 200);
    parent->health = 40;
    auto bar = std::make_shared<FlxBar>(0, 0, FlxBar::FILL_LEFT_TO_RIGHT, 100, 10, parent, "health");
    EXPECT_EQ(bar->value, 0); // not read by the constructor
    // The offsets are added to the parent's position at update: 100 + 5 = 105 and 200 − 3 = 197.
    bar->trackParent(5, -3);
    bar->update();
    EXPECT_EQ(bar->value, 40);
    EXPECT_EQ(bar->x, 105);
    EXPECT_EQ(bar->y, 197);

    int calls = 0;
    bar->setCallbacks([&] { ++calls; }, nullptr);
    bar->setRange(40, 100); // value 40 is now the minimum: only a real change would call
    bar->update();
    EXPECT_EQ(calls, 0);

    // The bar is set to (0,0) and stops following the parent, so moving the parent leaves it
    // there.
    bar->stopTrackingParent(0, 0);
    parent->x = 300;
    bar->update();
    EXPECT_EQ(bar->x, 0);

    bar->setParent(parent, "noSuchVariable");
    EXPECT_EQ(bar->value, 40); // reads as 0, clamped to the minimum
}

TEST_F(FlxBarTest, FrameTable) {
    // A width of 223 gives 2.23 pixels per percent.
    auto bar = std::make_shared<FlxBar>(0, 0, FlxBar::FILL_LEFT_TO_RIGHT, 223, 6);
    // 1 %: a frame 2.23 pixels wide at the left edge.
    auto r = tileRect(bar->_cachedFrontGraphics, bar->_filledBarFrames[1]);
    EXPECT_DOUBLE_EQ(r.width, 2.23);
    EXPECT_DOUBLE_EQ(r.x, 0);
    // 50 %: 111.5 wide, centred 55.75 left of the bar's centre.
    r = tileRect(bar->_cachedFrontGraphics, bar->_filledBarFrames[99]);
    EXPECT_DOUBLE_EQ(r.width, 111.5);
    // The offset before each frame is half the frame width minus half the bar width: 55.75 − 111.5
    // = −55.75.
    EXPECT_DOUBLE_EQ(bar->_filledBarFrames[98], 111.5 / 2 - 223.0 / 2);

    bar->setFillDirection(FlxBar::FILL_RIGHT_TO_LEFT);
    // Filling right to left, the 25 % frame is anchored at the right edge, 223.
    r = tileRect(bar->_cachedFrontGraphics, bar->_filledBarFrames[2 * 25 - 1]);
    EXPECT_DOUBLE_EQ(r.x + r.width, 223);

    bar->setFillDirection(FlxBar::FILL_HORIZONTAL_OUTSIDE_IN);
    // Filling from the outside in, 100 % is an empty frame and 1 % keeps 99 % of the width,
    // centred.
    r = tileRect(bar->_cachedFrontGraphics, bar->_filledBarFrames[199]);
    EXPECT_DOUBLE_EQ(r.width, 0);
    r = tileRect(bar->_cachedFrontGraphics, bar->_filledBarFrames[1]);
    EXPECT_DOUBLE_EQ(r.width, 223 * 99 / 100.0);
    EXPECT_DOUBLE_EQ(r.x, (223 - r.width) / 2);

    bar->setFillDirection(42); // ignored
    EXPECT_EQ(bar->fillDirection, FlxBar::FILL_HORIZONTAL_OUTSIDE_IN);
    // A vertical direction clears fillHorizontal, and bottom to top anchors frames at the bottom
    // edge, 6.
    bar->setFillDirection(FlxBar::FILL_BOTTOM_TO_TOP);
    EXPECT_FALSE(bar->fillHorizontal);
    r = tileRect(bar->_cachedFrontGraphics, bar->_filledBarFrames[2 * 50 - 1]);
    EXPECT_DOUBLE_EQ(r.y + r.height, 6);
}

TEST_F(FlxBarTest, DrawsBackAndTheFrameOfThePercent) {
    auto bar = std::make_shared<FlxBar>(10, 20, FlxBar::FILL_LEFT_TO_RIGHT, 100, 10);
    // 0.5 floors to 0 %, so only the back is drawn.
    bar->set_currentValue(0.5); // percent 0: the back only
    bar->draw();
    // Each drawn tile is 8 numbers, with position first and tile ID third. The position is the
    // bar's centre: 10 + 50 = 60 and 20 + 5 = 25.
    auto q = quad(*camera, 0);
    ASSERT_EQ(q.size(), 8u);
    EXPECT_EQ(q[0], 60); // the tile is centred on the bar's centre
    EXPECT_EQ(q[1], 25);
    EXPECT_EQ(q[2], bar->_emptyBarFrameID);
    EXPECT_EQ(items(*camera).size(), 1u);

    camera->clearDrawStack();
    bar->set_currentValue(50);
    bar->draw();
    // Item 1 is the front, drawn after the back.
    q = quad(*camera, 1);
    ASSERT_EQ(q.size(), 8u);
    EXPECT_EQ(q[0], 60 - 25); // a 50-pixel frame centred 25 left of the middle
    EXPECT_EQ(q[2], bar->_filledBarFrames[99]);

    // Out-of-range percents neither crash nor index past the frames.
    for (const double v : {std::nan(""), 1e9, -1e9}) {
        camera->clearDrawStack();
        bar->value = v;
        bar->draw();
    }
    camera->clearDrawStack();
    bar->setRange(50, 100);
    bar->value = 90; // percent 90 / 50 × 100 = 180: shows the full frame
    bar->draw();
    EXPECT_EQ(quad(*camera, 1)[2], bar->_filledBarFrames[199]);
}

TEST_F(FlxBarTest, GradientAndImageBars) {
    auto bar = std::make_shared<FlxBar>();
    // A gradient bar uses the same cache entry for the back and the front.
    bar->createGradientBar({0xFF000000u, 0xFFFFFFFFu}, {0xFF000000u, 0xFFFFFFFFu});
    EXPECT_EQ(bar->barType, FlxBar::BAR_GRADIENT);
    EXPECT_EQ(bar->cachedGraphics->key,
              "Gradient: 100 x 10, colors: [0_255, 16777215_255, ], chunkSize: 1, rotation: 180showBorder: false");
    EXPECT_EQ(bar->cachedGraphics, bar->_cachedFrontGraphics);
    const auto& g = *bar->cachedGraphics->bitmap;
    EXPECT_NE(g.getPixel32(0, 5), g.getPixel32(99, 5));

    auto image = std::make_shared<platform::BitmapData>(50, 8, true, 0xFF123456u);
    // The image's size sets barWidth and barHeight, while origin stays as the test shows. 50
    // pixels over 100 percent gives 0.5 per percent, and the 100 % frame is 50 wide.
    bar->createImageBar(image, image);
    EXPECT_EQ(bar->barWidth, 50);
    EXPECT_EQ(bar->barHeight, 8);
    EXPECT_EQ(bar->origin->x, 50);
    EXPECT_EQ(bar->origin->y, 5);
    EXPECT_DOUBLE_EQ(bar->pxPerPercent, 0.5);
    EXPECT_EQ(tileRect(bar->_cachedFrontGraphics, bar->_filledBarFrames[199]).width, 50);

    const auto before = bar->cachedGraphics;
    // With no images given, the current graphic is kept.
    bar->createImageBar();
    EXPECT_EQ(bar->cachedGraphics, before);
}

} // namespace bartest
