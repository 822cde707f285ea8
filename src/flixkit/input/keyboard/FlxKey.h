/*
 * Pairs named key codes with a small state record. The constants give each code by name, and TABLE
 * repeats the same names and codes as iterable data. FlxKey itself holds only a name with its
 * current and previous state.
 */
#pragma once
// One keyboard key's state, and the input state shared by every key, button and touch:
//   JUST_RELEASED -1, RELEASED 0, PRESSED 1, JUST_PRESSED 2 (down means greater than 0).
// Event handlers move a state at once; the owning manager's update advances it once per step, so a
// press reads JUST_PRESSED for exactly one step and a release JUST_RELEASED for exactly one step.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace flixkit {

class FlxKey {
public:
    // These four values equal FlxGamepad's own constants. FlxGamepadButton moves states with
    // these, while FlxGamepad::update compares against its copies, so both sets must change
    // together.
    static constexpr std::int32_t JUST_RELEASED = -1;
    static constexpr std::int32_t RELEASED = 0;
    static constexpr std::int32_t PRESSED = 1;
    // JUST_PRESSED is the largest value and JUST_RELEASED the only negative one, so current >
    // RELEASED covers both down states and current <= RELEASED covers both up ones.
    static constexpr std::int32_t JUST_PRESSED = 2;

    // Key codes by name.
    static constexpr std::int32_t A = 65;
    // Letter codes run 65 to 90, the ASCII codes of the uppercase letters, so A + n is the nth
    // letter after A.
    static constexpr std::int32_t B = 66;
    static constexpr std::int32_t C = 67;
    static constexpr std::int32_t D = 68;
    static constexpr std::int32_t E = 69;
    static constexpr std::int32_t F = 70;
    static constexpr std::int32_t G = 71;
    static constexpr std::int32_t H = 72;
    static constexpr std::int32_t I = 73;
    static constexpr std::int32_t J = 74;
    static constexpr std::int32_t K = 75;
    static constexpr std::int32_t L = 76;
    static constexpr std::int32_t M = 77;
    static constexpr std::int32_t N = 78;
    static constexpr std::int32_t O = 79;
    static constexpr std::int32_t P = 80;
    static constexpr std::int32_t Q = 81;
    static constexpr std::int32_t R = 82;
    static constexpr std::int32_t S = 83;
    static constexpr std::int32_t T = 84;
    static constexpr std::int32_t U = 85;
    static constexpr std::int32_t V = 86;
    static constexpr std::int32_t W = 87;
    static constexpr std::int32_t X = 88;
    static constexpr std::int32_t Y = 89;
    static constexpr std::int32_t Z = 90;
    // Digits follow ASCII too, 48 to 57, so NINE - ZERO is 9.
    static constexpr std::int32_t ZERO = 48;
    static constexpr std::int32_t ONE = 49;
    static constexpr std::int32_t TWO = 50;
    static constexpr std::int32_t THREE = 51;
    static constexpr std::int32_t FOUR = 52;
    static constexpr std::int32_t FIVE = 53;
    static constexpr std::int32_t SIX = 54;
    static constexpr std::int32_t SEVEN = 55;
    static constexpr std::int32_t EIGHT = 56;
    static constexpr std::int32_t NINE = 57;
    // Keypad digits run 96 to 105 in order, so NUMPADZERO + n is keypad digit n.
    static constexpr std::int32_t NUMPADZERO = 96;
    static constexpr std::int32_t NUMPADONE = 97;
    static constexpr std::int32_t NUMPADTWO = 98;
    static constexpr std::int32_t NUMPADTHREE = 99;
    static constexpr std::int32_t NUMPADFOUR = 100;
    static constexpr std::int32_t NUMPADFIVE = 101;
    static constexpr std::int32_t NUMPADSIX = 102;
    static constexpr std::int32_t NUMPADSEVEN = 103;
    static constexpr std::int32_t NUMPADEIGHT = 104;
    static constexpr std::int32_t NUMPADNINE = 105;
    static constexpr std::int32_t PAGEUP = 33;
    static constexpr std::int32_t PAGEDOWN = 34;
    // HOME 36 sits before END 35: the order here and in TABLE is not by code.
    static constexpr std::int32_t HOME = 36;
    static constexpr std::int32_t END = 35;
    static constexpr std::int32_t INSERT = 45;
    // F1 to F12 are consecutive, 112 to 123.
    static constexpr std::int32_t F1 = 112;
    static constexpr std::int32_t F2 = 113;
    static constexpr std::int32_t F3 = 114;
    static constexpr std::int32_t F4 = 115;
    static constexpr std::int32_t F5 = 116;
    static constexpr std::int32_t F6 = 117;
    static constexpr std::int32_t F7 = 118;
    static constexpr std::int32_t F8 = 119;
    static constexpr std::int32_t F9 = 120;
    static constexpr std::int32_t F10 = 121;
    static constexpr std::int32_t F11 = 122;
    static constexpr std::int32_t F12 = 123;
    // ESCAPE 27, ENTER 13, BACKSPACE 8 and TAB 9 match the ASCII control codes of the same names.
    static constexpr std::int32_t ESCAPE = 27;
    static constexpr std::int32_t MINUS = 189;
    static constexpr std::int32_t PLUS = 187;
    static constexpr std::int32_t DELETE = 46;
    static constexpr std::int32_t BACKSPACE = 8;
    static constexpr std::int32_t LBRACKET = 219;
    static constexpr std::int32_t RBRACKET = 221;
    static constexpr std::int32_t BACKSLASH = 220;
    static constexpr std::int32_t CAPSLOCK = 20;
    static constexpr std::int32_t SEMICOLON = 186;
    static constexpr std::int32_t QUOTE = 222;
    static constexpr std::int32_t ENTER = 13;
    static constexpr std::int32_t SHIFT = 16;
    static constexpr std::int32_t COMMA = 188;
    static constexpr std::int32_t PERIOD = 190;
    static constexpr std::int32_t SLASH = 191;
    // Any test against SLASH also matches NUMPADSLASH, since the two codes are equal.
    static constexpr std::int32_t NUMPADSLASH = 191;
    static constexpr std::int32_t GRAVEACCENT = 192;
    // CONTROL 17 and ALT 18 follow SHIFT 16, so the three modifiers are 16 to 18.
    static constexpr std::int32_t CONTROL = 17;
    static constexpr std::int32_t ALT = 18;
    static constexpr std::int32_t SPACE = 32;
    // By code the arrows run LEFT 37, UP 38, RIGHT 39, DOWN 40, unlike the declaration order.
    static constexpr std::int32_t UP = 38;
    static constexpr std::int32_t DOWN = 40;
    static constexpr std::int32_t LEFT = 37;
    static constexpr std::int32_t RIGHT = 39;
    static constexpr std::int32_t TAB = 9;
    // The largest code here and the only one above 222, so anything sized by key code must reach
    // 301.
    static constexpr std::int32_t PRINTSCREEN = 301;
    static constexpr std::int32_t NUMPADMULTIPLY = 106;
    static constexpr std::int32_t NUMPADMINUS = 109;
    static constexpr std::int32_t NUMPADPLUS = 107;
    // The keypad operators are 106, 107, 109 and 110, between the keypad digits and F1, while
    // NUMPADSLASH sits apart at 191.
    static constexpr std::int32_t NUMPADPERIOD = 110;

