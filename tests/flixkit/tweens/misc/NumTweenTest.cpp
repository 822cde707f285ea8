#include <gtest/gtest.h>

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
    EXPECT_NEAR(seen[0], 0.16, 1e-12);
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
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween->_tweenFunction);
}

TEST_F(NumTweenTest, WithoutFunctionKeepsItsValue) {
    const auto tween = FlxTween::num(0, 2, 1);
    FlxG::elapsed = 0.5;
    step();
    EXPECT_EQ(tween->value, 1);
}
