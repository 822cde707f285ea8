// Mouse, touch, window and joystick input through SDL's queue to the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "support/PlatformHarness.h"

using namespace platform;
using testsupport::PlatformHarness;

namespace {

PlatformHarness::Config small() {
    PlatformHarness::Config c;
    c.width = 200;
    c.height = 100;
    return c;
}

} // namespace

TEST(PointerEvents, MouseEventsReachTheObjectUnderThePointerAndBubbleToTheStage) {
    PlatformHarness h(small());
    auto button = std::make_shared<Sprite>();
    button->graphics()->beginFill(0xFFFFFF);
    button->graphics()->drawRect(0, 0, 40, 20);
    button->x = 50;
    button->y = 30;
    h.root()->addChild(button);
    std::vector<std::string> onButton, onStage;
    const std::vector<std::string> types = {"mouseOver",  "mouseOut",        "mouseMove",      "mouseDown",
                                            "mouseUp",    "click",           "rightMouseDown", "rightMouseUp",
                                            "rightClick", "middleMouseDown", "mouseWheel"};
    MouseEvent last("none");
    for (const auto& t : types) {
        button->addEventListener(t, EventListener([&onButton, &last, t](Event& e) {
                                     onButton.push_back(t);
                                     last = dynamic_cast<MouseEvent&>(e);
                                 }));
        h.stage().addEventListener(t, EventListener([&onStage, t](Event&) { onStage.push_back(t); }));
    }
    h.mouseMove(60, 35);
    h.step();
    EXPECT_EQ(onButton, (std::vector<std::string>{"mouseOver", "mouseMove"}));
    EXPECT_DOUBLE_EQ(last.stageX, 60);
    EXPECT_DOUBLE_EQ(last.localX, 10);
    EXPECT_DOUBLE_EQ(last.localY, 5);
    EXPECT_DOUBLE_EQ(button->mouseX(), 10);

    onButton.clear();
    h.mouseDown();
    h.mouseUp();
    h.mouseDown(SDL_BUTTON_RIGHT);
    h.mouseUp(SDL_BUTTON_RIGHT);
    h.mouseDown(SDL_BUTTON_MIDDLE);
    h.mouseWheel(3);
    h.step();
    EXPECT_EQ(onButton,
              (std::vector<std::string>{"mouseDown", "mouseUp", "click", "rightMouseDown", "rightMouseUp",
                                        "rightClick", "middleMouseDown", "mouseWheel"}));
    EXPECT_EQ(last.delta, 3);

    onButton.clear();
    onStage.clear();
    h.mouseMove(150, 80); // off the button: it is told, the stage gets the move
    h.step();
    EXPECT_EQ(onButton, (std::vector<std::string>{"mouseOut"}));
    EXPECT_EQ(onStage, (std::vector<std::string>{"mouseOut", "mouseOver", "mouseMove"}));

    // Pressed on the button and released elsewhere: no click.
    onButton.clear();
    h.mouseMove(60, 35);
    h.mouseDown();
    h.mouseMove(150, 80);
    h.mouseUp();
    h.step();
    EXPECT_EQ(std::count(onButton.begin(), onButton.end(), "click"), 0);

    int leaves = 0;
    h.stage().addEventListener(Event::MOUSE_LEAVE, EventListener([&](Event&) { ++leaves; }));
    Lib::input().windowEvent(SDL_WINDOWEVENT_LEAVE);
    h.step();
    EXPECT_EQ(leaves, 1);
}

