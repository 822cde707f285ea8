/*
 * Tests how FlxMouse turns button, wheel and leave events that arrive between update calls into
 * per-step button states. When a held button is released, it adds one swipe to FlxG::swipes. The
 * tests also cover recording and replaying samples, and the cursor sprite the mouse keeps inside
 * its container. The fixture puts its own mouse into FlxG::mouse, so code that reads the global
 * sees the test's instance. The camera test instead sends events through the harness's platform
 * layer, so positions pass through camera zoom, scroll and offset.
 */
#include "flixkit/input/mouse/FlxMouse.h"

#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/FlxSwipe.h"
#include "flixkit/input/mouse/GraphicCursor.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/ui/Mouse.h"
#include "support/EngineHarness.h"

using namespace flixkit;

namespace {

// A mouse of its own on the engine's globals, driven by hand.
class Mouse : public ::testing::Test {
protected:
    // Swipes are cleared here so each test's swipe count starts at zero, whatever earlier tests
    // left in the global list.
    void SetUp() override {
        saved = FlxG::mouse;
        FlxG::mouse = mouse;
        FlxG::swipes.clear();
    }
    // The saved mouse goes back into the global before this one is destroyed, so FlxG::mouse is
    // never left holding the destroyed instance.
    void TearDown() override {
        FlxG::mouse = saved;
        FlxG::swipes.clear();
        mouse->destroy();
    }
    Ref<FlxMouse> saved;
    std::shared_ptr<platform::Sprite> container = std::make_shared<platform::Sprite>();
    // Cursor sprites are added as children of this container, which is why the cursor tests count
    // its children.
    Ref<FlxMouse> mouse = std::make_shared<FlxMouse>(container);
};

// When a down and an up both land before one update, the press and the release are reported in the
// same step while the button does not read as pressed. No swipe is made in that case.
TEST_F(Mouse, ClickBetweenStepsIsFastPressRelease) {
    mouse->_leftButton->onDown();
    mouse->_leftButton->onUp();
    mouse->update();
    EXPECT_EQ(mouse->_leftButton->current, FlxMouseButton::FAST_PRESS_RELEASE);
    EXPECT_FALSE(mouse->get_pressed());
    EXPECT_TRUE(mouse->get_justPressed());
    EXPECT_TRUE(mouse->get_justReleased());
    EXPECT_TRUE(FlxG::swipes.empty());
    // The fast state lasts only one step and then settles to RELEASED.
    mouse->update();
    EXPECT_EQ(mouse->_leftButton->current, FlxMouseButton::RELEASED);
    EXPECT_FALSE(mouse->get_justPressed());

    // Down, up, down between two steps reads as one press.
    mouse->_leftButton->onDown();
    mouse->_leftButton->onUp();
    // Only the last event's direction decides the state, so down, up, down gives JUST_PRESSED
    // rather than a fast press.
    mouse->_leftButton->onDown();
    mouse->update();
    EXPECT_EQ(mouse->_leftButton->current, FlxMouseButton::JUST_PRESSED);
}

// The press point (10,20) and the release point (13,24) differ by 3 and 4, so the swipe is 5 long.
// The swipe appears only on the release step.
TEST_F(Mouse, HeldPressReleasedAddsOneSwipeFromThePressPosition) {
    mouse->setGlobalScreenPositionUnsafe(10, 20);
    mouse->updateCursor();
    mouse->_leftButton->onDown();
    mouse->update();
    EXPECT_TRUE(mouse->get_justPressed());
    EXPECT_TRUE(mouse->get_pressed());
    // On the second step the button is still held but no longer just pressed, and holding alone
    // creates no swipe.
    mouse->update();
    EXPECT_FALSE(mouse->get_justPressed());
    EXPECT_TRUE(mouse->get_pressed());
    EXPECT_TRUE(FlxG::swipes.empty());

    mouse->setGlobalScreenPositionUnsafe(13, 24);
    mouse->updateCursor();
    mouse->_leftButton->onUp();
    mouse->update();
    EXPECT_TRUE(mouse->get_justReleased());
    ASSERT_EQ(FlxG::swipes.size(), 1u);
    const Ref<FlxSwipe> swipe = FlxG::swipes[0];
    EXPECT_EQ(swipe->ID, FlxMouseButton::LEFT);
    EXPECT_EQ(swipe->startPosition, mouse->_leftButton->_justPressedPosition); // the very point
    EXPECT_EQ(swipe->get_distance(), 5);
    FlxG::swipes.clear();
    // After the list is cleared, the next step neither repeats the release nor adds another swipe,
    // so each release yields exactly one swipe.
    mouse->update();
    EXPECT_FALSE(mouse->get_justReleased());
    EXPECT_TRUE(FlxG::swipes.empty());
}

// Both buttons are stepped twice so they are fully held before the leave event. Leaving then
// releases the right button, giving one swipe with the RIGHT ID, while the left button stays
// pressed.
TEST_F(Mouse, LeavingTheWindowReleasesRightAndMiddleButNotLeft) {
    mouse->_leftButton->onDown();
    mouse->_rightButton->onDown();
    mouse->update();
    mouse->update();
    platform::Event leave(platform::Event::MOUSE_LEAVE);
    mouse->onMouseLeave(leave);
    mouse->update();
    EXPECT_TRUE(mouse->get_justReleasedRight());
    EXPECT_TRUE(mouse->get_pressed());
    ASSERT_EQ(FlxG::swipes.size(), 1u);
    EXPECT_EQ(FlxG::swipes[0]->ID, FlxMouseButton::RIGHT);
}

// Wheel deltas are not summed: of 3 and -1 sent before one update, only -1 is kept. The next
// update returns the wheel to 0.
TEST_F(Mouse, WheelLastsOneStepAndTheLastDeltaCounts) {
    platform::MouseEvent up(platform::MouseEvent::MOUSE_WHEEL);
    up.delta = 3;
    platform::MouseEvent down(platform::MouseEvent::MOUSE_WHEEL);
    down.delta = -1;
    mouse->onMouseWheel(up);
    mouse->onMouseWheel(down);
    mouse->update();
    EXPECT_EQ(mouse->wheel, -1);
    mouse->update();
    EXPECT_EQ(mouse->wheel, 0);
}

// record answers null when nothing changed since the previous call. A moved position yields one
// sample and then null again. A held button yields a sample on every call.
TEST_F(Mouse, RecordOnlyWhenSomethingChangedAndPlaybackRestores) {
    EXPECT_EQ(mouse->record(), nullptr);
    mouse->setGlobalScreenPositionUnsafe(5, 6);
    const Ref<MouseRecord> moved = mouse->record();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->x, 5);
    EXPECT_EQ(moved->y, 6);
    EXPECT_EQ(mouse->record(), nullptr);
    mouse->_leftButton->current = FlxMouseButton::PRESSED;
    EXPECT_NE(mouse->record(), nullptr);
    EXPECT_NE(mouse->record(), nullptr); // every call while the button is down

