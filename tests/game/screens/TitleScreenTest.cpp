// The title screen and the two screens its access codes open: the debug menu and the hidden screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/screens/DebugState.h"
#include "game/screens/GameExitState.h"
#include "game/screens/HiddenState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/TitleState.h"
#include "game/support/PlayHarness.h"
#include "platform/net/SharedObject.h"
#include "platform/display/BitmapData.h"
#include "support/EngineHarness.h"
#include "support/TestPaths.h"

using flixkit::FlxG;
using skorvex::DebugState;
using skorvex::Globals;
using skorvex::HiddenState;
using skorvex::TitleState;

namespace titletest {

// Steps from the title's creation until both tag lines are typed: 32 characters at 0.05 s (each
// shown on the step its time has fully passed) and the 0.5 s pause, with room to spare.
constexpr int kTagLineSteps = 170;

// One screen booted headless on fresh statics; keys go through the platform's event queue.
class Screen {
public:
    template <class S> static std::unique_ptr<Screen> of(const std::function<void()>& prepare = nullptr) {
        playtest::resetGameStatics();
        platform::SharedObject::resetCache();
        if (prepare) prepare();
        return std::unique_ptr<Screen>(new Screen(testsupport::EngineHarness::stateClass<S>()));
    }
    ~Screen() {
        harness.reset();
        platform::SharedObject::resetCache();
        playtest::resetGameStatics();
    }

    template <class S> std::shared_ptr<S> state() { return harness->stateAs<S>(); }
    void steps(int n) { harness->frames(n); }
    // Steps covering that much game time (a step is FlxG::elapsed long).
    static int stepsOf(double seconds) { return static_cast<int>(std::ceil(seconds / FlxG::elapsed)); }
    // Keys pressed together in one frame, released in the next.
    void press(const std::vector<const char*>& keys) {
        for (const char* k : keys) harness->platform().keyDown(k);
        harness->platformFrames(1);
        for (const char* k : keys) harness->platform().keyUp(k);
        harness->platformFrames(1);
    }
    void type(const std::vector<const char*>& keys) {
        for (const char* k : keys) press({k});
    }
    // A title screen with its tag lines typed.
    static std::unique_ptr<Screen> title() {
        auto screen = of<TitleState>();
        screen->steps(kTagLineSteps);
        return screen;
    }

    std::unique_ptr<testsupport::EngineHarness> harness;

private:
    explicit Screen(flixkit::FlxStateClass cls) {
        harness = std::make_unique<testsupport::EngineHarness>(cls);
        harness->frames(1);
        // As the game's first screen does.
        if (FlxG::mouse) FlxG::mouse->set_visible(false);
    }
};

bool musicPlaying() { return FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing(); }

} // namespace titletest

using titletest::Screen;

