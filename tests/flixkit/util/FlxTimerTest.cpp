/*
 * Tests for FlxTimer, driven by the PluginTest fixture's step(). FlxTimer::create registers each
 * timer with FlxTimer::manager, and each step advances every active registered timer by
 * FlxG::elapsed. The tests read the manager's `_timers` list and the timer's `_timeCounter` and
 * `_inManager` fields to check registration, counting and removal. The cases cover callbacks that
 * cancel, restart or create timers mid-walk, state switches, and a zero period.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/plugin/TimerManager.h"
#include "flixkit/util/FlxTimer.h"

using namespace flixkit;

namespace {

class FlxTimerTest : public plugintest::PluginTest {
protected:
    // Gives tests direct access to the manager's list of running timers.
    std::vector<Ref<FlxTimer>>& timers() { return FlxTimer::manager->_timers; }
};

} // namespace

TEST_F(FlxTimerTest, RunsItsLoopsOnTheRightSteps) {
    FlxG::elapsed = 0.5;
    std::vector<int> firedAt;
    int stepNo = 0;
    const auto timer = FlxTimer::create(
        2, [&](FlxTimer&) { firedAt.push_back(stepNo); }, 3);
    EXPECT_DOUBLE_EQ(timer->get_timeLeft(), 2);
    // With period 2 and 0.5 per step, the timer fires every 4 steps: at 4, 8 and 12. After its 3
    // loops it is finished and removed, so steps 13 and 14 do nothing.
    for (stepNo = 1; stepNo <= 14; ++stepNo) step();
    EXPECT_EQ(firedAt, (std::vector<int>{4, 8, 12}));
    EXPECT_TRUE(timer->finished);
    EXPECT_TRUE(timers().empty());
    EXPECT_EQ(timer->get_loopsLeft(), 0);
    EXPECT_EQ(timer->get_elapsedLoops(), 3);
}

TEST_F(FlxTimerTest, AStepCoveringSeveralPeriodsCompletesEach) {
    int calls = 0;
    const auto timer = FlxTimer::create(
        0.01, [&](FlxTimer&) { ++calls; }, 0);
    // Each default step adds 0.016. The first step completes one 0.01 period and leaves 0.006; the
    // second reaches 0.022, completes two more and leaves 0.002, which is progress 0.2.
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(timer->get_elapsedTime(), 0.006, 1e-12);
    step();
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(timer->_timeCounter, 0.002, 1e-12);
    EXPECT_NEAR(timer->get_progress(), 0.2, 1e-9);
    EXPECT_FALSE(timer->finished);
}

TEST_F(FlxTimerTest, ReadOnlyProperties) {
    // A timer that was never started reports progress 0 and is not registered.
    const auto idle = std::make_shared<FlxTimer>();
    EXPECT_EQ(idle->get_progress(), 0);
    EXPECT_TRUE(timers().empty());
    // Without a loop count, create runs the timer once.
    const auto timer = FlxTimer::create(1);
    EXPECT_DOUBLE_EQ(timer->get_timeLeft(), 1);
    EXPECT_EQ(timer->get_loopsLeft(), 1);
    FlxG::elapsed = 0.25;
    step();
    EXPECT_DOUBLE_EQ(timer->get_progress(), 0.25);
    EXPECT_DOUBLE_EQ(timer->get_timeLeft(), 0.75);
}

TEST_F(FlxTimerTest, NegativeValuesAreTakenByMagnitude) {
    // Negative time and loop counts are stored as their magnitudes.
    const auto timer = FlxTimer::create(-2, nullptr, -3);
    EXPECT_EQ(timer->time, 2);
    EXPECT_EQ(timer->loops, 3);
}

TEST_F(FlxTimerTest, EndlessTimerRunsUntilCancelled) {
    FlxG::elapsed = 1;
    int calls = 0;
    const auto timer = FlxTimer::create(
        1,
        [&](FlxTimer& t) {
            // Loops 0 means endless; cancelling from the fifth callback finishes the timer and
            // takes it out of the manager.
            if (++calls == 5) t.cancel();
        },
        0);
    step(10);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(timer->finished);
    EXPECT_FALSE(timer->_inManager);
    EXPECT_TRUE(timers().empty());
}

TEST_F(FlxTimerTest, RestartFromTheLastCallbackKeepsRunning) {
    FlxG::elapsed = 1;
    int calls = 0;
    std::function<void(FlxTimer&)> again = [&](FlxTimer& t) {
        // Starting the timer from its own last callback re-arms it; once calls reach 4 it is not
        // restarted and finishes.
        if (++calls < 4) t.start(1, again, 1);
    };
    const auto timer = FlxTimer::create(1, again, 1);
    step(6);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(timer->finished);
    EXPECT_TRUE(timers().empty());
}

TEST_F(FlxTimerTest, ResetKeepsCallbackAndLoops) {
    FlxG::elapsed = 0.25;
    int calls = 0;
    const auto timer = FlxTimer::create(
        1, [&](FlxTimer&) { ++calls; }, 2);
    step(3);
    // Three 0.25 steps left the counter at 0.75; reset zeroes it and keeps the time of 1.
    timer->reset();
    EXPECT_EQ(timer->time, 1);
    EXPECT_EQ(timer->_timeCounter, 0);
    // A negative time is ignored by reset, so time stays 1.
    timer->reset(-4);
    EXPECT_EQ(timer->time, 1);
    timer->reset(0.5);
    EXPECT_EQ(timer->time, 0.5);
    EXPECT_EQ(timer->loops, 2);
    // Four 0.25 steps total 1.0, which is two loops of 0.5: two calls, then finished.
    step(4);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(timer->finished);
    // A finished timer is put back by reset.
    timer->reset();
    EXPECT_EQ(timers().size(), 1u);
    step(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(FlxTimerTest, DestroyDropsTheCallbackOnly) {
    FlxG::elapsed = 1;
    int calls = 0;
    const auto timer = FlxTimer::create(
        1, [&](FlxTimer&) { ++calls; }, 2);
    // Without its callback the timer still counts its two loops and finishes, but calls nothing.
    timer->destroy();
    step();
    EXPECT_FALSE(timer->finished);
    step();
    EXPECT_TRUE(timer->finished);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timers().empty());
}

TEST_F(FlxTimerTest, PausedTimerKeepsItsCounters) {
    const auto timer = FlxTimer::create(1);
    step();
    // The manager skips an inactive timer, so its counter stays at one step's 0.016.
    timer->active = false;
    step(10);
    EXPECT_DOUBLE_EQ(timer->_timeCounter, 0.016);
    timer->active = true;
    step();
    EXPECT_DOUBLE_EQ(timer->_timeCounter, 0.032);
}

TEST_F(FlxTimerTest, StateSwitchDropsTimersForGood) {
    FlxG::elapsed = 1;
    int calls = 0;
    const auto kept = FlxTimer::create(
        1, [&](FlxTimer&) { ++calls; }, 0);
    // The state switch empties the list but leaves `_inManager` set, so start below does not
    // register the timer again and it never fires.
    FlxG::plugins->onStateSwitch();
    EXPECT_TRUE(timers().empty());
    EXPECT_TRUE(kept->_inManager);
    EXPECT_FALSE(kept->finished);

    // Still marked as in the manager: starting again does not register it.
    kept->start(
        1, [&](FlxTimer&) { ++calls; }, 0);
    step(3);
    EXPECT_EQ(calls, 0);

    // cancel clears the flag, so the next start registers the timer and it fires on each of the 3
    // steps.
    kept->cancel();
    kept->start(
        1, [&](FlxTimer&) { ++calls; }, 0);
    step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(FlxTimerTest, CancelDuringTheWalkMovesTheLastTimerIntoTheSlot) {
    FlxG::elapsed = 1;
    std::vector<int> log;
    const auto first = FlxTimer::create(
        1,
        [&](FlxTimer& t) {
            log.push_back(1);
            // Cancelling during the walk moves the last timer, third, into first's slot behind the
            // walk index, so third is not counted this step.
            t.cancel();
        },
        0);
    const auto second = FlxTimer::create(5, [&](FlxTimer&) { log.push_back(2); });
    const auto third = FlxTimer::create(5, [&](FlxTimer&) { log.push_back(3); });
    step();
    EXPECT_EQ(timers(), (std::vector<Ref<FlxTimer>>{third, second}));
    // The third was moved behind the walk and missed this step.
    EXPECT_EQ(third->_timeCounter, 0);
    EXPECT_EQ(second->_timeCounter, 1);
    step();
    EXPECT_EQ(third->_timeCounter, 1);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST_F(FlxTimerTest, TimerStartedByACallbackCountsInTheSameStep) {
    FlxG::elapsed = 1;
    Ref<FlxTimer> late;
    const auto timer = FlxTimer::create(
        1,
        [&](FlxTimer&) {
            // A timer created inside a callback is reached by the same walk and gets this step's
            // 1.0 counted.
            if (!late) late = FlxTimer::create(10);
        },
        0);
    step();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->_timeCounter, 1);
}

TEST_F(FlxTimerTest, ZeroPeriodNeverHangs) {
    int calls = 0;
    const auto counted = FlxTimer::create(
        0, [&](FlxTimer&) { ++calls; }, 3);
    step();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(counted->finished);

    calls = 0;
    const auto endless = FlxTimer::create(
        0, [&](FlxTimer&) { ++calls; }, 0);
    step(4);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(endless->finished);
}

TEST_F(FlxTimerTest, WithoutAManagerATimerNeverCounts) {
    // Without a manager, create leaves the timer unregistered.
    FlxTimer::manager = nullptr;
    const auto timer = FlxTimer::create(1);
    EXPECT_FALSE(timer->_inManager);
}

TEST_F(FlxTimerTest, CallbackOwnerIsFreedAfterAStateSwitch) {
    // The owner holds its timer; the timer's callback holds the owner weakly. LeakSanitizer checks
    // that nothing survives once the manager dropped the timer.
    struct Owner {
        Ref<FlxTimer> timer;
        int ticks = 0;
    };
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> weak = owner;
    owner->timer = FlxTimer::create(
        1,
        [weak](FlxTimer&) {
            if (auto o = weak.lock()) ++o->ticks;
        },
        0);
    FlxG::elapsed = 1;
    step();
    EXPECT_EQ(owner->ticks, 1);
    // Once the manager drops the timer, the owner is its only holder; the callback captures only
    // the weak pointer, so releasing owner frees both.
    FlxG::plugins->onStateSwitch();
    owner.reset();
    EXPECT_TRUE(weak.expired());
}
