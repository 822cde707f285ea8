// The close of a zone (the bombing run, then the tally that pays its bonuses and opens the next
// zone), and the attract screens of the wanted list and the warning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Chopper.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/screens/BombingRunState.h"
#include "game/screens/ExitState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/TallyState.h"
#include "game/screens/TitleState.h"
#include "game/screens/WantedListState.h"
#include "game/screens/WarningState.h"
#include "platform/net/SharedObject.h"
#include "support/EngineHarness.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"
#include "game/support/PlayHarness.h"
#include "game/support/ScreenRun.h"

using skorvex::Globals;

namespace zonetest {

using Run = screentest::ScreenRun;

} // namespace zonetest

namespace zonetest {

// Waves 1 to 24 each have a sky, and the colour repeats every twelve waves: 4 and 16 share one, 8
// and 20 another, 12 and 24 a third, and wave 1 takes the same colour as 4. Waves 0 and 25 make
// skyColour return false, so their expected colour of 0 is never compared.
TEST(BombingRun, SkyFollowsTheZoneOfTheWaveJustFinished) {
    const struct {
        int wave;
        bool known;
        std::uint32_t colour;
    } cases[] = {{4, true, 0xFF0000FF},  {16, true, 0xFF0000FF}, {8, true, 0xFFD6189C}, {20, true, 0xFFD6189C},
                 {12, true, 0xFFC0C0C0}, {24, true, 0xFFC0C0C0}, {1, true, 0xFF0000FF}, {0, false, 0},
                 {25, false, 0}};
    for (const auto& c : cases) {
        // The out-parameter starts at zero, so a case skyColour does not know still leaves a
        // defined value; it is read only when the call reports true.
        std::uint32_t colour = 0;
        EXPECT_EQ(skorvex::BombingRunState::skyColour(c.wave, colour), c.known) << c.wave;
        if (c.known) {
            EXPECT_EQ(colour, c.colour) << c.wave;
        }
    }
}

// Wave 8 must give the same background that skyColour gave waves 8 and 20 above. The explosion
// starts at y equal to the screen height, and the skip prompt shows from the first frame.
TEST(BombingRun, DialogueBombAndBlastThenTheTallyOnce) {
    auto run = Run::of<skorvex::BombingRunState>([] { Globals::currentWave = 8; });
    auto scene = run->state<skorvex::BombingRunState>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(flixkit::FlxG::camera->bgColor, 0xFFD6189Cu);
    const double height = flixkit::FlxG::height;
    EXPECT_EQ(scene->explosion->y, height);
    EXPECT_TRUE(scene->skipText->visible);

    // After five seconds the pilot's next phrase index is 3 and the player's is 2.
    run->seconds(5); // two lines each way by now
    EXPECT_EQ(scene->nextPilotPhrase, 3);
    EXPECT_EQ(scene->nextPlayerPhrase, 2);
    // Before the drop the bomb rides along with every shake.
    EXPECT_EQ(scene->daisyCutter->x, scene->chopper->x + 215);
    EXPECT_EQ(scene->daisyCutter->y, scene->chopper->y + 80);
    // By five seconds the camera has scrolled left past x = -1250.
    EXPECT_LT(flixkit::FlxG::camera->scroll->x, -5 * 250);

    // This brings the total to 8.2 s: the skip prompt is already hidden, but the bomb has not
    // dropped yet.
    run->seconds(3.2); // the pilot confirms at 8 s
    EXPECT_FALSE(scene->skipText->visible);
    EXPECT_FALSE(scene->bombDrop);
    // At 9.7 s the drop flag is set.
    run->seconds(1.5); // released at 9.5 s
    ASSERT_TRUE(scene->bombDrop);
    run->seconds(0.5);
    // Half a second after the release the bomb no longer follows the chopper's offset and has
    // fallen below its carried height.
    EXPECT_NE(scene->daisyCutter->x, scene->chopper->x + 215); // left behind by the shake
    EXPECT_GT(scene->daisyCutter->y, scene->chopper->y + 80);

    // This keeps the smallest y the explosion reaches, which is its highest point on screen,
    // starting from the bottom edge.
    double highest = height;
    int tallies = 0;
    std::shared_ptr<skorvex::TallyState> tally;
    // This allows up to 840 single steps more. Counted on top of the 10.2 s already run, that is
    // the 24 s named in the failure message.
    for (int n = 0; n < 60 * 14 && !tally; ++n) {
        run->steps(1);
        // The scene is fetched again on each step because the run may already have moved to the
        // tally, and then no BombingRunState is returned.
        if (auto s = run->state<skorvex::BombingRunState>(); s && s->explosion) highest = std::min(highest, s->explosion->y);
        tally = run->state<skorvex::TallyState>();
    }
    ASSERT_TRUE(tally) << "no tally by 24 s";
    ++tallies;
    // The explosion climbs to y = 500, within one pixel.
    EXPECT_NEAR(highest, 500, 1);
    EXPECT_EQ(Globals::currentWave, 8); // the scene changes no counter
    // Three seconds after the switch, the same TallyState object must still be current, so the
    // bombing run has not opened a second tally.
    auto first = tally;
    run->seconds(3);
    EXPECT_EQ(run->state<skorvex::TallyState>(), first);
    EXPECT_EQ(tallies, 1);
}

// This test runs at wave 4. An ENTER during the opening fade-in has no effect, and 2.5 s later the
// same scene is still running.
TEST(BombingRun, SkipIgnoredDuringTheFadeInThenHonouredOnce) {
    auto run = Run::of<skorvex::BombingRunState>([] { Globals::currentWave = 4; });
    auto scene = run->state<skorvex::BombingRunState>();
    run->tap("ENTER"); // the opening fade-in still runs: no fade out
    run->seconds(2.5);
    ASSERT_EQ(run->state<skorvex::BombingRunState>(), scene);

    // After the fade-in, one ENTER starts the skip. A second ENTER a second later must not start
    // it over, and the tally is not yet current at that point.
    run->tap("ENTER");
    run->seconds(1);
    run->tap("ENTER"); // another rotor fade, not another camera fade
    auto tally = run->state<skorvex::TallyState>();
    EXPECT_FALSE(tally);
    // This waits up to 120 steps for the tally. Two seconds later the same tally must still be
    // current.
    run->until([&] { return run->state<skorvex::TallyState>() != nullptr; }, 120);
    tally = run->state<skorvex::TallyState>();
    ASSERT_TRUE(tally);
    run->seconds(2);
    EXPECT_EQ(run->state<skorvex::TallyState>(), tally);
}

// A take-off after the zone's last wave: the bombing run, then the tally, then zone 2's newspaper.
TEST(ZoneChain, TakeOffAfterWaveFourLeadsToTheNextZonesNewspaper) {
    // The harness starts the play state on wave 4. The counts give a bonus of 2 × 500 + 1 × 750 =
    // 1750.
    playtest::PlayHarness play(4);
    const auto state = play.state();
    Globals::capturedLaborCount = 2;
    Globals::savedBankerCount = 1;
    const int score = Globals::playerScore;
    // The chopper is put in TAKING_OFF with the player aboard, and persistentUpdate is set so the
    // play state keeps updating under the ExitState substate.
    state->chopper->changeState(skorvex::State::TAKING_OFF);
    state->player->changeState(skorvex::State::IN_CHOPPER);
    state->persistentUpdate = true;
    state->openSubState(std::make_shared<skorvex::ExitState>());
    int frames = 0;
    while (!play.engine().stateAs<skorvex::BombingRunState>() && frames++ < 600) play.steps(1);
    ASSERT_TRUE(play.engine().stateAs<skorvex::BombingRunState>());
    // Seventy steps let the opening fade-in pass, because an ENTER during it is ignored; this
    // ENTER then skips the rest of the run.
    play.steps(70);
    play.tap("ENTER");
    frames = 0;
    while (!play.engine().stateAs<skorvex::TallyState>() && frames++ < 300) play.steps(1);
    auto tally = play.engine().stateAs<skorvex::TallyState>();
    ASSERT_TRUE(tally);
    // The title names the zone being left, zone 1.
    EXPECT_EQ(tally->titleText->get_text(), "EXCLUSION ZONE 1 CLEARED");
    frames = 0;
    while (!tally->totalBonusText->visible && frames++ < 60 * 6) play.steps(1);
    EXPECT_EQ(tally->totalBonusText->get_text(), "TOTAL BONUS: 1750");
    // While the total is on screen, the zone and wave still hold their old values.
    EXPECT_EQ(Globals::currentZone, 1); // counters move only as the tally leaves
    EXPECT_EQ(Globals::currentWave, 4);
    frames = 0;
    while (!play.engine().stateAs<skorvex::NewsFlashState>() && frames++ < 60 * 8) play.steps(1);
    ASSERT_TRUE(play.engine().stateAs<skorvex::NewsFlashState>());
    // Once the newspaper shows, the wave is 5 and the zone is 2. The score has grown by exactly
    // the 1750 shown, and both counts are back to zero.
    EXPECT_EQ(Globals::currentWave, 5);
    EXPECT_EQ(Globals::currentZone, 2);
    EXPECT_EQ(Globals::playerScore, score + 2 * 500 + 750);
    EXPECT_EQ(Globals::capturedLaborCount, 0);
    EXPECT_EQ(Globals::savedBankerCount, 0);
}

} // namespace zonetest

