#pragma once
// The stage listeners of one input manager. Handlers capture the manager raw, so they must be gone
// before the manager is: removeAll() runs from the manager's destroy() and again from its destructor.
// The stage is held weakly, so a stage that went first is simply skipped.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace flixkit {

class StageListeners {
public:
    StageListeners() = default;
    StageListeners(const StageListeners&) = delete;
    StageListeners& operator=(const StageListeners&) = delete;
    ~StageListeners() { removeAll(); }

    // Binds to a dispatcher (the stage); nothing is listened to without one.
    void bind(platform::EventDispatcher* dispatcher) {
        removeAll();
        _target = dispatcher ? dispatcher->weak_from_this() : std::weak_ptr<platform::EventDispatcher>();
    }
    bool bound() const { return !_target.expired(); }

    void add(const std::string& type, const platform::EventListener& listener) {
        const std::shared_ptr<platform::EventDispatcher> target = _target.lock();
        if (!target) return;
        target->addEventListener(type, listener);
        _entries.emplace_back(type, listener);
    }

    void removeAll() {
        if (const std::shared_ptr<platform::EventDispatcher> target = _target.lock())
            for (const auto& [type, listener] : _entries) target->removeEventListener(type, listener);
        _entries.clear();
    }

private:
    std::weak_ptr<platform::EventDispatcher> _target;
    std::vector<std::pair<std::string, platform::EventListener>> _entries;
};

} // namespace flixkit
