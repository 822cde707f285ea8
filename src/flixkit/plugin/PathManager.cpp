/*
 * A plugin that holds FlxPath objects and, each step, updates only the ones that are present and
 * active. remove swaps the last path into the freed slot, so the order of the paths changes.
 */
#include "flixkit/plugin/PathManager.h"

#include "flixkit/util/FlxPath.h"

namespace flixkit {

void PathManager::destroy() {
    clear();
    // The paths are cleared before the plugin's own teardown.
    FlxPlugin::destroy();
}

void PathManager::update() {
    // The size is re-read on every pass, and each path is held in a local Ref while it updates.
    for (std::size_t i = 0; i < _paths.size(); ++i) {
        const Ref<FlxPath> path = _paths[i];
        if (path && path->active) path->update();
    }
}

void PathManager::add(const Ref<FlxPath>& Path) {
    _paths.push_back(Path);
}

void PathManager::remove(const Ref<FlxPath>& Path) {
    for (std::size_t i = 0; i < _paths.size(); ++i) {
        if (_paths[i] != Path) continue;
        // Only the first match is removed. A path that is not held changes nothing.
        _paths[i] = _paths.back();
        _paths.pop_back();
        return;
    }
}

void PathManager::clear() {
    while (!_paths.empty()) _paths.pop_back();
}

} // namespace flixkit
