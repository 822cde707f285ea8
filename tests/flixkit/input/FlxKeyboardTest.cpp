/*
 * Tests the keyboard: the sizes of its key table, status matching, how keys move from step to
 * step, native code correction, the key lists, recording and playback, volume hotkeys, and
 * behavior after destroy. Also checks input end to end through the engine harness. The fixture
 * puts a fresh keyboard into FlxG::keys because the pressed and justPressed lists read whatever
 * keyboard that global holds. Key events change a key at once, and update() moves every key
 * forward one step.
 */
#include "flixkit/input/keyboard/FlxKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "flixkit/input/InputTestSupport.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using inputtest::keyEvent;

namespace {

class Keyboard : public inputtest::InputGlobals {
protected:
    // The base setup runs first, then the global is set so the lists refer to this keyboard.
    void SetUp() override {
        InputGlobals::SetUp();
        keys = std::make_shared<FlxKeyboard>();
        FlxG::keys = keys;
    }
    void down(int code, int charCode = 0) {
        auto e = keyEvent(true, code, charCode);
        keys->onKeyDown(e);
    }
    void up(int code, int charCode = 0) {
        auto e = keyEvent(false, code, charCode);
        keys->onKeyUp(e);
    }
    // -99 marks a code that has no key object, so it cannot be mistaken for any key state.
    std::int32_t state(int code) const { return keys->keyAt(code) ? keys->keyAt(code)->current : -99; }

