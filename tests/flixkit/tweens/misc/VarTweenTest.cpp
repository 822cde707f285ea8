#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/system/layer/Region.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/misc/VarTween.h"
#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {

using VarTweenTest = plugintest::PluginTest;

std::string errorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const FlxError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(VarTweenTest, MovesAFieldLinearly) {
    const auto sprite = std::make_shared<FlxSprite>(20, 0);
    const auto tween = FlxTween::tween(sprite, {{"x", 100}}, 2);
    EXPECT_EQ(FlxTween::manager->_tweens.size(), 1u);
    step();
    EXPECT_NEAR(sprite->x, 20.64, 1e-12);
    step(123);
    EXPECT_FALSE(tween->finished);
    step();
    EXPECT_EQ(sprite->x, 100);
    EXPECT_TRUE(tween->finished);
    EXPECT_TRUE(FlxTween::manager->_tweens.empty());
}

TEST_F(VarTweenTest, SeveralFieldsThroughSettersAndDottedPaths) {
    const auto sprite = std::make_shared<FlxSprite>(0, 0);
    Dynamic values = Dynamic::record();
    values.set("alpha", 0);
    values.set("scale.x", 3);
    values.set("angle", 90);
    FlxTween::tween(sprite, values, 1, {.ease = FlxEase::quadIn});
    FlxG::elapsed = 0.5;
    step();
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.75);
    EXPECT_DOUBLE_EQ(sprite->scale->x, 1.5);
    EXPECT_DOUBLE_EQ(sprite->angle, 22.5);
    step();
    EXPECT_EQ(sprite->alpha, 0);
    EXPECT_EQ(sprite->scale->x, 3);
}

TEST_F(VarTweenTest, StartValuesAreReadWhenTheDelayHasPassed) {
    const auto sprite = std::make_shared<FlxSprite>(0, 0);
    const auto tween = FlxTween::tween(sprite, {{"x", 100}}, 1, {.startDelay = 0.5});
    step(31);
    sprite->x = 50; // changed during the delay: the tween starts from here
    step();
    EXPECT_TRUE(tween->_vars.empty());
    EXPECT_EQ(sprite->x, 50);
    step();
    ASSERT_EQ(tween->_vars.size(), 1u);
    EXPECT_EQ(tween->_startValues[0], 50);
    EXPECT_NEAR(tween->scale, 0.528 - 0.5, 1e-12);
    EXPECT_NEAR(sprite->x, 50 + 50 * (0.528 - 0.5), 1e-9);
}

TEST_F(VarTweenTest, ClearErrors) {
    const auto sprite = std::make_shared<FlxSprite>(0, 0);
    FlxTween::tween(sprite, {{"z", 1}}, 1);
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }),
              "The Object does not have the property \"z\", or it is not accessible.");
    EXPECT_EQ(sprite->x, 0);

    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    FlxTween::tween(sprite, {{"x", 5}, {"scrollFactor", 1}}, 1);
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }), "The property \"scrollFactor\" is not numeric.");
    EXPECT_EQ(sprite->x, 0);

    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    FlxTween::tween(sprite, Dynamic(3), 1);
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }),
              "Unsupported properties container - use an object containing key/value pairs.");

    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    FlxTween::tween(nullptr, {{"x", 5}}, 1);
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }),
              "The Object does not have the property \"x\", or it is not accessible.");

    // A read-only property is refused when written, not silently skipped.
    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    const auto region = std::make_shared<Region>(0, 0, 4, 4, 0, 0, 16, 16);
    FlxTween::tween(region, {{"numTiles", 5}}, 1);
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }),
              "The Object does not have the property \"numTiles\", or it is not accessible.");
}

TEST_F(VarTweenTest, EmptyRecordTweensNothing) {
    const auto sprite = std::make_shared<FlxSprite>(7, 0);
    const auto tween = FlxTween::tween(sprite, Dynamic::record(), 1);
    step(3);
    EXPECT_TRUE(tween->_vars.empty());
    EXPECT_EQ(sprite->x, 7);
}

TEST_F(VarTweenTest, CancelDropsTheTargets) {
    const auto point = FlxPoint::get(0, 0);
    const auto tween = FlxTween::tween(point, {{"x", 10}}, 1);
    step();
    tween->cancel();
    EXPECT_TRUE(tween->_object.expired());
    EXPECT_TRUE(tween->_properties.isNull());
    EXPECT_TRUE(FlxTween::manager->_tweens.empty());
    point->put();
}

TEST_F(VarTweenTest, TweenNeverKeepsItsTargetAlive) {
    // A sprite that holds its own tween is freed once the state switch drops the tween.
    struct Holder : FlxSprite {
        Ref<VarTween> fade;
    };
    auto sprite = std::make_shared<Holder>();
    std::weak_ptr<Holder> weak = sprite;
    sprite->fade = FlxTween::tween(sprite, {{"alpha", 0}}, 1, {.type = FlxTween::PERSIST});
    step();
    sprite.reset();
    EXPECT_TRUE(weak.expired());
    step();
    FlxG::plugins->onStateSwitch();
}
