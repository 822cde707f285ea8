/*
 * Implements the plugin list. The constructor creates and lists the path, timer and tween
 * managers. add refuses a second plugin with the same simple class name, and remove erases one
 * entry. Four fan-outs forward update, draw, state switches and resizes to the plugins whose
 * exists, active or visible flags allow it.
 */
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
    // What follows the last "." or "::".
    std::size_t start = 0;
    // Example: "flixkit.plugin.TimerManager" moves start past each dot and ends at 15, which gives
    // "TimerManager". On "::", start skips both colons. A single ':' is not a separator.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '.') start = i + 1;
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    // A name that ends in a separator leaves start equal to its size, so the result is empty.
    return name.substr(start < name.size() ? start : name.size());
}

} // namespace

PluginFrontEnd::PluginFrontEnd() {
    // Each static manager pointer is set before the manager is listed, so code that uses
    // FlxPath::manager, FlxTimer::manager or FlxTween::manager reaches the listed instance.
    // Building another front end replaces all three statics.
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
    // Names are compared in simple form, so a same-named class from another namespace also counts
    // as listed. The argument is returned whether or not it was added.
    for (const Ref<FlxPlugin>& listed : list)
        if (listed && simpleName(listed->className()) == name) return Plugin;
    list.push_back(Plugin);
    return Plugin;
}

Ref<FlxPlugin> PluginFrontEnd::remove(const Ref<FlxPlugin>& Plugin) {
    // Walks backward so the last matching entry is the one erased. Only that entry goes, and a
    // plugin that is not listed leaves the list unchanged.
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
        // The local Ref keeps the plugin alive even if its own update takes it out of the list.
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
