#pragma once
// The plugin that runs the paths: every step, before timers and tweens, it updates each active path;
// a state switch drops them all. It stays visible; its draw does nothing.
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/plugin/FlxPlugin.h"

namespace flixkit {

class FlxPath;

class PathManager : public FlxPlugin {
    FLX_CLASS_NAME(PathManager)

public:
    PathManager() = default;

    // In the order added; a removal moves the last path into the freed slot.
    std::vector<Ref<FlxPath>> _paths;

    void destroy() override;
    // Walks the list by index, re-reading its length; updates every active path.
    void update() override;
    // Drops every path without touching it.
    void onStateSwitch() override { clear(); }

    virtual void add(const Ref<FlxPath>& Path);
    virtual void remove(const Ref<FlxPath>& Path);
    virtual void clear();
};

} // namespace flixkit
