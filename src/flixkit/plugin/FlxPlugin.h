#pragma once
// An engine object run by the plugin front end (FlxG::plugins): updated every step before the current
// state, drawn every frame before it, and told of state switches and window resizes.
#include <cstdint>

#include "flixkit/FlxBasic.h"

namespace flixkit {

class FlxPlugin : public FlxBasic {
    FLX_CLASS_NAME(FlxPlugin)

public:
    FlxPlugin() = default;

    virtual void onStateSwitch() {}
    virtual void onResize(std::int32_t Width, std::int32_t Height) {
        (void)Width;
        (void)Height;
    }
};

} // namespace flixkit