TEST(TitleScreen, TagLinesFirstThenTheScreenThenTheTableTenSecondsLater) {
    auto run = Screen::of<TitleState>([] {
        // Music left over from an earlier attract screen stops: the tag lines are typed in silence.
        Globals::lastSoundSelection = 3;
    });
    auto title = run->state<TitleState>();
    ASSERT_TRUE(title);
    EXPECT_FALSE(titletest::musicPlaying());
    EXPECT_FALSE(title->background->visible);
    // Keys while typing change nothing, codes included.
    run->press({"ENTER", "SPACE", "ESCAPE", "FIVE"});
    run->steps(40);
    EXPECT_TRUE(run->state<TitleState>());
    EXPECT_FALSE(title->subState);
    EXPECT_EQ(Globals::enteredCode, "");
    EXPECT_EQ(title->attractTimer, TitleState::ATTRACT_TIME);
    EXPECT_EQ(title->tagLineText2->get_text(), "");

    int typing = 41;
    for (; typing < titletest::kTagLineSteps && !title->tagLineComplete; ++typing) run->steps(1);
    ASSERT_TRUE(title->tagLineComplete);
    EXPECT_GT(typing, 126);
    EXPECT_EQ(title->tagLineText2->get_text(), "UNTIL NOW!");
    EXPECT_TRUE(title->background->visible && title->kolbo->visible && title->titleLogo->visible);
    EXPECT_TRUE(titletest::musicPlaying());
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 0.5);
    EXPECT_EQ(Globals::lastSoundSelection, 3); // the voice waits for the shake
    // The second tag line stands at x 650, clear of the first one's shadowed ink.
    EXPECT_EQ(title->tagLineText2->x, 650);
    EXPECT_LT(title->tagLineText1->x + title->tagLineText1->get_textField()->get_textWidth() + 4 + 4, 650);

    // The prompt blinks every 1.5 s and alternates between its two messages.
    const int blink = Screen::stepsOf(1.5);
    run->steps(blink + 1);
    EXPECT_FALSE(title->showStartText);
    // The shake has ended and a voice other than the last one spoke.
    EXPECT_NE(Globals::lastSoundSelection, 3);
    EXPECT_GE(Globals::lastSoundSelection, 1);
    EXPECT_LE(Globals::lastSoundSelection, 5);
    run->steps(blink);
    EXPECT_TRUE(title->showStartText);
    EXPECT_EQ(title->startText->get_text(), "PRESS SPACE FOR \"HOW TO PLAY\"");

    run->steps(Screen::stepsOf(10) - 2 * blink - 3);
    EXPECT_TRUE(run->state<TitleState>());
    run->steps(4);
    auto table = run->state<skorvex::HighScoresState>();
    ASSERT_TRUE(table);
    EXPECT_TRUE(titletest::musicPlaying()); // the attract music plays on
}

TEST(TitleScreen, KeysLeaveForTheirScreensAndTheLastRequestWins) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        std::string screen;
        bool newGameReset;
    };
    const std::vector<Case> cases = {
        {"enter", {"ENTER"}, "NewsFlashState", true},
        {"enter and space", {"ENTER", "SPACE"}, "InstructionsState", true},
        {"space", {"SPACE"}, "InstructionsState", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Screen::title();
        Globals::playerScore = 1234;
        run->press(c.keys);
        EXPECT_EQ(Globals::playerScore, c.newGameReset ? 0 : 1234);
        run->steps(2);
        auto state = run->harness->state();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->className(), c.screen);
    }
}

TEST(TitleScreen, PadButtonsStartAGameAndEnterBeatsTheRunningOutTime) {
    {
        auto run = Screen::title();
        const int pad = run->harness->platform().attachPad();
        run->harness->platform().padButton(pad, 9, true);
        run->harness->platformFrames(2);
        EXPECT_TRUE(run->state<skorvex::NewsFlashState>());
    }
    {
        auto run = Screen::title();
        auto title = run->state<TitleState>();
        title->attractTimer = 0.001; // runs out in the step ENTER is read
        run->press({"ENTER"});
        EXPECT_TRUE(run->state<skorvex::NewsFlashState>());
    }
}

TEST(TitleScreen, EscFreezesTheAttractTimeUntilTheDialogCloses) {
    auto run = Screen::title();
    auto title = run->state<TitleState>();
    run->press({"ESCAPE"});
    ASSERT_TRUE(std::dynamic_pointer_cast<skorvex::GameExitState>(title->subState));
    EXPECT_TRUE(title->exitDialogActive);
    const double left = title->attractTimer;
    run->steps(60 * 12); // the dialog waits for an answer; the screen never moves on
    EXPECT_EQ(run->state<TitleState>(), title);
    EXPECT_EQ(title->attractTimer, left);
    run->press({"N"});
    run->steps(100);
    EXPECT_FALSE(title->subState);
    EXPECT_FALSE(title->exitDialogActive);
    EXPECT_LT(title->attractTimer, left);
    run->steps(Screen::stepsOf(left) + 1);
    EXPECT_TRUE(run->state<skorvex::HighScoresState>());
}