namespace zonetest {

// The first six fields are the counts and the score, lives and threshold set before the tally. The
// last three are the score, lives and threshold expected after it.
struct TallyCase {
    int laborers, bankers, bimbos;
    int score, lives, threshold;
    int wantScore, wantLives, wantThreshold;
};

// A tally over the given zone counts, stepped until its total shows (each step handed to `watch`).
std::unique_ptr<Run> countTally(const TallyCase& c, const std::function<void(skorvex::TallyState&)>& watch = nullptr) {
    // The setup sets zone 3 and wave 12, then copies the case's counts and player state into
    // Globals. Only the first six fields of the case are read here.
    auto run = Run::of<skorvex::TallyState>([&] {
        Globals::currentZone = 3;
        Globals::currentWave = 12;
        Globals::capturedLaborCount = c.laborers;
        Globals::savedBankerCount = c.bankers;
        Globals::savedBimboCount = c.bimbos;
        Globals::playerScore = c.score;
        Globals::playerLives = c.lives;
        Globals::extraLifeThreshold = c.threshold;
    });
    auto tally = run->state<skorvex::TallyState>();
    // watch runs before each check of the total text. The wait gives up after 1800 steps, and the
    // run is returned still on the tally screen.
    run->until([&] {
        if (watch) watch(*tally);
        return tally->totalBonusText->visible;
    }, 60 * 30);
    return run;
}

// Labourers pay 500 each, and bankers and bimbos 750 each. The first case totals 1500 + 2250 =
// 3750 and reaches no threshold. In the fourth case, 120 × 500 = 60000 passes both 25000 and
// 50000, so lives go from 1 to 3 and the next threshold is 75000. In the last case, 10000 + 30000
// crosses 25000 but lives stay at 99 while the threshold still moves to 50000.
TEST(Tally, PaysEachFigureExactlyWithALifePerThresholdStep) {
    const TallyCase cases[] = {
        {3, 2, 1, 1000, 3, 25000, 1000 + 3 * 500 + 3 * 750, 3, 25000},
        {1, 0, 0, 24800, 3, 25000, 25300, 4, 50000},       // one step past the threshold
        {0, 1, 0, 24250, 2, 25000, 25000, 3, 50000},       // landing on it counts
        {120, 0, 0, 0, 1, 25000, 60000, 3, 75000},         // two steps in one count
        {0, 0, 40, 10000, 99, 25000, 40000, 99, 50000},    // lives stop at 99
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.laborers << "/" << c.bankers << "/" << c.bimbos);
        auto run = countTally(c);
        auto tally = run->state<skorvex::TallyState>();
        ASSERT_TRUE(tally);
        ASSERT_TRUE(tally->totalBonusText->visible);
        const int total = c.laborers * 500 + (c.bankers + c.bimbos) * 750;
        EXPECT_EQ(tally->totalBonusPoints, total);
        // The text and the globals are read one step after the total first becomes visible.
        run->steps(1);
        EXPECT_EQ(tally->totalBonusText->get_text(), "TOTAL BONUS: " + std::to_string(total));
        EXPECT_EQ(Globals::playerScore, c.wantScore);
        EXPECT_EQ(Globals::playerLives, c.wantLives);
        EXPECT_EQ(Globals::extraLifeThreshold, c.wantThreshold);
        // A multiplier text is checked only for a non-zero count. The matching "no bonus" text
        // must show exactly when that count is zero.
        if (c.laborers > 0) {
            EXPECT_EQ(tally->laborerMultiplierText->get_text(), std::to_string(c.laborers) + " X 500");
        }
        if (c.bankers + c.bimbos > 0) {
            EXPECT_EQ(tally->innocentMultiplierText->get_text(), std::to_string(c.bankers + c.bimbos) + " X 750");
        }
        EXPECT_EQ(tally->noLaborerBonusText->visible, c.laborers == 0);
        EXPECT_EQ(tally->noInnocentBonusText->visible, c.bankers + c.bimbos == 0);
    }
}

