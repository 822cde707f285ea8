/*
 * Tests FlxTween timing through the shared tween manager. Each test creates tweens, advances
 * frames with step(), and checks scale, finished, active, executions and complete callbacks. With
 * the default step the numbers imply 0.016 s per frame. Later tests cover adding to and removing
 * from the manager's list, and the factories handing back a finished tween nobody holds in the
 * state of a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/tweens/misc/AngleTween.h"
#include "flixkit/tweens/misc/ColorTween.h"
#include "flixkit/tweens/misc/NumTween.h"

using namespace flixkit;

namespace {

// PluginTest supplies the plugin setup and the step() helper used throughout.
class FlxTweenTest : public plugintest::PluginTest {
protected:
    // A bare tween of that duration, started and in the manager.
    static Ref<FlxTween> make(double duration, const TweenOptions& options = {}) {
        // Sets the duration before start() and then adds the tween to the manager, so the next
        // step() updates it.
        auto tween = std::make_shared<FlxTween>(options);
        tween->duration = duration;
        tween->start();
        FlxTween::manager->add(tween);
        return tween;
    }
    // Returns the live list by reference, so checks see removals made during step().
    static std::vector<Ref<FlxTween>>& tweens() { return FlxTween::manager->_tweens; }
};

} // namespace

TEST_F(FlxTweenTest, TypeDefaultsAndCorrections) {
    EXPECT_EQ(FlxTween().type, FlxTween::ONESHOT);
    EXPECT_EQ(FlxTween(TweenOptions{.ease = FlxEase::quadIn}).type, FlxTween::ONESHOT);
    // A type of 0 is corrected to ONESHOT, the same as giving no type.
    EXPECT_EQ(FlxTween(TweenOptions{.type = 0}).type, FlxTween::ONESHOT);
    const FlxTween backward(TweenOptions{.type = FlxTween::BACKWARD});
    EXPECT_EQ(backward.type, 17);
    EXPECT_TRUE(backward.backward);
    const FlxTween looping(TweenOptions{.type = FlxTween::LOOPING | FlxTween::BACKWARD});
    EXPECT_EQ(looping.type, 18);
    EXPECT_TRUE(looping.backward);
    // Negative delays are stored as their absolute values.
    const FlxTween delays(TweenOptions{.startDelay = -1.5, .loopDelay = -0.5});
    EXPECT_EQ(delays.startDelay, 1.5);
    EXPECT_EQ(delays.loopDelay, 0.5);
    EXPECT_TRUE(delays.active);
    EXPECT_EQ(delays.executions, 0);
}

// After 62 steps of 0.016 s the tween is at 0.992. The 63rd step reaches 1.008, so scale is
// clamped to 1, complete runs once, the one-shot leaves the list and its complete field is
// cleared.
TEST_F(FlxTweenTest, OneShotEndsInItsSixtyThirdUpdate) {
    int completes = 0;
    const auto tween = make(1, {.complete = [&](FlxTween&) { ++completes; }});
    step(62);
    EXPECT_FALSE(tween->finished);
    EXPECT_NEAR(tween->scale, 0.992, 1e-12);
    EXPECT_EQ(completes, 0);
    step();
    EXPECT_TRUE(tween->finished);
    EXPECT_EQ(tween->scale, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tweens().empty());
    EXPECT_FALSE(tween->active);
    EXPECT_FALSE(tween->complete);
    EXPECT_EQ(tween->executions, 1);
}

// Scale starts at 1 and falls 0.016 per step, reaching 0 after 63 steps. The tween goes inactive
// but stays in the list.
TEST_F(FlxTweenTest, BackwardAloneRunsOnceFromOneToZeroAndPersists) {
    const auto tween = make(1, {.type = FlxTween::BACKWARD});
    step();
    EXPECT_NEAR(tween->scale, 1 - 0.016, 1e-12);
    step(62);
    EXPECT_EQ(tween->scale, 0);
    EXPECT_FALSE(tween->active);
    EXPECT_EQ(tweens().size(), 1u);
}

// At 0.25 s per step a 1 s run takes four steps. The direction flips at each end, and executions
// counts the three finished runs.
TEST_F(FlxTweenTest, PingPongAlternatesDirection) {
    FlxG::elapsed = 0.25;
    std::vector<double> scales;
    const auto tween = make(1, {.type = FlxTween::PINGPONG});
    for (int i = 0; i < 12; ++i) {
        step();
        scales.push_back(tween->scale);
    }
    // Up in the first run, down in the second, up again.
    EXPECT_EQ(scales, (std::vector<double>{0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25, 0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(tween->executions, 3);
    EXPECT_TRUE(tween->active);
}

// The first four steps are the 1 s start delay. quadIn of 0.25, 0.5 and 0.75 then gives 0.0625,
// 0.25 and 0.5625. The step that ends the run already shows 0, and two more steps of 0.5 s loop
// delay follow before the next run. Only the first run has finished.
TEST_F(FlxTweenTest, LoopingWaitsStartThenLoopDelay) {
    FlxG::elapsed = 0.25;
    std::vector<double> scales;
    const auto tween =
        make(1, {.type = FlxTween::LOOPING, .ease = FlxEase::quadIn, .startDelay = 1, .loopDelay = 0.5});
    for (int i = 0; i < 12; ++i) {
        step();
        scales.push_back(tween->scale);
    }
    // 1 s of start delay (ease(0) meanwhile), a run, then 0.5 s of loop delay before the next.
    EXPECT_EQ(scales, (std::vector<double>{0, 0, 0, 0, 0.0625, 0.25, 0.5625, 0, 0, 0, 0.0625, 0.25}));
    EXPECT_EQ(tween->executions, 1);
}

// set_percent(0.5) puts the clock at 0.5 s. Raising the delay to 2 moves the clock to 2.5, keeping
// the percent at 0.5.
TEST_F(FlxTweenTest, DelayChangesDuringARun) {
    const auto running = make(1);
    running->set_percent(0.5);
    running->set_startDelay(2);
    EXPECT_DOUBLE_EQ(running->get_percent(), 0.5);
    EXPECT_DOUBLE_EQ(running->_secondsSinceStart, 2.5);

    // This tween is still in its delay when the delay is raised. The test expects the clock pinned
    // at 2 and the new delay of 3 used.
    const auto waiting = make(1, {.startDelay = 1});
    FlxG::elapsed = 0.5;
    step();
    waiting->set_startDelay(3);
    EXPECT_DOUBLE_EQ(waiting->_secondsSinceStart, 2);
    EXPECT_DOUBLE_EQ(waiting->_delayToUse, 3);

    const auto other = make(2, {.startDelay = 1});
    // Delay 1 plus 0.25 × 2 s gives a clock of 1.5, which set_percent returns.
    EXPECT_DOUBLE_EQ(other->set_percent(0.25), 1.5);
}

TEST_F(FlxTweenTest, RestartFromCompleteIsUndoneForPersist) {
    FlxG::elapsed = 1;
    // The start() called inside complete does not stand for a PERSIST tween. After the step it is
    // inactive and finished with its clock at 1.
    const auto tween = make(1, {.type = FlxTween::PERSIST, .complete = [](FlxTween& t) { t.start(); }});
    step();
    EXPECT_FALSE(tween->active);
    EXPECT_TRUE(tween->finished);
    EXPECT_EQ(tween->_secondsSinceStart, 1);
    // start() runs it again, now with the loop delay.
    tween->start();
    step();
    EXPECT_EQ(tween->executions, 2);
}

// With the step equal to the duration, every step ends a run, so complete runs four times and the
// tween stays active.
TEST_F(FlxTweenTest, LoopingPlusPingPongFinishesEveryStep) {
    FlxG::elapsed = 1;
    int completes = 0;
    const auto tween = make(
        1, {.type = FlxTween::LOOPING | FlxTween::PINGPONG, .complete = [&](FlxTween&) { ++completes; }});
    step(4);
    EXPECT_EQ(completes, 4);
    EXPECT_TRUE(tween->active);
    EXPECT_TRUE(tween->finished);
}

// Every tween is updated before any complete callback runs, so one tween's complete sees the
// others already moved for this step.
TEST_F(FlxTweenTest, EveryTweenIsUpdatedBeforeTheFirstCompleteRuns) {
    FlxG::elapsed = 1;
    std::vector<std::string> log;
    const auto a = FlxTween::num(0, 1, 1, {.complete = [&](FlxTween&) { log.push_back("a.complete"); }},
                                 [&](double) { log.push_back("a.update"); });
    const auto b = FlxTween::num(0, 1, 1, {.complete = [&](FlxTween&) { log.push_back("b.complete"); }},
                                 [&](double) { log.push_back("b.update"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.complete", "b.complete"}));
}

// a's complete cancels b in the same step. b still counts its execution, but its own complete is
// not called, and both leave the list even though b is PERSIST.
TEST_F(FlxTweenTest, CancelledInAnEarlierCompleteStillFinishes) {
    FlxG::elapsed = 1;
    int bCompletes = 0;
    Ref<FlxTween> b;
    const auto a = make(1, {.complete = [&](FlxTween&) { b->cancel(); }});
    b = make(1, {.type = FlxTween::PERSIST, .complete = [&](FlxTween&) { ++bCompletes; }});
    step();
    EXPECT_EQ(bCompletes, 0);
    EXPECT_EQ(b->executions, 1);
    EXPECT_TRUE(tweens().empty());
}

// With duration 0 the tween never becomes active, never completes, stays in the list and reports 0
// percent.
TEST_F(FlxTweenTest, ZeroDurationNeverRuns) {
    int completes = 0;
    const auto tween = make(0, {.complete = [&](FlxTween&) { ++completes; }});
    step(10);
    EXPECT_FALSE(tween->active);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens().size(), 1u);
    EXPECT_EQ(tween->get_percent(), 0);
}

TEST_F(FlxTweenTest, ManagerAddRemoveClear) {
    TweenManager& manager = *FlxTween::manager;
    // Null adds and removes are ignored and return null.
    EXPECT_EQ(manager.add(Ref<FlxTween>()), nullptr);
    EXPECT_EQ(manager.remove(nullptr), nullptr);

    // Removing a tween that was never added still returns it and clears its complete callback and
    // active flag.
    const auto loose = std::make_shared<FlxTween>(TweenOptions{.complete = [](FlxTween&) {}});
    EXPECT_EQ(manager.remove(loose), loose);
    EXPECT_FALSE(loose->complete);
    EXPECT_FALSE(loose->active);

    // add with the start flag starts the tween; twice in the list runs it twice per step.
    const auto twice = std::make_shared<FlxTween>();
    twice->duration = 1;
    manager.add(twice, true);
    manager.add(twice);
    // Listed twice, the tween is updated twice per step: 2 × 0.016 = 0.032.
    step();
    EXPECT_DOUBLE_EQ(twice->_secondsSinceStart, 0.032);

    const auto kept =
        make(1, {.type = FlxTween::PERSIST, .complete = [](FlxTween&) {}, .ease = FlxEase::quadIn});
    // A state switch empties the list and clears complete and ease even on a PERSIST tween.
    FlxG::plugins->onStateSwitch();
    EXPECT_TRUE(manager._tweens.empty());
    EXPECT_FALSE(kept->complete);
    EXPECT_FALSE(kept->ease);
    EXPECT_FALSE(kept->active);
}

// A tween made inside a complete callback is not updated in that step. Its clock stays at 0 until
// the next step adds 0.5.
TEST_F(FlxTweenTest, TweenMadeByCompleteStartsCountingNextStep) {
    FlxG::elapsed = 0.5;
    Ref<FlxTween> late;
    make(0.5, {.complete = [&](FlxTween&) { late = make(1); }});
    step();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->_secondsSinceStart, 0);
    step();
    EXPECT_EQ(late->_secondsSinceStart, 0.5);
}

// The tween needs 0.02 s of delay plus 0.02 s of run, and five steps of 0.016 s cover both. Once
// it leaves the list and the last outside reference is dropped, the next num() must hand back the
// same object, reset to match a newly built NumTween.
TEST_F(FlxTweenTest, AFinishedNumberTweenIsHandedOutAgainAsNew) {
    std::vector<double> seenFirst;
    auto first = FlxTween::num(5, 6, 0.02, {.type = FlxTween::BACKWARD | FlxTween::ONESHOT, .startDelay = 0.02},
                               [&](double v) { seenFirst.push_back(v); });
    const NumTween* const address = first.get();
    step(5);
    ASSERT_TRUE(tweens().empty());
    // Releasing the last outside reference is what lets the factory reuse this object.
    first.reset();

    std::vector<double> seenReused, seenFresh;
    const auto reused = FlxTween::num(0, 1, 0.05, {}, [&](double v) { seenReused.push_back(v); });
    ASSERT_EQ(reused.get(), address);
    const auto fresh = std::make_shared<NumTween>(TweenOptions{});
    fresh->tween(0, 1, 0.05, [&](double v) { seenFresh.push_back(v); });
    FlxTween::manager->add(fresh);
    EXPECT_EQ(reused->value, fresh->value);
    EXPECT_EQ(reused->backward, fresh->backward);
    EXPECT_EQ(reused->startDelay, fresh->startDelay);
    EXPECT_EQ(reused->_secondsSinceStart, fresh->_secondsSinceStart);
    const std::size_t before = seenFirst.size();
    step(6);
    EXPECT_EQ(seenReused, seenFresh);
    EXPECT_EQ(seenReused.back(), 1);
    // The old callback is not kept. The first list grows no further once the object is reused.
    EXPECT_EQ(seenFirst.size(), before);
    EXPECT_EQ(reused->executions, fresh->executions);
}

// The same reuse rule for colour and angle tweens. The reused tweens drive sprite a and fresh ones
// drive sprite b, compared every step.
TEST_F(FlxTweenTest, FinishedColourAndAngleTweensAreHandedOutAgainAsNew) {
    const TweenOptions odd{.type = FlxTween::ONESHOT | FlxTween::BACKWARD, .ease = FlxEase::quadOut, .startDelay = 0.02};
    const auto a = std::make_shared<FlxSprite>();
    const auto b = std::make_shared<FlxSprite>();

    auto firstColour = FlxTween::color(a, 0.03, 0xFF0000, 0x00FF00, 0.2, 0.9, odd);
    auto firstAngle = FlxTween::angle(a, 10, 80, 0.03, odd);
    const FlxTween* const colourAddress = firstColour.get();
    const FlxTween* const angleAddress = firstAngle.get();
    // Six steps of 0.016 s (0.096 s) cover the 0.02 s delay and the 0.03 s run.
    step(6);
    ASSERT_TRUE(tweens().empty());
    firstColour.reset();
    firstAngle.reset();

    const auto colour = FlxTween::color(a, 0.1, 0x102030, 0x405060, 1, 0.5);
    const auto angle = FlxTween::angle(a, 350, 20, 0.1);
    ASSERT_EQ(colour.get(), colourAddress);
    ASSERT_EQ(angle.get(), angleAddress);
    const auto freshColour = std::make_shared<ColorTween>();
    freshColour->tween(0.1, 0x102030, 0x405060, 1, 0.5, b);
    const auto freshAngle = std::make_shared<AngleTween>();
    freshAngle->tween(350, 20, 0.1, b);
    FlxTween::manager->add(freshColour);
    FlxTween::manager->add(freshAngle);
    for (int i = 1; i <= 8; ++i) {
        step();
        ASSERT_EQ(colour->color, freshColour->color) << i;
        ASSERT_EQ(colour->alpha, freshColour->alpha) << i;
        ASSERT_EQ(angle->angle, freshAngle->angle) << i;
        ASSERT_EQ(a->color, b->color) << i;
        ASSERT_EQ(a->angle, b->angle) << i;
        ASSERT_EQ(colour->backward, freshColour->backward) << i;
        ASSERT_EQ(angle->executions, freshAngle->executions) << i;
    }
}
