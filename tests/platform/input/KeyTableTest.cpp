/*
 * Covers KeyTable, which turns an SDL keycode and scancode into a key code, an unshifted character
 * code and a key location. It also maps key names to keys and codes. The last test sends key
 * presses through PlatformHarness and checks the KeyboardEvents that reach the stage after a step.
 * It shows that Shift and Ctrl do not change the character code.
 */
#include "platform/input/KeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/KeyboardEvent.h"
#include "support/PlatformHarness.h"

using namespace platform;

namespace {

// One SDL keycode with its expected key code and its expected unshifted character code. The
// character code is 0 for keys that produce no character.
struct KeyCase {
    SDL_Keycode key;
    int keyCode;
    int charCode;
};

// Some patterns in the table are easy to miss. Numpad digits get key codes 96–105 but share
// character codes with the main digit row. Left and right modifiers share one key code. SLASH and
// KP_DIVIDE both give 191. DELETE has key code 46 but character 127.
const KeyCase kKeys[] = {
    {SDLK_a, 65, 97},
    {SDLK_m, 77, 109},
    {SDLK_z, 90, 122},
    {SDLK_0, 48, 48},
    {SDLK_9, 57, 57},
    {SDLK_KP_0, 96, 48},
    {SDLK_KP_9, 105, 57},
    {SDLK_KP_MULTIPLY, 106, 42},
    {SDLK_KP_PLUS, 107, 43},
    {SDLK_KP_MINUS, 109, 45},
    {SDLK_KP_PERIOD, 110, 46},
    {SDLK_KP_DIVIDE, 191, 47},
    {SDLK_KP_ENTER, 13, 13},
    {SDLK_F1, 112, 0},
    {SDLK_F11, 122, 0},
    {SDLK_F12, 123, 0},
    {SDLK_LEFT, 37, 0},
    {SDLK_UP, 38, 0},
    {SDLK_RIGHT, 39, 0},
    {SDLK_DOWN, 40, 0},
    {SDLK_LSHIFT, 16, 0},
    {SDLK_RSHIFT, 16, 0},
    {SDLK_LCTRL, 17, 0},
    {SDLK_RCTRL, 17, 0},
    {SDLK_LALT, 18, 0},
    {SDLK_RETURN, 13, 13},
    {SDLK_SPACE, 32, 32},
    {SDLK_ESCAPE, 27, 27},
    {SDLK_TAB, 9, 9},
    {SDLK_BACKSPACE, 8, 8},
    {SDLK_DELETE, 46, 127},
    {SDLK_INSERT, 45, 0},
    {SDLK_HOME, 36, 0},
    {SDLK_END, 35, 0},
    {SDLK_PAGEUP, 33, 0},
    {SDLK_PAGEDOWN, 34, 0},
    {SDLK_CAPSLOCK, 20, 0},
    {SDLK_PRINTSCREEN, 301, 0},
    {SDLK_MINUS, 189, 45},
    {SDLK_EQUALS, 187, 61},
    {SDLK_LEFTBRACKET, 219, 91},
    {SDLK_RIGHTBRACKET, 221, 93},
    {SDLK_BACKSLASH, 220, 92},
    {SDLK_SEMICOLON, 186, 59},
    {SDLK_QUOTE, 222, 39},
    {SDLK_COMMA, 188, 44},
    {SDLK_PERIOD, 190, 46},
    {SDLK_SLASH, 191, 47},
    {SDLK_BACKQUOTE, 192, 96},
};

} // namespace

TEST(KeyTable, SdlKeysGiveKeyCodesAndUnshiftedCharacters) {
    for (const auto& k : kKeys) {
        // With an unknown scancode, the translation must come from the keycode alone.
        const KeyInfo info = KeyTable::translate(k.key, SDL_SCANCODE_UNKNOWN);
        EXPECT_EQ(info.keyCode, k.keyCode) << SDL_GetKeyName(k.key);
        EXPECT_EQ(info.charCode, k.charCode) << SDL_GetKeyName(k.key);
    }
    // The location comes from which key was pressed: numpad keys report NUM_PAD and right-hand
    // modifiers report RIGHT.
    EXPECT_EQ(KeyTable::translate(SDLK_KP_5, SDL_SCANCODE_KP_5).keyLocation, KeyLocation::NUM_PAD);
    EXPECT_EQ(KeyTable::translate(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT).keyLocation, KeyLocation::RIGHT);
    // A layout character with no key code of its own: the key of that position on a US layout.
    const KeyInfo accented = KeyTable::translate(0xE9, SDL_SCANCODE_2);
    EXPECT_EQ(accented.keyCode, 50);
    EXPECT_EQ(accented.charCode, 0xE9);
}