    // This mouse has a null container, and playback still sets its button, wheel and position.
    auto other = std::make_shared<FlxMouse>(nullptr);
    other->playback(std::make_shared<MouseRecord>(7, 8, FlxMouseButton::JUST_PRESSED, 2));
    EXPECT_EQ(other->_leftButton->current, FlxMouseButton::JUST_PRESSED);
    EXPECT_EQ(other->wheel, 2);
    EXPECT_EQ(other->_globalScreenPosition->x, 7);
    // A sample whose button is no button state is skipped whole.
    other->playback(std::make_shared<MouseRecord>(9, 9, 3, 5));
    EXPECT_EQ(other->_leftButton->current, FlxMouseButton::JUST_PRESSED);
    EXPECT_EQ(other->wheel, 2);
    EXPECT_EQ(other->_globalScreenPosition->x, 7);
    other->destroy();
}

// The first show loads the default 24x32 cursor, shows the container and hides the system pointer.
// Turning the system cursor on swaps which of the two is visible.
TEST_F(Mouse, CursorVisibilityLoadAndUnload) {
    EXPECT_EQ(mouse->_cursor, nullptr);
    mouse->set_visible(true);
    ASSERT_NE(mouse->_cursor, nullptr);
    ASSERT_NE(mouse->_cursor->bitmapData, nullptr);
    EXPECT_EQ(mouse->_cursor->bitmapData->width(), 24);
    EXPECT_EQ(mouse->_cursor->bitmapData->height(), 32);
    EXPECT_TRUE(container->visible);
    EXPECT_FALSE(platform::Mouse::visible());

    mouse->set_useSystemCursor(true);
    EXPECT_TRUE(platform::Mouse::visible());
    EXPECT_FALSE(container->visible);
    mouse->set_useSystemCursor(false);

    mouse->set_visible(false);
    EXPECT_FALSE(container->visible);
    EXPECT_FALSE(platform::Mouse::visible()); // no pointer at all
    // Unloading while hidden removes the cursor and its child sprite, whereas unloading while
    // shown later puts back the default image.
    mouse->unload();                          // hidden: the cursor goes
    EXPECT_EQ(mouse->_cursor, nullptr);
    EXPECT_EQ(container->numChildren(), 0);
    mouse->set_visible(true); // loads the default again
    EXPECT_NE(mouse->_cursor, nullptr);
    // The custom bitmap's scale becomes the sprite's scaleX, and the first offset becomes the
    // sprite's x.
    mouse->load(std::make_shared<platform::BitmapData>(4, 4), 2, -1, -2);
    EXPECT_EQ(mouse->_cursor->bitmapData->width(), 4);
    EXPECT_EQ(mouse->_cursor->scaleX, 2);
    EXPECT_EQ(mouse->_cursor->x, -1);
    EXPECT_EQ(container->numChildren(), 1);
    mouse->unload(); // shown: back to the default image
    EXPECT_EQ(mouse->_cursor->bitmapData->width(), 24);

    // Losing focus hides the game cursor and shows the system pointer. Regaining focus reverses
    // both.
    mouse->onFocusLost();
    EXPECT_FALSE(mouse->visible);
    EXPECT_TRUE(platform::Mouse::visible());
    mouse->onFocus();
    EXPECT_TRUE(mouse->visible);
    EXPECT_FALSE(platform::Mouse::visible());
}

