// Game-wide statics: the three resets and what each leaves alone.
#include <gtest/gtest.h>

#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using skorvex::Globals;

TEST(Globals, CheatsChosenInTheDebugMenuHoldForOneGame) {
    // Starts from the game's default statics, so no kolboismsUsed value is left over from an
    // earlier test.
    playtest::resetGameStatics();
    EXPECT_FALSE(Globals::kolboismsUsed.has_value());
    Globals::playerGodMode = Globals::unlimitedRockets = Globals::maxApproval = true;
    // With all three cheat flags set, this reset gives 99 lives, 99 rockets and 100 approval, and
    // it gives kolboismsUsed a value.
    Globals::resetGameGlobals();
    EXPECT_EQ(Globals::playerLives, 99);
    EXPECT_EQ(Globals::playerRockets, 99);
    EXPECT_EQ(Globals::playerApprovalRating, 100);
    EXPECT_TRUE(Globals::kolboismsUsed.has_value());

    // Once the flags are cleared, the same reset gives the normal start of 5 lives, 10 rockets and
    // 0 approval.
    Globals::resetCheatValues();
    EXPECT_FALSE(Globals::playerGodMode || Globals::unlimitedRockets || Globals::maxApproval ||
                 Globals::dorsyAlwaysActive);
    Globals::resetGameGlobals();
    EXPECT_EQ(Globals::playerLives, 5);
    EXPECT_EQ(Globals::playerRockets, 10);
    EXPECT_EQ(Globals::playerApprovalRating, 0);
    // Restores the defaults so later tests don't inherit these changes.
    playtest::resetGameStatics();
}

TEST(Globals, ResetsTouchOnlyTheirOwnCounters) {
    playtest::resetGameStatics();
    Globals::extraLifeInterval = 30000;
    Globals::extraLifeThreshold = 90000;
    Globals::pauseGame = true;
    Globals::enteredCode = "51";
    Globals::resetGameGlobals();
    // The interval is kept and copied into the threshold; pause and code entry stay.
    EXPECT_EQ(Globals::extraLifeThreshold, 30000);
    EXPECT_EQ(Globals::extraLifeInterval, 30000);
    EXPECT_TRUE(Globals::pauseGame);
    EXPECT_EQ(Globals::enteredCode, "51");

    Globals::playerScore = 1234;
    Globals::playerLives = 3;
    Globals::currentWave = 6;
    Globals::killsCount = Globals::capturedLaborCount = Globals::savedBimboCount = Globals::savedBankerCount = 7;
    // Only the four per-zone counters are cleared; score, lives and wave number carry on.
    Globals::resetZoneCounts();
    EXPECT_EQ(Globals::killsCount + Globals::capturedLaborCount + Globals::savedBimboCount + Globals::savedBankerCount,
              0);
    EXPECT_EQ(Globals::playerScore, 1234);
    EXPECT_EQ(Globals::playerLives, 3);
    EXPECT_EQ(Globals::currentWave, 6);
    // Restores the defaults again for the tests that follow.
    playtest::resetGameStatics();
}
