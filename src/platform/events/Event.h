#pragma once
// The base of every platform event: a type name, whether it bubbles, and where it is in its
// dispatch (target, current target, phase). Events are values made by whoever dispatches them;
// listeners receive them by reference for the length of the dispatch.
#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

struct EventPhase {
    static constexpr int CAPTURING_PHASE = 1;
    static constexpr int AT_TARGET = 2;
    static constexpr int BUBBLING_PHASE = 3;
};

class Event {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;

    // The object the event was dispatched to, the one whose listeners run now, and the phase.
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }
    int eventPhase() const { return _eventPhase; }

    // No further objects receive the event; the current object's remaining listeners still run.
    void stopPropagation() { _stopped = true; }
    // No further listener at all, not even the current object's remaining ones.
    void stopImmediatePropagation() {
        _stopped = true;
        _stoppedImmediately = true;
    }
    void preventDefault() {
        if (cancelable) _defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return _defaultPrevented; }

    // A fresh copy, not yet dispatched.
    virtual std::unique_ptr<Event> clone() const;
    virtual std::string toString() const;

private:
    friend class EventDispatcher;
    friend class DisplayObject;

    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    int _eventPhase = EventPhase::AT_TARGET;
    bool _stopped = false;
    bool _stoppedImmediately = false;
    bool _defaultPrevented = false;
};

} // namespace platform
