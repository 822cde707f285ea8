/*
 * Checks FlxSave, which binds a named slot to a record held by platform::SharedObject and writes
 * it to a .sol file in the save folder on flush. Each test runs in a temporary folder with trace
 * output captured. reopen reads a slot the way a later run would, so a value read back really
 * comes from disk. The tests cover binding without writing, value round trips, the exact file
 * text, close as flush and then unbind, unbound or refused slots, rebinding, names containing ..,
 * a damaged file, erase, and a flush that cannot write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flixkit/util/FlxSave.h"
#include "platform/net/SharedObject.h"
#include "support/FileSizeLimit.h"
#include "support/SaveFolder.h"
#include "support/TraceCapture.h"

using namespace flixkit;
namespace fs = std::filesystem;

namespace {

// Save slots in a temporary folder, with the store's open objects forgotten so that a bind reads
// the file again, and the trace output captured.
class FlxSaveTest : public ::testing::Test {
protected:
    // A fresh look at the stored file, as a later run would have it.
    static Ref<FlxSave> reopen(const std::string& name) {
        // Without this reset the store could hand back the object already open in memory, and the
        // test would not see what reached the disk.
        platform::SharedObject::resetCache();
        auto save = std::make_shared<FlxSave>();
        EXPECT_TRUE(save->bind(name));
        return save;
    }
    std::string fileText(const std::string& name) const {
        // Reads the raw file as bytes; a missing file yields an empty string.
        std::ifstream in(dir / (name + ".sol"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    testsupport::SaveFolder saves{"flxsave"};
    // dir refers into saves, so saves must stay declared above it to be built first; the same
    // holds for traces and trace.
    const fs::path& dir = saves.dir;
    testsupport::TraceCapture trace;
    std::vector<std::string>& traces = trace.lines;
};

} // namespace

TEST_F(FlxSaveTest, ANewSlotBindsToAnEmptyRecord) {
    FlxSave save;
    EXPECT_TRUE(save.data.isNull());
    ASSERT_TRUE(save.bind("flixkit"));
    EXPECT_EQ(save.name, "flixkit");
    ASSERT_TRUE(save.data.isRecord());
    EXPECT_FALSE(save.data.has("volume"));
    EXPECT_FALSE(save.data.has("mute"));
    EXPECT_FALSE(fs::exists(dir / "flixkit.sol")); // nothing written by binding alone
}

TEST_F(FlxSaveTest, FlushedValuesReadBackInALaterBind) {
    FlxSave save;
    ASSERT_TRUE(save.bind("flixkit"));
    save.data.set("volume", 0.7);
    save.data.set("mute", true);
    int calls = 0;
    bool reported = false;
    // flush calls its callback once, before it returns.
    EXPECT_TRUE(save.flush([&](bool ok) {
        ++calls;
        reported = ok;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reported);
    ASSERT_TRUE(fs::exists(dir / "flixkit.sol"));

    const auto again = reopen("flixkit");
    EXPECT_DOUBLE_EQ(again->data.get("volume").asFloat(), 0.7);
    // The bool reads back as a bool, not as a number.
    EXPECT_TRUE(again->data.get("mute").isBool());
    EXPECT_TRUE(again->data.get("mute").asBool());
}

TEST_F(FlxSaveTest, ARepeatedStringIsStoredOnceThenAsABackReference) {
    FlxSave save;
    ASSERT_TRUE(save.bind("names"));
    save.data.set("first", "ace");
    save.data.set("second", "ace");
    ASSERT_TRUE(save.flush());
    // The whole file text is compared, so any change in how values are encoded fails here; the
    // second value must still read back as "ace".
    EXPECT_EQ(fileText("names"), "oy5:firsty3:acey6:secondR1g");
    const auto again = reopen("names");
    EXPECT_EQ(again->data.get("second").asString(), "ace");
}

TEST_F(FlxSaveTest, CloseFlushesThenUnbinds) {
    FlxSave save;
    ASSERT_TRUE(save.bind("closing"));
    save.data.set("score", 12);
    int calls = 0;
    EXPECT_TRUE(save.close([&](bool ok) {
        ++calls;
        EXPECT_TRUE(ok);
    }));
    EXPECT_EQ(calls, 1);
    // After close the slot is unbound: data is null and name is empty.
    EXPECT_TRUE(save.data.isNull());
    EXPECT_TRUE(save.name.empty());
    EXPECT_FALSE(save.isBound());
    EXPECT_EQ(reopen("closing")->data.get("score").asInt(), 12);
}

TEST_F(FlxSaveTest, AnUnboundSlotWritesNothingAndCallsNoCallback) {
    FlxSave save;
    int calls = 0;
    const auto count = [&](bool) { ++calls; };
    EXPECT_FALSE(save.flush(count));
    EXPECT_FALSE(save.close(count));
    EXPECT_FALSE(save.erase());
    EXPECT_EQ(calls, 0);
    // is_empty on the folder shows that nothing at all was written.
    EXPECT_TRUE(fs::is_empty(dir));

    // The close request left behind by the unbound close takes effect with the next flush.
    ASSERT_TRUE(save.bind("later"));
    EXPECT_TRUE(save.flush());
    EXPECT_TRUE(save.isBound());
}

TEST_F(FlxSaveTest, RebindingDropsTheEarlierSlotWithoutWritingIt) {
    FlxSave save;
    ASSERT_TRUE(save.bind("one"));
    save.data.set("x", 1);
    // Binding again discards the unflushed x of slot one.
    ASSERT_TRUE(save.bind("two"));
    EXPECT_EQ(save.name, "two");
    EXPECT_FALSE(save.data.has("x"));
    EXPECT_FALSE(fs::exists(dir / "one.sol"));
}

TEST_F(FlxSaveTest, ANameTheStoreRefusesLeavesTheSlotUnbound) {
    FlxSave save;
    // Both the empty name and a 300-character name are refused.
    EXPECT_FALSE(save.bind(""));
    EXPECT_FALSE(save.bind(std::string(300, 'a')));
    EXPECT_FALSE(save.isBound());
    EXPECT_TRUE(save.data.isNull());
    EXPECT_TRUE(save.name.empty());
    EXPECT_FALSE(save.flush());
}

TEST_F(FlxSaveTest, NamesCannotReachOutsideTheSaveFolder) {
    FlxSave save;
    // A name with .. is accepted but kept inside the folder: no file appears beside it, yet the
    // same name reads the value back.
    ASSERT_TRUE(save.bind("../escape"));
    save.data.set("v", 1);
    ASSERT_TRUE(save.flush());
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.sol"));
    EXPECT_EQ(reopen("../escape")->data.get("v").asInt(), 1);
}

TEST_F(FlxSaveTest, AGarbageFileBindsEmptyAndIsKeptAside) {
    {
        std::ofstream out(dir / "flixkit.sol", std::ios::binary);
        out << "not a saved record \x01\x02";
    }
    FlxSave save;
    ASSERT_TRUE(save.bind("flixkit"));
    ASSERT_TRUE(save.data.isRecord());
    EXPECT_FALSE(save.data.has("volume"));
    ASSERT_FALSE(traces.empty());
    // rfind at position 0 checks that the first trace line starts with this text.
    EXPECT_EQ(traces[0].rfind("Could not unserialize SharedObject: ", 0), 0u) << traces[0];
    // Nothing is lost: the damaged text is still on disk beside the slot.
    bool keptAside = false;
    // Looks for any file whose name starts with the slot's file name followed by the damaged-
    // suffix.
    for (const auto& entry : fs::directory_iterator(dir))
        keptAside = keptAside || entry.path().filename().string().rfind("flixkit.sol.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(FlxSaveTest, EraseDeletesTheFileAndLaterWritesAreSaved) {
    FlxSave save;
    ASSERT_TRUE(save.bind("gone"));
    save.data.set("old", 1);
    ASSERT_TRUE(save.flush());
    // erase deletes the file but leaves an empty record bound, so the slot can still be written.
    ASSERT_TRUE(save.erase());
    EXPECT_FALSE(fs::exists(dir / "gone.sol"));
    ASSERT_TRUE(save.data.isRecord());
    EXPECT_FALSE(save.data.has("old"));

    save.data.set("new", 2);
    ASSERT_TRUE(save.flush());
    const auto again = reopen("gone");
    EXPECT_FALSE(again->data.has("old"));
    EXPECT_EQ(again->data.get("new").asInt(), 2);
}

TEST_F(FlxSaveTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
    FlxSave save;
    ASSERT_TRUE(save.bind("stuck"));
    save.data.set("v", 1);
    ASSERT_TRUE(save.flush());
    // No byte can be written (a full disk, say).
    save.data.set("v", 2);
    int calls = 0;
    bool reported = true;
    bool flushed = true;
    {
        // The size limit of 0 holds only inside this block, so it is lifted before reopen reads
        // the file.
        testsupport::FileSizeLimit full(0);
        flushed = save.flush([&](bool ok) {
            ++calls;
            reported = ok;
        });
    }
    EXPECT_FALSE(flushed);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(reported);
    // A failed flush keeps the slot bound, and the earlier file with v set to 1 remains.
    EXPECT_TRUE(save.isBound());
    EXPECT_EQ(reopen("stuck")->data.get("v").asInt(), 1);
}
