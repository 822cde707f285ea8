#pragma once
// STAND-IN until the engine services are built: the plugin list, FlxG::plugins. The game object walks
// `list` itself for the per-step update, the per-frame draw, state switches and resizes.
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/plugin/FlxPlugin.h"

namespace flixkit {

class PluginFrontEnd : public Reflectable {
    FLX_CLASS_NAME(PluginFrontEnd)

public:
    // Adds the path, timer and tween managers, in that order.
    PluginFrontEnd();

    // In the order added: the order of every fan-out.
    std::vector<Ref<FlxPlugin>> list;

    // Appends the plugin unless one of the same class is listed already; returns the argument.
    virtual Ref<FlxPlugin> add(const Ref<FlxPlugin>& Plugin);
};

} // namespace flixkit
