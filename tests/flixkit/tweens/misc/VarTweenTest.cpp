/*
 * Tests that VarTween writes numeric properties of a target by name, through setters and dotted
 * paths, and reads start values only after the start delay. It also tests that bad properties
 * throw FlxError on the first update without writing anything, and that the tween holds its target
 * only weakly. The last tests cover finished tweens nobody holds coming back from the factory
 * through the manager's spares. Each error case installs a new PluginFrontEnd, so the tween that
 * threw is not updated again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// Returns the first FlxError message, or "no error" so a missing throw fails the comparison with a
// readable value.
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
    // The first step covers 0.016 / 2 = 0.008 of the 80-pixel move from 20, giving 20.64.
    EXPECT_NEAR(sprite->x, 20.64, 1e-12);
    // 124 steps reach 1.984 s, short of 2. The 125th step ends it exactly at x = 100.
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
    // quadIn(0.5) = 0.25, so alpha 1 → 0 is 0.75, scale.x 1 → 3 is 1.5 and angle 0 → 90 is 22.5.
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
    // 31 steps reach 0.496 s, just inside the 0.5 s delay.
    step(31);
    sprite->x = 50; // changed during the delay: the tween starts from here
    step();
    // The step that crosses the delay reads nothing yet, so x stays at the value set during the
    // delay.
    EXPECT_TRUE(tween->_vars.empty());
    EXPECT_EQ(sprite->x, 50);
    step();
    ASSERT_EQ(tween->_vars.size(), 1u);
    EXPECT_EQ(tween->_startValues[0], 50);
    // The next step reads 50 as the start value and moves at once: 0.528 s − 0.5 s gives 0.028 of
    // the run, so x = 51.4.
    EXPECT_NEAR(tween->scale, 0.528 - 0.5, 1e-12);
    EXPECT_NEAR(sprite->x, 50 + 50 * (0.528 - 0.5), 1e-9);
}

TEST_F(VarTweenTest, ClearErrors) {
    const auto sprite = std::make_shared<FlxSprite>(0, 0);
    FlxTween::tween(sprite, {{"z", 1}}, 1);
    // The error comes from the first update, not from creating the tween.
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }),
              "The Object does not have the property \"z\", or it is not accessible.");
    EXPECT_EQ(sprite->x, 0);

    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    FlxTween::tween(sprite, {{"x", 5}, {"scrollFactor", 1}}, 1);
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }), "The property \"scrollFactor\" is not numeric.");
    // x is valid but is not written when another property in the same record fails.
    EXPECT_EQ(sprite->x, 0);

    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    FlxTween::tween(sprite, Dynamic(3), 1);
    EXPECT_EQ(errorOf([] { FlxG::plugins->update(); }),
              "Unsupported properties container - use an object containing key/value pairs.");

    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    // A null target gets the same missing-property message as a missing field.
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
    // Cancelling drops the weak target and the property record as well as removing the tween from
    // the list.
    EXPECT_TRUE(tween->_object.expired());
    EXPECT_TRUE(tween->_properties.isNull());
    EXPECT_TRUE(FlxTween::manager->_tweens.empty());
    // Returns the pooled point, which FlxPoint::get handed out.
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
    // The sprite is freed while its PERSIST tween is still listed. The following step and state
    // switch must cope with the expired target.
    sprite.reset();
    EXPECT_TRUE(weak.expired());
    step();
    FlxG::plugins->onStateSwitch();
}

namespace vartweenreuse {

// Every field a run depends on, side by side.
void expectSameState(const VarTween& a, const VarTween& b, const std::string& when) {
    EXPECT_EQ(a.active, b.active) << when;
    EXPECT_EQ(a.duration, b.duration) << when;
    EXPECT_EQ(a.type, b.type) << when;
    EXPECT_EQ(a.finished, b.finished) << when;
    EXPECT_EQ(a.scale, b.scale) << when;
    EXPECT_EQ(a.backward, b.backward) << when;
    EXPECT_EQ(a.executions, b.executions) << when;
    EXPECT_EQ(a.startDelay, b.startDelay) << when;
    EXPECT_EQ(a.loopDelay, b.loopDelay) << when;
    EXPECT_EQ(a._secondsSinceStart, b._secondsSinceStart) << when;
    EXPECT_EQ(a._delayToUse, b._delayToUse) << when;
    // std::function can't be compared for equality, so only the presence of ease and complete is
    // checked.
    EXPECT_EQ(static_cast<bool>(a.ease), static_cast<bool>(b.ease)) << when;
    EXPECT_EQ(static_cast<bool>(a.complete), static_cast<bool>(b.complete)) << when;
    EXPECT_EQ(a._vars, b._vars) << when;
    EXPECT_EQ(a._startValues, b._startValues) << when;
    EXPECT_EQ(a._range, b._range) << when;
    EXPECT_EQ(a._properties.toString(), b._properties.toString()) << when;
}

} // namespace vartweenreuse

// A finished tween that nothing else holds comes back from the factory in place of a new one, in the
// state a new one has, and runs exactly as a new one does; its lists keep their storage.
TEST_F(VarTweenTest, AFinishedTweenNothingHoldsIsHandedOutAgainAsNew) {
    const auto first = std::make_shared<FlxSprite>(0, 0);
    int firstDone = 0;
    // The old tween sets every option, so any field not reset on reuse would differ from the fresh
    // twin.
    auto old = FlxTween::tween(first, {{"x", 10}, {"y", 5}, {"alpha", 0.5}}, 0.05,
                               {.type = FlxTween::ONESHOT | FlxTween::BACKWARD,
                                .complete = [&](FlxTween&) { ++firstDone; },
                                .ease = FlxEase::quadIn,
                                .startDelay = 0.03,
                                .loopDelay = 0.1});
    const VarTween* const oldAddress = old.get();
    // Ten steps of 0.016 s cover the 0.03 s delay and the 0.05 s run.
    step(10);
    ASSERT_EQ(firstDone, 1);
    ASSERT_TRUE(FlxTween::manager->_tweens.empty());
    // Records the list's capacity before the last reference is dropped, to check storage is kept
    // after reuse.
    const std::size_t capacity = old->_vars.capacity();
    old.reset();

    const auto moved = std::make_shared<FlxSprite>(3, 4);
    const auto twin = std::make_shared<FlxSprite>(3, 4);
    int movedDone = 0;
    int twinDone = 0;
    const auto reused = FlxTween::tween(moved, {{"x", 40}}, 0.1,
                                        {.type = FlxTween::PINGPONG, .complete = [&](FlxTween&) { ++movedDone; }});
    // The same address shows the factory reused the finished tween rather than building a new one.
    ASSERT_EQ(reused.get(), oldAddress);
    Dynamic values = Dynamic::record();
    values.set("x", 40);
    const auto fresh = std::make_shared<VarTween>(
        TweenOptions{.type = FlxTween::PINGPONG, .complete = [&](FlxTween&) { ++twinDone; }});
    fresh->tween(twin, values, 0.1);
    vartweenreuse::expectSameState(*reused, *fresh, "handed out");
    FlxTween::manager->add(fresh);

    for (int i = 1; i <= 20; ++i) {
        step();
        const std::string when = "step " + std::to_string(i);
        ASSERT_EQ(moved->x, twin->x) << when;
        // The old tween's y and alpha targets must not carry over, so these stay at the sprite's
        // own values.
        ASSERT_EQ(moved->y, 4) << when;
        ASSERT_EQ(moved->alpha, 1) << when;
        vartweenreuse::expectSameState(*reused, *fresh, when);
    }
    EXPECT_EQ(movedDone, twinDone);
    EXPECT_GT(movedDone, 0);
    EXPECT_EQ(firstDone, 1);
    EXPECT_GE(reused->_vars.capacity(), capacity);
}

// A tween still held is never handed out again; and held spares never block the tweens nobody
// holds: with the spares full of tweens their owners keep (to restart them themselves), a finished
// free one still comes back from the factory.
TEST_F(VarTweenTest, HeldTweensAreNeverHandedOutAgainNorBlockFreeOnes) {
    const auto sprite = std::make_shared<FlxSprite>(0, 0);
    // first stays held, so once finished it must not be handed out again. The next factory call
    // must build another tween.
    const auto first = FlxTween::tween(sprite, {{"x", 10}}, 0.02);
    step(3);
    ASSERT_TRUE(first->finished);
    const auto next = FlxTween::tween(sprite, {{"y", 10}}, 0.02);
    EXPECT_NE(next, first);
    EXPECT_TRUE(first->finished);
    EXPECT_EQ(first->executions, 1);
    // A finished tween drops its property record even while still held.
    EXPECT_TRUE(first->_properties.isNull());

    std::vector<Ref<VarTween>> held{first, next};
    while (held.size() < TweenManager::MAX_SPARES) held.push_back(FlxTween::tween(sprite, {{"x", 10}}, 0.02));
    step(3);
    ASSERT_EQ(FlxTween::manager->_spares.size(), TweenManager::MAX_SPARES);
    // This tween is released at once. After it finishes it must still get into the full spares and
    // be the next one handed out.
    auto free = FlxTween::tween(sprite, {{"y", 10}}, 0.02);
    const VarTween* const freeAddress = free.get();
    free.reset();
    step(3);
    const auto& spares = FlxTween::manager->_spares;
    EXPECT_EQ(spares.size(), TweenManager::MAX_SPARES);
    EXPECT_TRUE(std::any_of(spares.begin(), spares.end(), [&](const auto& t) { return t.get() == freeAddress; }));
    EXPECT_EQ(FlxTween::tween(sprite, {{"x", 0}}, 0.02).get(), freeAddress);
    for (const auto& tween : held) EXPECT_TRUE(tween->finished);
}