// With all counts at zero, both "no bonus" texts show, neither multiplier does, and the score is
// unchanged.
TEST(Tally, NothingToCountShowsNoBonusTwiceAndLeavesTheScoreAlone) {
    auto run = countTally({0, 0, 0, 12345, 2, 25000, 12345, 2, 25000});
    auto tally = run->state<skorvex::TallyState>();
    EXPECT_TRUE(tally->noLaborerBonusText->visible);
    EXPECT_TRUE(tally->noInnocentBonusText->visible);
    EXPECT_FALSE(tally->laborerMultiplierText->visible);
    EXPECT_FALSE(tally->innocentMultiplierText->visible);
    run->steps(1);
    EXPECT_EQ(tally->totalBonusText->get_text(), "TOTAL BONUS: 0");
    EXPECT_EQ(Globals::playerScore, 12345);
    EXPECT_EQ(tally->titleText->get_text(), "EXCLUSION ZONE 3 CLEARED");
    // About 4 s later the screen fades out and opens zone 4 on wave 13 with the counts cleared.
    run->until([&] { return run->state<skorvex::NewsFlashState>() != nullptr; }, 60 * 7);
    // Leaving the tally moves zone 3 to 4 and wave 12 to 13.
    ASSERT_TRUE(run->state<skorvex::NewsFlashState>());
    EXPECT_EQ(Globals::currentZone, 4);
    EXPECT_EQ(Globals::currentWave, 13);
}

