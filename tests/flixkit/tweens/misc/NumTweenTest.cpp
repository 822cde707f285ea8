/*
 * Tests that a number tween passes its current value to its callback on every step, including the
 * start value during a delay. It also tests that cancel(), or a new tween() call made from inside
 * the callback, takes effect on the following steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/misc/NumTween.h"

using namespace flixkit;

namespace {
using NumTweenTest = plugintest::PluginTest;
} // namespace

TEST_F(NumTweenTest, HandsTheValueToItsFunctionEveryStep) {
    std::vector<double> seen;
    const auto tween = FlxTween::num(0, 10, 1, {}, [&](double v) { seen.push_back(v); });
    step(63);
    ASSERT_EQ(seen.size(), 63u);
    // The first step is 0.016 s of a 1 s run, so 0.016 × 10 = 0.16.
    EXPECT_NEAR(seen[0], 0.16, 1e-12);
    // The 63rd step passes the end and hands exactly 10, not an overshoot.
    EXPECT_EQ(seen[62], 10);
    EXPECT_EQ(tween->value, 10);
}

TEST_F(NumTweenTest, DelayHandsTheStartValue) {
    std::vector<double> seen;
    FlxTween::num(5, 10, 1, {.startDelay = 1}, [&](double v) { seen.push_back(v); });
    step(2);
    EXPECT_EQ(seen, (std::vector<double>{5, 5}));
}

TEST_F(NumTweenTest, CancelStopsTheFunction) {
    int calls = 0;
    const auto tween = FlxTween::num(0, 1, 1, {}, [&](double) { ++calls; });
    step();
    tween->cancel();
    step(3);
    // cancel() clears the function, so only the one call from before it counts.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween->_tweenFunction);
}

// The function runs every step without being copied: what it does to its own tween while it runs
// (cancel it, give it another function) must stand.
TEST_F(NumTweenTest, TheFunctionMayCancelOrReplaceItselfWhileItRuns) {
    std::vector<std::string> calls;
    Ref<NumTween> tween;
    tween = FlxTween::num(0, 1, 1, {}, [&](double) {
        calls.push_back("first");
        // On its second call the callback re-tweens with a new function. From the third step only
        // "second" is logged.
        if (calls.size() == 2) tween->tween(0, 1, 1, [&](double) { calls.push_back("second"); });
    });
    step(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second", "second"}));

    int cancelled = 0;
    Ref<NumTween> self;
    self = FlxTween::num(0, 1, 1, {}, [&](double) {
        if (++cancelled == 2) self->cancel();
    });
    step(4);
    EXPECT_EQ(cancelled, 2);
    EXPECT_FALSE(self->_tweenFunction);
}

TEST_F(NumTweenTest, WithoutFunctionKeepsItsValue) {
    const auto tween = FlxTween::num(0, 2, 1);
    FlxG::elapsed = 0.5;
    step();
    // With no callback the value still moves: halfway from 0 to 2 is 1.
    EXPECT_EQ(tween->value, 1);
}
