/*
 * Drives HighScoreTable against a real save file in a private folder, reopening it the way the
 * screen does. The opening drops the store's cache, empties Globals::highScores, binds, then loads
 * or writes the defaults, and ranks Globals::playerScore only when validatePlayerScore is set.
 * finishGame adds the entry of initials and destroy, and readSlot reads the file back through a
 * fresh cache. The tests cover the default six rows, strict ranking, a list that grows on disk,
 * entries never confirmed, hostile or unreadable data and a slot that cannot be opened.
 */
#include "game/screens/HighScoreTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/Globals.h"
#include "platform/net/Serializer.h"
#include "platform/net/SharedObject.h"
#include "support/SaveFolder.h"
#include "support/TraceCapture.h"

using flixkit::Dynamic;
using skorvex::Globals;
using skorvex::HighScoreData;
using skorvex::HighScoreTable;
namespace fs = std::filesystem;

namespace highscoretest {

// A private save folder, fresh statics, and the store's cache dropped so that each bind reads
// the file again, as a new run of the program would.
class HighScoreTableTest : public ::testing::Test {
protected:
    // Resetting before and after keeps scores, flags and the table from leaking between tests.
    void SetUp() override { Globals::resetStatics(); }
    void TearDown() override { Globals::resetStatics(); }

    // What the screen does on creation: a fresh binding, load or defaults, then ranking.
    int openScreen(HighScoreTable& table) {
        // Without this the store would answer from memory, and a planted or rewritten file would
        // go unread.
        platform::SharedObject::resetCache();
        Globals::highScores = std::vector<HighScoreData>();
        table.bind();
        // When loading fails, the defaults are put in place; the first-run test shows they also
        // reach the file.
        if (!table.loadHighScores()) table.initializeHighScores();
        int index = -1;
        if (Globals::validatePlayerScore) index = table.checkPlayerRanking();
        // The flag is cleared after one ranking, so a later opening does not rank the same score
        // again.
        Globals::validatePlayerScore = false;
        return index;
    }
    int finishGame(std::int32_t score, const std::string& initials) {
        Globals::playerScore = score;
        Globals::validatePlayerScore = true;
        HighScoreTable table;
        const int index = openScreen(table);
        // An index of -1 means the score did not rank, so no initials are confirmed.
        if (index >= 0) table.confirmInitials(initials);
        table.destroy();
        return index;
    }
    fs::path slotFile() const { return dir / "highscores.sol"; }
    void writeSlot(const Dynamic& record) {
        // Writes a serialized record straight to the file, bypassing the store, so that any
        // content can be planted.
        std::ofstream(slotFile(), std::ios::binary) << platform::Serializer::serialize(record);
    }
    Dynamic readSlot() {
        platform::SharedObject::resetCache();
        return platform::SharedObject::getLocal("highscores", std::string())->data();
    }
    static std::vector<std::int32_t> shownScores() {
        std::vector<std::int32_t> scores;
        for (const auto& row : *Globals::highScores) scores.push_back(row.PlayerScore);
        return scores;
    }
    static Dynamic defaultList() {
        Dynamic list = Dynamic::array();
        // Six "ABC" rows carrying DEFAULT_SCORES: the same shape as the table the screen writes.
        for (int i = 0; i < 6; ++i)
            list.push(HighScoreTable::toRecord({"ABC", HighScoreTable::DEFAULT_SCORES[static_cast<std::size_t>(i)]}));
        return list;
    }

    // `saves` is declared before `dir` so the reference binds to a folder that already exists.
    // Reordering the two members would break that.
    testsupport::SaveFolder saves{"highscores"};
    const fs::path& dir = saves.dir;
    testsupport::TraceCapture trace;
    std::vector<std::string>& traces = trace.lines;
};

TEST_F(HighScoreTableTest, FirstRunWritesTheDefaultTable) {
    HighScoreTable table;
    openScreen(table);
    EXPECT_EQ(shownScores(), (std::vector<std::int32_t>{325000, 280105, 195450, 115750, 64200, 12500}));
    const Dynamic list = readSlot().get("scoreData");
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list.at(0).recordPtr()->className, "HighScoreData");
    // Stored rows must be "HighScoreData" records with exactly these two keys, in this order.
    EXPECT_EQ(list.at(0).recordPtr()->keys(), (std::vector<std::string>{"PlayerInitials", "PlayerScore"}));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(HighScoreTable::readRow(list.at(i))) << i;
}

TEST_F(HighScoreTableTest, RankingIsStrictAgainstEachRow) {
    struct Case {
        std::int32_t score;
        int index;
    };
    // A tie does not beat a row. So 12500 equals the last row and does not rank, while 12501 takes
    // index 5; 325000 ties the top and lands at 1, and 325001 takes 0.
    for (const Case c : {Case{0, -1}, Case{12500, -1}, Case{12501, 5}, Case{325000, 1}, Case{325001, 0},
                         Case{195451, 2}}) {
        Globals::resetStatics();
        platform::SharedObject::resetCache();
        fs::remove(slotFile());
        // The 4 acts as a marker: it survives a miss, and a hit stores index plus one, for example
        // 5 becomes 6.
        Globals::lastHighScoreEntryNumber = 4;
        EXPECT_EQ(finishGame(c.score, "XYZ"), c.index) << c.score;
        EXPECT_EQ(Globals::lastHighScoreEntryNumber, c.index < 0 ? 4 : c.index + 1) << c.score;
    }
}