// The counts are 9 labourers, 6 bankers and 7 bimbos. The threshold of one million keeps any extra
// life out of the count. The watch records the most figures alive in each row, and fails the
// banker rule if a banker is still standing while bimbos are being counted.
TEST(Tally, FullRowsEmptyWhenMoreAreToComeAndBankersMakeWayForBimbos) {
    int mostLaborers = 0, mostBankers = 0, mostBimbos = 0;
    bool bankersGoneForBimbos = true;
    auto run = countTally({9, 6, 7, 0, 3, 1000000, 0, 0, 0}, [&](skorvex::TallyState& t) {
        mostLaborers = std::max(mostLaborers, t.laborers->countLiving());
        mostBankers = std::max(mostBankers, t.bankers->countLiving());
        mostBimbos = std::max(mostBimbos, t.bimbos->countLiving());
        if (t.bimboCount > 0 && t.bankers->countLiving() > 0) bankersGoneForBimbos = false;
    });
    auto tally = run->state<skorvex::TallyState>();
    // The figure that fills a row empties it in the same step, so it is never seen.
    EXPECT_EQ(mostLaborers, 7);
    EXPECT_EQ(mostBankers, 4);
    EXPECT_EQ(mostBimbos, 5);
    EXPECT_TRUE(bankersGoneForBimbos);
    // The ninth labourer, sixth banker and seventh bimbo each start a new row in slot 0.
    EXPECT_EQ(tally->laborers->countLiving(), 1); // the labourer row stays to the end
    EXPECT_EQ(tally->laborer->x, 68);
    EXPECT_EQ(tally->banker->x, 58);
    EXPECT_EQ(tally->bimbos->countLiving(), 1);
    EXPECT_EQ(tally->bimbo->x, 75);
    // The total is 9 × 500 + 13 × 750 = 4500 + 9750 = 14250.
    EXPECT_EQ(tally->totalBonusPoints, 9 * 500 + 13 * 750);
}

