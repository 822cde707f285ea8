#pragma once
// STAND-IN until the input managers are built: the touch manager. It tracks no touches yet.
#include "flixkit/interfaces/IFlxInput.h"

namespace flixkit {

class FlxTouchManager : public IFlxInput {
public:
    FlxTouchManager() = default;

    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override {}
};

} // namespace flixkit
