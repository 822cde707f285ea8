// A scripted run from the start-up screens through wave 1 to the helicopter, the take-off and the
// sayings screen, into wave 2, in-process so the game's counters can be read at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/screens/ExitState.h"
#include "game/screens/KolboismState.h"
#include "game/screens/SplashState.h"
#include "game/support/PlayHarness.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineHarness.h"
#include "support/TestPaths.h"

TEST(WaveRun, Wave1ToTheHelicopterAndIntoWave2) {
    using namespace skorvex;
    playtest::resetGameStatics();
    testsupport::EngineHarness::Config config;
    config.options.input = platform::ScriptedInput::load(
        (testsupport::sourceDir() / "tests" / "scenarios" / "wave1-to-wave2.input").string());
    // Only the game's counters are read: frames go unrendered, as in the program's headless runs.
    config.options.renderOnlySavedFrame = true;
    // The debug cheat: the walk survives whatever the enemies do.
    config.beforeGame = [] { Globals::playerGodMode = true; };
    testsupport::EngineHarness run(config, testsupport::EngineHarness::stateClass<SplashState>());

    int boardedAt = 0, sayingsAt = 0, wave2At = 0;
    std::int32_t scoreAboard = -1, capturedAboard = -1, savedAboard = -1;
    for (int frame = 1; frame <= 5800 && !wave2At; ++frame) {
        run.platformFrames(1, playtest::programFrameMs(frame));
        const auto play = run.stateAs<PlayState>();
        if (!boardedAt && play && play->player && play->player->isInChopper) {
            boardedAt = frame;
            scoreAboard = Globals::playerScore;
            capturedAboard = Globals::capturedLaborCount;
            savedAboard = Globals::savedBimboCount + Globals::savedBankerCount;
        }
        if (!sayingsAt && run.stateAs<KolboismState>()) sayingsAt = frame;
        if (sayingsAt && play) wave2At = frame;
    }
    ASSERT_TRUE(boardedAt) << "the walk never reached the helicopter";
    ASSERT_TRUE(sayingsAt) << "no sayings screen after boarding at frame " << boardedAt;
    ASSERT_TRUE(wave2At) << "no wave after the sayings screen opened at frame " << sayingsAt;
    EXPECT_EQ(Globals::currentWave, 2);
    EXPECT_EQ(Globals::currentZone, 1);
    ASSERT_TRUE(Globals::kolboismsUsed);
    EXPECT_EQ(Globals::kolboismsUsed->size(), 1u);
    // Nothing was shot: every point is a captured labourer's, and nothing changed after boarding.
    EXPECT_EQ(Globals::killsCount, 0);
    EXPECT_EQ(Globals::playerScore, 100 * Globals::capturedLaborCount);
    EXPECT_EQ(Globals::playerScore, scoreAboard);
    EXPECT_EQ(Globals::capturedLaborCount, capturedAboard);
    EXPECT_EQ(Globals::savedBimboCount + Globals::savedBankerCount, savedAboard);
    const auto wave2 = run.stateAs<PlayState>();
    ASSERT_TRUE(wave2 && wave2->player);
    EXPECT_FALSE(wave2->player->isInChopper);
    playtest::resetGameStatics();
}
