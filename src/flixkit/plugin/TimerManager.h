#pragma once
// STAND-IN until the engine services are built: the plugin that runs the timers. It holds none yet,
// so a state switch has nothing to drop.
#include "flixkit/plugin/FlxPlugin.h"

namespace flixkit {

class TimerManager : public FlxPlugin {
    FLX_CLASS_NAME(TimerManager)

public:
    TimerManager() { visible = false; }

    void onStateSwitch() override {}
};

} // namespace flixkit
