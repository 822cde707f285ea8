/*
 * Manages the timer list: add and remove only edit it, and update advances the timers it holds.
 */
#include "flixkit/plugin/TimerManager.h"

#include "flixkit/util/FlxTimer.h"

namespace flixkit {

void TimerManager::destroy() {
    clear();
    FlxPlugin::destroy();
}

void TimerManager::update() {
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        // A local copy keeps the timer alive even if its own update removes it from the list.
        const Ref<FlxTimer> timer = _timers[i];
        if (timer && timer->active && !timer->finished && timer->time >= 0) timer->update();
    }
}

void TimerManager::add(const Ref<FlxTimer>& Timer) {
    _timers.push_back(Timer);
}

void TimerManager::remove(const Ref<FlxTimer>& Timer) {
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        // Only the first matching entry is removed.
        if (_timers[i] != Timer) continue;
        _timers[i] = _timers.back();
        _timers.pop_back();
        return;
    }
}

void TimerManager::clear() {
    while (!_timers.empty()) _timers.pop_back();
}

} // namespace flixkit