    Ref<FlxKeyboard> keys;
};

TEST_F(Keyboard, TableRegistersNinetyFourNamesInThreeHundredTwoSlots) {
    EXPECT_EQ(FlxKey::TABLE.size(), 94u);
    // 302 slots give codes 0..301, so PRINTSCREEN at 301 is the last slot.
    EXPECT_EQ(keys->_keyList.size(), 302u);
    int withKey = 0;
    for (const auto& key : keys->_keyList)
        if (key) ++withKey;
    // The lookup holds all 94 names even though only 93 slots are filled.
    EXPECT_EQ(withKey, 93); // SLASH and NUMPADSLASH share one slot
    EXPECT_EQ(keys->_keyLookup.size(), 94u);
    EXPECT_EQ(keys->_nativeCorrection.size(), 45u);
    EXPECT_EQ(keys->getKeyCode("A"), 65);
    EXPECT_EQ(keys->getKeyCode("NUMPADMULTIPLY"), 106);
    EXPECT_EQ(keys->getKeyCode("PRINTSCREEN"), 301);
    // An unknown name gives code 0, and slot 0 is empty, so checkStatus on it answers false.
    EXPECT_EQ(keys->getKeyCode("NOSUCHKEY"), 0);
    EXPECT_FALSE(keys->checkStatus(0, FlxKey::RELEASED));
}

// Asking for PRESSED also matches JUST_PRESSED, and asking for RELEASED also matches
// JUST_RELEASED. Asking for a "just" state matches only that exact state.
TEST_F(Keyboard, StatusTestMatchesTheTable) {
    struct Case {
        std::int32_t current, asked;
        bool expected;
    };
    const Case cases[] = {
        {FlxKey::JUST_PRESSED, FlxKey::JUST_PRESSED, true},
        {FlxKey::JUST_PRESSED, FlxKey::PRESSED, true},
        {FlxKey::JUST_PRESSED, FlxKey::RELEASED, false},
        {FlxKey::JUST_PRESSED, FlxKey::JUST_RELEASED, false},
        {FlxKey::PRESSED, FlxKey::PRESSED, true},
        {FlxKey::PRESSED, FlxKey::JUST_PRESSED, false},
        {FlxKey::PRESSED, FlxKey::RELEASED, false},
        {FlxKey::JUST_RELEASED, FlxKey::JUST_RELEASED, true},
        {FlxKey::JUST_RELEASED, FlxKey::RELEASED, true},
        {FlxKey::JUST_RELEASED, FlxKey::PRESSED, false},
        {FlxKey::RELEASED, FlxKey::RELEASED, true},
        {FlxKey::RELEASED, FlxKey::JUST_RELEASED, false},
    };
    for (const Case& c : cases) {
        keys->keyAt(FlxKey::SPACE)->current = c.current;
        EXPECT_EQ(keys->checkStatus(FlxKey::SPACE, c.asked), c.expected) << c.current << " asked " << c.asked;
    }
    // Negative codes, codes past 301 and empty slots answer false, even when asked for RELEASED.
    for (int code : {-1, 256, 302, 1000, 0, 1})
        EXPECT_FALSE(keys->checkStatus(code, FlxKey::RELEASED)) << code;
    keys->keyAt(FlxKey::PRINTSCREEN)->current = FlxKey::PRESSED;
    EXPECT_TRUE(keys->checkStatus(301, FlxKey::PRESSED));
}

// A key reads JUST_PRESSED for one update, PRESSED for as long as it is held, JUST_RELEASED for
// one update after the up event, then RELEASED. The pressed list already matches during the
// just-pressed step.
TEST_F(Keyboard, PressReadsJustPressedForOneStepThenPressedThenJustReleasedThenReleased) {
    down(FlxKey::LEFT);
    keys->update();
    EXPECT_EQ(state(FlxKey::LEFT), FlxKey::JUST_PRESSED);
    EXPECT_TRUE(keys->pressed->get_LEFT());
    EXPECT_TRUE(keys->justPressed->get_LEFT());
    EXPECT_EQ(keys->firstPressed(), ""); // just pressed is not pressed
    EXPECT_EQ(keys->firstJustPressed(), "LEFT");
    keys->update();
    EXPECT_EQ(state(FlxKey::LEFT), FlxKey::PRESSED);
    EXPECT_FALSE(keys->justPressed->get_LEFT());
    EXPECT_EQ(keys->firstPressed(), "LEFT");
    keys->update();
    EXPECT_EQ(state(FlxKey::LEFT), FlxKey::PRESSED);
    up(FlxKey::LEFT);
    keys->update();
    EXPECT_EQ(state(FlxKey::LEFT), FlxKey::JUST_RELEASED);
    EXPECT_TRUE(keys->justReleased->get_LEFT());
    EXPECT_EQ(keys->firstJustReleased(), "LEFT");
    keys->update();
    EXPECT_EQ(state(FlxKey::LEFT), FlxKey::RELEASED);
    EXPECT_FALSE(keys->justReleased->check("LEFT"));
}

// A down and an up before one update skip straight to JUST_RELEASED.
TEST_F(Keyboard, PressAndReleaseBetweenStepsReadsOnlyJustReleased) {
    down(FlxKey::A, 97);
    up(FlxKey::A, 97);
    keys->update();
    EXPECT_EQ(state(FlxKey::A), FlxKey::JUST_RELEASED);
    EXPECT_FALSE(keys->justPressed->get_A());
    keys->update();
    EXPECT_EQ(state(FlxKey::A), FlxKey::RELEASED);
}

// Two downs before one update leave the key PRESSED, so justPressed never reads true.
TEST_F(Keyboard, AutoRepeatBeforeTheStepSkipsJustPressed) {
    down(FlxKey::SPACE, 32);
    down(FlxKey::SPACE, 32);
    keys->update();
    EXPECT_EQ(state(FlxKey::SPACE), FlxKey::PRESSED);
    EXPECT_FALSE(keys->justPressed->get_SPACE());
}

// The resolved code depends on both codes: keyCode 65 gives END with charCode 0 but A with 97. The
// pair {0, 69} resolves to -1.
TEST_F(Keyboard, NativeCorrectionsRemapCodesByCharacterAndCode) {
    struct Case {
        int charCode, keyCode, expected;
    };
    const Case cases[] = {
        {0, 65, FlxKey::END},
        {97, 65, FlxKey::A},
        {0, 80, FlxKey::F1},
        {112, 80, FlxKey::P},
        {0, 69, -1},
        {0, 64, FlxKey::INSERT},
        {0, 266, FlxKey::DELETE},
        {48, 64, FlxKey::NUMPADZERO},
        {47, 79, 191},
        {123, 222, FlxKey::LBRACKET},
        {0, 123, FlxKey::F12},
        {48, 224, FlxKey::ZERO},
        {0, 13, FlxKey::ENTER},
    };
    for (const Case& c : cases) {
        const auto e = keyEvent(true, c.keyCode, c.charCode);
        EXPECT_EQ(keys->resolveKeyCode(e), c.expected) << c.charCode << "_" << c.keyCode;
    }
    // The ignored key changes nothing; charCode 0 + keyCode 65 presses END, not A.
    down(69, 0);
    down(65, 0);
    keys->update();
    // Only END is counted; the key that resolved to -1 left no key down.
    EXPECT_EQ(keys->getIsDown().size(), 1u);
    EXPECT_EQ(keys->firstJustPressed(), "END");
    EXPECT_EQ(state(FlxKey::E), FlxKey::RELEASED);
    EXPECT_EQ(state(FlxKey::A), FlxKey::RELEASED);
}

// Native 191 with char 47 presses the shared slot, whose key is named NUMPADSLASH. Two updates are
// needed so firstPressed sees PRESSED rather than JUST_PRESSED.
TEST_F(Keyboard, SlashAndNumpadSlashShareOneKeyNamedNumpadSlash) {
    down(191, 47);
    keys->update();
    keys->update();
    EXPECT_EQ(keys->firstPressed(), "NUMPADSLASH");
    EXPECT_TRUE(keys->pressed->get_SLASH());
    EXPECT_TRUE(keys->pressed->get_NUMPADSLASH());
    EXPECT_TRUE(keys->anyPressed({"SLASH"}));
    EXPECT_TRUE(keys->anyPressed({"NUMPADSLASH"}));
    up(79, 47); // the keypad's native code, corrected to 191
    keys->update();
    EXPECT_EQ(keys->firstJustReleased(), "NUMPADSLASH");
}

// The lists answer by accessor, by name string and by code. Inside the lists ANY checks every
// scanned key, and unknown names or codes answer false.
TEST_F(Keyboard, KeyListsAnswerByAccessorNameAndCode) {
    down(FlxKey::ENTER, 13);
    down(FlxKey::CONTROL);
    keys->update();
    EXPECT_TRUE(keys->justPressed->get_ENTER());
    EXPECT_TRUE(keys->justPressed->check("ENTER"));
    EXPECT_TRUE(keys->justPressed->check(FlxKey::ENTER));
    EXPECT_TRUE(keys->pressed->check("CONTROL"));
    EXPECT_TRUE(keys->pressed->get_ANY());
    EXPECT_TRUE(keys->justPressed->check("ANY"));
    EXPECT_FALSE(keys->pressed->check("NOSUCHKEY"));
    EXPECT_FALSE(keys->pressed->check(-1));
    EXPECT_FALSE(keys->pressed->check(500));
    EXPECT_TRUE(keys->anyJustPressed({"ESCAPE", "ENTER"}));
    EXPECT_FALSE(keys->anyJustPressed({"ESCAPE", "ANY"})); // "ANY" means nothing here
    EXPECT_FALSE(keys->anyJustReleased({"ENTER"}));
    // One step later ANY is no longer just pressed but still pressed.
    keys->update();
    EXPECT_FALSE(keys->justPressed->get_ANY());
    EXPECT_TRUE(keys->pressed->get_ANY());
    up(FlxKey::ENTER, 13);
    up(FlxKey::CONTROL);
    keys->update();
    EXPECT_TRUE(keys->justReleased->get_ANY());
    keys->update();
    EXPECT_FALSE(keys->justReleased->get_ANY());

    // PRINTSCREEN answers for its own code but is not scanned by ANY.
    down(FlxKey::PRINTSCREEN);
    keys->update();
    EXPECT_TRUE(keys->pressed->get_PRINTSCREEN());
    EXPECT_FALSE(keys->pressed->get_ANY());
    // record also leaves PRINTSCREEN out, so with only that key down it returns nullptr.
    EXPECT_EQ(keys->record(), nullptr);

    // The lists ask whatever keyboard FlxG::keys holds.
    FlxG::keys = nullptr;
    EXPECT_FALSE(keys->pressed->get_PRINTSCREEN());
}

// Keys are pressed in the order Z, B, SPACE, but come back ordered by code.
TEST_F(Keyboard, GetIsDownListsDownKeysInCodeOrder) {
    down(FlxKey::Z, 122);
    down(FlxKey::B, 98);
    down(FlxKey::SPACE, 32);
    keys->update();
    const auto isDown = keys->getIsDown();
    ASSERT_EQ(isDown.size(), 3u);
    EXPECT_EQ(isDown[0]->name, "SPACE");
    EXPECT_EQ(isDown[1]->name, "B");
    EXPECT_EQ(isDown[2]->name, "Z");
}

// While disabled, the up event is ignored, but update still moves P from JUST_PRESSED to PRESSED.
TEST_F(Keyboard, DisabledKeyboardIgnoresEventsButStillAdvances) {
    down(FlxKey::P, 112);
    keys->enabled = false;
    keys->update();
    EXPECT_EQ(state(FlxKey::P), FlxKey::JUST_PRESSED);
    up(FlxKey::P, 112);
    keys->update();
    EXPECT_EQ(state(FlxKey::P), FlxKey::PRESSED);
}

// After focus loss every key is released, the next update shows no just-released key, and onFocus
// leaves nothing down.
TEST_F(Keyboard, FocusLossResetsEveryKeyWithoutJustReleased) {
    down(FlxKey::UP);
    down(FlxKey::SHIFT);
    keys->update();
    keys->onFocusLost();
    EXPECT_TRUE(keys->getIsDown().empty());
    keys->update();
    EXPECT_FALSE(keys->justReleased->get_ANY());
    keys->onFocus();
    EXPECT_TRUE(keys->getIsDown().empty());
}

TEST_F(Keyboard, RecordListsKeysNotReleasedAndPlaybackSetsThem) {
    // With no key down, record returns nullptr rather than an empty list.
    EXPECT_EQ(keys->record(), nullptr);
    down(FlxKey::RIGHT);
    down(FlxKey::A, 97);
    keys->update();
    const auto recorded = keys->record();
    ASSERT_NE(recorded, nullptr);
    ASSERT_EQ(recorded->size(), 2u);
    EXPECT_EQ((*recorded)[0].code, FlxKey::RIGHT);
    // Each recorded entry carries the key's current state, here JUST_PRESSED.
    EXPECT_EQ((*recorded)[0].value, FlxKey::JUST_PRESSED);
    EXPECT_EQ((*recorded)[1].code, FlxKey::A);

    auto other = std::make_shared<FlxKeyboard>();
    other->keyAt(FlxKey::B)->current = FlxKey::PRESSED;
    // Playback sets current to the given value and last to RELEASED. Code 7 has no key and is
    // skipped, and keys not listed are left alone.
    other->playback({CodeValuePair(FlxKey::RIGHT, FlxKey::PRESSED), CodeValuePair(7, FlxKey::PRESSED)});
    EXPECT_EQ(other->keyAt(FlxKey::RIGHT)->current, FlxKey::PRESSED);
    EXPECT_EQ(other->keyAt(FlxKey::RIGHT)->last, FlxKey::RELEASED);
    EXPECT_EQ(other->keyAt(FlxKey::B)->current, FlxKey::PRESSED); // untouched

    // Pairs from a replay text that no key state can hold are skipped.
    other->playback({CodeValuePair(FlxKey::C, 5), CodeValuePair(FlxKey::D, -2),
                     CodeValuePair(FlxKey::PRINTSCREEN, FlxKey::PRESSED),
                     CodeValuePair(-1, FlxKey::PRESSED)});
    // Values 5 and -2 lie outside the key states, and PRINTSCREEN is not accepted, so all three
    // keys stay RELEASED.
    EXPECT_EQ(other->keyAt(FlxKey::C)->current, FlxKey::RELEASED);
    EXPECT_EQ(other->keyAt(FlxKey::D)->current, FlxKey::RELEASED);
    EXPECT_EQ(other->keyAt(FlxKey::PRINTSCREEN)->current, FlxKey::RELEASED);
}

// ANY matches every code, and other names match through their looked-up code, so PLUS matches 187.
// An unknown name looks up as 0 and matches code 0. An empty list matches nothing.
TEST_F(Keyboard, InKeyArrayMatchesAnyOrTheCode) {
    EXPECT_TRUE(keys->inKeyArray({"ANY"}, 12345));
    EXPECT_TRUE(keys->inKeyArray({"X", "PLUS"}, 187));
    EXPECT_FALSE(keys->inKeyArray({"X"}, 187));
    EXPECT_TRUE(keys->inKeyArray({"NOSUCHKEY"}, 0));
    EXPECT_FALSE(keys->inKeyArray({}, 0));
}

// Volume hotkeys act on key up through FlxG::sound: ZERO or NUMPADZERO toggles mute, and each plus
// or minus release changes the volume by 0.1.
TEST_F(Keyboard, VolumeKeysActOnReleaseThroughTheSoundFrontEnd) {
    auto sound = std::make_shared<SoundFrontEnd>();
    FlxG::sound = sound;
    sound->volume = 0.5;
    sound->muted = false;

    down(FlxKey::ZERO, 48);
    EXPECT_FALSE(sound->muted); // holding does nothing
    up(FlxKey::ZERO, 48);
    EXPECT_TRUE(sound->muted);
    up(FlxKey::NUMPADZERO, 48); // a second release toggles back
    EXPECT_FALSE(sound->muted);

    sound->muted = true;
    up(FlxKey::PLUS);
    EXPECT_FALSE(sound->muted); // volume up always unmutes
    EXPECT_NEAR(sound->volume, 0.6, 1e-9);
    up(FlxKey::NUMPADMINUS);
    up(FlxKey::MINUS);
    EXPECT_NEAR(sound->volume, 0.4, 1e-9);

    sound->volume = 0.05;
    up(FlxKey::MINUS);
    // Lowering the volume from 0.05 by 0.1 stops at 0.
    EXPECT_EQ(sound->volume, 0.0);

    keys->enabled = false;
    // A disabled keyboard does not react to the hotkeys.
    up(FlxKey::ZERO, 48);
    EXPECT_FALSE(sound->muted);
}

// After destroy, events are ignored, queries answer false or an empty name, and a second destroy
// must not fail.
TEST_F(Keyboard, DestroyedKeyboardIgnoresEventsAndAnswersFalse) {
    keys->destroy();
    down(FlxKey::A, 97);
    keys->update();
    EXPECT_FALSE(keys->checkStatus(FlxKey::A, FlxKey::JUST_PRESSED));
    EXPECT_FALSE(keys->pressed->get_ANY());
    EXPECT_EQ(keys->firstJustPressed(), "");
    keys->destroy();
}

// Keys injected through SDL's queue reach the engine's keyboard and advance once per step.
TEST(KeyboardEndToEnd, InjectedKeysAdvanceOncePerStep) {
    // Two frames run first, then keys injected through the platform show their state on the
    // following frame.
    testsupport::EngineHarness h;
    h.platformFrames(2);
    ASSERT_NE(FlxG::keys, nullptr);

    ASSERT_TRUE(h.platform().keyDown("ENTER"));
    ASSERT_TRUE(h.platform().keyDown("A"));
    h.platformFrames(1);
    EXPECT_TRUE(FlxG::keys->justPressed->get_ENTER());
    EXPECT_TRUE(FlxG::keys->justPressed->get_A());
    EXPECT_FALSE(FlxG::keys->pressed->get_END()); // the letter A is not remapped
    h.platformFrames(1);
    EXPECT_FALSE(FlxG::keys->justPressed->get_ENTER());
    EXPECT_TRUE(FlxG::keys->pressed->get_ENTER());

    ASSERT_TRUE(h.platform().keyUp("ENTER"));
    h.platformFrames(1);
    EXPECT_TRUE(FlxG::keys->justReleased->get_ENTER());
    EXPECT_TRUE(FlxG::keys->pressed->get_A());
    h.platformFrames(1);
    EXPECT_FALSE(FlxG::keys->justReleased->get_ENTER());

    // The platform's SLASH reaches the shared slot, which answers as NUMPADSLASH.
    ASSERT_TRUE(h.platform().keyDown("SLASH"));
    ASSERT_TRUE(h.platform().keyDown("NUMPADZERO"));
    h.platformFrames(1);
    EXPECT_TRUE(FlxG::keys->justPressed->get_NUMPADSLASH());
    EXPECT_TRUE(FlxG::keys->justPressed->get_NUMPADZERO());

    // A state switch releases every key.
    FlxG::switchState(std::make_shared<FlxState>());
    // The switch takes effect on the next frame, after which no key reads pressed.
    h.platformFrames(1);
    EXPECT_FALSE(FlxG::keys->pressed->get_ANY());
}

} // namespace