TEST(KeyTable, EveryKeyNameProducesTheKeyboardManagersCode) {
    const std::vector<std::pair<std::string, int>> table = {{"A", 65},
                                                            {"Z", 90},
                                                            {"ZERO", 48},
                                                            {"ONE", 49},
                                                            {"NINE", 57},
                                                            {"NUMPADZERO", 96},
                                                            {"NUMPADNINE", 105},
                                                            {"PAGEUP", 33},
                                                            {"PAGEDOWN", 34},
                                                            {"HOME", 36},
                                                            {"END", 35},
                                                            {"INSERT", 45},
                                                            {"F1", 112},
                                                            {"F12", 123},
                                                            {"ESCAPE", 27},
                                                            {"MINUS", 189},
                                                            {"PLUS", 187},
                                                            {"DELETE", 46},
                                                            {"BACKSPACE", 8},
                                                            {"LBRACKET", 219},
                                                            {"RBRACKET", 221},
                                                            {"BACKSLASH", 220},
                                                            {"CAPSLOCK", 20},
                                                            {"SEMICOLON", 186},
                                                            {"QUOTE", 222},
                                                            {"ENTER", 13},
                                                            {"SHIFT", 16},
                                                            {"COMMA", 188},
                                                            {"PERIOD", 190},
                                                            {"SLASH", 191},
                                                            {"NUMPADSLASH", 191},
                                                            {"GRAVEACCENT", 192},
                                                            {"CONTROL", 17},
                                                            {"ALT", 18},
                                                            {"SPACE", 32},
                                                            {"UP", 38},
                                                            {"DOWN", 40},
                                                            {"LEFT", 37},
                                                            {"RIGHT", 39},
                                                            {"TAB", 9},
                                                            {"PRINTSCREEN", 301},
                                                            {"NUMPADMULTIPLY", 106},
                                                            {"NUMPADMINUS", 109},
                                                            {"NUMPADPLUS", 107},
                                                            {"NUMPADPERIOD", 110}};
    // keyCodeForName takes upper-case names, and several names can share one code, such as SLASH
    // and NUMPADSLASH.
    for (const auto& [name, code] : table) EXPECT_EQ(KeyTable::keyCodeForName(name), code) << name;
    // There are 94 names, and each one must resolve to an SDL key through keyForName.
    EXPECT_EQ(KeyTable::names().size(), 94u);
    for (const auto& name : KeyTable::names()) {
        const auto key = KeyTable::keyForName(name);
        ASSERT_TRUE(key) << name;
        // Letter keys always carry their character: a letter with character 0 would be remapped.
        const KeyInfo info = KeyTable::translate(*key, SDL_SCANCODE_UNKNOWN);
        if (info.keyCode >= 65 && info.keyCode <= 90) {
            // For letters, the character is the lower-case letter, which is the key code plus 32.
            EXPECT_EQ(info.charCode, info.keyCode + 32) << name;
        }
    }
    // Lookup is case-sensitive, and a name outside the table gives an empty result.
    EXPECT_FALSE(KeyTable::keyForName("left"));
    EXPECT_FALSE(KeyTable::keyCodeForName("ANY"));
}

TEST(KeyTable, KeyEventsThroughTheQueueKeepTheUnshiftedCharacterUnderModifiers) {
    testsupport::PlatformHarness h;
    std::vector<KeyboardEvent> seen;
    h.stage().addEventListener(KeyboardEvent::KEY_DOWN, EventListener([&](Event& e) {
                                   seen.push_back(dynamic_cast<KeyboardEvent&>(e));
                               }));
    h.stage().addEventListener(KeyboardEvent::KEY_UP, EventListener([&](Event& e) {
                                   seen.push_back(dynamic_cast<KeyboardEvent&>(e));
                               }));
    // key takes an SDL keycode, a pressed flag and a modifier mask, and queues one event per call.
    h.key(SDLK_a, true, KMOD_LSHIFT);
    h.key(SDLK_1, true, KMOD_LCTRL);
    h.key(SDLK_a, false, KMOD_LSHIFT);
    // keyDown presses a key by name and reports whether the name is known. It queues a fourth
    // event, but the unknown name queues nothing.
    EXPECT_TRUE(h.keyDown("NUMPADONE"));
    EXPECT_FALSE(h.keyDown("NOSUCHKEY"));
    // The four events are checked only after this step.
    h.step();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, "keyDown");
    EXPECT_EQ(seen[0].keyCode, 65);
    // Shift is held, but the character code stays at 97, the unshifted letter.
    EXPECT_EQ(seen[0].charCode, 97);
    EXPECT_TRUE(seen[0].shiftKey);
    EXPECT_EQ(seen[1].keyCode, 49);
    // Ctrl does not change the digit's character code either.
    EXPECT_EQ(seen[1].charCode, 49);
    EXPECT_TRUE(seen[1].ctrlKey);
    EXPECT_EQ(seen[2].type, "keyUp");
    // NUMPADONE gets key code 96 + 1 = 97, and its character code is the same 49 as the main row's
    // 1.
    EXPECT_EQ(seen[3].keyCode, 97);
    EXPECT_EQ(seen[3].charCode, 49);
}
