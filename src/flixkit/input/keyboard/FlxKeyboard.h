#pragma once
// STAND-IN until the input managers are built: the keyboard manager as the game object and the engine
// globals drive it. It tracks no keys yet.
#include <cstdint>

#include "flixkit/interfaces/IFlxInput.h"

namespace flixkit {

class FlxKeyboard : public IFlxInput {
public:
    FlxKeyboard() = default;

    // When false the keyboard ignores key events.
    bool enabled = true;

    // Every key back to released.
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    // Same as reset: a key held while focus is lost does not stay pressed.
    void onFocusLost() override { reset(); }
    void destroy() override {}
};

} // namespace flixkit
