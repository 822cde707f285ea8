// Whole runs of the game: a scripted game from the title to its saved row, played by the built
// program, every wave of a game through the debug menu, and the way back to the table from an
// abandoned game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"
#include "game/screens/HighScoreTable.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/SplashState.h"
#include "game/screens/TitleState.h"
#include "game/support/PlayHarness.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Serializer.h"
#include "platform/net/SharedObject.h"
#include "support/EngineHarness.h"
#include "support/ProgramRun.h"
#include "support/SaveFolder.h"
#include "support/TestPaths.h"

using flixkit::Dynamic;
using skorvex::Globals;
using skorvex::HighScoreTable;

namespace wholegame {

// A save folder of its own, whose high-score table a test writes and reads as the program stores it.
class SaveFolder : public testsupport::SaveFolder {
public:
    using testsupport::SaveFolder::SaveFolder;
    void writeTable(const std::vector<skorvex::HighScoreData>& rows) const {
        Dynamic list = Dynamic::array();
        for (const auto& row : rows) list.push(HighScoreTable::toRecord(row));
        Dynamic record = Dynamic::record();
        record.set("scoreData", list);
        std::ofstream(dir / "highscores.sol", std::ios::binary) << platform::Serializer::serialize(record);
    }
    std::vector<skorvex::HighScoreData> readTable() const {
        platform::SharedObject::resetCache();
        const Dynamic list = platform::SharedObject::getLocal("highscores", std::string())->data().get("scoreData");
        std::vector<skorvex::HighScoreData> rows;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (auto row = HighScoreTable::readRow(list.at(i))) rows.push_back(*row);
        return rows;
    }
};

} // namespace wholegame

// Logos, title, newspaper, wave 1 (fought for a while, then lost), game over, the initials B C D
// entered with the keys, and the table: the program writes the new row into the save slot.
TEST(WholeGame, ScriptedGameFromTheTitleToItsSavedRow) {
    if (!std::filesystem::exists(testsupport::skorvexProgram())) GTEST_SKIP() << "no program";
    wholegame::SaveFolder save("whole-game");
    // Low scores, so that the short game ranks in the middle of the table.
    save.writeTable({{"AAA", 30000}, {"BBB", 25000}, {"CCC", 20000}, {"DDD", 1000}, {"EEE", 500}, {"FFF", 100}});
    const auto scenario = testsupport::sourceDir() / "tests" / "scenarios" / "whole-game.input";
    const auto shot = save.dir / "table.png";
    const auto run = testsupport::runSkorvex("--headless --seed 1 --frames 6000 --input '" + scenario.string() +
                                                 "' --screenshot '" + shot.string() + "'",
                                             "SKORVEX_SAVE_DIR='" + save.dir.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;

    const auto rows = save.readTable();
    ASSERT_EQ(rows.size(), 7u); // a ranked score adds its row and removes none
    EXPECT_EQ(rows[3].PlayerInitials, "BCD");
    EXPECT_GT(rows[3].PlayerScore, 1000);
    EXPECT_LT(rows[3].PlayerScore, 20000);
    EXPECT_EQ(rows[4].PlayerInitials, "DDD");
    EXPECT_EQ(rows[6].PlayerInitials, "FFF");
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A game abandoned through the exit dialog shows the table with the attract music, not the
// newspaper's silenced track nor none at all.
TEST(WholeGame, AnAbandonedGameReturnsToTheTableWithTheAttractMusic) {
    wholegame::SaveFolder save("abandoned");
    playtest::resetGameStatics();
    testsupport::EngineHarness harness(testsupport::EngineHarness::stateClass<skorvex::TitleState>());
    const auto tap = [&](const char* key, int after) {
        harness.platform().keyDown(key);
        harness.platformFrames(1);
        harness.platform().keyUp(key);
        harness.platformFrames(after);
    };
    harness.frames(170); // the tag lines
    tap("ENTER", 5);
    ASSERT_TRUE(harness.stateAs<skorvex::NewsFlashState>());
    // The three pages play out while their music fades.
    for (int step = 0; step < 60 * 30 && !harness.stateAs<skorvex::PlayState>(); ++step) harness.frames(1);
    ASSERT_TRUE(harness.stateAs<skorvex::PlayState>());
    Globals::playerScore = 40000;
    tap("ESCAPE", 100);
    tap("Y", 160);
    auto table = harness.stateAs<skorvex::HighScoresState>();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->playerNameEntryMode);
    const auto& music = flixkit::FlxG::sound->music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->get_playing());
    EXPECT_DOUBLE_EQ(music->get_volume(), 0.5);
    playtest::resetGameStatics();
}

namespace wholegame {

// The frame count a scenario's header asks for ("--frames N"); 0 when it names none.
int headerFrames(const std::filesystem::path& scenario) {
    std::ifstream in(scenario);
    std::string header;
    std::getline(in, header);
    const auto at = header.find("--frames ");
    return at == std::string::npos ? 0 : std::atoi(header.c_str() + at + 9);
}

} // namespace wholegame

