// The stampede's rumble: it fades in while a runner lives, fades out once when the last one is gone
// (one fade per silence, so it ends on time), and a pause stops it.
#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/FlxSound.h"
#include "game/PlayState.h"
#include "game/actors/Redneck.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;

namespace rumbletest {
// One runner at the left of the view, as the stampede sends them.
flixkit::Ref<Redneck> sendRunner(PlayState& state) {
    auto runner = state.stampede->recycle();
    runner->x = FlxG::camera->scroll->x + 50;
    runner->y = 600;
    runner->z = runner->y + runner->frameHeight;
    state.displayList->add(runner);
    return runner;
}
} // namespace rumbletest

TEST(StampedeRumble, FadesInWhileRunnersLiveAndOutOnceWhenTheyAreGone) {
    playtest::PlayHarness play(1, [] { Globals::playerGodMode = true; });
    auto state = play.state();
    const auto& rumble = state->stampedeRumble;
    ASSERT_TRUE(rumble);
    ASSERT_FALSE(rumble->get_playing());

    // Started by the collision pass; its fade drives the volume from the next step on.
    const auto runner = rumbletest::sendRunner(*state);
    play.steps(1);
    ASSERT_TRUE(rumble->get_playing());
    play.steps(1);
    EXPECT_LT(rumble->getActualVolume(), 0.1);
    play.steps(30);
    EXPECT_NEAR(rumble->getActualVolume(), 0.5, 0.05);
    play.steps(40);
    EXPECT_NEAR(rumble->getActualVolume(), 1.0, 1e-9);

    // The fade-out takes its 2 s from full volume and the rumble stops at a tenth of it (after
    // 1.8 s). Started again on every step it would only creep down and run for seconds more.
    runner->kill();
    int steps = 0;
    while (rumble->get_playing() && steps < 600) {
        play.steps(1);
        ++steps;
    }
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 115);

    // A new runner brings it back from silence, faded in again.
    rumbletest::sendRunner(*state);
    play.steps(2);
    EXPECT_TRUE(rumble->get_playing());
    EXPECT_LT(rumble->getActualVolume(), 0.1);
}

TEST(StampedeRumble, APauseStopsIt) {
    playtest::PlayHarness play(1, [] { Globals::playerGodMode = true; });
    auto state = play.state();
    rumbletest::sendRunner(*state);
    play.steps(10);
    ASSERT_TRUE(state->stampedeRumble->get_playing());
    play.tap("P");
    ASSERT_TRUE(Globals::pauseGame);
    EXPECT_FALSE(state->stampedeRumble->get_playing());
    play.steps(5);
    EXPECT_FALSE(state->stampedeRumble->get_playing());
}
