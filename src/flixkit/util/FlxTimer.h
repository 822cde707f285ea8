#pragma once
// A timer counts game time (FlxG::elapsed) in periods and calls its callback at the end of each
// period, a given number of times or without end. The timer manager (FlxTimer::manager) advances every
// running timer once per step, between the path and the tween managers.
//
// A timer registers itself with the manager when started, so it must be owned by a shared_ptr:
//     auto t = FlxTimer::create(2, [this](FlxTimer&) { spawn(); }, 3); // runs at once
//     auto idle = std::make_shared<FlxTimer>(); idle->start(1, cb);   // or start it later
// The manager keeps a running timer alive; its callback must capture its owner raw or weakly.
#include <cstdint>
#include <functional>
#include <memory>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class TimerManager;

class FlxTimer : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxTimer)

public:
    using Callback = std::function<void(FlxTimer&)>;

    // Null until the plugin front end exists; timers started before that never count.
    static Ref<TimerManager> manager;

    // An idle timer: not in the manager until start().
    FlxTimer() = default;
    ~FlxTimer() override = default;

    // A new timer, started at once with start(Time, OnComplete, Loops).
    static Ref<FlxTimer> create(double Time = 1, Callback OnComplete = nullptr, std::int32_t Loops = 1);

    // Seconds of one period (kept positive).
    double time = 0;
    // Periods to run; 0 runs without end (kept positive).
    std::int32_t loops = 0;
    // False pauses the timer with its counters kept.
    bool active = true;
    // Set by cancel(); a finished timer no longer counts.
    bool finished = false;
    // Called at the end of every period.
    Callback complete;

    double _timeCounter = 0;
    std::int32_t _loopsCounter = 0;
    bool _inManager = false;
    // The manager the timer joined, held weakly: a timer cancelled at exit, once the engine's
    // statics are gone, must not reach into a freed manager.
    std::weak_ptr<TimerManager> _manager;

    // Drops the callback and nothing else: a running timer keeps counting to its last period.
    void destroy() override;
    // Registers with the manager (unless already there) and runs from fresh counters. Returns the
    // timer (null when no shared_ptr owns it).
    virtual Ref<FlxTimer> start(double Time = 1, Callback OnComplete = nullptr, std::int32_t Loops = 1);
    // Restarts with a new period, or the current one when NewTime is negative; keeps complete and loops.
    virtual Ref<FlxTimer> reset(double NewTime = -1);
    // Ends the timer and takes it out of the manager.
    virtual void cancel();
    // One step of game time; completes as many periods as the step covers.
    virtual void update();

    virtual double get_timeLeft() const { return time - _timeCounter; }
    virtual double get_elapsedTime() const { return _timeCounter; }
    virtual std::int32_t get_loopsLeft() const { return loops - _loopsCounter; }
    virtual std::int32_t get_elapsedLoops() const { return _loopsCounter; }
    virtual double get_progress() const { return time > 0 ? _timeCounter / time : 0; }
};

} // namespace flixkit
