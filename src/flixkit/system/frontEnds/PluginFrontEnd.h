#pragma once
// The plugin list, FlxG::plugins: engine objects updated every step before the current state, drawn
// every frame before it, and told of state switches and resizes. The constructor makes the path,
// timer and tween managers, in that order, so every step runs paths, then timers, then tweens.
#include <cstdint>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/plugin/FlxPlugin.h"

namespace flixkit {

class PluginFrontEnd : public Reflectable {
    FLX_CLASS_NAME(PluginFrontEnd)

public:
    // Creates the three managers and stores them in FlxPath::manager, FlxTimer::manager and
    // FlxTween::manager.
    PluginFrontEnd();

    // In the order added: the order of every fan-out. Readable and replaceable.
    std::vector<Ref<FlxPlugin>> list;

    // Appends the plugin unless one with the same simple class name is listed already; returns the
    // argument either way.
    virtual Ref<FlxPlugin> add(const Ref<FlxPlugin>& Plugin);
    template <class T> Ref<T> add(const Ref<T>& Plugin) {
        add(Ref<FlxPlugin>(Plugin));
        return Plugin;
    }

    // The first listed plugin that is a T (subclasses included), or null.
    template <class T> Ref<T> get() const {
        for (const Ref<FlxPlugin>& plugin : list)
            if (Ref<T> typed = std::dynamic_pointer_cast<T>(plugin)) return typed;
        return nullptr;
    }

    // Takes out the last listed entry of that very plugin; returns the argument.
    virtual Ref<FlxPlugin> remove(const Ref<FlxPlugin>& Plugin);

    // Takes out every plugin that is a T; true when any went.
    template <class T> bool removeType() {
        bool removed = false;
        for (std::size_t i = list.size(); i-- > 0;)
            if (std::dynamic_pointer_cast<T>(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        return removed;
    }

    // The fan-outs walk the list by index and re-read its length, so a plugin added meanwhile is
    // reached in the same walk. update: existing and active; draw: existing and visible; the others:
    // existing.
    virtual void update();
    virtual void draw();
    virtual void onStateSwitch();
    virtual void onResize(std::int32_t Width, std::int32_t Height);
};

} // namespace flixkit
