#include "flixkit/system/frontEnds/PluginFrontEnd.h"

#include "flixkit/plugin/PathManager.h"
#include "flixkit/plugin/TimerManager.h"
#include "flixkit/plugin/TweenManager.h"

namespace flixkit {

PluginFrontEnd::PluginFrontEnd() {
    add(std::make_shared<PathManager>());
    add(std::make_shared<TimerManager>());
    add(std::make_shared<TweenManager>());
}

Ref<FlxPlugin> PluginFrontEnd::add(const Ref<FlxPlugin>& Plugin) {
    if (!Plugin) return Plugin;
    for (const Ref<FlxPlugin>& listed : list)
        if (listed && listed->className() == Plugin->className()) return Plugin;
    list.push_back(Plugin);
    return Plugin;
}

} // namespace flixkit
