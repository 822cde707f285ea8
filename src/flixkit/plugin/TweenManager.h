#pragma once
// STAND-IN until the engine services are built: the plugin that runs the tweens. It holds none yet,
// so a state switch has nothing to drop.
#include "flixkit/plugin/FlxPlugin.h"

namespace flixkit {

class TweenManager : public FlxPlugin {
    FLX_CLASS_NAME(TweenManager)

public:
    TweenManager() = default;

    void onStateSwitch() override {}
};

} // namespace flixkit