// Eight labourers fill a row exactly. With nothing left to count the row is not emptied, and the
// last figure sits in slot 7 at 68 + 75 × 7 = 593.
TEST(Tally, AFullRowThatEndsTheCountStays) {
    auto run = countTally({8, 0, 0, 0, 3, 1000000, 0, 0, 0});
    auto tally = run->state<skorvex::TallyState>();
    EXPECT_EQ(tally->laborers->countLiving(), 8);
    EXPECT_EQ(tally->laborer->x, 68 + 75 * 7);
}

} // namespace zonetest

namespace zonetest {

// The text is split on '\n' with the separators dropped. A trailing newline gives a final empty
// line, and empty input gives one empty string.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

// Each of profiles 1 to 5 has eight non-empty lines of at most 27 characters, with no lower-case
// letters. The first six lines start with the labels in order. Numbers outside 1 to 5 give an
// empty name and an empty description.
TEST(WantedList, FiveProfilesOfEightShortCapitalLines) {
    const char* names[] = {"NIQABI", "BLACK PANTHER", "CLERIC", "DAY LABORER", "BANDITO"};
    const char* labels[] = {"HEIGHT: ", "WEIGHT: ", "BUILD: ", "OCCUPATION: ", "HAIR: ", "EYES: "};
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(skorvex::WantedListState::profileName(p), names[p - 1]);
        const auto text = lines(skorvex::WantedListState::profileDescription(p));
        ASSERT_EQ(text.size(), 8u);
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_LE(text[i].size(), 27u) << text[i];
            EXPECT_FALSE(text[i].empty());
            for (char ch : text[i]) EXPECT_FALSE(ch >= 'a' && ch <= 'z') << text[i];
            if (i < 6) {
                EXPECT_EQ(text[i].rfind(labels[i], 0), 0u) << text[i];
            }
        }
        // The second line is the weight. It gives a range joined by " TO " and ends in " POUNDS".
        const auto& weight = text[1];
        EXPECT_NE(weight.find(" TO "), std::string::npos);
        EXPECT_EQ(weight.substr(weight.size() - 7), " POUNDS");
        // The seventh line starts with "CAUTION: " for every profile except number 4.
        EXPECT_EQ(text[6].rfind("CAUTION: ", 0) == 0, p != 4) << "only the labourer is wanted alive";
    }
    for (int p : {0, 6, -1}) {
        EXPECT_EQ(skorvex::WantedListState::profileName(p), "");
        EXPECT_EQ(skorvex::WantedListState::profileDescription(p), "");
    }
}

TEST(WantedList, EveryLineFitsThePanelRightOfTheFigure) {
    auto run = Run::of<skorvex::WantedListState>();
    // The description starts at x = 360 and the panel of the picture ends at x = 1000.
    const double room = 1000 - 360;
    for (int p = 1; p <= 5; ++p) {
        for (const auto& line : lines(skorvex::WantedListState::profileDescription(p))) {
            flixkit::FlxText text(0, 0, 0, line, 48);
            text.setFormat(Globals::TEXT_FONT, 48);
            EXPECT_LE(text.get_textField()->get_textWidth(), room) << line;
        }
    }
}

