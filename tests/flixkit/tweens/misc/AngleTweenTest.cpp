/*
 * Tests that angle tweens turn the shorter way and wrap the sprite's angle back into 0 to 360.
 * Also tests that turns of 180 and 179.5 degrees both draw from FlxRandom's shared generator.
 */
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/misc/AngleTween.h"
#include "flixkit/util/FlxRandom.h"

using namespace flixkit;

namespace {
using AngleTweenTest = plugintest::PluginTest;
} // namespace

// From 10 to 350 the short way is −20. At 0.25 s steps the angle goes 5, then −5 shown as 355,
// then 350.
TEST_F(AngleTweenTest, TurnsTheShortWayAndWraps) {
    const auto sprite = std::make_shared<FlxSprite>();
    const auto tween = FlxTween::angle(sprite, 10, 350, 1);
    EXPECT_EQ(tween->_range, -20);
    FlxG::elapsed = 0.25;
    step();
    EXPECT_DOUBLE_EQ(sprite->angle, 5);
    step(2);
    EXPECT_DOUBLE_EQ(sprite->angle, 355);
    step();
    EXPECT_DOUBLE_EQ(sprite->angle, 350);

    EXPECT_EQ(FlxTween::angle(nullptr, 350, 10, 1)->_range, 20);
    // Turns under half a circle keep their sign and size, so 178.9 is not rounded.
    EXPECT_NEAR(FlxTween::angle(nullptr, 0, 178.9, 1)->_range, 178.9, 1e-12);
}

TEST_F(AngleTweenTest, HalfTurnPicksADirectionFromTheSharedGenerator) {
    FlxRandom::resetStatics();
    const auto seed = FlxRandom::_internalSeed;
    const auto tween = FlxTween::angle(nullptr, 0, 180, 1);
    EXPECT_NE(FlxRandom::_internalSeed, seed);
    EXPECT_GE(tween->_range, -180);
    EXPECT_LE(tween->_range, 180);
    const auto before = FlxRandom::_internalSeed;
    FlxTween::angle(nullptr, 0, 179.5, 1);
    EXPECT_NE(FlxRandom::_internalSeed, before);
}
