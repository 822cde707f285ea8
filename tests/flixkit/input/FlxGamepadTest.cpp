/*
 * Tests the gamepad manager in two ways: directly through its event handlers, and end to end
 * through the engine harness with virtual pads. The fixture helpers build joystick events for
 * buttons, axes, hat and ball and feed them to one manager. Events change a pad at once, while
 * update() moves button states forward one step. The end-to-end tests inject input through the
 * harness platform and run platform frames until the input reaches FlxG::gamepads.
 */
#include "flixkit/input/gamepad/FlxGamepadManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "platform/events/JoystickEvent.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using platform::JoystickEvent;

namespace {

class Gamepads : public ::testing::Test {
protected:
    // Sends the event to the down or the up handler according to the flag.
    void button(int device, int id, bool down) {
        JoystickEvent e(down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, false, false, device,
                        id);
        if (down)
            pads->handleButtonDown(e);
        else
            pads->handleButtonUp(e);
    }
    // The given values replace the event's axis vector, so any number of axes can be sent.
    void axes(int device, std::vector<double> values) {
        JoystickEvent e(JoystickEvent::AXIS_MOVE, false, false, device, 0);
        e.axis = std::move(values);
        pads->handleAxisMove(e);
    }
    void hat(int device, double x, double y) {
        JoystickEvent e(JoystickEvent::HAT_MOVE, false, false, device, 0, x, y);
        pads->handleHatMove(e);
    }
    void ball(int device, double x, double y) {
        JoystickEvent e(JoystickEvent::BALL_MOVE, false, false, device, 0, x, y);
        pads->handleBallMove(e);
    }

    // Each test gets its own manager, so no pads exist at the start.
    Ref<FlxGamepadManager> pads = std::make_shared<FlxGamepadManager>();
};

// A button moves through just pressed, then pressed, then just released, then released, one update
// at a time. lastActive is the pad that received the latest event.
TEST_F(Gamepads, ButtonTimelineAcrossSteps) {
    button(0, 7, true);
    pads->update();
    const Ref<FlxGamepad> pad = pads->lastActive;
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->justPressed(7));
    EXPECT_TRUE(pad->pressed(7));
    EXPECT_FALSE(pad->checkStatus(7, FlxGamepad::PRESSED)); // exact, unlike the keyboard
    EXPECT_EQ(pad->firstJustPressedButtonID(), 7);
    EXPECT_TRUE(pads->anyJustPressed(7));
    pads->update();
    EXPECT_FALSE(pad->justPressed(7));
    EXPECT_TRUE(pad->pressed(7));
    EXPECT_EQ(pad->firstPressedButtonID(), 7);
    button(0, 7, false);
    pads->update();
    EXPECT_TRUE(pad->justReleased(7));
    EXPECT_FALSE(pad->pressed(7));
    EXPECT_EQ(pad->firstJustReleasedButtonID(), 7);
    pads->update();
    EXPECT_FALSE(pad->justReleased(7));
    // With no button just released, the lookup answers -1.
    EXPECT_EQ(pad->firstJustReleasedButtonID(), -1);

    // Press and release between two steps: just released only.
    button(0, 0, true);
    // A down and an up within one step leave only the just-released state.
    button(0, 0, false);
    pads->update();
    EXPECT_FALSE(pad->justPressed(0));
    EXPECT_TRUE(pad->justReleased(0));
}

TEST_F(Gamepads, UnknownAndNegativeIdsAnswerFalseOrZero) {
    // getByID creates pad 0 with no buttons, so every id answers false.
    const Ref<FlxGamepad> pad = pads->getByID(0);
    for (int id : {-1, 3, 99}) {
        EXPECT_FALSE(pad->pressed(id));
        EXPECT_FALSE(pad->justPressed(id));
        EXPECT_FALSE(pad->checkStatus(id, FlxGamepad::RELEASED));
    }
    button(0, -1, true);
    // A negative button id is not stored, although getButton still returns an object for it.
    EXPECT_TRUE(pad->buttons.empty());
    EXPECT_NE(pad->getButton(-4), nullptr);
    EXPECT_EQ(pad->getAxisValue(-1), 0);
    EXPECT_EQ(pad->getAxisValue(6), 0);
    EXPECT_FALSE(pad->anyInput());
}

