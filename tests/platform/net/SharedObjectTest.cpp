/*
 * Tests SharedObject, a named save slot. getLocal hands out one cached object per name and local
 * path, and its data() record is changed in place. flush writes the record's Serializer text to a
 * .sol file under saveFolder(), and resetCache makes the next getLocal read the file again. The
 * fixture supplies a fresh save folder and captures trace lines, and reread stands for the next
 * start of the program. The tests cover file-name encoding, flushes that fail without touching the
 * old file, names next to the slot that are ignored, two writers at once, damaged files set aside,
 * clear, the choice of folder, and the writer's limits.
 */
#include "platform/net/SharedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/Trace.h"
#include "platform/net/Serializer.h"
#include "support/FileSizeLimit.h"
#include "support/SaveFolder.h"
#include "support/TestPaths.h"
#include "support/TraceCapture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Returns the file's bytes unchanged. A file that cannot be opened yields an empty string, since
// the iterators meet at once.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates missing parent folders first and writes in binary mode, so the bytes on disk match the
// text exactly.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Restores an environment variable when the test ends.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> saved;
    // The earlier value is saved before any change. A nullopt value unsets the variable, while an
    // empty string sets it to empty, which is a different state.
    ScopedEnv(std::string n, const std::optional<std::string>& value) : name(std::move(n)) {
        if (const char* old = std::getenv(name.c_str())) saved = old;
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // Puts back the saved value, or unsets the variable if it had none when the object was made.
    ~ScopedEnv() {
        if (saved)
            setenv(name.c_str(), saved->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

class SharedObjectTest : public ::testing::Test {
protected:
    // A fresh read of the slot's file, as the next run of the program would see it.
    Dynamic reread(const std::string& name) {
        // Without this, getLocal would return the cached object and its in-memory record instead
        // of reading the file.
        SharedObject::resetCache();
        return SharedObject::getLocal(name)->data();
    }

    testsupport::SaveFolder saves{"saves"};
    // The folder is declared after saves and so is initialised after it. The reference therefore
    // binds to a SaveFolder that already exists, and saveFolder() equals it during these tests.
    const fs::path& folder = saves.dir;
    testsupport::TraceCapture trace;
    std::vector<std::string>& traces = trace.lines;
};

} // namespace

TEST_F(SharedObjectTest, ANewSlotIsAnEmptyRecordAndOneObjectPerName) {
    const auto slot = SharedObject::getLocal("flixkit");
    ASSERT_TRUE(slot->data().isRecord());
    EXPECT_TRUE(slot->data().recordPtr()->empty());
    EXPECT_EQ(slot->file(), folder / "flixkit.sol");
    // Empty and "/" local paths both mean the folder itself, while other paths add subfolders
    // below it.
    EXPECT_FALSE(fs::exists(slot->file())); // nothing is written before a flush
    EXPECT_EQ(SharedObject::getLocal("flixkit"), slot);
    EXPECT_EQ(SharedObject::getLocal("flixkit", "")->file(), slot->file());
    EXPECT_EQ(SharedObject::getLocal("flixkit", "/")->file(), slot->file());
    EXPECT_NE(SharedObject::getLocal("highscores"), slot);
    EXPECT_EQ(SharedObject::getLocal("flixkit", "/games/arcade/")->file(),
              folder / "games/arcade/flixkit.sol");
}

TEST_F(SharedObjectTest, FlushedRecordsReadBackWithEveryKind) {
    const auto slot = SharedObject::getLocal("highscores");
    // The copy shares the slot's record, so the sets below change what flush writes.
    Dynamic data = slot->data();
    data.set("volume", 0.7);
    data.set("mute", true);
    data.set("count", -3);
    data.set("nothing", Dynamic());
    data.set("title", "Grüße 世界 / 100% ✓");
    Dynamic rows = Dynamic::array();
    for (int i = 0; i < 3; ++i) {
        Dynamic row = Dynamic::record("HighScoreData");
        row.set("PlayerInitials", "AAA");
        row.set("PlayerScore", 1000 * (3 - i));
        rows.push(row);
    }
    data.set("scoreData", rows);
    data.set("windowSettings", Dynamic::array({true, false, true}));

    EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    // size() reports the byte length of the written file.
    EXPECT_EQ(slot->size(), readFile(slot->file()).size());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1); // no temporary

    const Dynamic back = reread("highscores");
    EXPECT_EQ(back.recordPtr()->keys(), data.recordPtr()->keys());
    EXPECT_EQ(back.get("volume").asFloat(), 0.7);
    EXPECT_TRUE(back.get("mute").asBool());
    EXPECT_EQ(back.get("count").asInt(), -3);
    EXPECT_TRUE(back.get("nothing").isNull());
    EXPECT_EQ(back.get("title").asString(), "Grüße 世界 / 100% ✓");
    ASSERT_EQ(back.get("scoreData").size(), 3u);
    EXPECT_EQ(back.get("scoreData").at(2).recordPtr()->className, "HighScoreData");
    EXPECT_EQ(back.get("scoreData").at(2).get("PlayerScore").asInt(), 1000);
    EXPECT_FALSE(back.get("windowSettings").at(1).asBool());
    // The file is the tagged text of the record.
    EXPECT_EQ(readFile(folder / "highscores.sol").rfind("oy6:volumed0.7y4:mutet", 0), 0u);
}

TEST_F(SharedObjectTest, NamesBecomeSafeFileNamesInsideTheFolder) {
    // Letters, digits, _ and - pass through unchanged. Every dot is encoded, so no name can be
    // "..", a hidden file or a second extension. Slashes, backslashes, %, spaces, NUL and each
    // UTF-8 byte become %XX.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"flixkit", "flixkit"},
        {"high_scores-2", "high_scores-2"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
        {"..", "%2E%2E"},
        {".hidden", "%2Ehidden"},
        {"a\\b", "a%5Cb"},
        {"name.sol", "name%2Esol"},
        {"50%", "50%25"},
        {"sp ace", "sp%20ace"},
        {"é", "%C3%A9"},
        {std::string("nul\0x", 5), "nul%00x"},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(SharedObject::safeFileName(name), safe);
        const auto slot = SharedObject::getLocal(name);
        EXPECT_EQ(slot->file(), folder / (safe + ".sol")) << name;
        slot->flush();
        EXPECT_TRUE(fs::exists(folder / (safe + ".sol"))) << name;
    }
    // Local paths keep to the folder too.
    EXPECT_EQ(SharedObject::getLocal("x", "../../up")->file(), folder / "%2E%2E" / "%2E%2E" / "up" / "x.sol");

    EXPECT_THROW(SharedObject::getLocal(""), PlatformError);
    EXPECT_THROW(SharedObject::getLocal(std::string(SharedObject::kMaxNameLength + 1, 'a')), PlatformError);
    // Each dot becomes %2E, which triples the length once the name is encoded.
    EXPECT_THROW(SharedObject::getLocal(std::string(70, '.')), PlatformError); // 210 once encoded
    EXPECT_NO_THROW(SharedObject::getLocal(std::string(SharedObject::kMaxNameLength, 'a')));
}

TEST_F(SharedObjectTest, AFailedFlushLeavesTheOldFileWhole) {
    const auto slot = SharedObject::getLocal("slot");
    slot->data().set("kept", 1);
    slot->flush();
    const std::string before = readFile(slot->file());

    // The data cannot be written: nothing on disk changes.
    Dynamic loop = Dynamic::array();
    // A self-holding array makes serialization throw, so the flush fails before any file is
    // touched.
    loop.push(loop);
    slot->data().set("kept", 2);
    slot->data().set("loop", loop);
    EXPECT_THROW(slot->flush(), PlatformError);
    // Emptying the array releases the self-reference so the value can be freed.
    loop.arrayPtr()->clear();
    EXPECT_EQ(readFile(slot->file()), before);

    // The file cannot be written whole (the disk is full, say): the same, and nothing is left over.
    slot->data().recordPtr()->remove("loop");
    slot->data().set("more", std::string(8192, 'm'));
    // The error starts as "flushed", so if the flush wrongly succeeds, the message check below
    // fails.
    std::string error = "flushed";
    try {
        // Files written while this object exists are limited to 4096 bytes, and the 8192-character
        // value goes over that.
        testsupport::FileSizeLimit full(4096);
        slot->flush();
    } catch (const PlatformError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("Cannot write the save file"), std::string::npos) << error;
    EXPECT_EQ(readFile(slot->file()), before);
    EXPECT_EQ(reread("slot").get("kept").asInt(), 1);
    // One entry in the folder means the failed write left no partial or temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // And once it can, the new record replaces the old one.
    const auto again = SharedObject::getLocal("slot");
    again->data().set("kept", 3);
    EXPECT_EQ(again->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(reread("slot").get("kept").asInt(), 3);
}

// A flush writes through no name next to the slot: not a link planted at the fixed name temporary
// files once had, nor links or a crashed save's leftovers at names of the pattern they have now.
// Those are never taken for the slot either.
TEST_F(SharedObjectTest, NamesNextToTheSlotAreNeverWrittenThroughNorRead) {
    const fs::path victim = folder / "elsewhere" / "notes.txt";
    const fs::path missing = folder / "elsewhere" / "made.txt";
    writeFile(victim, "my notes");
    fs::create_symlink(victim, folder / "slot.sol.tmp");
    fs::create_symlink(victim, folder / "slot.sol.tmp-AAAAAA");
    fs::create_symlink(missing, folder / "slot.sol.tmp-BBBBBB");
    writeFile(folder / "slot.sol.tmp-CCCCCC", "oy1:ni7g");

    // The first pass creates the slot file and the second replaces an existing one; both must
    // avoid the planted names. On the first pass the leftover file holding n = 7 must not be read
    // as the slot, so the record starts empty.
    for (int n = 1; n <= 2; ++n) {
        const auto slot = SharedObject::getLocal("slot");
        if (n == 1) {
            EXPECT_TRUE(slot->data().recordPtr()->empty());
        }
        slot->data().set("n", n);
        EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED) << n;
        EXPECT_EQ(reread("slot").get("n").asInt(), n);
    }
    EXPECT_EQ(readFile(victim), "my notes");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(fs::read_symlink(folder / "slot.sol.tmp"), victim);
    EXPECT_EQ(readFile(folder / "slot.sol.tmp-CCCCCC"), "oy1:ni7g");
    // No traces means the leftovers did not cause a load error or get moved aside.
    EXPECT_TRUE(traces.empty());
}

// Two copies of the game saving the same slot at once: every save succeeds and the file always
// holds one whole record, the last one saved.
TEST_F(SharedObjectTest, TwoWritersOfOneSlotBothSaveAndLeaveOneWholeRecord) {
    // Two objects for the one file, as two running copies of the game hold.
    const auto first = SharedObject::getLocal("slot");
    // Clearing the cache between the two calls gives two distinct objects for the one file.
    SharedObject::resetCache();
    const auto second = SharedObject::getLocal("slot");
    ASSERT_NE(first, second);

    constexpr int kSaves = 100;
    const std::string padding(2000, 'p'); // long enough that a torn file would show
    std::atomic<int> failures{0};
    // Counts running writers down to zero, which is what stops the reader loop.
    std::atomic<int> writing{2};
    std::atomic<int> damaged{0};
    const auto save = [&](const std::shared_ptr<SharedObject>& slot, int who) {
        for (int i = 0; i < kSaves; ++i) {
            slot->data().set("writer", who);
            slot->data().set("n", i);
            slot->data().set("padding", padding);
            try {
                slot->flush();
            } catch (const PlatformError&) {
                ++failures;
            }
        }
        --writing;
    };
    // What another copy starting meanwhile would read.
    const auto check = [&] {
        while (writing > 0) {
            std::error_code ec;
            // The file does not exist until the first flush lands, so the check simply tries
            // again.
            if (!fs::exists(first->file(), ec)) continue;
            try {
                const Dynamic data = Serializer::unserialize(readFile(first->file()));
                // Anything other than a whole record carrying the full padding counts as damaged.
                if (!data.isRecord() || data.get("padding").asString() != padding) ++damaged;
            } catch (const std::exception&) {
                ++damaged;
            }
        }
    };
    std::thread a(save, first, 1), b(save, second, 2), reader(check);
    a.join();
    b.join();
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(damaged, 0);
    const Dynamic last = reread("slot");
    // Each writer's last save sets n to kSaves - 1, so n is 99 whichever writer finished last.
    EXPECT_EQ(last.get("n").asInt(), kSaves - 1);
    const int writer = last.get("writer").asInt();
    EXPECT_TRUE(writer == 1 || writer == 2) << writer;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1); // no leftovers
}

