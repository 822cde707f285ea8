#include "flixkit/system/frontEnds/PluginFrontEnd.h"

#include "flixkit/plugin/PathManager.h"
#include "flixkit/plugin/TimerManager.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxPath.h"
#include "flixkit/util/FlxTimer.h"

namespace flixkit {

PluginFrontEnd::PluginFrontEnd() {
    FlxPath::manager = std::make_shared<PathManager>();
    add(FlxPath::manager);
    FlxTimer::manager = std::make_shared<TimerManager>();
    add(FlxTimer::manager);
    FlxTween::manager = std::make_shared<TweenManager>();
    add(FlxTween::manager);
}

Ref<FlxPlugin> PluginFrontEnd::add(const Ref<FlxPlugin>& Plugin) {
    if (!Plugin) return Plugin;
    for (const Ref<FlxPlugin>& listed : list)
        if (listed && listed->className() == Plugin->className()) return Plugin;
    list.push_back(Plugin);
    return Plugin;
}

Ref<FlxPlugin> PluginFrontEnd::remove(const Ref<FlxPlugin>& Plugin) {
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == Plugin) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    return Plugin;
}

// Each fan-out holds the plugin while it runs: a plugin may take itself out of the list.
void PluginFrontEnd::update() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Ref<FlxPlugin> plugin = list[i];
        if (plugin && plugin->exists && plugin->active) plugin->update();
    }
}

void PluginFrontEnd::draw() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Ref<FlxPlugin> plugin = list[i];
        if (plugin && plugin->exists && plugin->visible) plugin->draw();
    }
}

void PluginFrontEnd::onStateSwitch() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Ref<FlxPlugin> plugin = list[i];
        if (plugin && plugin->exists) plugin->onStateSwitch();
    }
}

void PluginFrontEnd::onResize(std::int32_t Width, std::int32_t Height) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Ref<FlxPlugin> plugin = list[i];
        if (plugin && plugin->exists) plugin->onResize(Width, Height);
    }
}

} // namespace flixkit