// The figure is drawn at twice its size.
TEST(WantedList, TypesTheProfileThenHoldsTenSecondsBeforeTheWarning) {
    auto run = Run::of<skorvex::WantedListState>();
    auto wanted = run->state<skorvex::WantedListState>();
    ASSERT_TRUE(wanted);
    ASSERT_TRUE(wanted->wantedCharacter);
    EXPECT_EQ(wanted->wantedCharacter->scale->x, 2);
    const auto name = skorvex::WantedListState::profileName(1);
    const auto description = skorvex::WantedListState::profileDescription(1);
    // The name types first, 0.05 s a character or a little more (a character waits for a whole
    // step); the attract time stands still while anything is being typed.
    run->seconds(name.size() * 0.064 - 0.1);
    EXPECT_LT(wanted->wantedNameText->get_text().size(), name.size());
    EXPECT_EQ(wanted->typedText->get_text(), "");
    // At 0.584 s the name is complete and the description has begun. The attract timer is still
    // exactly 10 because typing holds it.
    run->seconds(0.3);
    EXPECT_EQ(wanted->wantedNameText->get_text(), name);
    EXPECT_FALSE(wanted->typedText->get_text().empty());
    EXPECT_EQ(wanted->attractTimer, 10.0);
    // One step after the skip, the description is complete and the timer has begun to fall. It is
    // still above 9.9 after that single step.
    wanted->typedText->skip(); // the rest of the description at once
    run->steps(1);
    ASSERT_TRUE(wanted->descriptionComplete);
    EXPECT_EQ(wanted->typedText->get_text(), description);
    EXPECT_GT(wanted->attractTimer, 9.9);
    // At 9.9 s the wanted list is still current; 0.2 s later the warning has replaced it, and the
    // profile number has moved from 1 to 2.
    run->seconds(9.9);
    EXPECT_EQ(run->state<skorvex::WantedListState>(), wanted);
    run->seconds(0.2);
    EXPECT_TRUE(run->state<skorvex::WarningState>());
    EXPECT_EQ(Globals::nextWantedProfile, 2);
}

