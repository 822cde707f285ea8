/*
 * Runs the whole engine through EngineHarness with frames of 17 ms. The state starts a one-second
 * tween of its sprite's x to 160 and a timer every 0.1 s with loops set to 0, and both callbacks
 * write into the state. After a switch to a plain FlxState, the timer and tween managers are empty
 * and the old state's tick count stops changing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/plugin/TimerManager.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/misc/VarTween.h"
#include "flixkit/util/FlxTimer.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using testsupport::EngineHarness;

namespace {

// A state whose sprite fades on a tween and counts timer ticks, both calling back into the state.
class BusyState : public FlxState {
    FLX_CLASS_NAME(BusyState)

public:
    void create() override {
        FlxState::create();
        sprite = std::make_shared<FlxSprite>(0, 0);
        add(sprite);
        // The callbacks capture the raw state pointer. They can only run while the managers still
        // hold this tween and timer, which the state switch clears.
        fade = FlxTween::tween(sprite, {{"x", 160}}, 1, {.complete = [this](FlxTween&) { ++fades; }});
        ticker = FlxTimer::create(
            0.1, [this](FlxTimer&) { ++ticks; }, 0);
    }
    Ref<FlxSprite> sprite;
    Ref<VarTween> fade;
    Ref<FlxTimer> ticker;
    int ticks = 0;
    int fades = 0;
};

} // namespace

TEST(PluginsInTheGame, TimersAndTweensRunEveryStepAndEndWithTheState) {
    EngineHarness h(EngineHarness::stateClass<BusyState>());
    h.frames(2, 17); // the first frame switches to the state
    const auto state = h.stateAs<BusyState>();
    ASSERT_TRUE(state);
    // 60 frames of 17 ms are about 1.02 s, enough for at least five 0.1 s ticks. The tween is only
    // checked for having moved x.
    h.frames(60, 17);
    EXPECT_GT(state->sprite->x, 0);
    EXPECT_GE(state->ticks, 5);
    // Ten more frames carry the one-second tween to its end: x is exactly 160 and complete has run
    // once.
    h.frames(10, 17);
    EXPECT_EQ(state->fades, 1);
    EXPECT_EQ(state->sprite->x, 160);

    // The switch takes effect on the next frame. `state` keeps the old state alive, so the
    // unchanged tick count shows the timer was dropped, not the state.
    FlxG::switchState(std::make_shared<FlxState>());
    h.frame(17);
    EXPECT_TRUE(FlxTimer::manager->_timers.empty());
    EXPECT_TRUE(FlxTween::manager->_tweens.empty());
    const int ticks = state->ticks;
    h.frames(10, 17);
    EXPECT_EQ(state->ticks, ticks);
}
