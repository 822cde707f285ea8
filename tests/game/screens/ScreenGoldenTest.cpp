// Golden frames of the start-up logos, the newspaper, game over, the high-score table (shown and
// taking initials) and the exit dialog over an attract screen, each at a fixed step once faded in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "game/PlayState.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/screens/GameExitState.h"
#include "game/screens/GameOverState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/SplashState.h"
#include "platform/net/SharedObject.h"
#include "support/EngineHarness.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"
#include "game/support/PlayHarness.h"
#include "game/support/ScreenRun.h"

using skorvex::Globals;

namespace screengolden {

using Run = screentest::ScreenRun;

// Compares the next drawn frame with its golden picture (kept per renderer).
void expectGolden(testsupport::EngineHarness& harness, const std::string& name) {
    if (flixkit::FlxG::mouse) flixkit::FlxG::mouse->set_visible(false); // as the game's first screen does
    harness.platformFrames(1);
    const auto frame = harness.platform().capture();
    ASSERT_TRUE(frame);
    const std::string file = name + "-" + harness.platform().rendererName() + ".png";
    if (!std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / file) &&
        !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / file).string());
        GTEST_SKIP() << "no golden image " << file << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, file, 8, 40));
}

} // namespace screengolden

TEST(ScreenGolden, SplashFirstLogoHeld) {
    auto run = screengolden::Run::of<skorvex::SplashState>();
    run->steps(90); // the 1 s fade from white is over; the logo holds for another second
    auto splash = run->state<skorvex::SplashState>();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(splash->fizzwickLogo->visible);
    ASSERT_FALSE(splash->GVLogo->visible);
    screengolden::expectGolden(*run->harness, "game-splash");
}

TEST(ScreenGolden, NewsFlashFirstPageHeld) {
    auto run = screengolden::Run::of<skorvex::NewsFlashState>([] {
        Globals::resetGameGlobals();
        Globals::currentZone = 1;
        Globals::currentWave = 1;
    });
    run->steps(120); // spun in to double size, held upright; the skip prompt gone
    auto news = run->state<skorvex::NewsFlashState>();
    ASSERT_TRUE(news);
    ASSERT_EQ(news->nextPaper, 1);
    ASSERT_GT(news->issueTimer, 0);
    screengolden::expectGolden(*run->harness, "game-newsflash");
}

// The last life shot away as in a game: the life blocks go one by one, and the player lies in
// its death pose under the caption.
TEST(ScreenGolden, GameOverOverTheStreet) {
    playtest::PlayHarness play(1);
    play.steps(300); // the wave's banners gone
    Globals::playerLives = 1;
    const auto state = play.state();
    for (int hit = 0; hit < 5; ++hit) {
        const auto bullet = state->enemyBullets->members[0];
        bullet->revive();
        bullet->setPosition(state->player->x + 10, state->player->y + 50);
        bullet->z = state->player->z;
        bullet->set_facing(flixkit::FlxObject::LEFT);
        play.steps(2);
    }
    ASSERT_EQ(state->player->currentState, skorvex::State::DYING);
    play.steps(60); // the death played out
    ASSERT_TRUE(std::dynamic_pointer_cast<skorvex::GameOverState>(state->subState));
    screengolden::expectGolden(play.engine(), "game-gameover");
}

TEST(ScreenGolden, HighScoresDefaultTable) {
    auto run = screengolden::Run::of<skorvex::HighScoresState>();
    run->steps(60); // before the start prompt first blinks off at 1.5 s
    auto table = run->state<skorvex::HighScoresState>();
    ASSERT_TRUE(table);
    ASSERT_FALSE(table->playerNameEntryMode);
    screengolden::expectGolden(*run->harness, "game-highscores");
}

TEST(ScreenGolden, HighScoresTakingInitials) {
    auto run = screengolden::Run::of<skorvex::HighScoresState>([] {
        Globals::playerScore = 20000;
        Globals::validatePlayerScore = true;
    });
    // "B" in the first slot, then "C" in the second, which stays selected.
    for (const char* key : {"DOWN", "RIGHT", "DOWN", "DOWN"}) run->tap(key);
    run->steps(30);
    auto table = run->state<skorvex::HighScoresState>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->playerNameEntryMode);
    ASSERT_EQ(table->currentSelectInitial, 1);
    screengolden::expectGolden(*run->harness, "game-highscores-entry");
}

TEST(ScreenGolden, ExitDialogOverTheTable) {
    auto run = screengolden::Run::of<skorvex::HighScoresState>();
    run->steps(30);
    run->tap("ESCAPE");
    run->steps(100); // the box has grown (1.5 s) and the question shows
    auto top = run->harness->state();
    auto dialog = std::dynamic_pointer_cast<skorvex::GameExitState>(top->subState);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->playerPrompt);
    screengolden::expectGolden(*run->harness, "game-exitdialog");
}
