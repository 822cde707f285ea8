// Whole runs of the game: a scripted game from the title to its saved row, played by the built
// program, and the way back to the table from an abandoned game.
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
