/*
 * Tests FlxTouchManager fed touch events directly through its handleTouch methods, with update
 * steps advancing each FlxTouch's state. A finger's release step adds a swipe keyed by its touch
 * ID. A released touch stays listed for one further step, then is dropped and reused by the next
 * new finger. Stage coordinates are converted through FlxG::camera, so zoom and scroll affect
 * screen and world positions.
 */
#include "flixkit/input/touch/FlxTouchManager.h"

#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/input/FlxSwipe.h"
#include "platform/events/TouchEvent.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using platform::TouchEvent;

namespace {

class Touches : public ::testing::Test {
protected:
    void SetUp() override {
        h.platformFrames(2);
        FlxG::swipes.clear();
    }
    // Events are routed by comparing the type string, and any type other than begin or end is
    // treated as a move.
    void send(const char* type, int id, double x, double y) {
        TouchEvent e(type, true, false, id);
        e.stageX = x;
        e.stageY = y;
        if (type == std::string(TouchEvent::TOUCH_BEGIN))
            touches->handleTouchBegin(e);
        else if (type == std::string(TouchEvent::TOUCH_END))
            touches->handleTouchEnd(e);
        else
            touches->handleTouchMove(e);
    }

    testsupport::EngineHarness h;
    Ref<FlxTouchManager> touches = std::make_shared<FlxTouchManager>();
};

// justStarted lists fingers in the order they began, so ID 4 comes first and getFirst returns it.
// Moving ID 4 from (10,20) to (13,24) before release gives a swipe 5 long.
TEST_F(Touches, FingerLifeAcrossStepsAndRetirement) {
    send(TouchEvent::TOUCH_BEGIN, 4, 10, 20);
    send(TouchEvent::TOUCH_BEGIN, 7, 30, 40);
    touches->update();
    const auto started = touches->justStarted();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0]->touchPointID, 4);
    EXPECT_EQ(touches->getFirst(), started[0]);
    const Ref<FlxTouch> first = started[0];
    EXPECT_TRUE(first->get_justPressed());
    touches->update();
    EXPECT_TRUE(first->get_pressed());
    EXPECT_FALSE(first->get_justPressed());

    send(TouchEvent::TOUCH_MOVE, 4, 13, 24);
    send(TouchEvent::TOUCH_END, 4, 13, 24);
    touches->update();
    EXPECT_TRUE(first->get_justReleased());
    ASSERT_EQ(touches->justReleased().size(), 1u);
    ASSERT_EQ(FlxG::swipes.size(), 1u);
    EXPECT_EQ(FlxG::swipes[0]->ID, 4);
    EXPECT_EQ(FlxG::swipes[0]->get_distance(), 5);
    // After the release step the touch is inactive but still findable. The following step drops
    // it, leaving only finger 7 in the list.
    touches->update();
    EXPECT_FALSE(first->get_isActive());
    EXPECT_EQ(touches->getByID(4), first); // still listed for one step
    touches->update();
    EXPECT_EQ(touches->getByID(4), nullptr);
    EXPECT_EQ(touches->list.size(), 1u);

    // The retired object serves the next finger.
    send(TouchEvent::TOUCH_BEGIN, 9, 1, 1);
    EXPECT_EQ(touches->getByID(9), first);
    EXPECT_EQ(touches->list.back(), first);
    // Fresh state, and the old press position until its first update reads the press.
    EXPECT_TRUE(first->get_justPressed());
    EXPECT_EQ(first->_justPressedPosition->x, 10);
    EXPECT_EQ(first->_justPressedPosition->y, 20);
    touches->update();
    EXPECT_EQ(first->_justPressedPosition->x, 1);
    EXPECT_EQ(first->_justPressedPosition->y, 1);
}

// Finger 1 is released and then stepped until it is retired, so its object carries a stale press
// position of (100,100).
TEST_F(Touches, TapBetweenTwoStepsSwipesFromItsOwnStart) {
    // An earlier finger leaves its press position in the touch object.
    send(TouchEvent::TOUCH_BEGIN, 1, 100, 100);
    touches->update();
    send(TouchEvent::TOUCH_END, 1, 100, 100);
    touches->update();
    touches->update();
    touches->update();
    FlxG::swipes.clear();

    // A new finger reuses that object and lifts before any step sees it down.
    send(TouchEvent::TOUCH_BEGIN, 2, 10, 20);
    send(TouchEvent::TOUCH_END, 2, 10, 20);
    // The swipe starts at the tap's own (10,20), not the reused object's stale (100,100), even
    // though no step ever saw the finger down.
    touches->update();
    ASSERT_EQ(FlxG::swipes.size(), 1u);
    EXPECT_EQ(FlxG::swipes[0]->ID, 2);
    EXPECT_EQ(FlxG::swipes[0]->startPosition->x, 10);
    EXPECT_EQ(FlxG::swipes[0]->startPosition->y, 20);
    EXPECT_EQ(FlxG::swipes[0]->get_distance(), 0);
}

// Move and end events for an ID that was never begun create nothing.
TEST_F(Touches, UnknownIdsAndResetIgnoreLaterEvents) {
    send(TouchEvent::TOUCH_MOVE, 3, 5, 5);
    send(TouchEvent::TOUCH_END, 3, 5, 5);
    EXPECT_TRUE(touches->list.empty());

    send(TouchEvent::TOUCH_BEGIN, 1, 5, 5);
    touches->update();
    // reset empties both the list and the released set. A later end event for the old ID is then
    // ignored and produces no swipe.
    touches->reset();
    EXPECT_TRUE(touches->list.empty());
    EXPECT_TRUE(touches->justReleased().empty());
    send(TouchEvent::TOUCH_END, 1, 5, 5);
    touches->update();
    EXPECT_TRUE(FlxG::swipes.empty());

    std::vector<Ref<FlxTouch>> array{nullptr, nullptr};
    // The passed array holds two entries, yet the result is empty, showing the array is cleared
    // before being filled.
    EXPECT_TRUE(touches->justStarted(array).empty()); // emptied first
}

// At zoom 2 and scroll 100, stage x 101 gives screenX 50. Unlike the mouse, the touch's x is 50 +
// 100 = 150, while getWorldPosition keeps the fraction and gives 150.5.
TEST_F(Touches, PositionsFollowZoomAndScrollAndOverlapObjects) {
    FlxG::camera->zoom = 2;
    FlxG::camera->scroll->set(100, 0);
    send(TouchEvent::TOUCH_BEGIN, 0, 101, 10);
    const Ref<FlxTouch> touch = touches->getByID(0);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->screenX, 50);
    EXPECT_EQ(touch->x, 150);
    const Ref<FlxPoint> world = touch->getWorldPosition();
    EXPECT_DOUBLE_EQ(world->x, 150.5);
    world->put();

    // At zoom 1 the point (15,15) falls inside the object spanning 10 to 20. A group overlaps when
    // any member does, and a member with exists false is not counted.
    FlxG::camera->zoom = 1;
    FlxG::camera->scroll->set(0, 0);
    send(TouchEvent::TOUCH_MOVE, 0, 15, 15);
    auto object = std::make_shared<FlxObject>(10, 10, 10, 10);
    auto far = std::make_shared<FlxObject>(100, 100, 10, 10);
    EXPECT_TRUE(touch->overlaps(object));
    EXPECT_FALSE(touch->overlaps(far));
    auto group = std::make_shared<FlxGroup>();
    group->add(far);
    EXPECT_FALSE(touch->overlaps(group));
    group->add(object);
    EXPECT_TRUE(touch->overlaps(group));
    object->exists = false;
    EXPECT_FALSE(touch->overlaps(group));
}

} // namespace