TEST_F(HighScoreTableTest, ConfirmedRowIsSavedAndListGrowsWithoutTrimming) {
    // 200000 lands below 325000 and 280105, at index 2. Then 300000 takes index 1 and pushes "A B"
    // down to index 3.
    ASSERT_EQ(finishGame(200000, "A B"), 2);
    ASSERT_EQ(finishGame(300000, "QQQ"), 1);
    const Dynamic list = readSlot().get("scoreData");
    // Six defaults plus two entries: nothing is trimmed from the file.
    ASSERT_EQ(list.size(), 8u);
    std::int32_t previous = INT32_MAX;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto row = HighScoreTable::readRow(list.at(i));
        ASSERT_TRUE(row);
        EXPECT_LE(row->PlayerScore, previous);
        previous = row->PlayerScore;
    }
    EXPECT_EQ(HighScoreTable::readRow(list.at(3))->PlayerInitials, "A B");

    HighScoreTable table;
    openScreen(table);
    // The file keeps eight rows, but the opened table holds only the top six.
    EXPECT_EQ(shownScores(), (std::vector<std::int32_t>{325000, 300000, 280105, 200000, 195450, 115750}));
}

TEST_F(HighScoreTableTest, UnconfirmedRowNeverReachesTheFile) {
    Globals::playerScore = 999999;
    Globals::validatePlayerScore = true;
    {
        HighScoreTable table;
        EXPECT_EQ(openScreen(table), 0);
        // The row is already in place with empty initials while the entry is open.
        EXPECT_EQ((*Globals::highScores)[0].PlayerInitials, "");
        table.destroy(); // the program ends during the entry
    }
    HighScoreTable table;
    openScreen(table);
    EXPECT_EQ(shownScores().front(), 325000);
    // Destroying the screen without confirming wrote nothing, so the file still has the six
    // defaults.
    EXPECT_EQ(readSlot().get("scoreData").size(), 6u);
}

// Tables no game could have written: each gives the default table, and what was stored is kept.
TEST_F(HighScoreTableTest, HostileTablesGiveTheDefaultsAndAreKept) {
    // Replaces one row of an otherwise valid default list.
    const auto withRow = [](std::size_t index, Dynamic row) {
        Dynamic list = defaultList();
        (*list.arrayPtr())[index] = std::move(row);
        return list;
    };
    const auto row = [](const char* cls, Dynamic initials, Dynamic score) {
        Dynamic r = Dynamic::record(cls);
        r.set("PlayerInitials", std::move(initials));
        r.set("PlayerScore", std::move(score));
        return r;
    };
    Dynamic shortList = defaultList();
    shortList.arrayPtr()->resize(5);
    const std::vector<std::pair<const char*, Dynamic>> cases = {
        {"not a list", Dynamic("scores")},
        {"five rows", shortList},
        {"wrong class", withRow(2, row("Evil", "ABC", 1))},
        {"anonymous record", withRow(0, row("", "ABC", 1))},
        {"score is text", withRow(1, row("HighScoreData", "ABC", "900"))},
        {"score is a float", withRow(1, row("HighScoreData", "ABC", 5.5))},
        {"negative score", withRow(3, row("HighScoreData", "ABC", -5))},
        {"huge score", withRow(4, row("HighScoreData", "ABC", INT32_MAX))},
        {"long initials", withRow(5, row("HighScoreData", std::string(100000, 'A'), 1))},
        {"lower-case initials", withRow(5, row("HighScoreData", "abc", 1))},
        {"missing field", withRow(0, Dynamic::record("HighScoreData"))},
        {"row is null", withRow(0, nullptr)},
    };
    // Each case plants its list, and the opening must show the defaults and rewrite six rows. The
    // planted list is kept as the first element of "damagedScoreData", compared by size and by
    // string form. Removing the file afterwards gives each case a fresh start.
    for (const auto& [name, list] : cases) {
        SCOPED_TRACE(name);
        platform::SharedObject::resetCache();
        Dynamic record = Dynamic::record();
        record.set("scoreData", list);
        writeSlot(record);
        HighScoreTable table;
        openScreen(table);
        EXPECT_EQ(shownScores().front(), 325000);
        const Dynamic saved = readSlot();
        EXPECT_EQ(saved.get("scoreData").size(), 6u);
        const Dynamic kept = saved.get("damagedScoreData");
        ASSERT_TRUE(kept.isArray());
        EXPECT_EQ(kept.at(0).size(), list.size());
        EXPECT_EQ(kept.at(0).asString(), list.asString());
        fs::remove(slotFile());
    }
}

TEST_F(HighScoreTableTest, UnreadableFileIsSetAsideAndReported) {
    // Content that cannot be deserialized. The opening renames the file with a ".damaged-1" suffix
    // and traces a report.
    std::ofstream(slotFile(), std::ios::binary) << "oy11:scoreDataa\x01garbage";
    HighScoreTable table;
    openScreen(table);
    EXPECT_EQ(shownScores().front(), 325000);
    EXPECT_TRUE(fs::exists(dir / "highscores.sol.damaged-1"));
    EXPECT_FALSE(traces.empty());
}

TEST_F(HighScoreTableTest, SlotThatCannotOpenShowsDefaultsAndWritesNothing) {
    // Ranking still works in memory, and the row takes the initials, but confirmInitials reports
    // the failed save and the folder is left untouched.
    fs::create_directory(slotFile()); // a folder where the file should be: it cannot be read
    Globals::playerScore = 500000;
    Globals::validatePlayerScore = true;
    HighScoreTable table;
    EXPECT_EQ(openScreen(table), 0);
    EXPECT_FALSE(table.confirmInitials("ABC"));
    EXPECT_EQ((*Globals::highScores)[0].PlayerInitials, "ABC");
    EXPECT_TRUE(fs::is_directory(slotFile()));
}

} // namespace highscoretest
