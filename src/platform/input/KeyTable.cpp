/*
 * Maps SDL keycodes to a key code, a character code and a key location, and maps key names to SDL
 * keycodes through a fixed name table. translate first looks the keycode up directly. When that
 * gives key code 0, it retries with the US-layout keycode for the physical scancode and keeps the
 * character the layout types. keyCodeForName chains the name lookup into translate, and names
 * lists the table in order.
 */
#include "platform/input/KeyTable.h"

#include "platform/events/KeyboardEvent.h"
#include "platform/ui/Keyboard.h"

namespace platform {

namespace {

// One row of the name table: a name as scripts spell it, and the SDL keycode it injects.
struct NamedKey {
    const char* name;
    SDL_Keycode key;
};

// The names of the keyboard manager's key table, each with the key that produces its code.
constexpr NamedKey kNamedKeys[] = {
    {"A", SDLK_a},
    {"B", SDLK_b},
    {"C", SDLK_c},
    {"D", SDLK_d},
    {"E", SDLK_e},
    {"F", SDLK_f},
    {"G", SDLK_g},
    {"H", SDLK_h},
    {"I", SDLK_i},
    {"J", SDLK_j},
    {"K", SDLK_k},
    {"L", SDLK_l},
    {"M", SDLK_m},
    {"N", SDLK_n},
    {"O", SDLK_o},
    {"P", SDLK_p},
    {"Q", SDLK_q},
    {"R", SDLK_r},
    {"S", SDLK_s},
    {"T", SDLK_t},
    {"U", SDLK_u},
    {"V", SDLK_v},
    {"W", SDLK_w},
    {"X", SDLK_x},
    {"Y", SDLK_y},
    {"Z", SDLK_z},
    {"ZERO", SDLK_0},
    {"ONE", SDLK_1},
    {"TWO", SDLK_2},
    {"THREE", SDLK_3},
    {"FOUR", SDLK_4},
    {"FIVE", SDLK_5},
    {"SIX", SDLK_6},
    {"SEVEN", SDLK_7},
    {"EIGHT", SDLK_8},
    {"NINE", SDLK_9},
    {"NUMPADZERO", SDLK_KP_0},
    {"NUMPADONE", SDLK_KP_1},
    {"NUMPADTWO", SDLK_KP_2},
    {"NUMPADTHREE", SDLK_KP_3},
    {"NUMPADFOUR", SDLK_KP_4},
    {"NUMPADFIVE", SDLK_KP_5},
    {"NUMPADSIX", SDLK_KP_6},
    {"NUMPADSEVEN", SDLK_KP_7},
    {"NUMPADEIGHT", SDLK_KP_8},
    {"NUMPADNINE", SDLK_KP_9},
    {"PAGEUP", SDLK_PAGEUP},
    {"PAGEDOWN", SDLK_PAGEDOWN},
    {"HOME", SDLK_HOME},
    {"END", SDLK_END},
    {"INSERT", SDLK_INSERT},
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"F3", SDLK_F3},
    {"F4", SDLK_F4},
    {"F5", SDLK_F5},
    {"F6", SDLK_F6},
    {"F7", SDLK_F7},
    {"F8", SDLK_F8},
    {"F9", SDLK_F9},
    {"F10", SDLK_F10},
    {"F11", SDLK_F11},
    {"F12", SDLK_F12},
    {"ESCAPE", SDLK_ESCAPE},
    {"MINUS", SDLK_MINUS},
    {"PLUS", SDLK_EQUALS},
    {"DELETE", SDLK_DELETE},
    {"BACKSPACE", SDLK_BACKSPACE},
    {"LBRACKET", SDLK_LEFTBRACKET},
    {"RBRACKET", SDLK_RIGHTBRACKET},
    {"BACKSLASH", SDLK_BACKSLASH},
    {"CAPSLOCK", SDLK_CAPSLOCK},
    {"SEMICOLON", SDLK_SEMICOLON},
    {"QUOTE", SDLK_QUOTE},
    {"ENTER", SDLK_RETURN},
    {"SHIFT", SDLK_LSHIFT},
    {"COMMA", SDLK_COMMA},
    {"PERIOD", SDLK_PERIOD},
    {"SLASH", SDLK_SLASH},
    {"NUMPADSLASH", SDLK_KP_DIVIDE},
    {"GRAVEACCENT", SDLK_BACKQUOTE},
    {"CONTROL", SDLK_LCTRL},
    {"ALT", SDLK_LALT},
    {"SPACE", SDLK_SPACE},
    {"UP", SDLK_UP},
    {"DOWN", SDLK_DOWN},
    {"LEFT", SDLK_LEFT},
    {"RIGHT", SDLK_RIGHT},
    {"TAB", SDLK_TAB},
    {"PRINTSCREEN", SDLK_PRINTSCREEN},
    {"NUMPADMULTIPLY", SDLK_KP_MULTIPLY},
    {"NUMPADMINUS", SDLK_KP_MINUS},
    {"NUMPADPLUS", SDLK_KP_PLUS},
    {"NUMPADPERIOD", SDLK_KP_PERIOD},
};

// Direct keycode lookup. Letters and digits are ranges because their SDL keycodes are their
// lowercase ASCII characters, so SDLK_c gives Keyboard::A + 2 with character 'c'. F1 to F12 and
// F13 to F15 are ranges with no character.
KeyInfo fromKey(SDL_Keycode k) {
    using KL = KeyLocation;
    if (k >= SDLK_a && k <= SDLK_z) return {Keyboard::A + (k - SDLK_a), static_cast<int>(k), KL::STANDARD};
    if (k >= SDLK_0 && k <= SDLK_9)
        return {Keyboard::NUMBER_0 + (k - SDLK_0), static_cast<int>(k), KL::STANDARD};
    if (k >= SDLK_F1 && k <= SDLK_F12) return {Keyboard::F1 + (k - SDLK_F1), 0, KL::STANDARD};
    if (k >= SDLK_F13 && k <= SDLK_F15) return {Keyboard::F13 + (k - SDLK_F13), 0, KL::STANDARD};
    switch (k) {
    case SDLK_KP_0:
        return {Keyboard::NUMPAD_0, '0', KL::NUM_PAD};
    case SDLK_KP_1:
        return {Keyboard::NUMPAD_1, '1', KL::NUM_PAD};
    case SDLK_KP_2:
        return {Keyboard::NUMPAD_2, '2', KL::NUM_PAD};
    case SDLK_KP_3:
        return {Keyboard::NUMPAD_3, '3', KL::NUM_PAD};
    case SDLK_KP_4:
        return {Keyboard::NUMPAD_4, '4', KL::NUM_PAD};
    case SDLK_KP_5:
        return {Keyboard::NUMPAD_5, '5', KL::NUM_PAD};
    case SDLK_KP_6:
        return {Keyboard::NUMPAD_6, '6', KL::NUM_PAD};
    case SDLK_KP_7:
        return {Keyboard::NUMPAD_7, '7', KL::NUM_PAD};
    case SDLK_KP_8:
        return {Keyboard::NUMPAD_8, '8', KL::NUM_PAD};
    case SDLK_KP_9:
        return {Keyboard::NUMPAD_9, '9', KL::NUM_PAD};
    case SDLK_KP_MULTIPLY:
        return {Keyboard::NUMPAD_MULTIPLY, '*', KL::NUM_PAD};
    case SDLK_KP_PLUS:
        return {Keyboard::NUMPAD_ADD, '+', KL::NUM_PAD};
    case SDLK_KP_MINUS:
        return {Keyboard::NUMPAD_SUBTRACT, '-', KL::NUM_PAD};
    case SDLK_KP_PERIOD:
        return {Keyboard::NUMPAD_DECIMAL, '.', KL::NUM_PAD};
    case SDLK_KP_DIVIDE:
        return {Keyboard::NUMPAD_DIVIDE, '/', KL::NUM_PAD};
    // The keypad ENTER shares Keyboard::ENTER and character 13 with RETURN and differs only by
    // location.
    case SDLK_KP_ENTER:
        return {Keyboard::ENTER, 13, KL::NUM_PAD};
    case SDLK_BACKSPACE:
        return {Keyboard::BACKSPACE, 8, KL::STANDARD};
    case SDLK_TAB:
        return {Keyboard::TAB, 9, KL::STANDARD};
    case SDLK_RETURN:
        return {Keyboard::ENTER, 13, KL::STANDARD};
    // Left and right modifiers share one key code each and differ only by location, e.g.
    // SDLK_RSHIFT gives SHIFT at RIGHT.
    case SDLK_LSHIFT:
        return {Keyboard::SHIFT, 0, KL::LEFT};
    case SDLK_RSHIFT:
        return {Keyboard::SHIFT, 0, KL::RIGHT};
    case SDLK_LCTRL:
        return {Keyboard::CONTROL, 0, KL::LEFT};
    case SDLK_RCTRL:
        return {Keyboard::CONTROL, 0, KL::RIGHT};
    case SDLK_LALT:
        return {Keyboard::ALTERNATE, 0, KL::LEFT};
    case SDLK_RALT:
        return {Keyboard::ALTERNATE, 0, KL::RIGHT};
    case SDLK_LGUI:
        return {Keyboard::COMMAND, 0, KL::LEFT};
    case SDLK_RGUI:
        return {Keyboard::COMMAND, 0, KL::RIGHT};
    case SDLK_PAUSE:
        return {Keyboard::PAUSE, 0, KL::STANDARD};
    case SDLK_CAPSLOCK:
        return {Keyboard::CAPS_LOCK, 0, KL::STANDARD};
    case SDLK_ESCAPE:
        return {Keyboard::ESCAPE, 27, KL::STANDARD};
    case SDLK_SPACE:
        return {Keyboard::SPACE, 32, KL::STANDARD};
    case SDLK_PAGEUP:
        return {Keyboard::PAGE_UP, 0, KL::STANDARD};
    case SDLK_PAGEDOWN:
        return {Keyboard::PAGE_DOWN, 0, KL::STANDARD};
    case SDLK_END:
        return {Keyboard::END, 0, KL::STANDARD};
    case SDLK_HOME:
        return {Keyboard::HOME, 0, KL::STANDARD};
    case SDLK_LEFT:
        return {Keyboard::LEFT, 0, KL::STANDARD};
    case SDLK_UP:
        return {Keyboard::UP, 0, KL::STANDARD};
    case SDLK_RIGHT:
        return {Keyboard::RIGHT, 0, KL::STANDARD};
    case SDLK_DOWN:
        return {Keyboard::DOWN, 0, KL::STANDARD};
    case SDLK_INSERT:
        return {Keyboard::INSERT, 0, KL::STANDARD};
    case SDLK_DELETE:
        return {Keyboard::DELETE, 127, KL::STANDARD};
    case SDLK_NUMLOCKCLEAR:
        return {Keyboard::NUM_LOCK, 0, KL::NUM_PAD};
    case SDLK_SCROLLLOCK:
        return {Keyboard::SCROLL_LOCK, 0, KL::STANDARD};
    case SDLK_PRINTSCREEN:
        return {Keyboard::PRINT_SCREEN, 0, KL::STANDARD};
    case SDLK_SEMICOLON:
        return {Keyboard::SEMICOLON, ';', KL::STANDARD};
    case SDLK_EQUALS:
        return {Keyboard::EQUAL, '=', KL::STANDARD};
    case SDLK_COMMA:
        return {Keyboard::COMMA, ',', KL::STANDARD};
    case SDLK_MINUS:
        return {Keyboard::MINUS, '-', KL::STANDARD};
    case SDLK_PERIOD:
        return {Keyboard::PERIOD, '.', KL::STANDARD};
    case SDLK_SLASH:
        return {Keyboard::SLASH, '/', KL::STANDARD};
    case SDLK_BACKQUOTE:
        return {Keyboard::BACKQUOTE, '`', KL::STANDARD};
    case SDLK_LEFTBRACKET:
        return {Keyboard::LEFTBRACKET, '[', KL::STANDARD};
    case SDLK_BACKSLASH:
        return {Keyboard::BACKSLASH, '\\', KL::STANDARD};
    case SDLK_RIGHTBRACKET:
        return {Keyboard::RIGHTBRACKET, ']', KL::STANDARD};
    case SDLK_QUOTE:
        return {Keyboard::QUOTE, '\'', KL::STANDARD};
    // Any other keycode gives key code 0, which translate takes as having no code of its own.
    default:
        return {0, 0, KL::STANDARD};
    }
}

// The key a US layout gives a scancode, for keys whose layout symbol has no code of its own.
SDL_Keycode usKeyForScancode(SDL_Scancode s) {
    // Letter scancodes run consecutively from A to Z, so SDL_SCANCODE_C maps to SDLK_c.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return SDLK_a + (s - SDL_SCANCODE_A);
    // Digit scancodes run from 1 to 9 with 0 after 9, so 0 needs its own case below.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return SDLK_1 + (s - SDL_SCANCODE_1);
    switch (s) {
    case SDL_SCANCODE_0:
        return SDLK_0;
    case SDL_SCANCODE_MINUS:
        return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS:
        return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET:
        return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET:
        return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH:
        return SDLK_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON:
        return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE:
        return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE:
        return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA:
        return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD:
        return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH:
        return SDLK_SLASH;
    default:
        // F keys and arrows already use the keycode SDL derives from the scancode, so fromKey
        // still recognises them. Other scancodes end at key code 0 in fromKey.
        return SDL_SCANCODE_TO_KEYCODE(s);
    }
}

} // namespace

