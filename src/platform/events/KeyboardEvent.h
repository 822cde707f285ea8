#pragma once
// A key pressed or released. keyCode follows the key table of ui/Keyboard.h; charCode is the
// character of the key WITHOUT any modifier applied (a letter gives its lowercase character,
// ENTER 13, keys without a character 0).
#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

struct KeyLocation {
    static constexpr int STANDARD = 0;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int NUM_PAD = 3;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false, int charCode = 0,
                           int keyCode = 0, int keyLocation = KeyLocation::STANDARD, bool ctrlKey = false,
                           bool altKey = false, bool shiftKey = false)
        : Event(std::move(type), bubbles, cancelable), charCode(charCode), keyCode(keyCode),
          keyLocation(keyLocation), ctrlKey(ctrlKey), altKey(altKey), shiftKey(shiftKey) {}

    int charCode = 0;
    int keyCode = 0;
    int keyLocation = KeyLocation::STANDARD;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }
    std::string toString() const override {
        return "[KeyboardEvent type=\"" + type + "\" charCode=" + std::to_string(charCode) +
               " keyCode=" + std::to_string(keyCode) + "]";
    }
};

} // namespace platform
