#pragma once
// STAND-IN until the engine services are built: the plugin that runs the paths. It holds none yet,
// so a state switch has nothing to drop.
#include "flixkit/plugin/FlxPlugin.h"

namespace flixkit {

class PathManager : public FlxPlugin {
    FLX_CLASS_NAME(PathManager)

public:
    PathManager() = default;

    void onStateSwitch() override {}
};

} // namespace flixkit
