/*
 * Tests the debugger's Window: its size limits and the layout set on resize, dragging by the
 * header and resizing by the grip, visibility kept per window id in the save slot, and closing. It
 * also tests FlxSystemButton's clicks, toggling and hover alphas, the pixels of the close-button
 * and grip images, and a golden rendering of a Watch window. The helpers build mouse events that
 * carry only stage coordinates and pass them straight to the window's handlers; placed() puts a
 * window in a visible parent, since a hidden parent puts the window out of reach.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/system/debug/Tracker.h"
#include "flixkit/system/debug/Watch.h"
#include "flixkit/system/debug/Window.h"
#include "flixkit/system/debug/_Window/GraphicCloseButton.h"
#include "flixkit/system/ui/FlxSystemButton.h"
#include "flixkit/util/FlxSave.h"
#include "platform/net/SharedObject.h"
#include "support/PlatformHarness.h"
#include "support/SaveFolder.h"
#include "support/TestPaths.h"

using namespace flixkit;
namespace fs = std::filesystem;

namespace windowtest {

// The engine's save slot in a temporary folder, and window identifiers from 0.
class WindowTest : public ::testing::Test {
protected:
    // The engine's slot is kept so TearDown can restore it; the fresh slot bound to "flixkit" is
    // where windows store their visibility.
    void SetUp() override {
        savedSlot = FlxG::save;
        FlxG::save = std::make_shared<FlxSave>();
        FlxG::save->bind("flixkit");
        // Statics are reset on both sides, so ids count from 0 in every test; the visibility test
        // depends on ids 0 to 10.
        Window::resetStatics();
    }
    void TearDown() override {
        FlxG::save = savedSlot;
        Window::resetStatics();
    }

    // Only the type and stage position are set; release passes 0, 0 because onMouseUp is not
    // expected to use the position.
    static platform::MouseEvent at(const char* type, double stageX, double stageY) {
        platform::MouseEvent e(type);
        e.stageX = stageX;
        e.stageY = stageY;
        return e;
    }
    static void move(Window& w, double x, double y) {
        auto e = at(platform::MouseEvent::MOUSE_MOVE, x, y);
        w.onMouseMove(e);
    }
    static void press(Window& w, double x, double y) {
        auto e = at(platform::MouseEvent::MOUSE_DOWN, x, y);
        w.onMouseDown(e);
    }
    static void release(Window& w) {
        auto e = at(platform::MouseEvent::MOUSE_UP, 0, 0);
        w.onMouseUp(e);
    }
    // A window in a visible parent, as the debugger would place it.
    std::shared_ptr<Window> placed(std::shared_ptr<Window> w, double x = 0, double y = 0) {
        parent->addChild(w);
        w->reposition(x, y);
        return w;
    }

    testsupport::SaveFolder saves{"debugwindow"};
    Ref<FlxSave> savedSlot;
    // Visible by default; the drag test hides it to show that a hidden parent stops hover checks.
    std::shared_ptr<platform::Sprite> parent = std::make_shared<platform::Sprite>();
};

} // namespace windowtest

using windowtest::WindowTest;

TEST_F(WindowTest, SizeStaysWithinItsLimits) {
    auto w = std::make_shared<Window>("Log");
    // Not laid out until the first resize.
    EXPECT_EQ(w->_header->scaleX, 1);
    EXPECT_EQ(w->_width, 0);
    // Negative sizes are taken by their magnitude. The layout then follows the size: header scaleX
    // is the width, background scaleY is 200 − 15 = 185, the shadow sits at the bottom edge (200),
    // the title is 300 − 4 = 296 wide, and the grip sits at 300 − 10, 200 − 10.
    w->resize(-300, -200);
    EXPECT_EQ(w->_width, 300);
    EXPECT_EQ(w->_height, 200);
    EXPECT_EQ(w->_header->scaleX, 300);
    EXPECT_EQ(w->_background->scaleY, 185);
    EXPECT_EQ(w->_shadow->y, 200);
    EXPECT_EQ(w->_title->get_width(), 296);
    EXPECT_EQ(w->_handle->x, 290);
    EXPECT_EQ(w->_handle->y, 190);
    // 10 × 10 is below the minimum, so the size is raised to 50 × 30.
    w->resize(10, 10);
    EXPECT_EQ(w->_width, 50);
    EXPECT_EQ(w->_height, 30);

    auto bounded =
        std::make_shared<Window>("Stats", nullptr, 100, 100, true, platform::Rectangle(0, 0, 400, 300));
    // A window with bounds cannot grow past them: 1000 × 1000 becomes 400 × 300.
    bounded->resize(1000, 1000);
    EXPECT_EQ(bounded->_width, 400);
    EXPECT_EQ(bounded->_height, 300);
    // Wider than its bounds: the right edge goes on the bounds' right edge.
    bounded->updateBounds(platform::Rectangle(0, 0, 100, 100));
    bounded->reposition(50, 0);
    // The window is 400 wide in bounds 100 wide, so x = 100 − 400 = −300 whatever x was asked for.
    EXPECT_EQ(bounded->x, -300);
}

TEST_F(WindowTest, DragByTheTitleBarAndResizeByTheGrip) {
    // A 200 × 100 window at 10, 10, so its lower-right corner is at 210, 110.
    auto w = placed(std::make_shared<Window>("Watch", nullptr, 200, 100), 10, 10);
    // Grab the grip 6 left of and 4 above the lower-right corner.
    move(*w, 10 + 194, 10 + 96);
    EXPECT_TRUE(w->_overHandle);
    press(*w, 10 + 194, 10 + 96);
    EXPECT_TRUE(w->_resizing);
    // Size changes follow the mouse's movement since the press, so moving back to the press point
    // leaves 200 × 100, and moving 20 right and 10 up gives 220 × 90.
    move(*w, 10 + 194, 10 + 96);
    EXPECT_EQ(w->_width, 200);
    EXPECT_EQ(w->_height, 100);
    move(*w, 10 + 214, 10 + 86);
    EXPECT_EQ(w->_width, 220);
    EXPECT_EQ(w->_height, 90);
    release(*w);
    EXPECT_FALSE(w->_resizing);

    move(*w, 30, 15);
    EXPECT_TRUE(w->_overHeader);
    press(*w, 30, 15);
    EXPECT_TRUE(w->_dragging);
    // The drag moves the window by the mouse's delta: from 30, 15 to 60, 55 is +30, +40, taking
    // the window from 10, 10 to 40, 50.
    move(*w, 60, 55);
    EXPECT_EQ(w->x, 40);
    EXPECT_EQ(w->y, 50);
    release(*w);
    // After release, moves no longer drag, and 500, 500 lies outside the header.
    move(*w, 500, 500);
    EXPECT_EQ(w->x, 40);
    EXPECT_FALSE(w->_overHeader);

    // A hidden parent takes the window out of reach.
    parent->visible = false;
    // 45, 55 lies inside the moved header, yet the hidden parent makes it count as not over.
    move(*w, 45, 55);
    EXPECT_FALSE(w->_overHeader);
}

TEST_F(WindowTest, VisibilityIsRememberedInTheSaveSlot) {
    std::vector<std::shared_ptr<Window>> windows;
    // Ten windows take ids 0 to 9, and each adds a visible entry to the windowSettings array.
    for (int i = 0; i < 10; ++i) windows.push_back(std::make_shared<Watch>("w", nullptr, 60, 40));
    ASSERT_TRUE(FlxG::save->data.get("windowSettings").isArray());
    EXPECT_EQ(FlxG::save->data.get("windowSettings").size(), 10u);
    EXPECT_TRUE(windows[9]->visible);
    EXPECT_EQ(windows[9]->_id, 9);

    // The eleventh has no entry yet: hidden until shown.
    auto eleventh = std::make_shared<Tracker>("t", nullptr, 60, 40);
    EXPECT_EQ(eleventh->_id, 10);
    EXPECT_FALSE(eleventh->visible);
    auto button = std::make_shared<FlxSystemButton>(nullptr, nullptr, true);
    eleventh->toggleButton = button;
    // Showing the window adds its entry (11 in all) and leaves the toggle button untoggled.
    eleventh->setVisible(true);
    EXPECT_TRUE(eleventh->visible);
    EXPECT_FALSE(button->toggled);
    EXPECT_EQ(FlxG::save->data.get("windowSettings").size(), 11u);
    windows[3]->setVisible(false);

    // Another run reads what was flushed.
    platform::SharedObject::resetCache();
    auto again = std::make_shared<FlxSave>();
    ASSERT_TRUE(again->bind("flixkit"));
    EXPECT_FALSE(again->data.get("windowSettings").at(3).asBool());
    EXPECT_TRUE(again->data.get("windowSettings").at(10).asBool());

    // Closable windows keep no setting.
    const auto closable = std::make_shared<Window>("c", nullptr, 60, 40, true, std::nullopt, true);
    // A closable window takes no id from the counter, and WINDOW_AMOUNT stays at 11.
    EXPECT_EQ(closable->_id, 0);
    EXPECT_EQ(Window::WINDOW_AMOUNT, 11);
}

TEST_F(WindowTest, CloseEmptiesTheWindowButLeavesItInItsParent) {
    auto w = placed(std::make_shared<Window>("Close me", nullptr, 100, 60, false, std::nullopt, true));
    ASSERT_TRUE(w->_closeButton);
    // The button sits at the width less its 8-pixel icon and a 3-pixel margin: 100 − 8 − 3 = 89.
    EXPECT_EQ(w->_closeButton->x, 100 - 8 - 3);
    EXPECT_EQ(w->_closeButton->alpha, 0.8);
    auto over = at(platform::MouseEvent::MOUSE_OVER, 0, 0);
    w->_closeButton->onMouseOver(over);
    EXPECT_NEAR(w->_closeButton->alpha, 0.6, 1e-12);
    auto out = at(platform::MouseEvent::MOUSE_OUT, 0, 0);
    w->_closeButton->onMouseOut(out);
    EXPECT_NEAR(w->_closeButton->alpha, 0.8, 1e-12);

    // The button is held here because the window drops its own reference on close.
    const auto button = w->_closeButton;
    auto down = at(platform::MouseEvent::MOUSE_DOWN, 0, 0);
    auto up = at(platform::MouseEvent::MOUSE_UP, 0, 0);
    // A press then a release on the close button closes the window: the button, the header and
    // minSize are released, but the window keeps its place in the parent.
    button->onMouseDown(down);
    button->onMouseUp(up);
    EXPECT_FALSE(w->_closeButton);
    EXPECT_FALSE(w->_header);
    EXPECT_FALSE(w->minSize);
    EXPECT_EQ(w->parent(), parent.get());
    // The icon stays a child of the button, which stays a child of the window.
    EXPECT_EQ(button->numChildren(), 1);
}

TEST(FlxSystemButtonTest, ClicksTogglesAndHover) {
    int clicks = 0;
    auto button = std::make_shared<FlxSystemButton>(
        std::make_shared<GraphicCloseButton>(), [&] { ++clicks; }, true);
    platform::MouseEvent e("x");
    // Hover sets alpha 0.8. A click toggles the button and sets 0.3. Leaving while toggled sets
    // 0.5.
    button->onMouseOver(e);
    EXPECT_NEAR(button->alpha, 0.8, 1e-12);
    button->onMouseDown(e);
    button->onMouseUp(e);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->toggled);
    EXPECT_EQ(button->alpha, 0.3);
    button->onMouseOut(e);
    EXPECT_NEAR(button->alpha, 0.5, 1e-12);
    // An up without a down is no click.
    button->onMouseUp(e);
    EXPECT_EQ(clicks, 1);

    // While the button is disabled, the press is still recorded in _mouseDown, but the release
    // fires nothing. Once it is enabled again, a release alone completes that press as the second
    // click.
    button->enabled = false;
    button->onMouseDown(e);
    button->onMouseUp(e);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->_mouseDown);
    button->enabled = true;
    button->onMouseUp(e);
    EXPECT_EQ(clicks, 2);
    // destroy drops the handler.
    button->destroy();
    EXPECT_FALSE(button->upHandler);
}

TEST(WindowImagesTest, CloseButtonAndGrip) {
    GraphicCloseButton close;
    // The close icon is 8 × 8; the alpha of its top and bottom rows is checked against fixed
    // values, and pixel 1, 1 is opaque white.
    ASSERT_EQ(close.width(), 8);
    ASSERT_EQ(close.height(), 8);
    const int row0[8] = {91, 184, 8, 0, 0, 0, 132, 91};
    const int row7[8] = {127, 158, 2, 0, 0, 1, 154, 127};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(static_cast<int>(close.getPixel32(x, 0) >> 24), row0[x]) << x;
        EXPECT_EQ(static_cast<int>(close.getPixel32(x, 7) >> 24), row7[x]) << x;
    }
    EXPECT_EQ(close.getPixel32(1, 1), 0xFFFFFFFFu);

    // The grip is 10 × 10. Pixels above the anti-diagonal (x + y < 9) are transparent. On and
    // below it, a pattern repeats every 3 steps of x + y: 0 gives translucent black, 1 gives
    // translucent white and 2 gives transparent. For example, 9, 0 has a sum of 9, a remainder of
    // 0, and so 0xA6000000.
    GraphicWindowHandle grip;
    ASSERT_EQ(grip.width(), 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int r = (x + y) % 3;
            const std::uint32_t expected = x + y < 9 ? 0 : r == 0 ? 0xA6000000u : r == 1 ? 0xA6FFFFFFu : 0;
            if (expected == 0)
                EXPECT_EQ(grip.getPixel32(x, y) >> 24, 0u) << x << "," << y;
            else
                EXPECT_EQ(grip.getPixel32(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(WindowTest, GoldenFrameOfAWatchWindow) {
    testsupport::PlatformHarness::Config config;
    config.width = 240;
    config.height = 160;
    config.background = 0x203040;
    testsupport::PlatformHarness harness(config);
    // A closable Watch window bounded by the 240 × 160 stage, drawn on a plain background for the
    // capture.
    auto watch = std::make_shared<Watch>("Watch", std::make_shared<GraphicCloseButton>(), 180, 110, true,
                                         platform::Rectangle(0, 0, 240, 160));
    harness.root()->addChild(watch);
    watch->reposition(30, 25);
    harness.step(2);
    // The window listens to the stage once it is on it: a drag with the real mouse moves it.
    harness.mouseMove(60, 30);
    harness.step();
    harness.mouseDown();
    harness.step();
    harness.mouseMove(50, 20);
    harness.step();
    harness.mouseUp();
    harness.step();
    EXPECT_EQ(watch->x, 20);
    EXPECT_EQ(watch->y, 15);

    const auto frame = harness.capture();
    ASSERT_TRUE(frame);
    // Golden files differ per renderer; without one, and unless the update variable is set, the
    // frame is saved to the output folder and the test is skipped.
    const std::string name = "flixkit-debugwindow-" + harness.rendererName() + ".png";
    if (!fs::exists(testsupport::sourceDir() / "tests" / "golden" / name) &&
        !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 4, 20));
}
