/*
 * Tests that a colour tween moves red, green and blue separately along with alpha, and writes both
 * to its sprite. The channels are packed back into a colour without clamping.
 */
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/misc/ColorTween.h"

using namespace flixkit;

namespace {
using ColorTweenTest = plugintest::PluginTest;
} // namespace

TEST_F(ColorTweenTest, MovesChannelsAndAlphaOfTheSprite) {
    const auto sprite = std::make_shared<FlxSprite>();
    // The top bytes of these colours do not reach color. Alpha comes only from the separate 1 and
    // 0.5 arguments.
    const auto tween = FlxTween::color(sprite, 1, 0xFFFF0000, 0x800000FF, 1, 0.5);
    FlxG::elapsed = 0.5;
    step();
    // Halfway, red 255 → 0 is 127.5 and blue 0 → 255 is 127.5. Both are truncated to 127, and
    // alpha 1 → 0.5 is 0.75.
    EXPECT_EQ(tween->red, 127);
    EXPECT_EQ(tween->green, 0);
    EXPECT_EQ(tween->blue, 127);
    EXPECT_EQ(tween->color, 0x7F007Fu);
    EXPECT_DOUBLE_EQ(tween->alpha, 0.75);
    EXPECT_EQ(sprite->color, 0x7F007Fu);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.75);
    step();
    EXPECT_EQ(sprite->color, 0x0000FFu);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.5);
}

TEST_F(ColorTweenTest, FirstUpdateAppliesTheStartColourDuringTheDelay) {
    const auto sprite = std::make_shared<FlxSprite>();
    // Even during a 1 s delay, the first update writes the start colour and start alpha to the
    // sprite.
    FlxTween::color(sprite, 1, 0x00FF00, 0x0000FF, 0.25, 1, {.startDelay = 1});
    step();
    EXPECT_EQ(sprite->color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.25);
}

TEST_F(ColorTweenTest, OvershootSpillsIntoTheNeighbouringChannel) {
    const auto tween = FlxTween::color(nullptr, 1, 0x000000, 0x0000FF, 1, 1, {.ease = FlxEase::backOut});
    FlxG::elapsed = 0.5;
    // 255 × 1.0876975 ≈ 277.4, truncated to 277 with no clamp to 255.
    step();
    // backOut(0.5) = 1.0876975: blue reaches 277, whose ninth bit lands in green.
    EXPECT_EQ(tween->blue, 277);
    EXPECT_EQ(tween->color, 277u);
}