TEST(TitleScreen, AccessCodesOpenTheirScreens) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        std::string screen;
    };
    const std::vector<Case> cases = {
        {"debug, main row", {"FIVE", "ONE", "NINE", "ONE", "FOUR", "THREE", "ONE"}, "DebugState"},
        {"debug, rows mixed",
         {"NUMPADFIVE", "ONE", "NUMPADNINE", "NUMPADONE", "FOUR", "NUMPADTHREE", "ONE"},
         "DebugState"},
        {"hidden", {"P", "L", "U", "M", "B", "E", "X"}, "HiddenState"},
        // Seven wrong characters close the entry until the screen is left.
        {"after seven wrong", {"A", "B", "C", "D", "E", "P", "L", "P", "L", "U", "M", "B", "E", "X"}, "TitleState"},
        // Keys of letters the codes lack, and 0, add nothing.
        {"ignored keys", {"Z", "ZERO", "NUMPADZERO", "P", "L", "U", "M", "B", "E", "X"}, "HiddenState"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Screen::title();
        run->type(c.keys);
        run->steps(1);
        ASSERT_TRUE(run->harness->state());
        EXPECT_EQ(run->harness->state()->className(), c.screen);
        if (c.screen != "TitleState") {
            EXPECT_EQ(Globals::enteredCode, "");
        }
    }
}

TEST(TitleScreen, BothAccessCodesCanBeTypedOnTheTitle) {
    playtest::resetGameStatics();
    ASSERT_EQ(Globals::debugModeCode.size(), 7u);
    ASSERT_EQ(Globals::easterEggCode.size(), 7u);
    for (const char c : Globals::debugModeCode) EXPECT_TRUE(c >= '1' && c <= '9') << c;
    for (const char c : Globals::easterEggCode) EXPECT_TRUE(c >= 'A' && c <= 'Z') << c;
}

TEST(TitleScreen, APartialCodeIsLostWhenTheScreenMovesOn) {
    auto run = Screen::title();
    run->type({"FIVE", "ONE", "NINE"});
    EXPECT_EQ(Globals::enteredCode, "519");
    run->steps(Screen::stepsOf(10));
    ASSERT_TRUE(run->state<skorvex::HighScoresState>());
    EXPECT_EQ(Globals::enteredCode, "");
}

// While the title waits, the street's sounds are decoded one a step, so that a game's first wave
// finds them ready; once all are, a step decodes nothing more.
TEST(TitleScreen, TheStreetSoundsAreDecodedOneAStepWhileTheTitleWaits) {
    auto run = Screen::of<TitleState>();
    const auto& cached = FlxG::sound->_soundCache;
    const auto street = skorvex::streetSounds();
    const auto ready = [&] {
        return std::count_if(street.begin(), street.end(),
                             [&](const char* name) { return cached.count(std::string_view(name)) > 0; });
    };
    const auto before = ready();
    run->steps(10);
    EXPECT_EQ(ready(), std::min<std::ptrdiff_t>(before + 10, static_cast<std::ptrdiff_t>(street.size())));
    run->steps(static_cast<int>(street.size()));
    EXPECT_EQ(ready(), static_cast<std::ptrdiff_t>(street.size()));
    const std::size_t entries = cached.size();
    run->steps(5);
    EXPECT_EQ(cached.size(), entries);
    EXPECT_FALSE(skorvex::prepareNextStreetSound());
}

TEST(TitleScreen, VoiceClipsNeverRepeatBackToBack) {
    auto run = Screen::title();
    auto title = run->state<TitleState>();
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 200; ++i) {
        const int before = Globals::lastSoundSelection;
        title->kolboVoice();
        EXPECT_NE(Globals::lastSoundSelection, before);
        ++seen[static_cast<std::size_t>(Globals::lastSoundSelection)];
    }
    for (int n = 1; n <= 5; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << n;
}