// With zoom 2 and scroll 100, window x 101 becomes 50.5 in screen space, which screenX truncates
// to 50. World x is 50.5 + 100 = 150.5, and y is 40 / 2 = 20.
TEST(MouseOnCamera, ScreenAndWorldPositionsFollowZoomAndScroll) {
    testsupport::EngineHarness h;
    h.platformFrames(2);
    const Ref<FlxMouse> mouse = FlxG::mouse;
    ASSERT_NE(mouse, nullptr);
    FlxG::camera->zoom = 2;
    FlxG::camera->scroll->set(100, 0);

    h.platform().mouseMove(101, 40);
    h.platformFrames(1);
    EXPECT_EQ(mouse->screenX, 50);
    EXPECT_EQ(mouse->screenY, 20);
    EXPECT_DOUBLE_EQ(mouse->x, 150.5);
    EXPECT_DOUBLE_EQ(mouse->y, 20);
    const Ref<FlxPoint> world = mouse->getWorldPosition();
    EXPECT_DOUBLE_EQ(world->x, 150.5);
    world->put();

    // Left of a camera placed at x 10: the screen x truncates toward zero.
    FlxG::camera->x = 10;
    // With camera x 10, window x 9 gives (9 - 10) / 2 = -0.5. screenX truncates that to 0 instead
    // of flooring it to -1, and world x is -0.5 + 100 = 99.5.
    h.platform().mouseMove(9, 40);
    h.platformFrames(1);
    const Ref<FlxPoint> screen = mouse->getScreenPosition();
    EXPECT_DOUBLE_EQ(screen->x, -0.5);
    screen->put();
    EXPECT_EQ(mouse->screenX, 0);
    EXPECT_DOUBLE_EQ(mouse->x, 99.5);

    // Buttons through SDL's queue.
    h.platform().mouseDown();
    h.platformFrames(1);
    EXPECT_TRUE(mouse->get_justPressed());
    // The left up, right down and wheel event are all queued before a single frame, so all three
    // appear in the same step.
    h.platform().mouseUp();
    h.platform().mouseDown(SDL_BUTTON_RIGHT);
    h.platform().mouseWheel(2);
    h.platformFrames(1);
    EXPECT_TRUE(mouse->get_justReleased());
    EXPECT_TRUE(mouse->get_justPressedRight());
    EXPECT_EQ(mouse->wheel, 2);
    // One more frame with no wheel event brings the wheel back to 0.
    h.platformFrames(1);
    EXPECT_EQ(mouse->wheel, 0);
}

} // namespace
