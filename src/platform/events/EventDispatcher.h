#pragma once
// Listener registration and dispatch.
//
// A listener is a function together with an identity key, so that the same listener can be
// removed later and a second registration of it is ignored. Three ways to make one:
//   EventListener::method(this, &Game::onEnterFrame)   key = object + member function
//   EventListener(this, "init", [this](Event& e) {…}) key = object + name
//   EventListener([](Event& e) {…})                    key unique to this listener and its copies
//
// Dispatch order: higher priority first, then order of registration. During a dispatch the set
// of listeners is a snapshot: a listener added meanwhile first runs at the next dispatch, and a
// listener removed meanwhile does not run if its turn has not come yet.
//
// "enterFrame", "activate" and "deactivate" are broadcast: every dispatcher with a listener for
// them receives them, whether or not it is on the display list.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/events/Event.h"

namespace platform {

using EventHandler = std::function<void(Event&)>;

class EventListener {
public:
    // A listener whose identity is its own: copies of it are the same listener.
    EventListener(EventHandler handler);
    // A listener identified by an owner object and a name chosen by the owner.
    EventListener(const void* owner, std::string_view name, EventHandler handler);

    // A listener that calls a member function; two listeners of the same object and member are
    // the same listener. The member may take a derived event type: an event of another type
    // reaching it is a programming error and throws PlatformError.
    template <class T, class E> static EventListener method(T* object, void (T::*member)(E&)) {
        EventListener listener(object, {}, [object, member](Event& e) { callMember(object, member, e); });
        listener.setMemberKey(member);
        return listener;
    }
    // The same listener as method(object, Member); the member fixed at compile time keeps the
    // handler small enough to be built and copied without heap allocation (listeners added and
    // removed for every sound played).
    template <auto Member, class T> static EventListener method(T* object) {
        EventListener listener(object, {}, [object](Event& e) { callMember(object, Member, e); });
        listener.setMemberKey(Member);
        return listener;
    }

    bool sameAs(const EventListener& other) const {
        return _owner == other._owner && _tag == other._tag && _memberSize == other._memberSize &&
               std::memcmp(_member.data(), other._member.data(), _memberSize) == 0;
    }
    void operator()(Event& event) const {
        if (_handler) _handler(event);
    }

private:
    template <class T, class E> static void callMember(T* object, void (T::*member)(E&), Event& e) {
        if constexpr (std::is_same_v<E, Event>) {
            (object->*member)(e);
        } else {
            auto* typed = dynamic_cast<E*>(&e);
            if (!typed) throw PlatformError("Event \"" + e.type + "\" has the wrong type for its listener");
            (object->*member)(*typed);
        }
    }
    template <class M> void setMemberKey(M member) {
        static_assert(sizeof(M) <= sizeof(_member));
        std::memcpy(_member.data(), &member, sizeof(M));
        _memberSize = sizeof(M);
    }

    const void* _owner = nullptr;
    std::string _tag;
    // The member function of a method listener, as bytes (empty for other listeners).
    std::array<unsigned char, 2 * sizeof(void*)> _member{};
    std::size_t _memberSize = 0;
    EventHandler _handler;
};

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers listener for type. A listener already registered for the same type and phase
    // (useCapture) is left as it is. useWeakReference is accepted and has no effect: listeners
    // capture their objects without owning them.
    void addEventListener(const std::string& type, const EventListener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const std::string& type, const EventListener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // True when this object or an ancestor on the propagation path listens for type.
    virtual bool willTrigger(const std::string& type) const { return hasEventListener(type); }

    // Sends the event to this object's listeners (display objects also run the capture and bubble
    // phases along their parents). Returns false when a listener called preventDefault.
    virtual bool dispatchEvent(Event& event);

    // Sends a broadcast event ("enterFrame", "activate", "deactivate") to every dispatcher that
    // listens for it, in order of first registration; `first` (may be null) receives it before
    // all others.
    static void broadcast(Event& event, EventDispatcher* first = nullptr);

    // Makes emptied listener entries until at least count wait for the listeners added later, and
    // keeps that many from then on: a busy scene adds and drops a listener for every sound it plays.
    static void reserveSpareEntries(std::size_t count);

protected:
    // Gives type a listener list with room for count listeners, so the first ones added later find
    // it ready. Adds no listener: hasEventListener(type) is unchanged.
    void reserveListeners(const std::string& type, std::size_t count);

    // Runs this object's listeners for one phase of a dispatch; false when propagation stopped.
    void invokeListeners(Event& event, int phase);
    static void setTargets(Event& event, EventDispatcher* target, EventDispatcher* current, int phase) {
        event._target = target;
        event._currentTarget = current;
        event._eventPhase = phase;
    }
    static bool propagationStopped(const Event& event) { return event._stopped; }
    static void resetPropagation(Event& event) {
        event._stopped = false;
        event._stoppedImmediately = false;
    }

private:
    struct Entry {
        EventListener listener;
        bool useCapture;
        int priority;
        bool removed = false;
    };
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> _listeners;
};

} // namespace platform