TEST(DebugMenu, RowsWrapAndValuesChangeFromTheNextStep) {
    auto run = Screen::of<DebugState>();
    auto menu = run->state<DebugState>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->levelSelectValueText->get_text(), "1");
    EXPECT_EQ(menu->gameVersionText->get_text(), "VERSION: 1.0");
    run->press({"LEFT"});
    EXPECT_EQ(menu->levelNumber, 25);
    run->press({"RIGHT"});
    EXPECT_EQ(menu->levelNumber, 1);
    run->press({"UP"});
    EXPECT_EQ(menu->selectedTextLine, 5);
    run->press({"DOWN"});
    EXPECT_EQ(menu->selectedTextLine, 1);
    run->type({"DOWN", "RIGHT", "DOWN", "LEFT", "LEFT"});
    EXPECT_TRUE(menu->playerGodMode);
    EXPECT_FALSE(menu->unlimitedRockets);
    EXPECT_EQ(menu->godModeValueText->get_text(), "TRUE");
    EXPECT_EQ(menu->rocketsValueText->get_text(), "FALSE");
    // ESC, SPACE and the pad do nothing here.
    run->press({"ESCAPE", "SPACE"});
    EXPECT_EQ(run->state<DebugState>(), menu);
}

TEST(DebugMenu, EnterStartsTheChosenWaveInItsZoneWithTheCheats) {
    struct Case {
        int wave, zone;
        bool invincible;
    };
    for (const Case c : {Case{25, 0, true}, Case{24, 6, false}, Case{1, 1, false}, Case{5, 2, true}}) {
        SCOPED_TRACE(c.wave);
        // Cheats of an earlier visit do not carry over into this one.
        auto run = Screen::of<DebugState>([] { Globals::unlimitedRockets = Globals::maxApproval = true; });
        auto menu = run->state<DebugState>();
        menu->levelNumber = c.wave;
        menu->playerGodMode = c.invincible;
        run->press({"ENTER", "RIGHT"}); // the arrow comes too late for this game
        ASSERT_TRUE(run->state<skorvex::PlayState>());
        EXPECT_EQ(Globals::currentWave, c.wave);
        EXPECT_EQ(Globals::currentZone, c.zone);
        EXPECT_EQ(Globals::playerGodMode, c.invincible);
        EXPECT_EQ(Globals::playerLives, c.invincible ? 99 : 5);
        EXPECT_FALSE(Globals::unlimitedRockets || Globals::maxApproval || Globals::dorsyAlwaysActive);
        EXPECT_EQ(Globals::playerRockets, 10);
    }
    EXPECT_EQ(DebugState::zoneOfWave(4), 1);
    EXPECT_EQ(DebugState::zoneOfWave(21), 6);
}

TEST(HiddenScreen, SilentButForItsSoundAndAnyKeyReturnsToTheTitle) {
    for (const char* key : {"Q", "F5", "ENTER"}) {
        SCOPED_TRACE(key);
        auto run = Screen::of<HiddenState>([] {});
        ASSERT_TRUE(run->state<HiddenState>());
        EXPECT_FALSE(titletest::musicPlaying());
        run->steps(120);
        ASSERT_TRUE(run->state<HiddenState>()); // no timer
        run->press({key});
        EXPECT_TRUE(run->state<TitleState>());
    }
}

TEST(HiddenScreen, TheTitlesMusicStopsOnTheWayIn) {
    auto run = Screen::title();
    ASSERT_TRUE(titletest::musicPlaying());
    run->type({"P", "L", "U", "M", "B", "E", "X"});
    run->steps(1);
    ASSERT_TRUE(run->state<HiddenState>());
    EXPECT_FALSE(titletest::musicPlaying());
}

namespace titletest {

// Compares the frame on screen now with its golden picture (kept per renderer).
void expectGolden(Screen& run, const std::string& subject) {
    const auto frame = run.harness->platform().capture();
    ASSERT_TRUE(frame);
    const std::string name = "game-" + subject + "-" + run.harness->platform().rendererName() + ".png";
    if (!std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name) &&
        !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
}

} // namespace titletest

TEST(TitleScreenGolden, TitleDebugMenuAndHiddenScreen) {
    {
        auto run = Screen::title();
        run->harness->platformFrames(60);
        titletest::expectGolden(*run, "title");
    }
    {
        auto run = Screen::of<DebugState>();
        run->type({"DOWN", "RIGHT"});
        run->harness->platformFrames(2);
        titletest::expectGolden(*run, "debugmenu");
    }
    {
        auto run = Screen::of<HiddenState>();
        run->harness->platformFrames(30); // the colour cycles start from black on fresh statics
        titletest::expectGolden(*run, "hidden");
    }
}
