/*
 * Covers how EventDispatcher identifies, orders and calls listeners, and how events travel through
 * a Stage and Sprite tree or reach every listener through broadcast. A listener's identity comes
 * from an object plus a member function, from an object plus a string key, or from a plain
 * listener and its copies. Adding a registration that already exists does nothing, and removal
 * must match the capture flag as well as the identity. Several tests change listeners during a
 * dispatch, or destroy objects during one, and then check both what ran in that dispatch and what
 * runs in the next.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

using namespace platform;

namespace {

// Records the name of each member called, so the tests can check both which member listeners ran
// and in what order.
struct Recorder {
    std::vector<std::string> calls;
    void onA(Event&) { calls.push_back("A"); }
    void onB(Event&) { calls.push_back("B"); }
    // The parameter is KeyboardEvent&, not Event&, so a dispatch that delivers a plain Event to
    // this member throws PlatformError. A KeyboardEvent built with 97 then 65 records "key65", so
    // 65 is the key code.
    void onKey(KeyboardEvent& e) { calls.push_back("key" + std::to_string(e.keyCode)); }
};

} // namespace

TEST(EventDispatcher, ListenerIdentityIgnoresDuplicatesAndAllowsRemoval) {
    EventDispatcher d;
    Recorder r;
    d.addEventListener("x", EventListener::method(&r, &Recorder::onA));
    d.addEventListener("x", EventListener::method(&r, &Recorder::onA)); // same member: ignored
    d.addEventListener("x", EventListener::method(&r, &Recorder::onB));
    int named = 0;
    // This listener is identified by the object pointer and the key "init", not by its callback.
    // The second one with the same key is ignored, so named ends at 1 and not at 101.
    d.addEventListener("x", EventListener(&r, "init", [&](Event&) { ++named; }));
    d.addEventListener("x", EventListener(&r, "init", [&](Event&) { named += 100; })); // same key: ignored
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(named, 1);

    d.removeEventListener("x", EventListener::method(&r, &Recorder::onA));
    // The callback can be null because removal matches on the object and key alone.
    d.removeEventListener("x", EventListener(&r, "init", nullptr));
    r.calls.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B"}));
    EXPECT_EQ(named, 1);

    // A capture registration is a different registration.
    d.removeEventListener("x", EventListener::method(&r, &Recorder::onB), true);
    // onB was added without capture, so removing it with the capture flag set matches nothing and
    // the listener stays.
    EXPECT_TRUE(d.hasEventListener("x"));
    d.removeEventListener("x", EventListener::method(&r, &Recorder::onB));
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, AMemberGivenAtCompileTimeIsTheSameListener) {
    EventDispatcher d;
    Recorder r;
    // The template form, with the member given at compile time, has the same identity as the
    // runtime member-pointer form on the next line, so that one is ignored.
    d.addEventListener("x", EventListener::method<&Recorder::onA>(&r));
    d.addEventListener("x", EventListener::method(&r, &Recorder::onA)); // the same listener: ignored
    d.addEventListener("x", EventListener::method<&Recorder::onB>(&r));
    d.addEventListener("key", EventListener::method<&Recorder::onKey>(&r));
    Event e("x");
    d.dispatchEvent(e);
    KeyboardEvent k("key", true, false, 97, 65);
    d.dispatchEvent(k);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B", "key65"}));
    Event plain("key");
    // The "key" registration points at onKey, so a plain Event delivered to it throws.
    EXPECT_THROW(d.dispatchEvent(plain), PlatformError); // the member takes keyboard events only

    d.removeEventListener("x", EventListener::method(&r, &Recorder::onB));
    d.removeEventListener("x", EventListener::method<&Recorder::onA>(&r));
    // Both "x" registrations are gone, whichever of the two forms was used to remove each one.
    EXPECT_FALSE(d.hasEventListener("x"));
    // Removed and added again: the emptied registration takes it as new.
    d.addEventListener("x", EventListener::method<&Recorder::onB>(&r));
    r.calls.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B"}));
}

// A plain listener has no object or key, and its copies count as the same listener. A separately
// built lambda is a distinct listener: n goes 0 → 11 on the first dispatch, and after the copy
// removes the first listener only the +10 runs, giving 21.
TEST(EventDispatcher, PlainListenerCopiesShareIdentity) {
    EventDispatcher d;
    int n = 0;
    EventListener l([&](Event&) { ++n; });
    d.addEventListener("x", l);
    d.addEventListener("x", EventListener([&](Event&) { n += 10; })); // another listener
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(n, 11);
    const EventListener copy = l;
    d.removeEventListener("x", copy);
    d.dispatchEvent(e);
    EXPECT_EQ(n, 21);
}

// Higher priority runs first, and equal priorities run in the order they were added: b and d (5)
// run before a and c (0), giving "bdac".
TEST(EventDispatcher, PriorityThenRegistrationOrder) {
    EventDispatcher d;
    std::string order;
    d.addEventListener("x", EventListener([&](Event&) { order += "a"; }), false, 0);
    d.addEventListener("x", EventListener([&](Event&) { order += "b"; }), false, 5);
    d.addEventListener("x", EventListener([&](Event&) { order += "c"; }), false, 0);
    d.addEventListener("x", EventListener([&](Event&) { order += "d"; }), false, 5);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(order, "bdac");
}

// The first dispatch shows that a listener added mid-dispatch waits for the next dispatch, while
// one removed before its turn is skipped at once. On the second dispatch "second" is gone and
// "late" runs.
TEST(EventDispatcher, ChangesDuringDispatchUseASnapshot) {
    EventDispatcher d;
    std::string order;
    EventListener late([&](Event&) { order += "late"; });
    EventListener second([&](Event&) { order += "second"; });
    EventListener first([&](Event&) {
        order += "first,";
        d.addEventListener("x", late);      // runs from the next dispatch on
        d.removeEventListener("x", second); // removed before its turn: does not run
    });
    d.addEventListener("x", first);
    d.addEventListener("x", second);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(order, "first,");
    order.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(order, "first,late");
}

TEST(EventDispatcher, ListenerMayRemoveItself) {
    EventDispatcher d;
    int n = 0;
    // A placeholder fills the shared slot, so the lambda assigned next can capture self and later
    // pass the listener it lives in to removeEventListener.
    auto self = std::make_shared<EventListener>([](Event&) {});
    *self = EventListener(&d, "once", [&](Event&) {
        ++n;
        // The listener removes itself by the object and key "once", so the second dispatch finds
        // nothing to call and n stays at 1.
        d.removeEventListener("x", *self);
    });
    d.addEventListener("x", *self);
    Event e("x");
    d.dispatchEvent(e);
    d.dispatchEvent(e);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, AListenerRemovedWhileItRunsStaysWholeUntilItReturns) {
    // It runs again inside its own dispatch and is removed there; the outer call goes on using
    // what it holds after the inner dispatch ended, and lets go of it when the outer one ends.
    EventDispatcher d;
    // held is captured by value into the listener, and watch shows when the last copy of that
    // capture is released.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    int depth = 0;
    d.addEventListener("x", EventListener(&d, "twice", [&d, &depth, held](Event& e) {
                           if (++depth == 1)
                               d.dispatchEvent(e);
                           else
                               d.removeEventListener("x", EventListener(&d, "twice", nullptr));
                           ++*held;
                       }));
    // From here on, only the listener's stored callable keeps the int alive.
    held = nullptr;
    Event e("x");
    // Depth 1 dispatches again. At depth 2 the listener removes itself and increments held, and
    // control then returns to depth 1, which increments held once more. That second increment
    // needs the callable to outlive its removal.
    d.dispatchEvent(e);
    EXPECT_EQ(depth, 2);
    // The callable is released only after the outer dispatch returns, which is why the int has
    // expired here.
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(d.hasEventListener("x"));

    // The listeners added next run as registered.
    std::string order;
    d.addEventListener("x", EventListener([&](Event&) { order += "a"; }));
    d.addEventListener("x", EventListener([&](Event&) { order += "b"; }), false, 1);
    d.dispatchEvent(e);
    // After removal inside a nested dispatch, the listener list still orders new entries
    // correctly: priority 1 ("b") before 0 ("a").
    EXPECT_EQ(order, "ba");
}

TEST(EventDispatcher, TypedMemberListenerRejectsOtherEventTypes) {
    EventDispatcher d;
    Recorder r;
    d.addEventListener(KeyboardEvent::KEY_DOWN, EventListener::method(&r, &Recorder::onKey));
    KeyboardEvent key(KeyboardEvent::KEY_DOWN, true, false, 97, 65);
    d.dispatchEvent(key);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key65"}));
    Event plain(KeyboardEvent::KEY_DOWN);
    EXPECT_THROW(d.dispatchEvent(plain), PlatformError);
}

// eventPhase is 1 for capture, 2 at the target and 3 for bubbling, and each log entry is
// who:phase, plus ":self" when target equals currentTarget. The child's capture listener does not
// run because the child is the target. The event goes from stage capture to the child, then
// bubbles up to the parent and then the stage.
TEST(EventDispatcher, CaptureTargetAndBubblePhasesAlongTheDisplayList) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    stage->addChild(parent);
    parent->addChild(child);
    std::vector<std::string> log;
    auto note = [&](const std::string& who) {
        return EventListener([&log, who](Event& e) {
            log.push_back(who + ":" + std::to_string(e.eventPhase()) +
                          (e.target() == e.currentTarget() ? ":self" : ""));
        });
    };
    stage->addEventListener(MouseEvent::MOUSE_DOWN, note("stage-capture"), true);
    stage->addEventListener(MouseEvent::MOUSE_DOWN, note("stage"));
    parent->addEventListener(MouseEvent::MOUSE_DOWN, note("parent"));
    child->addEventListener(MouseEvent::MOUSE_DOWN, note("child"));
    child->addEventListener(MouseEvent::MOUSE_DOWN, note("child-capture"), true); // not at target
    MouseEvent down(MouseEvent::MOUSE_DOWN);
    child->dispatchEvent(down);
    EXPECT_EQ(log, (std::vector<std::string>{"stage-capture:1", "child:2:self", "parent:3", "stage:3"}));
    EXPECT_EQ(down.target(), child.get());

    // stopPropagation ends the path after the current object; a non-bubbling event stays put.
    log.clear();
    // This is added after the parent's logging listener, so "parent:3" is still logged before
    // propagation stops, and the stage's bubbling listener is skipped.
    parent->addEventListener(MouseEvent::MOUSE_DOWN, EventListener([](Event& e) { e.stopPropagation(); }));
    MouseEvent again(MouseEvent::MOUSE_DOWN);
    child->dispatchEvent(again);
    EXPECT_EQ(log, (std::vector<std::string>{"stage-capture:1", "child:2:self", "parent:3"}));
    log.clear();
    // The second constructor argument false makes the event non-bubbling: capture and target still
    // run, but nothing runs after the target.
    MouseEvent flat(MouseEvent::MOUSE_DOWN, false);
    child->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"stage-capture:1", "child:2:self"}));
}

// offList is never added to the stage, yet broadcast still calls its ENTER_FRAME listener, with
// target set to the sprite itself. In this test the stage's listener runs first.
TEST(EventDispatcher, EnterFrameReachesEveryListenerOnOrOffTheDisplayList) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto offList = std::make_shared<Sprite>();
    std::string order;
    offList->addEventListener(Event::ENTER_FRAME, EventListener([&](Event& e) {
                                  order += "sprite";
                                  EXPECT_EQ(e.target(), offList.get());
                              }));
    stage->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { order += "stage,"; }));
    Event frame(Event::ENTER_FRAME);
    EventDispatcher::broadcast(frame, stage.get());
    EXPECT_EQ(order, "stage,sprite");

    // A dispatcher destroyed during the broadcast is skipped.
    order.clear();
    auto doomed = std::make_shared<Sprite>();
    doomed->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { order += "doomed"; }));
    // &doomed serves only as the identity object for the key "kill". This listener runs on the
    // stage before the sprites do, destroys the sprite, and broadcast then skips it, so "doomed"
    // never shows up.
    stage->addEventListener(Event::ENTER_FRAME,
                            EventListener(&doomed, "kill", [&](Event&) { doomed.reset(); }));
    EventDispatcher::broadcast(frame, stage.get());
    EXPECT_EQ(order, "stage,sprite");
}

// A broadcast started by a listener of another broadcast runs to its end, and the outer one then
// reaches the rest of its listeners.
TEST(EventDispatcher, ABroadcastInsideABroadcastLeavesTheOuterOneWhole) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    std::string order;
    stage->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) {
                                order += "stage,";
                                Event inner(Event::ACTIVATE);
                                // A nested broadcast of a different event type, started from
                                // inside a listener of the outer one. It reaches a's ACTIVATE
                                // listener before the outer broadcast moves on.
                                EventDispatcher::broadcast(inner, nullptr);
                            }));
    a->addEventListener(Event::ACTIVATE, EventListener([&](Event&) { order += "activate a,"; }));
    a->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { order += "a,"; }));
    b->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { order += "b"; }));
    Event frame(Event::ENTER_FRAME);
    EventDispatcher::broadcast(frame, stage.get());
    // The outer broadcast then goes on to a's and b's ENTER_FRAME listeners.
    EXPECT_EQ(order, "stage,activate a,a,b");
    order.clear();
    // A repeat gives the same order, so the nested broadcast has left behind no state that changes
    // later broadcasts.
    EventDispatcher::broadcast(frame, stage.get());
    EXPECT_EQ(order, "stage,activate a,a,b");
}
