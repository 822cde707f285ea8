#pragma once
// One gamepad button's input state (see FlxKey for the scheme). Unlike a key, a button keeps in
// `last` the state before its latest change.
#include <cstdint>

namespace flixkit {

class FlxGamepadButton {
public:
    explicit FlxGamepadButton(std::int32_t ID, std::int32_t Current = 0, std::int32_t Last = 0)
        : id(ID), current(Current), last(Last) {}
    virtual ~FlxGamepadButton() = default;

    std::int32_t id;
    std::int32_t current;
    std::int32_t last;

    virtual void reset();
    virtual void release();
    virtual void press();
};

} // namespace flixkit
