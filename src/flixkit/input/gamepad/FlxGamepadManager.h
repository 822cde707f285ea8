#pragma once
// STAND-IN until the input managers are built: the gamepad manager. It tracks no pads yet.
#include "flixkit/interfaces/IFlxInput.h"

namespace flixkit {

class FlxGamepadManager : public IFlxInput {
public:
    FlxGamepadManager() = default;

    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override {}
};

} // namespace flixkit