TEST_F(SharedObjectTest, DamagedFilesAreKeptAsideAndTheSlotStartsEmpty) {
    // A valid file cut short, garbage, an empty file and a value that is not a record.
    const std::string good = "oy6:volumed0.7y4:mutetg";
    // The last entry is one byte over kMaxTextSize, which the reader refuses for its size alone.
    const std::vector<std::string> damaged = {good.substr(0, 12), "\x89PNG garbage", "", "i5",
                                              std::string(Serializer::kMaxTextSize + 1, 'n')};
    int n = 0;
    for (const std::string& text : damaged) {
        ++n;
        traces.clear();
        writeFile(folder / "slot.sol", text);
        SharedObject::resetCache();
        const auto slot = SharedObject::getLocal("slot");
        EXPECT_TRUE(slot->data().isRecord());
        EXPECT_TRUE(slot->data().recordPtr()->empty());
        // Two traces are expected for each damaged file: the unserialize error, then the name
        // under which the file was kept.
        ASSERT_EQ(traces.size(), 2u);
        EXPECT_EQ(traces[0].rfind("Could not unserialize SharedObject: ", 0), 0u) << traces[0];
        // Earlier copies stay in the folder, and the expected suffix equals the loop count, from 1
        // to 5.
        const fs::path aside = folder / ("slot.sol.damaged-" + std::to_string(n));
        EXPECT_EQ(traces[1],
                  "[SharedObject] The unreadable save file was kept as \"" + aside.string() + "\"");
        EXPECT_EQ(readFile(aside), text);
        // The damaged file is moved aside, so the slot name is free for the next flush.
        EXPECT_FALSE(fs::exists(folder / "slot.sol"));
    }
    // The slot works on: the next flush writes a good file.
    const auto slot = SharedObject::getLocal("slot");
    slot->data().set("mute", false);
    slot->flush();
    EXPECT_FALSE(reread("slot").get("mute").asBool());
}