// Leaving the list always advances the profile number, with 5 wrapping back to 1. Only profiles 1
// and 3 lead to the warning.
TEST(WantedList, WarningAfterProfilesOneAndThreeAndTheNumberWraps) {
    const struct {
        int shown, next;
        bool warning;
    } cases[] = {{1, 2, true}, {2, 3, false}, {3, 4, true}, {4, 5, false}, {5, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto run = Run::of<skorvex::WantedListState>([&] { Globals::nextWantedProfile = c.shown; });
        auto wanted = run->state<skorvex::WantedListState>();
        // _finalText holds the whole name from the first frame, before any of it has been typed.
        EXPECT_EQ(wanted->wantedNameText->_finalText, skorvex::WantedListState::profileName(c.shown));
        // The test marks the description as done and nearly runs out the timer, so the screen
        // leaves within the 120 steps allowed.
        wanted->descriptionComplete = true;
        wanted->attractTimer = 0.001;
        run->until([&] { return !run->state<skorvex::WantedListState>(); }, 120);
        EXPECT_EQ(Globals::nextWantedProfile, c.next);
        EXPECT_FALSE(run->state<skorvex::WantedListState>());
        EXPECT_EQ(run->state<skorvex::WarningState>() != nullptr, c.warning);
    }
}

// SPACE leaves the wanted list within 1.5 s and keeps profile 3 as the next one to show.
TEST(WantedList, SpaceKeepsTheProfileAndEnterStartsAGameFromProfileOne) {
    {
        auto run = Run::of<skorvex::WantedListState>([] { Globals::nextWantedProfile = 3; });
        run->tap("SPACE");
        run->seconds(1.5);
        EXPECT_FALSE(run->state<skorvex::WantedListState>());
        EXPECT_EQ(Globals::nextWantedProfile, 3);
    }
    auto run = Run::of<skorvex::WantedListState>([] { Globals::nextWantedProfile = 3; });
    // ENTER reaches the newspaper within two steps and resets the next profile to 1.
    run->tap("ENTER");
    run->steps(2);
    EXPECT_TRUE(run->state<skorvex::NewsFlashState>());
    EXPECT_EQ(Globals::nextWantedProfile, 1);
}

// ESCAPE opens the exit dialog as a substate. For two seconds neither the typed text nor the
// backdrop's x changes.
TEST(WantedList, TheExitDialogFreezesTypingAndBackdropUntilItCloses) {
    auto run = Run::of<skorvex::WantedListState>();
    auto wanted = run->state<skorvex::WantedListState>();
    run->seconds(1);
    run->tap("ESCAPE");
    ASSERT_TRUE(wanted->exitDialogActive);
    ASSERT_TRUE(wanted->subState);
    const auto typed = wanted->wantedNameText->get_text() + wanted->typedText->get_text();
    const double backdropX = wanted->wantedBackdrop->x;
    run->seconds(2);
    EXPECT_EQ(wanted->wantedNameText->get_text() + wanted->typedText->get_text(), typed);
    EXPECT_EQ(wanted->wantedBackdrop->x, backdropX);
    // N closes the dialog within two seconds. A second later the backdrop has moved left and more
    // text has been typed.
    run->tap("N");
    run->seconds(2);
    EXPECT_FALSE(wanted->exitDialogActive);
    run->seconds(1);
    EXPECT_LT(wanted->wantedBackdrop->x, backdropX);
    EXPECT_GT((wanted->wantedNameText->get_text() + wanted->typedText->get_text()).size(), typed.size());
}

// The high scores hand over to the wanted list after about ten seconds.
TEST(AttractLoop, HighScoresGiveWayToTheWantedList) {
    auto run = Run::of<skorvex::HighScoresState>();
    run->seconds(10.1);
    EXPECT_TRUE(run->state<skorvex::WantedListState>());
}

// Left alone from the title, the loop shows the five profiles in turn, twice over, each followed by
// the warning or the how-to-play screen by the number of the next profile.
TEST(AttractLoop, LeftAloneShowsTheFiveProfilesInTurn) {
    // This allows up to 90000 steps, 25 minutes at 60 steps a second, and stops once ten follow-up
    // screens have been logged.
    auto run = Run::of<skorvex::TitleState>();
    std::vector<std::string> shown, after;
    std::shared_ptr<flixkit::FlxState> last;
    bool onList = false;
    for (int frame = 0; frame < 60 * 60 * 25 && after.size() < 10; ++frame) {
        run->steps(1);
        const auto state = run->harness->state();
        // Only a change of state object is logged. onList still refers to the previous distinct
        // state, so the screen that first follows a wanted list lands in `after`.
        if (state == last) continue;
        last = state;
        if (onList) after.emplace_back(state->className());
        const auto wanted = std::dynamic_pointer_cast<skorvex::WantedListState>(state);
        onList = wanted != nullptr;
        if (wanted) shown.push_back(wanted->wantedNameText->_finalText);
    }
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round)
        for (int profile = 1; profile <= 5; ++profile)
            expected.push_back(skorvex::WantedListState::profileName(profile));
    EXPECT_EQ(shown, expected);
    const std::vector<std::string> next = {"WarningState", "InstructionsState", "WarningState",
                                           "InstructionsState", "InstructionsState"};
    std::vector<std::string> expectedAfter(next);
    expectedAfter.insert(expectedAfter.end(), next.begin(), next.end());
    EXPECT_EQ(after, expectedAfter);
}

// This returns true for any current state other than the warning or the newspaper. It does not
// check that the state is the title itself.
bool leftForTitle(Run& run) {
    const auto state = run.harness->state();
    return state && !std::dynamic_pointer_cast<skorvex::WarningState>(state) &&
           !std::dynamic_pointer_cast<skorvex::NewsFlashState>(state);
}

// At 10.8 s the warning is still current; by 11.2 s it has gone.
TEST(Warning, FadesInStaysTenSecondsAndFadesOutToTheTitle) {
    auto run = Run::of<skorvex::WarningState>();
    run->seconds(10.8);
    EXPECT_TRUE(run->state<skorvex::WarningState>());
    run->seconds(0.4);
    EXPECT_TRUE(leftForTitle(*run));
}

