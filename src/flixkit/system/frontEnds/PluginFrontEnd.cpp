#include "flixkit/system/frontEnds/PluginFrontEnd.h"

#include <string>
#include <string_view>

#include "flixkit/plugin/PathManager.h"
#include "flixkit/plugin/TimerManager.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxPath.h"
#include "flixkit/util/FlxTimer.h"

namespace flixkit {

namespace {

// "flixkit.plugin.TimerManager" and "flixkit::plugin::TimerManager" name TimerManager.
std::string simpleName(std::string_view className) {
    std::string name(className);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::"))
        name.replace(at, 2, ".");
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace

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
    const std::string name = simpleName(Plugin->className());
    for (const Ref<FlxPlugin>& listed : list)
        if (listed && simpleName(listed->className()) == name) return Plugin;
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
