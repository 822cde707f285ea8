#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

std::string uniqueTag() {
    static std::uint64_t counter = 0;
    return "#" + std::to_string(++counter);
}

bool isBroadcastType(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

// Dispatchers that listen for a broadcast event type, with a serial number so that an object
// destroyed and another made at the same address during a broadcast are told apart.
struct BroadcastEntry {
    EventDispatcher* dispatcher;
    std::string type;
    std::uint64_t serial;
};

std::vector<BroadcastEntry>& broadcastRegistry() {
    // Never destroyed: dispatchers held by other statics unregister during static destruction.
    static auto* registry = new std::vector<BroadcastEntry>();
    return *registry;
}

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

void registerBroadcast(EventDispatcher* dispatcher, const std::string& type) {
    auto& reg = broadcastRegistry();
    for (const auto& e : reg)
        if (e.dispatcher == dispatcher && e.type == type) return;
    reg.push_back({dispatcher, type, nextSerial()});
}

void unregisterBroadcast(EventDispatcher* dispatcher, const std::string* type) {
    auto& reg = broadcastRegistry();
    std::erase_if(reg, [&](const BroadcastEntry& e) {
        return e.dispatcher == dispatcher && (!type || e.type == *type);
    });
}

// Lists lent to one dispatch and given back with their memory, so that dispatching every frame
// allocates nothing once the lists have grown. A dispatch inside a listener borrows another one.
template <class T> class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : _owner(owner) {
            if (!owner._free.empty()) {
                _list = std::move(owner._free.back());
                owner._free.pop_back();
            }
        }
        ~Lease() {
            _list.clear();
            _owner._free.push_back(std::move(_list));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return _list; }
        std::vector<T>* operator->() { return &_list; }

    private:
        ScratchLists& _owner;
        std::vector<T> _list;
    };

    static ScratchLists& instance() {
        // Never destroyed, like the registry: dispatches may happen during static destruction.
        static auto* lists = new ScratchLists();
        return *lists;
    }

private:
    std::vector<std::vector<T>> _free;
};

bool stillRegistered(const BroadcastEntry& entry) {
    for (const auto& e : broadcastRegistry())
        if (e.dispatcher == entry.dispatcher && e.serial == entry.serial) return true;
    return false;
}

} // namespace

EventListener::EventListener(EventHandler handler)
    : _owner(nullptr), _tag(uniqueTag()), _handler(std::move(handler)) {}

EventListener::EventListener(const void* owner, std::string_view name, EventHandler handler)
    : _owner(owner), _tag(name), _handler(std::move(handler)) {}

namespace {

// Entries of removed listeners, emptied and kept for the next ones added anywhere: a sound adds
// and removes its completion listener for every play. Taken only when nothing else holds them.
// At most kSpareEntries are kept, or more once reserveSpareEntries asked for more.
constexpr std::size_t kSpareEntries = 64;
std::size_t& spareLimit() {
    static std::size_t limit = kSpareEntries;
    return limit;
}
// Never freed: dispatchers destroyed while the program's statics go still put entries back.
template <class E> std::vector<std::shared_ptr<E>>& spareEntries() {
    static auto* const spares = new std::vector<std::shared_ptr<E>>();
    return *spares;
}

// Keeps the entry of a removed listener for the next one added when nothing else holds it.
template <class E> void keepSpare(std::shared_ptr<E>&& entry) {
    auto& spares = spareEntries<E>();
    if (entry.use_count() != 1 || spares.size() >= spareLimit()) return;
    // Emptied, so that what the listener holds goes now.
    *entry = E{EventListener(nullptr, {}, nullptr), false, 0};
    if (spares.capacity() < spareLimit()) spares.reserve(spareLimit());
    spares.push_back(std::move(entry));
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    unregisterBroadcast(this, nullptr);
}

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener,
                                       bool useCapture, int priority, bool /*useWeakReference*/) {
    auto& list = _listeners[type];
    for (const auto& e : list)
        if (!e->removed && e->useCapture == useCapture && e->listener.sameAs(listener)) return;
    auto& spares = spareEntries<Entry>();
    std::shared_ptr<Entry> entry;
    if (!spares.empty()) {
        entry = std::move(spares.back());
        spares.pop_back();
        *entry = Entry{listener, useCapture, priority};
    } else {
        entry = std::make_shared<Entry>(Entry{listener, useCapture, priority});
    }
    // Stable by priority: after every entry of equal or higher priority.
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    list.insert(pos, std::move(entry));
    if (isBroadcastType(type)) registerBroadcast(this, type);
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener,
                                          bool useCapture) {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->useCapture == useCapture && (*e)->listener.sameAs(listener)) {
            std::shared_ptr<Entry> entry = std::move(*e);
            entry->removed = true;
            list.erase(e);
            // A dispatch under way may still hold it (and must see it removed): that dispatch
            // keeps it for later once it is done.
            keepSpare(std::move(entry));
            break;
        }
    }
    // An emptied list stays, with its memory, for the next listener of the type (a sound gets
    // and drops its listener for every time it is played).
    if (list.empty() && isBroadcastType(type)) unregisterBroadcast(this, &type);
}