// At 10.5 s the warning is fading out. ENTER switches to the newspaper, checked straight after the
// tap, and resets zone 4 to 1.
TEST(Warning, EnterDuringTheFadeOutStartsAGameWithoutTheTitle) {
    auto run = Run::of<skorvex::WarningState>([] { Globals::currentZone = 4; });
    run->seconds(10.5);
    ASSERT_TRUE(run->state<skorvex::WarningState>());
    run->tap("ENTER");
    EXPECT_TRUE(run->state<skorvex::NewsFlashState>());
    EXPECT_EQ(Globals::currentZone, 1);
}

// The dialog opened at 10.3 s shows, but one second later the screen has still moved on.
TEST(Warning, TheDialogOpenedDuringTheFadeOutDoesNotStopIt) {
    auto run = Run::of<skorvex::WarningState>();
    run->seconds(10.3);
    run->tap("ESCAPE");
    auto warning = run->state<skorvex::WarningState>();
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->exitDialogActive);
    run->seconds(1);
    EXPECT_TRUE(leftForTitle(*run));
}

// With both keys pressed in the same frame, ENTER wins. The newspaper opens and the current state
// carries no substate.
TEST(Warning, EscWithEnterInOneStepOpensNoDialog) {
    auto run = Run::of<skorvex::WarningState>();
    run->seconds(2);
    run->harness->platform().keyDown("ESCAPE");
    run->harness->platform().keyDown("ENTER");
    run->harness->platformFrames(2);
    EXPECT_TRUE(run->state<skorvex::NewsFlashState>());
    EXPECT_FALSE(run->harness->state()->subState);
}

} // namespace zonetest

namespace zonetest {

// Compares the current frame with tests/golden/<name>-<renderer>.png (written when missing and
// SKORVEX_UPDATE_GOLDEN is set; skipped for a renderer without one).
void expectGolden(Run& run, const std::string& name) {
    // The cursor is hidden so it does not appear in the captured frame.
    if (flixkit::FlxG::mouse) flixkit::FlxG::mouse->set_visible(false); // as the game's first screen does
    run.harness->platformFrames(1);
    const auto frame = run.harness->platform().capture();
    ASSERT_TRUE(frame);
    const std::string file = name + "-" + run.harness->platform().rendererName() + ".png";
    // When there is no golden image and the update variable is unset, the frame is saved to the
    // output directory and the test is skipped. Otherwise the frame is compared with tolerances of
    // 8 and 40.
    if (!std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / file) &&
        !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / file).string());
        GTEST_SKIP() << "no golden image " << file << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, file, 8, 40));
}

TEST(ZoneScreensGolden, BombingRunBeforeTheDrop) {
    // Wave 20 shares its sky with wave 8. At three seconds the bomb is still carried, since the
    // release comes at 9.5 s.
    auto run = Run::of<skorvex::BombingRunState>([] { Globals::currentWave = 20; });
    run->seconds(3);
    expectGolden(*run, "game-bombingrun");
}

TEST(ZoneScreensGolden, TallyWithItsTotal) {
    // The counts total 9 × 500 + 5 × 750 = 8250. The three expected fields are zero because
    // countTally never reads them.
    auto run = countTally({9, 2, 3, 1000, 3, 25000, 0, 0, 0});
    expectGolden(*run, "game-tally");
}

// Profile 2's name is skipped to its end after one second. Two steps later the description is
// skipped too, so the capture after 0.5 s shows both complete.
TEST(ZoneScreensGolden, WantedListTyped) {
    auto run = Run::of<skorvex::WantedListState>([] { Globals::nextWantedProfile = 2; });
    auto wanted = run->state<skorvex::WantedListState>();
    run->seconds(1);
    wanted->wantedNameText->skip();
    run->steps(2);
    wanted->typedText->skip();
    run->seconds(0.5);
    expectGolden(*run, "game-wantedlist");
}

TEST(ZoneScreensGolden, WarningShown) {
    auto run = Run::of<skorvex::WarningState>();
    run->seconds(1.5);
    expectGolden(*run, "game-warning");
}

} // namespace zonetest
