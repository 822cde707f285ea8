/*
 * Checks the text form of replays and their playback. A FrameRecord line holds a step number, a
 * 'k' part of code:state key pairs and an 'm' part of four mouse numbers; it is read leniently,
 * but any number past 32 bits is refused. FlxReplay puts a seed line in front of such records,
 * loads and saves the whole text, and records and plays back frames against a live keyboard. The
 * keyboard fixture installs its own FlxKeyboard in a fresh InputFrontEnd on the FlxG globals, so
 * that keyboard is the one recording reads and playback writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/InputTestSupport.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"
#include "flixkit/system/replay/FlxReplay.h"
#include "flixkit/system/replay/FrameRecord.h"

using namespace flixkit;

namespace replaytest {

class ReplayWithKeyboard : public inputtest::InputGlobals {
protected:
    void SetUp() override {
        InputGlobals::SetUp();
        keys = std::make_shared<FlxKeyboard>();
        FlxG::keys = keys;
        // The previous front end is kept so TearDown can put it back; the test keyboard is added
        // to a new front end, never to the shared one.
        _inputs = FlxG::inputs;
        FlxG::inputs = std::make_shared<InputFrontEnd>();
        FlxG::inputs->add(keys);
    }
    void TearDown() override {
        // The front end is restored before the base TearDown runs, which undoes SetUp in reverse
        // order.
        FlxG::inputs = _inputs;
        InputGlobals::TearDown();
    }
    Ref<FlxKeyboard> keys;

private:
    Ref<InputFrontEnd> _inputs;
};

} // namespace replaytest

using namespace replaytest;

TEST(FrameRecordTest, LinesReadLeniently) {
    struct Case {
        const char* line;
        const char* saved;
        bool hasKeys;
        bool hasMouse;
    };
    // Each row gives the line, the text save() then writes, and whether a key part and a mouse
    // part exist afterwards. For example, "12km10,20,1" has only three mouse numbers, so no mouse
    // part is built and it saves as "12km"; "0x1A" has no 'k' after its digits until 'k', and it
    // reads as 26.
    const Case cases[] = {
        {"120k16:2,37:1m512,384,0,0", "120k16:2,37:1m512,384,0,0", true, true},
        {"121km512,384,1,0", "121km512,384,1,0", false, true},
        {"122k37:1m", "122k37:1m", true, false},
        {"12k1:2:3,4:5m", "12k4:5m", true, false}, // three fields: skipped; the state is kept as written
        {"12km10,20,1", "12km", false, false},
        {"12km10.7,20,1,0", "12km10,20,1,0", false, true},
        // Numbers are read as strtol reads them, 0 where none starts.
        {"77", "77km", false, false},
        {"1265:2m", "1265km", false, false},
        {"abck65:2m", "0k65:2m", true, false},
        {" 12k65:2m", "12k65:2m", true, false},
        {"0x1Ak65:2m", "26k65:2m", true, false},
        {"-3k+65:-0x1,x:y m", "-3k65:-1,0:0m", true, false},
        {"12k65 : 2xm 10, -20,1q,0", "12k65:2m10,-20,1,0", true, true},
        {"12km,,,", "12km0,0,0,0", false, true},
        {"12km1e3,20,1,0", "12km1,20,1,0", false, true},
        // Extra fields and parts are not read.
        {"12k65:2m10,20,1,0,99", "12k65:2m10,20,1,0", true, true},
        {"12k65:2m1,2,3,4m5", "12k65:2m1,2,3,4", true, true},
        {"12k65:2k66:1m", "12k65:2m", true, false},
        {"12k,65,:2,m", "12k0:2m", true, false},
        {"12k65:2", "12k65:2m", true, false},
        // Within 32 bits exactly; an oversized number in a piece that is skipped is never read.
        {"-2147483648k2147483647:-2147483648m", "-2147483648k2147483647:-2147483648m", true, false},
        {"12k1:2:99999999999,4:1m1,99999999999,3", "12k4:1m", true, false},
    };
    // Loading "5k65:2m1,2,0,0" first shows that each load replaces the whole record: "122k37:1m"
    // ends with no mouse part rather than keeping 1,2,0,0.
    for (const Case& c : cases) {
        FrameRecord record;
        record.load("5k65:2m1,2,0,0");
        record.load(c.line);
        EXPECT_EQ(record.save(), c.saved) << c.line;
        // An empty part, or a mouse part without four numbers, leaves its pointer null, yet save()
        // still writes the 'k' and 'm' letters.
        EXPECT_EQ(record.keys != nullptr, c.hasKeys) << c.line;
        EXPECT_EQ(record.mouse != nullptr, c.hasMouse) << c.line;
    }
}

// Each line holds at least one read number outside the 32-bit range. load throws FlxError, and the
// record still saves exactly as it did before the failed load.
TEST(FrameRecordTest, NumbersBeyond32BitsAreRefusedAndChangeNothing) {
    const char* const bad[] = {
        "99999999999km",     "-2147483649km",        "12k65:99999999999999999999999m",
        "12k0x100000000:1m", "12km2147483648,0,0,0", "12km0,0,0,-0x80000001",
    };
    for (const char* line : bad) {
        FrameRecord record;
        record.load("5k65:2m1,2,0,0");
        EXPECT_THROW(record.load(line), FlxError) << line;
        EXPECT_EQ(record.save(), "5k65:2m1,2,0,0") << line;
    }
}

TEST(FlxReplayTest, TextWithSeedAndRecords) {
    FlxReplay replay;
    replay.create(7);
    // A recording just created has no text to save, so save() gives an empty optional.
    EXPECT_FALSE(replay.save());

    replay.load("42\n");
    EXPECT_EQ(replay.seed, 42);
    EXPECT_EQ(replay.frameCount, 0);
    // With no records, a single playback step already marks the replay finished.
    replay.playNextFrame();
    EXPECT_TRUE(replay.finished);

    // Short lines (a lone single-digit step) are skipped; the rest are kept in text order.
    const std::string text = "-5\n10km\n3k65:2m\n4km\n120k16:2,37:1m512,384,0,0\n";
    // The seed may be negative. Of the four record lines, "4km" is dropped, which leaves three
    // frames kept in text order even though 10 comes before 3.
    replay.load(text);
    EXPECT_EQ(replay.seed, -5);
    ASSERT_EQ(replay.frameCount, 3);
    EXPECT_EQ((*replay._frames)[0]->frame, 10);
    EXPECT_EQ((*replay._frames)[1]->frame, 3);
    EXPECT_EQ(replay.save(), "-5\n10km\n3k65:2m\n120k16:2,37:1m512,384,0,0\n");

    // Matched in list order: step 10 plays, step 3 is then never met.
    for (int i = 0; i < 50; ++i) replay.playNextFrame();
    // After step 10 plays, the marker points at the step-3 record, which 50 more steps never
    // reach, so finished stays false.
    EXPECT_EQ(replay._marker, 1);
    EXPECT_FALSE(replay.finished);
    // rewind sets both the step counter and the marker back to 0.
    replay.rewind();
    EXPECT_EQ(replay.frame, 0);
    EXPECT_EQ(replay._marker, 0);
}

// The seed line uses the same lenient reading: text with no number gives 0, leading spaces and hex
// are accepted, "-7.5" stops at the point, and a trailing "\r" is ignored.
TEST(FlxReplayTest, SeedReadsLikeTheRecords) {
    FlxReplay replay;
    const std::pair<const char*, std::int32_t> seeds[] = {
        {"abc\n10k65:2m\n", 0}, {"", 0}, {" 0x10\n", 16}, {"-7.5\n", -7}, {"42\r\n", 42}};
    for (const auto& [text, seed] : seeds) {
        replay.load(text);
        EXPECT_EQ(replay.seed, seed) << text;
    }
    // A seed line that is not a number is still used up as the seed, so the record after it stays
    // the single frame.
    replay.load("abc\n10k65:2m\n");
    EXPECT_EQ(replay.frameCount, 1);
}

TEST(FlxReplayTest, OversizedNumbersRefuseTheTextAndKeepTheRecording) {
    FlxReplay replay;
    replay.load("9\n10k65:2m\n");
    const std::pair<std::string, std::string> bad[] = {
        {"99999999999\n", "line 1"},
        {"1\n10k65:2m\n12km1,2,3,99999999999\n", "line 3"},
    };
    for (const auto& [text, where] : bad) {
        try {
            replay.load(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FlxError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
        EXPECT_EQ(replay.save(), "9\n10k65:2m\n");
    }
}

TEST_F(ReplayWithKeyboard, RecordsAndPlaysTheKeyboardStepByStep) {
    FlxReplay recording;
    recording.create(3);
    FlxKey& a = *keys->keyAt(FlxKey::A);
    // These four states give a key press and release across four steps. The text below shows
    // JUST_PRESSED, PRESSED and JUST_RELEASED saved as 2, 1 and -1 for code 65, key A.
    const std::int32_t steps[] = {FlxKey::JUST_PRESSED, FlxKey::PRESSED, FlxKey::JUST_RELEASED,
                                  FlxKey::RELEASED};
    for (const std::int32_t state : steps) {
        a.current = state;
        recording.recordFrame(); // the last step has nothing to record
    }
    // recordFrame advances the step on every call, including the one that writes no line, so the
    // counter reaches 4.
    EXPECT_EQ(recording.frame, 4);
    const auto text = recording.save();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "3\n0k65:2m\n1k65:1m\n2k65:-1m\n");

    // The keyboard is reset so the loop sees only played-back states, not what was left over from
    // recording.
    keys->reset();
    FlxReplay playback;
    playback.load(*text);
    // The fourth step has no record, yet A reads 0, RELEASED, rather than staying at -1.
    const std::int32_t expected[] = {2, 1, -1, 0};
    for (const std::int32_t state : expected) {
        playback.playNextFrame();
        EXPECT_EQ(keys->keyAt(65)->current, state);
    }
    // A fifth step, past the last record, finishes playback.
    playback.playNextFrame();
    EXPECT_TRUE(playback.finished);
}

TEST_F(ReplayWithKeyboard, PlaybackSetsOnlyStatesTheKeyboardCanHold) {
    FlxReplay playback;
    // The record sets several keys in one step. Only 66:2 takes effect; state 5 for A, state -2
    // for C and the pairs with codes 301, -1 and 2147483647 change nothing and raise no error.
    playback.load("0\n0k65:5,66:2,67:-2,301:2,-1:1,2147483647:1m\n");
    playback.playNextFrame();
    EXPECT_EQ(keys->keyAt(FlxKey::A)->current, FlxKey::RELEASED);
    EXPECT_EQ(keys->keyAt(FlxKey::B)->current, FlxKey::JUST_PRESSED);
    EXPECT_EQ(keys->keyAt(FlxKey::C)->current, FlxKey::RELEASED);
    EXPECT_EQ(keys->keyAt(FlxKey::PRINTSCREEN)->current, FlxKey::RELEASED);
}