KeyInfo KeyTable::translate(SDL_Keycode key, SDL_Scancode scancode) {
    // When fromKey knows the layout's keycode, the scancode is never consulted.
    KeyInfo info = fromKey(key);
    if (info.keyCode != 0) return info;
    // A layout character without a key code of its own (an accented letter, say): the key code
    // of the key at that position on a US layout, and the character the layout types.
    info = fromKey(usKeyForScancode(scancode));
    // Example: a layout key that reports keycode 233 on SDL_SCANCODE_2 gets keyCode
    // Keyboard::NUMBER_0 + 2 from the US digit 2, and charCode 233 replaces '2'. Keycodes outside
    // these bounds keep the US key's character.
    if (key > 0 && key < 0x110000 && key >= 32 && key != 127) info.charCode = static_cast<int>(key);
    return info;
}

std::optional<SDL_Keycode> KeyTable::keyForName(std::string_view name) {
    // Linear search with an exact, case-sensitive match; the first row with the name wins.
    for (const auto& k : kNamedKeys)
        if (name == k.name) return k.key;
    return std::nullopt;
}

std::optional<int> KeyTable::keyCodeForName(std::string_view name) {
    const auto key = keyForName(name);
    if (!key) return std::nullopt;
    // The scancode only feeds translate's fallback, and every key in the table has a direct entry
    // in fromKey, so the result is that entry's code. For example, PLUS names SDLK_EQUALS and so
    // returns Keyboard::EQUAL.
    return translate(*key, SDL_GetScancodeFromKey(*key)).keyCode;
}

std::vector<std::string> KeyTable::names() {
    std::vector<std::string> out;
    // Names are copied into owned strings in table order.
    for (const auto& k : kNamedKeys) out.emplace_back(k.name);
    return out;
}

} // namespace platform
