/*
 * Runs the static flicker calls over a flicker pool and a map from each weakly held object to its
 * one flicker. flicker() releases the flickers of vanished objects, stops a running one on a
 * forced restart, then starts a pooled flicker's timer and binds it. Each tick toggles visibility;
 * the last one sets the end visibility, runs the completion callback and releases the flicker to
 * the pool. Unbinding leaves the emptied map node on the flicker for its next binding.
 */
#include "flixkit/effects/FlxFlicker.h"

#include <cmath>
#include <iterator>

#include "flixkit/FlxG.h"
#include "flixkit/StaticClass.h"
#include "platform/Std.h"

namespace flixkit {

FlxPool<FlxFlicker> FlxFlicker::_pool;
// owner_less orders keys by control block, so an expired key keeps its place and never equals a
// new object at the same address.
std::map<WeakRef<FlxObject>, Ref<FlxFlicker>, std::owner_less<WeakRef<FlxObject>>> FlxFlicker::_boundObjects;

void FlxFlicker::resetStatics() {
    // Timers are cancelled before the bindings and pool are emptied, so no pending tick calls into
    // a flicker that may then be freed.
    for (auto& entry : _boundObjects)
        if (entry.second && entry.second->timer) entry.second->timer->cancel();
    _boundObjects.clear();
    _pool.clear();
}

void FlxFlicker::bind(const Ref<FlxObject>& Object, const Ref<FlxFlicker>& Flicker) {
    const auto bound = _boundObjects.find(Object);
    if (bound != _boundObjects.end()) {
        bound->second = Flicker;
    } else if (Flicker && !Flicker->_spareBinding.empty()) {
        // The spare node gets the new key and flicker and is inserted without allocating; the key
        // was just found absent, so the insert succeeds.
        Bindings::node_type node = std::move(Flicker->_spareBinding);
        node.key() = Object;
        node.mapped() = Flicker;
        _boundObjects.insert(std::move(node));
    } else {
        _boundObjects.emplace(Object, Flicker);
    }
}

FlxFlicker::Bindings::iterator FlxFlicker::unbind(Bindings::iterator Binding) {
    const Ref<FlxFlicker> flicker = Binding->second;
    // A null flicker, or one that already keeps a spare node, just has its entry erased; a flicker
    // keeps one spare at most.
    if (!flicker || !flicker->_spareBinding.empty()) return _boundObjects.erase(Binding);
    const auto next = std::next(Binding);
    Bindings::node_type node = _boundObjects.extract(Binding);
    node.key().reset();
    // The flicker must not hold itself.
    node.mapped() = nullptr;
    flicker->_spareBinding = std::move(node);
    return next;
}

void FlxFlicker::preAllocate(std::int32_t Count) {
    const auto bound = static_cast<std::int32_t>(_boundObjects.size());
    // Example: with 3 bound and 2 pooled, Count 8 allocates 3 more, then reserves room for 3 + 5 =
    // 8 returns.
    if (Count > bound + _pool.get_length()) _pool.preAllocate(Count - bound - _pool.get_length());
    // Every flicker there is can come back at once.
    _pool.reserve(bound + _pool.get_length());
}

void FlxFlicker::dropVanished() {
    for (auto it = _boundObjects.begin(); it != _boundObjects.end();) {
        if (!it->first.expired()) {
            ++it;
            continue;
        }
        const Ref<FlxFlicker> flicker = it->second;
        it = unbind(it);
        if (!flicker) continue;
        if (flicker->timer) flicker->timer->cancel();
        _pool.put(flicker);
    }
}

void FlxFlicker::flicker(const Ref<FlxObject>& Object, double Duration, double Interval, bool EndVisibility,
                         bool ForceRestart, Callback CompletionCallback, Callback ProgressCallback) {
    if (!Object) return;
    // Vanished objects go first, so their flickers are back in the pool before one is taken.
    dropVanished();
    const auto bound = _boundObjects.find(Object);
    if (bound != _boundObjects.end()) {
        if (!ForceRestart) return;
        const Ref<FlxFlicker> old = bound->second;
        // stop shows the object and pools the old flicker, which the pool may hand straight back.
        if (old) old->stop();
    }
    // One step's elapsed time, so the object toggles every step.
    if (Interval <= 0) Interval = FlxG::elapsed;
    const Ref<FlxFlicker> flicker = _pool.get();
    flicker->start(Object, Duration, Interval, EndVisibility, std::move(CompletionCallback),
                   std::move(ProgressCallback));
    bind(Object, flicker);
}

bool FlxFlicker::isFlickering(const Ref<FlxObject>& Object) {
    dropVanished();
    return Object && _boundObjects.count(Object) != 0;
}

void FlxFlicker::stopFlickering(const Ref<FlxObject>& Object) {
    dropVanished();
    if (!Object) return;
    const auto bound = _boundObjects.find(Object);
    if (bound == _boundObjects.end()) return;
    const Ref<FlxFlicker> flicker = bound->second;
    if (flicker) flicker->stop();
}

void FlxFlicker::destroy() {
    object.reset();
    // timer is cleared but _ownTimer and _spareBinding stay, ready for the next start and bind.
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

void FlxFlicker::start(const Ref<FlxObject>& Object, double Duration, double Interval, bool EndVisibility,
                       Callback CompletionCallback, Callback ProgressCallback) {
    object = Object;
    duration = Duration;
    interval = Interval;
    completionCallback = std::move(CompletionCallback);
    progressCallback = std::move(ProgressCallback);
    endVisibility = EndVisibility;
    // A loop count of 0 would make the timer endless; a duration shorter than one interval (0
    // included) still ends after one interval.
    std::int32_t loops = platform::Std::toInt(Duration / Interval);
    // Example: 1 s at 0.04 gives 25 loops; 0.01 s at 0.04 truncates to 0 and becomes 1.
    if (loops == 0) loops = 1;
    if (!_ownTimer || _ownTimer.use_count() != 1) _ownTimer = std::make_shared<FlxTimer>();
    timer = _ownTimer;
    timer->start(Interval, [this](FlxTimer& t) { flickerProgress(t); }, loops);
}

void FlxFlicker::flickerProgress(FlxTimer& Timer) {
    const Ref<FlxObject> target = object.lock();
    // Held so that a callback releasing this flicker cannot free it under us.
    const Ref<FlxFlicker> self = sharedFromThis<FlxFlicker>();
    if (!target) {
        // With the object gone the timer stops and dropVanished releases this flicker through its
        // expired binding.
        Timer.cancel();
        dropVanished();
        return;
    }
    target->set_visible(!target->visible);
    if (progressCallback) {
        // Called through a copy, so the callback may replace or clear progressCallback without
        // destroying the function that is running.
        const Callback callback = progressCallback;
        callback(*this);
        // The callback stopped or restarted this object's flicker: this one is released.
        if (object.expired() || timer.get() != &Timer) return;
    }
    // The last loop of the run: the elapsed loop count has reached the timer's loop count.
    if (Timer.loops > 0 && Timer.get_elapsedLoops() == Timer.loops) {
        target->set_visible(endVisibility);
        if (completionCallback) {
            const Callback callback = completionCallback;
            callback(*this);
            if (object.expired() || timer.get() != &Timer) return;
        }
        release();
    }
}

void FlxFlicker::stop() {
    if (timer) timer->cancel();
    if (const Ref<FlxObject> target = object.lock()) target->set_visible(true);
    release();
}

void FlxFlicker::release() {
    const Ref<FlxFlicker> self = sharedFromThis<FlxFlicker>();
    if (const Ref<FlxObject> target = object.lock()) {
        const auto bound = _boundObjects.find(target);
        // Only while the object is still bound to this flicker; after a restart it may be bound to
        // another.
        if (bound != _boundObjects.end() && bound->second.get() == this) unbind(bound);
    }
    // The flicker goes back to the pool even when no binding was found.
    _pool.put(self);
}

// By-name access for FlxSpriteUtil's flicker hand-off; callbacks given as functions receive the
// flicker itself.
void registerFlxFlickerStatics(StaticClass& c) {
    using Args = std::vector<Dynamic>;
    // Anything but a function gives a null callback.
    const auto callback = [](const Dynamic& fn) -> FlxFlicker::Callback {
        const auto f = fn.as<DynamicFunction>();
        if (!f) return nullptr;
        return [f](FlxFlicker& flicker) {
            (*f)({Dynamic(std::static_pointer_cast<FlxFlicker>(flicker.shared_from_this()))});
        };
    };
    c.method("flicker", [callback](const Args& a) {
        // Defaults match the C++ ones: duration 1, interval 0.04, end visible, forced restart.
        FlxFlicker::flicker(StaticClass::arg(a, 0).as<FlxObject>(), StaticClass::arg<double>(a, 1, 1),
                            StaticClass::arg<double>(a, 2, 0.04), StaticClass::arg<bool>(a, 3, true),
                            StaticClass::arg<bool>(a, 4, true), callback(StaticClass::arg(a, 5)),
                            callback(StaticClass::arg(a, 6)));
        return Dynamic();
    });
    c.method("isFlickering", [](const Args& a) {
        return Dynamic(FlxFlicker::isFlickering(StaticClass::arg(a, 0).as<FlxObject>()));
    });
    c.method("stopFlickering", [](const Args& a) {
        FlxFlicker::stopFlickering(StaticClass::arg(a, 0).as<FlxObject>());
        return Dynamic();
    });
}

} // namespace flixkit
