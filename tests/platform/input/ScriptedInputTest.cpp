/*
 * Checks the text format that drives scripted input, where each line gives a frame number and then
 * a key, pad or mouse action. Parsing sorts the actions by frame, records each action's line
 * number and counts the pads the script needs. A bad line raises PlatformError, and its message
 * begins with the script name and line number. The last test passes a parsed script to the harness
 * and checks that each frame's actions are dispatched before that frame's enterFrame.
 */
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "support/PlatformHarness.h"

using namespace platform;

// The lines are given out of frame order. After parsing, the frame-2 pad press comes first, then
// both frame-3 pad actions, the four frame-4 mouse actions and the two frame-5 keys, each group in
// file order.
TEST(ScriptedInput, ParsesEveryActionAndSortsByFrame) {
    const auto s = ScriptedInput::parse("# a comment\n"
                                        "\n"
                                        "5 key down LEFT\n"
                                        "2 pad 1 button down 7   # trailing comment\n"
                                        "3 pad 0 axis 1 -0.5\n"
                                        "3 pad 0 hat 0 1 -1\n"
                                        "4 mouse move 10 20\n"
                                        "4 mouse down right\n"
                                        "4 mouse up\n"
                                        "4 mouse wheel -2\n"
                                        "5 key up CONTROL\r\n",
                                        "test.txt");
    const auto& a = s.actions();
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[0].kind, ScriptedAction::PAD_BUTTON);
    EXPECT_EQ(a[0].pad, 1);
    EXPECT_EQ(a[0].index, 7);
    EXPECT_TRUE(a[0].down);
    EXPECT_EQ(a[1].kind, ScriptedAction::PAD_AXIS);
    EXPECT_DOUBLE_EQ(a[1].value, -0.5);
    EXPECT_EQ(a[2].kind, ScriptedAction::PAD_HAT);
    EXPECT_EQ(a[2].y, -1);
    // "mouse down right" stores SDL_BUTTON_RIGHT in index, and "mouse up" with no button falls
    // back to the left button.
    EXPECT_EQ(a[4].index, SDL_BUTTON_RIGHT);
    EXPECT_EQ(a[5].index, SDL_BUTTON_LEFT);
    EXPECT_FALSE(a[5].down);
    // The wheel amount is kept in x, so "wheel -2" gives x of −2.
    EXPECT_EQ(a[6].x, -2);
    EXPECT_EQ(a[7].key, "LEFT");
    EXPECT_EQ(a[7].line, 3);
    EXPECT_EQ(a[8].key, "CONTROL");
    EXPECT_FALSE(a[8].down);
    // padsNeeded is one more than the highest pad number used: pad 1 gives 2.
    EXPECT_EQ(s.padsNeeded(), 2);
}

TEST(ScriptedInput, BadLinesNameTheirLineAndWhatIsWrong) {
    // Rejected values include a frame of 0, pad 16, button 32, axis 6, axis values 1.5 and nan,
    // and hat x of 2. Key names are matched as written, so "left" fails where "LEFT" is accepted.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x key down A", "bad frame number \"x\""},
        {"0 key down A", "bad frame number \"0\""},
        {"1", "missing action"},
        {"1 jump", "unknown action \"jump\""},
        {"1 key press A", "expected \"down\" or \"up\""},
        {"1 key down", "missing key name"},
        {"1 key down left", "unknown key name \"left\""},
        {"1 key down A B", "unexpected \"B\""},
        {"1 pad 16 button down 1", "bad pad number \"16\""},
        {"1 pad 0 button down 32", "bad button number \"32\""},
        {"1 pad 0 axis 6 0", "bad axis number \"6\""},
        {"1 pad 0 axis 0 1.5", "bad axis value \"1.5\""},
        {"1 pad 0 axis 0 nan", "bad axis value \"nan\""},
        {"1 pad 0 hat 0 2 0", "bad hat x \"2\""},
        {"1 pad 0 shake", "unknown pad action \"shake\""},
        {"1 mouse down thumb", "unknown mouse button \"thumb\""},
        {"1 mouse move 1", "missing y"},
    };
    for (const auto& [line, message] : cases) {
        try {
            ScriptedInput::parse("# first line\n" + line + "\n", "in.txt");
            // Reaching this line means parse threw nothing, so the case is recorded as a failure.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const PlatformError& e) {
            const std::string what = e.what();
            // rfind starting at position 0 can only match at the very start, which makes this a
            // prefix check.
            EXPECT_EQ(what.rfind("in.txt:2: ", 0), 0u) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
    // A file that cannot be opened fails inside load with the same error type as a parse error.
    EXPECT_THROW(ScriptedInput::load("/nonexistent/input.txt"), PlatformError);
}

// The script is handed to the harness through its options, so playback needs no calls from the
// test body.
TEST(ScriptedInput, PlaysBackBeforeTheFramesEnterFrame) {
    testsupport::PlatformHarness::Config c;
    c.width = 64;
    c.height = 48;
    // Frame 2 presses SPACE and button 3 of pad 0, and frame 3 releases SPACE.
    c.options.input = ScriptedInput::parse("2 key down SPACE\n2 pad 0 button down 3\n3 key up SPACE\n", "s");
    testsupport::PlatformHarness h(c);
    std::vector<std::string> log;
    int frame = 0;
    h.stage().addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { ++frame; }));
    h.stage().addEventListener(KeyboardEvent::KEY_DOWN, EventListener([&](Event& e) {
                                   log.push_back("down" +
                                                 std::to_string(dynamic_cast<KeyboardEvent&>(e).keyCode) +
                                                 "@" + std::to_string(frame));
                               }));
    h.stage().addEventListener(KeyboardEvent::KEY_UP,
                               EventListener([&](Event&) { log.push_back("up@" + std::to_string(frame)); }));
    h.stage().addEventListener(JoystickEvent::BUTTON_DOWN, EventListener([&](Event& e) {
                                   const auto& j = dynamic_cast<JoystickEvent&>(e);
                                   log.push_back("pad" + std::to_string(j.device) + ":" +
                                                 std::to_string(j.id) + "@" + std::to_string(frame));
                               }));
    // Four steps run past frames 2 and 3, which hold all the actions; frame 4 has none.
    h.step(4);
    // Frame n's input arrives before frame n's enterFrame: after n − 1 enterFrames.
    EXPECT_EQ(log, (std::vector<std::string>{"down32@1", "pad0:3@1", "up@2"}));
}