// Every wave of a game (tests/scenarios/all-waves.input), played in-process as the program plays it
// headless: the title's access code, the debug menu's invincible player, each wave walked to the
// helicopter, and wave 25 abandoned for the table. The chain shows every screen in its order, each
// sayings screen a saying not shown before, and the zone tallies pay into the score.
TEST(WholeGame, EveryWaveThroughTheDebugMenuToTheTable) {
    wholegame::SaveFolder save("all-waves");
    playtest::resetGameStatics();
    const auto scenario = testsupport::sourceDir() / "tests" / "scenarios" / "all-waves.input";
    const int frames = wholegame::headerFrames(scenario);
    ASSERT_GT(frames, 0) << "the header names no frame count";
    testsupport::EngineHarness::Config config;
    config.options.input = platform::ScriptedInput::load(scenario.string());
    config.options.renderOnlySavedFrame = true;
    testsupport::EngineHarness run(config, testsupport::EngineHarness::stateClass<skorvex::SplashState>());

    std::vector<std::string> seen; // screens in order; a play state with its wave
    std::int32_t scoreBeforeTally = 0;
    int tallyPaid = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        run.platformFrames(1, playtest::programFrameMs(frame));
        std::string name(run.state()->className());
        if (name == "PlayState") name += " " + std::to_string(Globals::currentWave);
        if (!seen.empty() && seen.back() == name) continue;
        if (!seen.empty() && seen.back() == "TallyState" && Globals::playerScore > scoreBeforeTally)
            ++tallyPaid;
        if (name == "TallyState") scoreBeforeTally = Globals::playerScore;
        seen.push_back(name);
    }

    std::vector<std::string> expected{"SplashState", "RatingSplashState", "TitleState", "DebugState"};
    for (int wave = 1; wave <= 24; ++wave) {
        expected.push_back("PlayState " + std::to_string(wave));
        if (wave % 4 != 0)
            expected.emplace_back("KolboismState");
        else
            expected.insert(expected.end(), {"BombingRunState", "TallyState", "NewsFlashState"});
    }
    expected.insert(expected.end(), {"PlayState 25", "HighScoresState"});
    EXPECT_EQ(seen, expected);

    // The eighteen sayings screens showed the eighteen sayings, each once.
    ASSERT_TRUE(Globals::kolboismsUsed);
    std::vector<std::int32_t> sayings = *Globals::kolboismsUsed;
    std::sort(sayings.begin(), sayings.end());
    EXPECT_EQ(sayings.size(), 18u);
    EXPECT_EQ(std::adjacent_find(sayings.begin(), sayings.end()), sayings.end());
    EXPECT_GT(tallyPaid, 0);
    // Abandoned, the game is shown without being ranked.
    const auto table = run.stateAs<skorvex::HighScoresState>();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->playerNameEntryMode);
    EXPECT_EQ(Globals::currentWave, 25);
    EXPECT_GT(Globals::playerScore, 0);
    playtest::resetGameStatics();
}

namespace wholegame {

// The screen classes in the order the attract loop shows them, from the title on: the warning
// follows the first and third wanted profiles, the instructions the second, fourth and fifth.
std::vector<std::string> attractOrder(std::size_t length) {
    std::vector<std::string> order;
    const char* afterProfile[] = {"WarningState", "InstructionsState", "WarningState", "InstructionsState",
                                  "InstructionsState"};
    for (std::size_t lap = 0; order.size() < length; ++lap)
        for (const char* name : {"TitleState", "HighScoresState", "WantedListState", afterProfile[lap % 5]})
            order.emplace_back(name);
    order.resize(length);
    return order;
}

} // namespace wholegame

// Three minutes of game time with no input, from the start-up screens: every attract screen
// comes in its turn, and nothing else ever opens.
TEST(AttractLoop, ThreeMinutesWithoutInputVisitEveryScreenInOrder) {
    wholegame::SaveFolder save("attract");
    playtest::resetGameStatics();
    testsupport::EngineHarness harness(testsupport::EngineHarness::stateClass<skorvex::SplashState>());
    std::vector<std::string> seen;
    double time = 0;
    while (time < 180) {
        harness.frames(1);
        time += flixkit::FlxG::elapsed;
        const auto state = harness.state();
        ASSERT_TRUE(state);
        const std::string name(state->className());
        if (name == "SplashState" || name == "RatingSplashState") continue;
        if (seen.empty() || seen.back() != name) seen.push_back(name);
        ASSERT_FALSE(state->subState) << "a dialog opened on " << name;
    }
    EXPECT_EQ(seen, wholegame::attractOrder(seen.size()));
    for (const char* name : {"TitleState", "HighScoresState", "WantedListState", "WarningState", "InstructionsState"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " never came";
    EXPECT_EQ(skorvex::Globals::currentWave, 1);
    playtest::resetGameStatics();
}