// Axes below the dead zone read 0 and the rest read their raw value. Index 7 can be read because
// the event's eight values replaced the pad's default six.
TEST_F(Gamepads, AxesReadThroughTheDeadZoneButCountAsInput) {
    axes(0, {0.1, -0.5, 0, 0, 0, 0, 0, 0.9});
    const Ref<FlxGamepad> pad = pads->getByID(0);
    EXPECT_EQ(pad->getAxisValue(0), 0); // inside the default 0.15
    EXPECT_EQ(pad->getAxisValue(1), -0.5);
    EXPECT_EQ(pad->getXAxis(1), -0.5);
    EXPECT_EQ(pad->getAxisValue(7), 0.9); // beyond the six axes of a new pad
    // anyInput is true here even though axis 0 reads as 0.
    EXPECT_TRUE(pad->anyInput());
    EXPECT_EQ(pads->getActiveGamepads().size(), 1u);

    axes(0, {0.15, 0, 0, 0, 0, 0});
    EXPECT_EQ(pad->getAxisValue(0), 0); // exactly the dead zone reads 0
    EXPECT_TRUE(pad->anyInput());

    // Hat and ball keep a value equal to the dead zone; below it they read 0.
    hat(0, 0.15, -0.1);
    EXPECT_EQ(pad->hat->x, 0.15);
    EXPECT_EQ(pad->hat->y, 0);
    ball(0, -0.2, 0.05);
    EXPECT_EQ(pad->ball->x, -0.2);
    EXPECT_EQ(pad->ball->y, 0);
}

// A hat y of -1 means up and +1 means down; an x of -1 means left and +1 means right. Each hat
// event replaces the last one, so up clears once (-1, 0) arrives.
TEST_F(Gamepads, HatDrivesTheDpad) {
    hat(0, 0, -1);
    const Ref<FlxGamepad> pad = pads->getByID(0);
    EXPECT_TRUE(pad->get_dpadUp());
    EXPECT_FALSE(pad->get_dpadDown());
    hat(0, -1, 0);
    EXPECT_TRUE(pad->get_dpadLeft());
    EXPECT_FALSE(pad->get_dpadUp());
    hat(0, 1, 1);
    EXPECT_TRUE(pad->get_dpadRight());
    EXPECT_TRUE(pad->get_dpadDown());
}

// firstActive is the first pad created and lastActive is the last pad that got input.
// getFirstActiveGamepad returns the lowest-id pad that has input: at first only pad1, then pad0
// once it is pressed.
TEST_F(Gamepads, FirstAndLastActiveFollowGetByID) {
    EXPECT_EQ(pads->firstActive, nullptr);
    const Ref<FlxGamepad> pad0 = pads->getByID(0);
    EXPECT_EQ(pads->get_numActiveGamepads(), 1); // counted without any input
    EXPECT_EQ(pads->getFirstActiveGamepad(), nullptr);
    EXPECT_EQ(pads->getFirstActiveGamepadID(), -1);
    button(1, 2, true);
    const Ref<FlxGamepad> pad1 = pads->getByID(1);
    EXPECT_EQ(pads->firstActive, pad0);
    EXPECT_EQ(pads->lastActive, pad1);
    EXPECT_EQ(pads->getFirstActiveGamepad(), pad1);
    button(0, 3, true);
    EXPECT_EQ(pads->getFirstActiveGamepad(), pad0);
    EXPECT_EQ(pads->getActiveGamepadIDs(), (std::vector<std::int32_t>{0, 1}));
    // The IDs are added after whatever the passed vector already holds.
    EXPECT_EQ(pads->getActiveGamepadIDs({9}), (std::vector<std::int32_t>{9, 0, 1}));
    EXPECT_TRUE(pads->anyButton());
    EXPECT_EQ(pads->get_numActiveGamepads(), 2);

    // A negative device id is never stored: every call makes a fresh pad.
    EXPECT_NE(pads->getByID(-1), pads->getByID(-1));
    EXPECT_EQ(pads->get_numActiveGamepads(), 2);
}

// A global dead zone reaches pads that already exist and pads created later. After setting 0,
// existing pads take 0, but pad 3, created afterwards, gets the default 0.15.
TEST_F(Gamepads, GlobalDeadZoneReachesExistingAndLaterPads) {
    pads->getByID(0);
    pads->getByID(1);
    pads->set_globalDeadZone(0.3);
    EXPECT_EQ(pads->getByID(0)->deadZone, 0.3);
    EXPECT_EQ(pads->getByID(1)->deadZone, 0.3);
    EXPECT_EQ(pads->getByID(2)->deadZone, 0.3);
    pads->set_globalDeadZone(0);
    EXPECT_EQ(pads->getByID(0)->deadZone, 0);
    EXPECT_EQ(pads->getByID(3)->deadZone, 0.15);
}

