#include <gtest/gtest.h>

#include <memory>
#include <string>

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

std::string roundTrip(const std::string& line) {
    FrameRecord record;
    return record.load(line).save();
}

class ReplayWithKeyboard : public inputtest::InputGlobals {
protected:
    void SetUp() override {
        InputGlobals::SetUp();
        keys = std::make_shared<FlxKeyboard>();
        FlxG::keys = keys;
        _inputs = FlxG::inputs;
        FlxG::inputs = std::make_shared<InputFrontEnd>();
        FlxG::inputs->add(keys);
    }
    void TearDown() override {
        FlxG::inputs = _inputs;
        InputGlobals::TearDown();
    }
    Ref<FlxKeyboard> keys;

private:
    Ref<InputFrontEnd> _inputs;
};

} // namespace replaytest

using namespace replaytest;

TEST(FrameRecordTest, LinesReadAndWriteBack) {
    EXPECT_EQ(roundTrip("120k16:2,37:1m512,384,0,0"), "120k16:2,37:1m512,384,0,0");
    EXPECT_EQ(roundTrip("121km512,384,1,0"), "121km512,384,1,0");
    EXPECT_EQ(roundTrip("122k37:1m"), "122k37:1m");
    // The pointer's fraction is cut off.
    EXPECT_EQ(roundTrip("12km10.7,20,1,0"), "12km10,20,1,0");
    EXPECT_EQ(roundTrip("7k255:-1m-5,-6,-2,-3"), "7k255:-1m-5,-6,-2,-3");

    FrameRecord record;
    record.load("120k16:2,37:1m512,384,0,0");
    EXPECT_EQ(record.frame, 120);
    ASSERT_TRUE(record.keys);
    ASSERT_EQ(record.keys->size(), 2u);
    EXPECT_EQ((*record.keys)[1].code, 37);
    EXPECT_EQ((*record.keys)[1].value, 1);
    ASSERT_TRUE(record.mouse);
    EXPECT_EQ(record.mouse->x, 512);
    EXPECT_EQ(record.mouse->button, 0);
    record.load("122k37:1m");
    EXPECT_FALSE(record.mouse);
}

TEST(FrameRecordTest, HostileLinesAreRefusedAndChangeNothing) {
    const char* const bad[] = {
        "12k1:2:3,4:5m",        // a key of three fields
        "12k4:5m",              // a key state outside -1, 1, 2
        "12k4:0m",              // released is never recorded
        "12k256:1m",            // beyond the keyboard's codes
        "12k-1:1m",             // negative code
        "12km10,20,1",          // three mouse fields
        "12km10,20,1,0,5",      // five
        "12km10,20,3,0",        // a button state outside -2..2
        "12km10,20,x,0",        // not a number
        "12km,,,",              // empty fields
        "12km1e3,20,1,0",       // exponent
        "12k65:2",              // truncated before "m"
        "1265:2m",              // no "k"
        "12kk65:2m",            // two key parts
        "12k65:2,m",            // an empty key piece
        "99999999999km",        // step number beyond 32 bits
        "12km2147483648,0,0,0", // mouse x beyond 32 bits
        "12k65:99999999999999999999999m",
        "-3km",   // negative step
        " 12km",  // white space is not part of a number
        "0x1Ckm", // nor is a hexadecimal prefix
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
    EXPECT_FALSE(replay.save());

    replay.load("42\n");
    EXPECT_EQ(replay.seed, 42);
    EXPECT_EQ(replay.frameCount, 0);
    replay.playNextFrame();
    EXPECT_TRUE(replay.finished);

    // Short lines (a lone single-digit step) are skipped; the rest are kept in text order.
    const std::string text = "-5\n10km\n3k65:2m\n4km\n120k16:2,37:1m512,384,0,0\n";
    replay.load(text);
    EXPECT_EQ(replay.seed, -5);
    ASSERT_EQ(replay.frameCount, 3);
    EXPECT_EQ((*replay._frames)[0]->frame, 10);
    EXPECT_EQ((*replay._frames)[1]->frame, 3);
    EXPECT_EQ(replay.save(), "-5\n10km\n3k65:2m\n120k16:2,37:1m512,384,0,0\n");

    // Matched in list order: step 10 plays, step 3 is then never met.
    for (int i = 0; i < 50; ++i) replay.playNextFrame();
    EXPECT_EQ(replay._marker, 1);
    EXPECT_FALSE(replay.finished);
    replay.rewind();
    EXPECT_EQ(replay.frame, 0);
    EXPECT_EQ(replay._marker, 0);
}

TEST(FlxReplayTest, RefusedTextsKeepTheLoadedRecording) {
    FlxReplay replay;
    replay.load("9\n10k65:2m\n");
    const std::string bad[] = {"", "seed\n10km\n", "1\n10k65:7m\n", "1\n10k65:2m\n12km1,2\n",
                               "99999999999\n"};
    for (const auto& text : bad) {
        try {
            replay.load(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FlxError& e) {
            EXPECT_NE(std::string(e.what()).find("replay"), std::string::npos) << e.what();
        }
        EXPECT_EQ(replay.save(), "9\n10k65:2m\n");
    }
}

TEST_F(ReplayWithKeyboard, RecordsAndPlaysTheKeyboardStepByStep) {
    FlxReplay recording;
    recording.create(3);
    FlxKey& a = *keys->keyAt(FlxKey::A);
    const std::int32_t steps[] = {FlxKey::JUST_PRESSED, FlxKey::PRESSED, FlxKey::JUST_RELEASED,
                                  FlxKey::RELEASED};
    for (const std::int32_t state : steps) {
        a.current = state;
        recording.recordFrame(); // the last step has nothing to record
    }
    EXPECT_EQ(recording.frame, 4);
    const auto text = recording.save();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "3\n0k65:2m\n1k65:1m\n2k65:-1m\n");

    keys->reset();
    FlxReplay playback;
    playback.load(*text);
    const std::int32_t expected[] = {2, 1, -1, 0};
    for (const std::int32_t state : expected) {
        playback.playNextFrame();
        EXPECT_EQ(keys->keyAt(65)->current, state);
    }
    playback.playNextFrame();
    EXPECT_TRUE(playback.finished);
}