TEST_F(SharedObjectTest, FilesThatCannotBeReadFailTheOpeningAndAreLeftAlone) {
    // A folder sits where the file belongs. It cannot be read, and it is neither moved aside nor
    // replaced by an empty slot.
    fs::create_directories(folder / "odd.sol");
    EXPECT_THROW(SharedObject::getLocal("odd"), PlatformError);
    EXPECT_TRUE(fs::is_directory(folder / "odd.sol"));
}

TEST_F(SharedObjectTest, ClearDeletesTheFileAndEmptiesTheRecord) {
    const auto slot = SharedObject::getLocal("slot");
    Dynamic data = slot->data();
    data.set("a", 1);
    slot->flush();
    slot->clear();
    EXPECT_FALSE(fs::exists(slot->file()));
    // The earlier copy shares the record, so clear empties it in place instead of swapping in a
    // new one.
    EXPECT_TRUE(data.recordPtr()->empty()); // the same record, emptied
    slot->clear();                          // no file: nothing to report
    EXPECT_TRUE(traces.empty());
    EXPECT_TRUE(reread("slot").recordPtr()->empty());
}

TEST_F(SharedObjectTest, TheSaveFolderIsTheUsersDataFolderUnlessTheEnvironmentNamesOne) {
    EXPECT_EQ(SharedObject::saveFolder(), folder);
    const auto home = testsupport::freshTempDir("xdg");
    // XDG_DATA_HOME is set to the fresh folder for the whole test, and is restored when the test
    // returns.
    ScopedEnv xdg("XDG_DATA_HOME", home.string());
    {
        // With the override variable unset, and then set but empty, the folder falls back to two
        // fixed subfolders under XDG_DATA_HOME. The trailing empty element makes the expected path
        // end in a separator, and lexically_normal makes the comparison regular.
        ScopedEnv none("SKORVEX_SAVE_DIR", std::nullopt);
        EXPECT_EQ(fs::path(SharedObject::saveFolder()).lexically_normal(),
                  (home / "Fizzwick" / "Skorvex" / "").lexically_normal());
        ScopedEnv empty("SKORVEX_SAVE_DIR", "");
        EXPECT_EQ(fs::path(SharedObject::saveFolder()).lexically_normal(),
                  (home / "Fizzwick" / "Skorvex" / "").lexically_normal());
    }
    fs::remove_all(home);
}

// A record the reader would refuse is never written: the next start would find the slot empty.
TEST_F(SharedObjectTest, ARecordTooLargeToReadBackIsNotFlushed) {
    const auto slot = SharedObject::getLocal("big");
    slot->data().set("kept", 1);
    slot->flush();
    const std::string before = readFile(slot->file());

    const std::string chunk(1 << 20, 'x');
    Dynamic copies = Dynamic::array();
    // One chunk more than kMaxDecodedBytes allows, counting every copy, even though repeats would
    // be written as references.
    copies.arrayPtr()->assign(Serializer::kMaxDecodedBytes / chunk.size() + 1, Dynamic(chunk));
    slot->data().set("copies", copies);
    try {
        slot->flush();
        ADD_FAILURE() << "flushed";
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("too much text"), std::string::npos) << e.what();
    }
    // The refused flush leaves the old file byte for byte, so the next start still finds kept at
    // 1.
    EXPECT_EQ(readFile(slot->file()), before);
    EXPECT_EQ(reread("big").get("kept").asInt(), 1);
    EXPECT_TRUE(traces.empty());
}