// onFocusLost releases buttons without a just-released step, brings the axes back to six, and
// clears hat and ball.
TEST_F(Gamepads, ResetReleasesButtonsAndZeroesAxesHatAndBall) {
    button(0, 1, true);
    axes(0, {1, 1, 0, 0, 0, 0});
    hat(0, 1, 0);
    ball(0, 1, 1);
    pads->onFocusLost();
    const Ref<FlxGamepad> pad = pads->getByID(0);
    EXPECT_FALSE(pad->anyInput());
    EXPECT_EQ(pad->axis.size(), 6u);
    pads->update();
    EXPECT_FALSE(pad->justReleased(1));

    // destroy clears the manager and the pads' hat. Later events create no pads, and a second
    // destroy must not fail.
    pads->destroy();
    EXPECT_EQ(pads->firstActive, nullptr);
    EXPECT_EQ(pad->hat, nullptr);
    button(0, 1, true); // nothing is kept any more
    EXPECT_EQ(pads->get_numActiveGamepads(), 0);
    pads->destroy();
}

// Software pads on SDL's queue reach the engine's gamepad manager.
TEST(GamepadsEndToEnd, VirtualPadButtonsAxesAndHat) {
    testsupport::EngineHarness h;
    h.platformFrames(2);
    // The index returned by attachPad is used by the later padButton, padAxis and padHat calls.
    const int index = h.platform().attachPad(6, 16, 1);
    ASSERT_GE(index, 0);
    h.platformFrames(1);

    ASSERT_TRUE(h.platform().padButton(index, 9, true));
    ASSERT_TRUE(h.platform().padAxis(index, 0, -1.0));
    h.platformFrames(1);
    const Ref<FlxGamepad> pad = FlxG::gamepads->lastActive;
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->justPressed(9));
    // Full deflection is checked only as lying below -0.9, not as exactly -1.
    EXPECT_LT(pad->getAxisValue(0), -0.9);
    EXPECT_EQ(pad->getAxisValue(1), 0);
    h.platformFrames(1);
    // One more frame moves the button from just pressed to pressed.
    EXPECT_FALSE(pad->justPressed(9));
    EXPECT_TRUE(pad->pressed(9));

    ASSERT_TRUE(h.platform().padButton(index, 9, false));
    ASSERT_TRUE(h.platform().padAxis(index, 0, 0.1)); // inside the dead zone
    ASSERT_TRUE(h.platform().padHat(index, 0, 0, -1));
    h.platformFrames(1);
    EXPECT_TRUE(pad->justReleased(9));
    EXPECT_EQ(pad->getAxisValue(0), 0);
    EXPECT_TRUE(pad->get_dpadUp());

    // A state switch releases the pad.
    ASSERT_TRUE(h.platform().padButton(index, 0, true));
    h.platformFrames(1);
    // The switch takes effect on the next frame, which releases the held button and clears the
    // hat.
    FlxG::switchState(std::make_shared<FlxState>());
    h.platformFrames(1);
    EXPECT_FALSE(pad->pressed(0));
    EXPECT_FALSE(pad->get_dpadUp());
}

// A device that goes away keeps its pad; a device connected again under the same id drives the same
// pad, and a second device gets a pad of its own.
TEST(GamepadsEndToEnd, DevicesComeAndGoOnTheSamePads) {
    testsupport::EngineHarness h;
    h.platformFrames(2);
    const int first = h.platform().attachPad(6, 16, 1);
    const int second = h.platform().attachPad(6, 16, 1);
    ASSERT_GE(second, 0);
    h.platformFrames(1);
    ASSERT_TRUE(h.platform().padButton(first, 3, true));
    ASSERT_TRUE(h.platform().padButton(second, 1, true));
    h.platformFrames(2);
    ASSERT_EQ(FlxG::gamepads->get_numActiveGamepads(), 2);
    // Each device maps to the pad with its own id, and firstActive stays the first pad created.
    const Ref<FlxGamepad> pad0 = FlxG::gamepads->getByID(0);
    const Ref<FlxGamepad> pad1 = FlxG::gamepads->getByID(1);
    EXPECT_TRUE(pad0->pressed(3));
    EXPECT_TRUE(pad1->pressed(1));
    EXPECT_EQ(FlxG::gamepads->firstActive, pad0);

    platform::Lib::input().pads().detachAll();
    h.platformFrames(2);
    // After all devices are detached, getByID(0) still returns the same pad.
    EXPECT_EQ(FlxG::gamepads->getByID(0), pad0);

    const int again = h.platform().attachPad(6, 16, 1);
    ASSERT_GE(again, 0);
    h.platformFrames(1);
    ASSERT_TRUE(h.platform().padButton(again, 2, true));
    h.platformFrames(1);
    // The device attached again drives pad0 rather than a new pad, so the count stays 2.
    EXPECT_EQ(FlxG::gamepads->lastActive, pad0);
    EXPECT_TRUE(pad0->justPressed(2));
    EXPECT_EQ(FlxG::gamepads->get_numActiveGamepads(), 2);
}

} // namespace
