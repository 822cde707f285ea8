/*
 * Checks how FlxBackdrop lays out copies of one picture and where it draws them as a camera
 * scrolls. The fixture's drawn() clears a camera's draw stack, sets its scroll, draws the backdrop
 * once and reads back each quad's first two numbers as the cell's screen x and y, stepping
 * FLOATS_PER_QUAD through the head item. The tests cover the number of copies made, how the scroll
 * offset wraps into one tile, drawing to more than one camera, and inputs that must draw nothing.
 */
#include "flixkit/addons/display/FlxBackdrop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/tile/TilemapTestSupport.h"

using namespace flixkit;

namespace flxbackdroptest {

class FlxBackdropTest : public tilemaptest::TilemapFixture {
protected:
    // The quad positions the default camera received, after a fresh draw.
    std::vector<std::pair<double, double>> drawn(const Ref<FlxBackdrop>& backdrop, double scrollX, double scrollY,
                                                 const Ref<FlxCamera>& camera = FlxG::camera) {
        camera->clearDrawStack();
        // The head item is reset as well as the stack cleared, so its position starts at 0 and
        // only this draw's quads are read back.
        camera->_headOfDrawStack->reset();
        camera->scroll->set(scrollX, scrollY);
        backdrop->draw();
        std::vector<std::pair<double, double>> out;
        const DrawStackItem& item = *camera->_headOfDrawStack;
        // Only the head item is read, so every quad of one draw is expected to land in that item.
        for (int i = 0; i < item.position; i += DrawStackItem::FLOATS_PER_QUAD)
            out.emplace_back(item.drawData[static_cast<std::size_t>(i)], item.drawData[static_cast<std::size_t>(i) + 1]);
        return out;
    }

    // Each picture is a single opaque colour; only its size matters to these tests.
    static std::shared_ptr<platform::BitmapData> image(int w, int h) {
        return std::make_shared<platform::BitmapData>(w, h, true, 0xFF336699u);
    }
};

} // namespace flxbackdroptest

using namespace flxbackdroptest;

TEST_F(FlxBackdropTest, GridCoversTheScreenPlusOneTile) {
    auto wide = std::make_shared<FlxBackdrop>(image(1024, 128), 0.25, 0, true, false);
    EXPECT_EQ(wide->_numTiles, 2);
    EXPECT_DOUBLE_EQ(wide->width, 0);
    auto narrow = std::make_shared<FlxBackdrop>(image(300, 50), 1, 1, true, false);
    EXPECT_EQ(narrow->_numTiles, 5);
    // _tileInfo holds x, y pairs, so index 8 is the fifth cell's x: 4 × 300 = 1200.
    EXPECT_DOUBLE_EQ(narrow->_tileInfo[8], 1200);
    auto both = std::make_shared<FlxBackdrop>(image(300, 200), 1, 1);
    // Repeating on both axes multiplies the counts, 5 columns by 5 rows.
    EXPECT_EQ(both->_numTiles, 5 * 5);
}

TEST_F(FlxBackdropTest, ScreenPositionWrapsIntoOneTile) {
    auto backdrop = std::make_shared<FlxBackdrop>(image(1024, 128), 0.25, 0, true, false);
    backdrop->y = 128;
    // The worked example: scroll 1000 at factor 0.25 puts the cells at -250 and 774.
    EXPECT_EQ(drawn(backdrop, 1000, 77), (std::vector<std::pair<double, double>>{{-250, 128}, {774, 128}}));
    backdrop->scrollFactor->set(1, 0);
    // At factor 1 the offset wraps into one 1024 tile: −2048 is exactly two tiles, so 0; −1 wraps
    // to 1023, drawn at 1 − 1024; 1500 − 1024 = 476, drawn at −476.
    EXPECT_DOUBLE_EQ(drawn(backdrop, -2048, 0)[0].first, 0);
    EXPECT_DOUBLE_EQ(drawn(backdrop, -1, 0)[0].first, 1 - 1024);
    EXPECT_DOUBLE_EQ(drawn(backdrop, 1500, 0)[0].first, -476);
    // Fractional scroll stays fractional: the copies still meet edge to edge.
    const auto cells = drawn(backdrop, 10.375, 0);
    EXPECT_DOUBLE_EQ(cells[0].first, -10.375);
    EXPECT_DOUBLE_EQ(cells[1].first - cells[0].first, 1024);
    // Factor 0 stands still whatever the camera does.
    backdrop->scrollFactor->set(0, 0);
    EXPECT_EQ(drawn(backdrop, 12345, 678), drawn(backdrop, 0, 0));
}

TEST_F(FlxBackdropTest, EveryVisibleCameraGetsEveryCell) {
    auto second = FlxG::cameras->add(std::make_shared<FlxCamera>(0, 0, 100, 100));
    auto backdrop = std::make_shared<FlxBackdrop>(image(300, 50), 1, 1, true, false);
    // A 100 × 100 camera still gets all 5 cells: the count is fixed when the backdrop is built,
    // not per camera.
    EXPECT_EQ(drawn(backdrop, 0, 0, second).size(), 5u);
    second->visible = false;
    // An invisible camera receives no quads at all.
    EXPECT_TRUE(drawn(backdrop, 0, 0, second).empty());
}

TEST_F(FlxBackdropTest, DegenerateBackdropsDrawNothing) {
    // A zero-size picture would never advance the grid.
    auto empty = std::make_shared<FlxBackdrop>(image(0, 0));
    EXPECT_EQ(empty->_numTiles, 0);
    EXPECT_TRUE(drawn(empty, 0, 0).empty());
    // An empty GraphicSource gives the backdrop no picture to draw.
    auto lost = std::make_shared<FlxBackdrop>(GraphicSource());
    EXPECT_TRUE(drawn(lost, 0, 0).empty());
    auto backdrop = std::make_shared<FlxBackdrop>(image(64, 64));
    // A NaN or infinite factor gives no usable offset, and the draw adds nothing.
    backdrop->scrollFactor->set(std::nan(""), INFINITY);
    EXPECT_TRUE(drawn(backdrop, 5, 5).empty());
    // After destroy the same object draws nothing.
    backdrop->destroy();
    EXPECT_TRUE(drawn(backdrop, 0, 0).empty());
}