void EventDispatcher::reserveSpareEntries(std::size_t count) {
    std::size_t& limit = spareLimit();
    limit = std::max(limit, count);
    auto& spares = spareEntries<Entry>();
    if (spares.capacity() < limit) spares.reserve(limit);
    while (spares.size() < count)
        spares.push_back(std::make_shared<Entry>(Entry{EventListener(nullptr, {}, nullptr), false, 0}));
}

void EventDispatcher::reserveListeners(const std::string& type, std::size_t count) {
    auto& list = _listeners[type];
    if (list.capacity() < count) list.reserve(count);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = _listeners.find(type);
    return it != _listeners.end() && !it->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    resetPropagation(event);
    setTargets(event, this, this, EventPhase::AT_TARGET);
    invokeListeners(event, EventPhase::AT_TARGET);
    return !event.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& event, int phase) {
    auto it = _listeners.find(event.type);
    if (it == _listeners.end() || it->second.empty()) return;
    // Keeps this object alive while its listeners run, when it is shared-owned.
    std::shared_ptr<EventDispatcher> keepAlive = weak_from_this().lock();
    setTargets(event, event._target, this, phase);
    ScratchLists<std::shared_ptr<Entry>>::Lease snapshot(ScratchLists<std::shared_ptr<Entry>>::instance());
    snapshot->assign(it->second.begin(), it->second.end());
    for (const auto& entry : *snapshot) {
        if (entry->removed) continue;
        const bool wantsCapture = phase == EventPhase::CAPTURING_PHASE;
        if (entry->useCapture != wantsCapture) continue;
        entry->listener(event);
        if (event._stoppedImmediately) break;
    }
    // Listeners removed while they ran (a sound drops its completion listener from inside it) are
    // kept once no dispatch holds them any more.
    for (auto& entry : *snapshot)
        if (entry->removed) keepSpare(std::move(entry));
}

void EventDispatcher::broadcast(Event& event, EventDispatcher* first) {
    ScratchLists<BroadcastEntry>::Lease targets(ScratchLists<BroadcastEntry>::instance());
    for (const auto& e : broadcastRegistry())
        if (e.type == event.type) targets->push_back(e);
    if (first) {
        auto pos = std::find_if(targets->begin(), targets->end(),
                                [&](const auto& e) { return e.dispatcher == first; });
        if (pos != targets->end()) std::rotate(targets->begin(), pos, pos + 1);
    }
    for (const auto& entry : *targets) {
        if (!stillRegistered(entry)) continue;
        EventDispatcher* d = entry.dispatcher;
        resetPropagation(event);
        setTargets(event, d, d, EventPhase::AT_TARGET);
        d->invokeListeners(event, EventPhase::AT_TARGET);
    }
}

} // namespace platform
