#pragma once
// Translates SDL keys into KeyboardEvent key codes and unshifted character codes, and key names
// (the names of scripted input: "A", "ZERO", "NUMPADONE", "LEFT", "CONTROL", "F1", …) into SDL
// keys for injection.
//
// The character code is what the key types without any modifier: letters their lowercase
// character, digits their digit, ENTER 13, TAB 9, BACKSPACE 8, ESCAPE 27, DELETE 127, keypad keys
// their character; keys without a character 0. A letter key never reports 0.
#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct KeyInfo {
    int keyCode = 0;
    int charCode = 0;
    int keyLocation = 0; // KeyLocation
};

class KeyTable {
public:
    static KeyInfo translate(SDL_Keycode key, SDL_Scancode scancode);

    // The SDL key for a key name; nothing for an unknown name.
    static std::optional<SDL_Keycode> keyForName(std::string_view name);
    // The key code a named key produces (translate(keyForName(name))); nothing for an unknown name.
    static std::optional<int> keyCodeForName(std::string_view name);
    // Every known key name, in table order.
    static std::vector<std::string> names();
};

} // namespace platform
