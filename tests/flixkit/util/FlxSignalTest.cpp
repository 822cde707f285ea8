/*
 * Tests for the signal classes. Listeners are registered with add or addOnce and run in
 * registration order on dispatch. A listener that compares equal to one already registered is not
 * added twice: equality comes from a key object plus name, or from being a copy of the same
 * keyless listener. The tests read the internal `_handlers` list directly to check registration
 * counts and the `dispatchOnce` flag. They also cover how FlxTypedSignal maps a function type to
 * the signal class of matching arity, and that SignalFrontEnd holds ten distinct signals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "flixkit/FlxError.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/util/FlxSignal.h"

using namespace flixkit;

namespace {

using CallLog = std::vector<std::string>;

// A listener identified by its name, logging its name when called.
FlxSignalListener<> named(CallLog& log, const std::string& name) {
    // The listener's identity is the pair (&log, name), so two separate calls with the same log
    // and name build equal listeners; that is what lets has and remove find a listener built
    // elsewhere.
    return FlxSignalListener<>(&log, name, [&log, name] { log.push_back(name); });
}

// The exact what() text expected when a listener already registered permanently is added once.
const char* const kConflict =
    "You cannot addOnce() then add() the same listener without removing the relationship first.";

} // namespace

TEST(FlxSignalTest, CallsListenersInRegistrationOrderAndNeverTwice) {
    CallLog log;
    FlxSignal0 signal;
    signal.add(named(log, "A"));
    signal.add(named(log, "B"));
    signal.add(named(log, "C"));
    // This equals the first "A", so it is not registered again: the list stays A, B, C, and the
    // log shows each name once per pass.
    signal.add(named(log, "A"));
    // dispatch0 and dispatch each run a full pass, which gives the two rounds in the log.
    signal.dispatch0();
    signal.dispatch();
    EXPECT_EQ(log, (CallLog{"A", "B", "C", "A", "B", "C"}));
    EXPECT_EQ(signal._handlers.size(), 3u);
}

TEST(FlxSignalTest, AddOnceRunsForOneDispatchOnly) {
    CallLog log;
    FlxSignal0 signal;
    signal.addOnce(named(log, "A"));
    signal.add(named(log, "B"));
    signal.dispatch();
    EXPECT_EQ(log, (CallLog{"A", "B"}));
    // The once-listener's handler is gone after its first dispatch, so only B runs on the next
    // one.
    EXPECT_FALSE(signal.has(named(log, "A")));
    EXPECT_TRUE(signal.has(named(log, "B")));
    log.clear();
    signal.dispatch();
    EXPECT_EQ(log, (CallLog{"B"}));
}

TEST(FlxSignalTest, OnceAndAlwaysOfOneListenerConflict) {
    CallLog log;
    FlxSignal0 signal;
    signal.add(named(log, "A"));
    try {
        signal.addOnce(named(log, "A"));
        FAIL() << "no error";
    } catch (const FlxError& e) {
        EXPECT_STREQ(e.what(), kConflict);
    }
    // The failed call changed nothing.
    ASSERT_EQ(signal._handlers.size(), 1u);
    // The existing permanent registration was not switched to once by the rejected call.
    EXPECT_FALSE(signal._handlers[0]->dispatchOnce);

    signal.remove(named(log, "A"));
    EXPECT_NO_THROW(signal.addOnce(named(log, "A")));
    EXPECT_THROW(signal.add(named(log, "A")), FlxError);
    // Adding once again keeps the one registration.
    signal.addOnce(named(log, "A"));
    EXPECT_EQ(signal._handlers.size(), 1u);
}

TEST(FlxSignalTest, ListenerAddedDuringDispatchRunsInThatDispatch) {
    CallLog log;
    FlxSignal0 signal;
    signal.add(FlxSignalListener<>([&] {
        log.push_back("first");
        // The new listener is appended and reached by the walk already in progress, so "late" is
        // logged right after "first".
        signal.add(named(log, "late"));
    }));
    signal.dispatch();
    EXPECT_EQ(log, (CallLog{"first", "late"}));
}

TEST(FlxSignalTest, PassesArgumentsInOrder) {
    std::vector<int> seen;
    FlxSignal2<int, int> signal;
    // These two lambdas carry no key and are not copies of each other, so both register and the
    // vector receives four values.
    signal.add(FlxSignalListener<int, int>([&](int w, int h) { seen.insert(seen.end(), {w, h}); }));
    signal.add(FlxSignalListener<int, int>([&](int w, int h) { seen.insert(seen.end(), {w, h}); }));
    signal.dispatch2(1024, 768);
    EXPECT_EQ(seen, (std::vector<int>{1024, 768, 1024, 768}));

    std::string text;
    FlxSignal4<int, std::string, double, bool> four;
    four.add(FlxSignalListener<int, std::string, double, bool>([&](int a, std::string b, double c, bool d) {
        // std::to_string(0.5) writes six decimals, hence "0.500000" in the expected text.
        text = std::to_string(a) + b + std::to_string(c) + (d ? "t" : "f");
    }));
    four.dispatch4(1, "x", 0.5, true);
    EXPECT_EQ(text, "1x0.500000t");
}

TEST(FlxSignalTest, NullAndEmptyCases) {
    FlxSignal0 signal;
    // A listener built from nullptr is never found, and add, addOnce and remove with it leave
    // `_handlers` untouched.
    const FlxSignalListener<> none(nullptr);
    EXPECT_FALSE(signal.has(none));
    signal.add(none);
    signal.addOnce(none);
    signal.remove(none);
    EXPECT_TRUE(signal._handlers.empty());
    signal.removeAll();
    EXPECT_TRUE(signal._handlers.empty());

    // Copies of a key-less listener are the same listener; separate lambdas are not.
    int calls = 0;
    const FlxSignalListener<> counter([&calls] { ++calls; });
    signal.add(counter);
    // This copy equals counter and is ignored, while the fresh lambda below is distinct: counter
    // runs once and the other lambda once, giving calls == 2.
    signal.add(FlxSignalListener<>(counter));
    signal.add(FlxSignalListener<>([&calls] { ++calls; }));
    signal.dispatch();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(signal.has(counter));
    signal.remove(counter);
    EXPECT_FALSE(signal.has(counter));
}

TEST(FlxSignalTest, RemovalsDuringDispatchPassNobodyOver) {
    CallLog log;
    FlxSignal0 signal;
    // A removes itself; C removes the earlier B: both shift the walk, and nobody is skipped.
    signal.add(FlxSignalListener<>(&log, "A", [&] {
        log.push_back("A");
        signal.remove(named(log, "A"));
    }));
    signal.add(FlxSignalListener<>(&log, "B", [&] { log.push_back("B"); }));
    signal.add(FlxSignalListener<>(&log, "C", [&] {
        log.push_back("C");
        signal.remove(named(log, "B"));
    }));
    signal.add(named(log, "D"));
    signal.dispatch();
    EXPECT_EQ(log, (CallLog{"A", "B", "C", "D"}));
    log.clear();
    signal.dispatch();
    EXPECT_EQ(log, (CallLog{"C", "D"}));
}

TEST(FlxSignalTest, ErrorInListenerEndsDispatch) {
    CallLog log;
    FlxSignal0 signal;
    signal.add(named(log, "A"));
    // The FlxError leaves dispatch, so C, registered after the thrower, never runs.
    signal.add(FlxSignalListener<>([] { throw FlxError("boom"); }));
    signal.add(named(log, "C"));
    EXPECT_THROW(signal.dispatch(), FlxError);
    EXPECT_EQ(log, (CallLog{"A"}));
}

TEST(FlxSignalTest, RemoveAllAndDestroyLeaveAHarmlessSignal) {
    CallLog log;
    FlxSignal1<int> signal;
    signal.add(FlxSignalListener<int>(&log, "A", [&](int) { log.push_back("A"); }));
    signal.addOnce(FlxSignalListener<int>(&log, "B", [&](int) { log.push_back("B"); }));
    // A handler pointer is kept so the test can check that removeAll also nulls the listener
    // inside it.
    const auto handler = signal._handlers[0];
    signal.removeAll();
    EXPECT_TRUE(signal._handlers.empty());
    EXPECT_TRUE(handler->listener.isNull());
    // After removeAll and destroy, dispatching does nothing and does not throw.
    signal.destroy();
    signal.dispatch1(3);
    EXPECT_TRUE(log.empty());
}

TEST(FlxSignalTest, TypedSignalPicksTheClassByArity) {
    // Signal picks FlxSignal0 to FlxSignal4 by the number of parameters in the function type.
    static_assert(std::is_same_v<FlxTypedSignal<void()>::Signal, FlxSignal0>);
    static_assert(std::is_same_v<FlxTypedSignal<void(int, int)>::Signal, FlxSignal2<int, int>>);
    static_assert(
        std::is_same_v<FlxTypedSignal<void(int, int, int, int)>::Signal, FlxSignal4<int, int, int, int>>);
    const auto signal = FlxTypedSignal<void(int)>::make();
    int got = 0;
    signal->add(FlxTypedSignal<void(int)>::Listener([&](int v) { got = v; }));
    signal->dispatch(7);
    EXPECT_EQ(got, 7);
}

TEST(FlxSignalTest, TypedSignalForwardsToTheSignalItWraps) {
    using Typed = FlxTypedSignal<void(int, int)>;
    // toSignal2 creates a `Ref<FlxSignal2<int, int>>`; the static functions below all take that
    // ref.
    const auto signal = Typed::toSignal2();
    static_assert(std::is_same_v<decltype(FlxTypedSignal<void()>::toSignal0()), Ref<FlxSignal0>>);
    static_assert(std::is_same_v<decltype(FlxTypedSignal<void(int, int, int, int)>::toSignal4()),
                                 Ref<FlxSignal4<int, int, int, int>>>);
    std::vector<int> got;
    const Typed::Listener sum([&](int a, int b) { got.push_back(a + b); });
    const Typed::Listener once([&](int a, int) { got.push_back(-a); });
    Typed::add(signal, sum);
    Typed::addOnce(signal, once);
    EXPECT_TRUE(Typed::has(signal, sum));
    // get_dispatch returns a callable bound to this signal. First call: sum pushes 1024 + 768 =
    // 1792 and once pushes -1024. Second call: only sum remains and pushes 3.
    const auto dispatch = Typed::get_dispatch(signal);
    dispatch(1024, 768);
    dispatch(1, 2);
    EXPECT_EQ(got, (std::vector<int>{1792, -1024, 3}));
    Typed::remove(signal, sum);
    EXPECT_FALSE(Typed::has(signal, sum));
    Typed::add(signal, sum);
    Typed::removeAll(signal);
    EXPECT_TRUE(signal->_handlers.empty());
    // has on a null signal returns false rather than failing.
    EXPECT_FALSE(Typed::has(nullptr, sum));
}

TEST(SignalFrontEndTest, HoldsTenSeparateSignals) {
    SignalFrontEnd signals;
    const std::vector<const void*> all = {signals.stateSwitched.get(), signals.gameResized.get(),
                                          signals.gameReset.get(),     signals.gameStarted.get(),
                                          signals.preUpdate.get(),     signals.postUpdate.get(),
                                          signals.preDraw.get(),       signals.postDraw.get(),
                                          signals.focusGained.get(),   signals.focusLost.get()};
    // Each pointer is checked against every later one, so all ten are non-null and pairwise
    // distinct.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_NE(all[i], nullptr);
        for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
    }
}
