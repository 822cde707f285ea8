/*
 * Checks the high-score table, the exit dialog, game over, the splash logos, a whole game's flow
 * and the newspaper, each booted headless through ScreenRun or played through PlayHarness.
 * ScreenRun resets the game statics and the shared-object cache before a screen is made and again
 * once its harness is gone, so no test sees another's globals or cached saves. Input goes in as
 * key taps spanning whole platform frames; the tests then step by frames or seconds and read the
 * screens' fields, the globals and the saved "highscores" data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/screens/GameExitState.h"
#include "game/screens/GameOverState.h"
#include "game/screens/HighScoreTable.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/SplashState.h"
#include "game/screens/TitleState.h"
#include "platform/net/SharedObject.h"
#include "platform/system/System.h"
#include "support/EngineHarness.h"
#include "game/support/PlayHarness.h"

using skorvex::Globals;
using skorvex::HighScoresState;

namespace screenstest {

// One screen booted headless on fresh statics, with key taps that span whole frames.
class ScreenRun {
public:
    // `prepare` runs after the reset and before the screen is built, so globals it sets, such as a
    // score to rank, are already there when the screen is created.
    template <class S> static ScreenRun of(const std::function<void()>& prepare = nullptr) {
        playtest::resetGameStatics();
        platform::SharedObject::resetCache();
        if (prepare) prepare();
        return ScreenRun(testsupport::EngineHarness::stateClass<S>());
    }
    // The harness goes first, so no screen is still alive when the statics and the cache are reset
    // for the next test.
    ~ScreenRun() {
        harness.reset();
        platform::SharedObject::resetCache();
        playtest::resetGameStatics();
    }
    // Declared because the user-declared destructor would otherwise suppress the implicit move
    // that returning a ScreenRun by value relies on.
    ScreenRun(ScreenRun&&) = default;

    template <class S> std::shared_ptr<S> state() { return harness->stateAs<S>(); }
    // Null when there is no top state or when its substate is of another type.
    template <class S> std::shared_ptr<S> subState() {
        auto top = harness->state();
        return top ? std::dynamic_pointer_cast<S>(top->subState) : nullptr;
    }
    // Two platform frames per tap: the press and the release are each seen on a frame of their
    // own.
    void tap(const char* key) {
        harness->platform().keyDown(key);
        harness->platformFrames(1);
        harness->platform().keyUp(key);
        harness->platformFrames(1);
    }
    // Assumes 60 steps a second; the fraction is cut off and one step added, so 1.6 s gives 96 + 1
    // = 97 steps and 12 s gives 721.
    void seconds(double s) { harness->frames(static_cast<int>(s * 60) + 1); }

    std::unique_ptr<testsupport::EngineHarness> harness;

private:
    // One frame is stepped so the first screen is in place before the test reads it.
    explicit ScreenRun(flixkit::FlxStateClass cls) {
        harness = std::make_unique<testsupport::EngineHarness>(cls);
        harness->frames(1);
    }
};

TEST(HighScoresScreen, RankedScoreTakesInitialsAndSavesThem) {
    auto run = ScreenRun::of<HighScoresState>([] {
        Globals::playerScore = 200000;
        Globals::validatePlayerScore = true;
    });
    auto screen = run.state<HighScoresState>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->playerNameEntryMode);
    EXPECT_EQ(screen->scoreIndex, 2);
    EXPECT_EQ(screen->initialsLines[2]->get_text(), "3.");
    EXPECT_EQ(screen->scoreLines[3]->get_text(), "00195450");
    EXPECT_FALSE(Globals::validatePlayerScore);

    run.seconds(12); // no time limit while entering
    ASSERT_TRUE(screen->playerNameEntryMode);
    EXPECT_EQ(screen->playerInitials[0]->y, 315);

    // Slot 2 goes from A to space to Z and slot 0 from A to B, while slot 1 keeps its A, which
    // spells "BAZ".
    run.tap("LEFT"); // slot 0 wraps to slot 2
    EXPECT_EQ(screen->currentSelectInitial, 2);
    run.tap("UP"); // A -> space
    run.tap("UP"); // space -> Z
    run.tap("RIGHT"); // slot 2 wraps to slot 0
    run.tap("DOWN"); // A -> B
    run.tap("ESCAPE"); // nothing in entry mode
    EXPECT_FALSE(run.subState<skorvex::GameExitState>());
    run.tap("ENTER");
    ASSERT_FALSE(screen->playerNameEntryMode);
    EXPECT_EQ(screen->initialsLines[2]->get_text(), "3.BAZ");

    // Dropping the cache makes getLocal load the table afresh, so the check reads what was saved
    // rather than what is held in memory.
    platform::SharedObject::resetCache();
    const auto list = platform::SharedObject::getLocal("highscores", std::string())->data().get("scoreData");
    ASSERT_EQ(list.size(), 7u);
    const auto row = skorvex::HighScoreTable::readRow(list.at(2));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->PlayerInitials, "BAZ");
    EXPECT_EQ(row->PlayerScore, 200000);
}

// 20000 ranks, so initials entry is on; the first move comes on the frame the stick is pushed, and
// the repeat waits a quarter second.
TEST(HighScoresScreen, StickRepeatsEveryQuarterSecond) {
    auto run = ScreenRun::of<HighScoresState>([] {
        Globals::playerScore = 20000;
        Globals::validatePlayerScore = true;
    });
    auto screen = run.state<HighScoresState>();
    const int pad = run.harness->platform().attachPad();
    run.harness->platform().padAxis(pad, 0, 1.0);
    run.harness->platformFrames(1);
    EXPECT_EQ(screen->currentSelectInitial, 1);
    run.harness->frames(14); // 0.224 s more: still held back
    EXPECT_EQ(screen->currentSelectInitial, 1);
    // 16 steps of 0.016 s past the push is 0.256 s, beyond the quarter second, so the second move
    // happens here.
    run.harness->frames(2);
    EXPECT_EQ(screen->currentSelectInitial, 2);
}

TEST(ExitDialog, AnswersOnlyOnceShownAndNoWinsOverYes) {
    auto run = ScreenRun::of<HighScoresState>();
    auto screen = run.state<HighScoresState>();
    run.tap("ESCAPE");
    auto dialog = run.subState<skorvex::GameExitState>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(screen->exitDialogActive);
    // The attract time must not run down while the dialog is up; it is read again once the prompt
    // shows.
    const double frozen = screen->attractTimer;
    run.tap("Y"); // still growing: ignored
    EXPECT_FALSE(dialog->exitGame);
    run.seconds(1.6);
    ASSERT_TRUE(dialog->playerPrompt);
    EXPECT_EQ(screen->attractTimer, frozen);
    // Y and N are both down in the same frame: the answer is no, the prompt goes, and the box
    // shrinks away over the next 1.6 s.
    run.harness->platform().keyDown("Y");
    run.harness->platform().keyDown("N");
    run.harness->platformFrames(1);
    EXPECT_FALSE(dialog->exitGame);
    EXPECT_FALSE(dialog->playerPrompt);
    run.seconds(1.6);
    EXPECT_FALSE(run.subState<skorvex::GameExitState>());
    EXPECT_FALSE(screen->exitDialogActive);
}

TEST(ExitDialog, YesOverAttractScreenEndsTheProgramAfterTheBoxShrinks) {
    int exitCode = -1;
    // The exit handler is swapped so the program's ending is caught as a code instead; the
    // previous one is put back afterwards for later tests.
    const auto previous = platform::System::setExitHandler([&](int code) { exitCode = code; });
    {
        auto run = ScreenRun::of<HighScoresState>();
        run.tap("ESCAPE");
        run.seconds(1.6);
        run.tap("Y");
        // The yes does not end the program at once; the code arrives only after the box has
        // shrunk.
        EXPECT_EQ(exitCode, -1);
        run.seconds(1.6);
    }
    platform::System::setExitHandler(previous);
    EXPECT_EQ(exitCode, 0);
}

TEST(ExitDialog, YesOverAGameShowsTheTableUnranked) {
    playtest::PlayHarness play(1, [] { Globals::playerGodMode = true; });
    Globals::playerScore = 900000;
    play.tap("ESCAPE");
    ASSERT_TRUE(Globals::pauseGame);
    // 100 steps let the box grow before Y is read, since an answer during the growth is ignored.
    play.steps(100);
    play.tap("Y");
    play.steps(160);
    auto screen = play.engine().stateAs<HighScoresState>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->playerNameEntryMode);
    EXPECT_FALSE(Globals::pauseGame);
    EXPECT_FALSE(Globals::playerGodMode);
    EXPECT_EQ(Globals::playerScore, 900000);
}

// ESC pauses the street under the dialog without the pause banner, so answering no hands back a
// running game with nothing left over it; the player's own pause still shows the banner.
TEST(ExitDialog, NoOverAGameResumesItWithoutThePauseBanner) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    play.steps(130);
    play.tap("ESCAPE");
    ASSERT_TRUE(Globals::pauseGame);
    play.steps(100);
    EXPECT_FALSE(state->pauseText->visible) << "the dialog covers the street, not the pause banner";
    play.tap("N");
    play.steps(100);
    ASSERT_FALSE(state->subState);
    EXPECT_FALSE(Globals::pauseGame);
    EXPECT_FALSE(state->pauseText->visible);
    // Holding RIGHT for 10 steps moves the player only if the game is no longer paused.
    const double x = state->player->x;
    play.key("RIGHT", true);
    play.steps(10);
    play.key("RIGHT", false);
    EXPECT_GT(state->player->x, x) << "the game runs again";
    play.tap("P");
    EXPECT_TRUE(Globals::pauseGame);
    EXPECT_TRUE(state->pauseText->visible);
}

TEST(GameOver, SixSecondsThenTheScoreIsRankedAndEscIsIgnored) {
    playtest::PlayHarness play(1);
    Globals::playerScore = 50000;
    Globals::playerLives = 0;
    Globals::maxApproval = true;
    // No lives left and no health bring up the game-over overlay within one step.
    play.state()->player->health = 0;
    play.steps(1);
    auto over = std::dynamic_pointer_cast<skorvex::GameOverState>(play.state()->subState);
    ASSERT_TRUE(over);
    // ESC has to leave the same overlay in place and keep maxApproval, which the ranking later
    // clears.
    play.tap("ESCAPE"); // would replace the overlay and lose the ranking
    EXPECT_EQ(play.state()->subState, over);
    EXPECT_TRUE(Globals::maxApproval);
    play.steps(62);
    EXPECT_TRUE(over->firedPlayed);
    // 1 + 4 + 62 + 320 steps is past the six seconds at 60 a second, so the table has taken over
    // by now.
    play.steps(320);
    auto screen = play.engine().stateAs<HighScoresState>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->playerNameEntryMode);
    EXPECT_EQ(screen->scoreIndex, 5);
    EXPECT_FALSE(Globals::maxApproval);
}

} // namespace screenstest

namespace screenstest {

TEST(Splash, LogosInTurnThenTheRatingPictureThenTheAttractLoopWhateverIsPressed) {
    auto run = ScreenRun::of<skorvex::SplashState>();
    auto splash = run.state<skorvex::SplashState>();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(flixkit::FlxG::autoPause);
    bool together = false;
    for (int step = 0; step < 350; ++step) {
        // A tap takes two frames, so the 350 passes run 359 frames, with ENTER tapped every 40
        // passes (nine taps) to show that presses do not hurry the logos.
        if (step % 40 == 0) run.tap("ENTER");
        else run.harness->frames(1);
        // The logo may not exist yet, or the screen may already have moved on; either way nothing
        // is recorded for that pass.
        if (auto s = run.state<skorvex::SplashState>(); s && s->fizzwickLogo)
            together = together || (s->fizzwickLogo->visible && s->GVLogo->visible);
    }
    EXPECT_FALSE(together);
    run.harness->frames(30);
    ASSERT_TRUE(run.state<skorvex::RatingSplashState>());
    // The rating picture is still up after 5.5 s and gone within another second.
    run.seconds(5.5);
    EXPECT_TRUE(run.state<skorvex::RatingSplashState>());
    run.seconds(1);
    EXPECT_TRUE(run.state<skorvex::TitleState>());
}

} // namespace screenstest

namespace screenstest {

// Table → ENTER → a game → the last life lost → game over → initials → the table, saved.
TEST(GameFlow, AGameFromTheTableToItsSavedRow) {
    auto run = ScreenRun::of<HighScoresState>();
    run.tap("ENTER");
    run.seconds(1.2);
    auto news = run.state<skorvex::NewsFlashState>();
    ASSERT_TRUE(news);
    EXPECT_EQ(news->nextPaper, 1);
    run.tap("ENTER"); // skips the pages
    run.seconds(1.2);
    auto play = run.state<skorvex::PlayState>();
    ASSERT_TRUE(play);
    EXPECT_EQ(Globals::currentWave, 1);
    run.seconds(1);
    // Set after a second of play; lives and health at zero end the game, and 6.5 s covers the
    // game-over overlay.
    Globals::playerScore = 70000;
    Globals::playerLives = 0;
    play->player->health = 0;
    run.seconds(6.5);
    auto table = run.state<HighScoresState>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->playerNameEntryMode);
    // 70000 ranks fifth (index 4); a single DOWN turns the first initial from A to B, leaving
    // "BAA".
    EXPECT_EQ(table->scoreIndex, 4);
    run.tap("DOWN");
    run.tap("ENTER");
    EXPECT_FALSE(table->playerNameEntryMode);

    platform::SharedObject::resetCache();
    const auto list = platform::SharedObject::getLocal("highscores", std::string())->data().get("scoreData");
    ASSERT_EQ(list.size(), 7u);
    const auto row = skorvex::HighScoreTable::readRow(list.at(4));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->PlayerInitials, "BAA");
    EXPECT_EQ(row->PlayerScore, 70000);
}

} // namespace screenstest

namespace screenstest {

TEST(NewsFlash, ThreePagesOfTheZoneThenTheWaveWithoutAFade) {
    auto run = ScreenRun::of<skorvex::NewsFlashState>([] {
        Globals::resetGameGlobals();
        Globals::currentZone = 2;
        Globals::currentWave = 5;
    });
    auto news = run.state<skorvex::NewsFlashState>();
    ASSERT_TRUE(news);
    EXPECT_TRUE(news->skipText->visible);
    run.seconds(0.6);
    EXPECT_FALSE(news->skipText->visible);
    int pagesSeen = 1;
    // Stops once the newspaper hands over, at most 20 s of steps; `news` is still held, so reading
    // it after the switch is sound.
    for (int step = 0; step < 60 * 20 && run.state<skorvex::NewsFlashState>(); ++step) {
        const int before = news->nextPaper;
        if (news->newspaper && news->issueTimer > 0) { // held: snapped to full size, upright
            EXPECT_EQ(news->newspaper->scale->x, 2);
            EXPECT_EQ(news->newspaper->angle, 0);
        }
        run.harness->frames(1);
        // Each change of `nextPaper` counts a page; counting starts at 1 for the page already up.
        if (news->nextPaper != before) ++pagesSeen;
    }
    EXPECT_EQ(pagesSeen, 4); // pages 1 to 3, then done
    EXPECT_TRUE(run.state<skorvex::PlayState>());
}

} // namespace screenstest
