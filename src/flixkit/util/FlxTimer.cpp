#include "flixkit/util/FlxTimer.h"

#include <cmath>

#include "flixkit/FlxG.h"
#include "flixkit/plugin/TimerManager.h"

namespace flixkit {

Ref<TimerManager> FlxTimer::manager;

namespace {

std::int32_t magnitude(std::int32_t value) {
    // |INT32_MIN| wraps to itself, as 32-bit arithmetic does.
    return value < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
}

} // namespace

Ref<FlxTimer> FlxTimer::create(double Time, Callback OnComplete, std::int32_t Loops) {
    auto timer = std::make_shared<FlxTimer>();
    timer->start(Time, std::move(OnComplete), Loops);
    return timer;
}

void FlxTimer::destroy() {
    complete = nullptr;
}

Ref<FlxTimer> FlxTimer::start(double Time, Callback OnComplete, std::int32_t Loops) {
    Ref<FlxTimer> self = sharedFromThis<FlxTimer>();
    if (manager && !_inManager && self) {
        manager->add(self);
        _inManager = true;
        _manager = manager;
    }
    active = true;
    finished = false;
    time = std::fabs(Time);
    loops = magnitude(Loops);
    complete = std::move(OnComplete);
    _timeCounter = 0;
    _loopsCounter = 0;
    return self;
}

Ref<FlxTimer> FlxTimer::reset(double NewTime) {
    if (NewTime < 0) NewTime = time;
    // start() takes the callback; hand it its own copy so a callback resetting its timer survives.
    Callback callback = complete;
    return start(NewTime, std::move(callback), loops);
}

void FlxTimer::cancel() {
    finished = true;
    if (!_inManager) return;
    // The manager may hold the last reference: keep this timer alive until the call ends.
    const Ref<FlxTimer> self = sharedFromThis<FlxTimer>();
    // Out of the manager it joined, or of none when that one is gone (replaced, or destroyed at exit).
    if (const Ref<TimerManager> joined = _manager.lock()) joined->remove(self);
    _manager.reset();
    _inManager = false;
}

void FlxTimer::update() {
    // The manager may drop its reference while a callback runs.
    const Ref<FlxTimer> self = sharedFromThis<FlxTimer>();
    _timeCounter += FlxG::elapsed;
    bool passed = false;
    while (_timeCounter >= time && active && !finished) {
        // An endless timer whose period takes no time (zero, or too small to lower the counter)
        // would never leave this loop: it completes one period per step instead.
        if (passed && loops == 0 && (time == 0 || _timeCounter - time == _timeCounter)) break;
        passed = true;
        _timeCounter -= time;
        ++_loopsCounter;
        if (complete) {
            // The callback may replace or drop `complete`; call a copy.
            const Callback callback = complete;
            callback(*this);
        }
        if (loops > 0 && _loopsCounter >= loops) cancel();
    }
}

} // namespace flixkit