TEST(PointerEvents, TouchPointsGetSmallIdsThatAreReused) {
    PlatformHarness h(small());
    std::vector<TouchEvent> seen;
    for (const char* t : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
        h.stage().addEventListener(
            t, EventListener([&](Event& e) { seen.push_back(dynamic_cast<TouchEvent&>(e)); }));
    auto& in = Lib::input();
    in.touch(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    in.touch(SDL_FINGERDOWN, 1002, 0.25f, 0.5f);
    in.touch(SDL_FINGERMOTION, 1002, 0.3f, 0.5f);
    in.touch(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    in.touch(SDL_FINGERDOWN, 1003, 0.1f, 0.1f);
    in.touch(SDL_FINGERMOTION, 4242, 0.1f, 0.1f); // unknown finger: ignored
    h.step();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].type, "touchBegin");
    EXPECT_EQ(seen[0].touchPointID, 0);
    EXPECT_DOUBLE_EQ(seen[0].stageX, 100);
    EXPECT_DOUBLE_EQ(seen[0].stageY, 50);
    EXPECT_TRUE(seen[0].isPrimaryTouchPoint);
    EXPECT_EQ(seen[1].touchPointID, 1);
    EXPECT_EQ(seen[2].type, "touchMove");
    EXPECT_EQ(seen[2].touchPointID, 1);
    EXPECT_NEAR(seen[2].stageX, 60, 1e-4);
    EXPECT_EQ(seen[3].type, "touchEnd");
    EXPECT_EQ(seen[3].touchPointID, 0);
    EXPECT_EQ(seen[4].touchPointID, 0); // the lifted finger's id goes to the next one
}

TEST(WindowEvents, FocusResizeAndFullScreen) {
    PlatformHarness h(small());
    std::vector<std::string> seen;
    for (const char* t :
         {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, Event::ACTIVATE, Event::DEACTIVATE, Event::RESIZE})
        h.stage().addEventListener(t, EventListener([&seen, t](Event&) { seen.push_back(t); }));
    Lib::input().windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Lib::input().windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    h.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"focusOut", "deactivate", "focusIn", "activate"}));

    seen.clear();
    SDL_SetWindowSize(Lib::window(), 300, 150);
    h.step();
    int w = 0, hh = 0;
    SDL_GetWindowSize(Lib::window(), &w, &hh);
    if (w == 300) {
        EXPECT_EQ(seen, (std::vector<std::string>{"resize"}));
        EXPECT_EQ(h.stage().stageWidth(), 300);
        EXPECT_EQ(h.stage().stageHeight(), 150);
        EXPECT_EQ(h.capture()->width(), 300);
    }
    h.stage().set_displayState(StageDisplayState::FULL_SCREEN);
    EXPECT_EQ(h.stage().get_displayState(), StageDisplayState::FULL_SCREEN);
    h.stage().set_displayState(StageDisplayState::NORMAL);
    h.step();
}

TEST(JoystickEvents, PadsGetSmallStableIdsAndRawButtonAxisAndHatEvents) {
    PlatformHarness h(small());
    std::vector<JoystickEvent> seen;
    for (const char* t :
         {JoystickEvent::DEVICE_ADDED, JoystickEvent::DEVICE_REMOVED, JoystickEvent::BUTTON_DOWN,
          JoystickEvent::BUTTON_UP, JoystickEvent::AXIS_MOVE, JoystickEvent::HAT_MOVE})
        h.stage().addEventListener(
            t, EventListener([&](Event& e) { seen.push_back(dynamic_cast<JoystickEvent&>(e)); }));
    ASSERT_EQ(h.attachPad(), 0);
    ASSERT_EQ(h.attachPad(), 1);
    h.step();
    // A new device reports where its axes rest (all at 0 for these pads) after "deviceAdded".
    std::vector<int> added;
    for (const auto& e : seen) {
        if (e.type == "deviceAdded") added.push_back(e.device);
        if (e.type == "axisMove") {
            EXPECT_EQ(e.x, 0.0);
        }
    }
    EXPECT_EQ(added, (std::vector<int>{0, 1}));

    seen.clear();
    EXPECT_TRUE(h.padButton(1, 7, true));
    h.step();
    EXPECT_TRUE(h.padButton(1, 7, false));
    EXPECT_TRUE(h.padAxis(0, 1, -1.0));
    EXPECT_TRUE(h.padHat(0, 0, -1, -1));
    EXPECT_FALSE(h.padButton(0, 40, true));
    EXPECT_FALSE(h.padButton(5, 0, true));
    h.step();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, "buttonDown");
    EXPECT_EQ(seen[0].device, 1);
    EXPECT_EQ(seen[0].id, 7);
    EXPECT_EQ(seen[1].type, "buttonUp");
    // Axis and hat of pad 0 (the order of SDL's update within one pump is axes, then hats).
    const JoystickEvent* axis = nullptr;
    const JoystickEvent* hat = nullptr;
    for (const auto& e : seen) {
        if (e.type == "axisMove") axis = &e;
        if (e.type == "hatMove") hat = &e;
    }
    ASSERT_TRUE(axis && hat);
    EXPECT_EQ(axis->device, 0);
    EXPECT_EQ(axis->id, 1);
    ASSERT_EQ(axis->axis.size(), 6u);
    EXPECT_DOUBLE_EQ(axis->axis[1], -1.0);
    EXPECT_DOUBLE_EQ(axis->axis[0], 0.0);
    EXPECT_DOUBLE_EQ(axis->x, -1.0);
    EXPECT_DOUBLE_EQ(hat->x, -1);
    EXPECT_DOUBLE_EQ(hat->y, -1);

    // A device that goes away frees its id for the next one connected.
    seen.clear();
    auto devices = [&] {
        std::vector<std::string> out;
        for (const auto& e : seen)
            if (e.type == "deviceAdded" || e.type == "deviceRemoved")
                out.push_back(e.type + std::to_string(e.device));
        return out;
    };
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
    ASSERT_GE(index, 0);
    h.step();
    SDL_JoystickDetachVirtual(index);
    h.step();
    const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
    h.step();
    EXPECT_EQ(devices(), (std::vector<std::string>{"deviceAdded2", "deviceRemoved2", "deviceAdded2"}));
    SDL_JoystickDetachVirtual(again);
    h.step();
}