    // A name-and-code pair; string_view over literals lets TABLE be constexpr, with views valid
    // for the whole program. TABLE's size, 94, must match its entries. A larger size silently pads
    // it with value-initialized pairs, while more entries than the size fail to compile.
    struct Entry {
        std::string_view name;
        std::int32_t code;
    };
    // The keyboard's key table in registration order (SLASH before NUMPADSLASH: both are 191, and the
    // key object of that code is the later one).
    static constexpr std::array<Entry, 94> TABLE{{
        {"A", 65},
        {"B", 66},
        {"C", 67},
        {"D", 68},
        {"E", 69},
        {"F", 70},
        {"G", 71},
        {"H", 72},
        {"I", 73},
        {"J", 74},
        {"K", 75},
        {"L", 76},
        {"M", 77},
        {"N", 78},
        {"O", 79},
        {"P", 80},
        {"Q", 81},
        {"R", 82},
        {"S", 83},
        {"T", 84},
        {"U", 85},
        {"V", 86},
        {"W", 87},
        {"X", 88},
        {"Y", 89},
        {"Z", 90},
        {"ZERO", 48},
        {"ONE", 49},
        {"TWO", 50},
        {"THREE", 51},
        {"FOUR", 52},
        {"FIVE", 53},
        {"SIX", 54},
        {"SEVEN", 55},
        {"EIGHT", 56},
        {"NINE", 57},
        {"NUMPADZERO", 96},
        {"NUMPADONE", 97},
        {"NUMPADTWO", 98},
        {"NUMPADTHREE", 99},
        {"NUMPADFOUR", 100},
        {"NUMPADFIVE", 101},
        {"NUMPADSIX", 102},
        {"NUMPADSEVEN", 103},
        {"NUMPADEIGHT", 104},
        {"NUMPADNINE", 105},
        {"PAGEUP", 33},
        {"PAGEDOWN", 34},
        {"HOME", 36},
        {"END", 35},
        {"INSERT", 45},
        {"F1", 112},
        {"F2", 113},
        {"F3", 114},
        {"F4", 115},
        {"F5", 116},
        {"F6", 117},
        {"F7", 118},
        {"F8", 119},
        {"F9", 120},
        {"F10", 121},
        {"F11", 122},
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
        {"NUMPADPERIOD", 110},
    }};

    // Not explicit, so a std::string converts to an FlxKey implicitly; Name is taken by value and
    // moved in.
    FlxKey(std::string Name, std::int32_t Current = RELEASED, std::int32_t Last = RELEASED)
        : name(std::move(Name)), current(Current), last(Last) {}

    // Owns its text, unlike TABLE's views.
    std::string name;
    // Both states start RELEASED unless the constructor is given other values.
    std::int32_t current = RELEASED;
    std::int32_t last = RELEASED;
};

} // namespace flixkit
