/*
 * Implements the tween base's timing and the factories that create tweens. The manager calls
 * update each step, which adds FlxG::elapsed to _secondsSinceStart and recomputes scale, and calls
 * finish once finished is set. finish counts the run, calls complete, then by type stops the
 * tween, removes it from the manager or restarts it through start. Percent and the delay setters
 * are all derived from _secondsSinceStart minus the run's delay, so they rewrite that one counter.
 * The value, number, angle and colour factories reuse a spare tween of the same class from the
 * manager when one exists; the motion and path factories make new ones.
 */
#include "flixkit/tweens/FlxTween.h"

#include <algorithm>
#include <cmath>

#include "flixkit/FlxG.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/misc/AngleTween.h"
#include "flixkit/tweens/misc/ColorTween.h"
#include "flixkit/tweens/misc/NumTween.h"
#include "flixkit/tweens/misc/VarTween.h"
#include "flixkit/tweens/motion/CircularMotion.h"
#include "flixkit/tweens/motion/CubicMotion.h"
#include "flixkit/tweens/motion/LinearMotion.h"
#include "flixkit/tweens/motion/LinearPath.h"
#include "flixkit/tweens/motion/QuadMotion.h"
#include "flixkit/tweens/motion/QuadPath.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

Ref<TweenManager> FlxTween::manager;

FlxTween::FlxTween(const TweenOptions& Options) {
    const TweenOptions options = FlxTween::resolveTweenOptions(Options);
    FlxTween::set_type(*options.type);
    complete = options.complete;
    ease = options.ease;
    // Here executions is 0 and duration 0, so set_startDelay(0.5) sets _secondsSinceStart to 0.5
    // and _delayToUse to 0.5, until start() resets the counter.
    FlxTween::setDelays(options.startDelay, options.loopDelay);
}

TweenOptions FlxTween::resolveTweenOptions(const TweenOptions& Options) const {
    TweenOptions options = Options;
    if (!options.type) options.type = ONESHOT;
    return options;
}

void FlxTween::destroy() {
    complete = nullptr;
    ease = nullptr;
}

void FlxTween::update() {
    _secondsSinceStart += FlxG::elapsed;
    // The delay is picked by executions: startDelay for the first run, loopDelay for every later
    // one.
    const double delay = executions > 0 ? loopDelay : startDelay;
    // With duration 2, delay 0.5 and 1.5 seconds counted, progress is 0.5; time still inside the
    // delay clamps to 0.
    const double progress = std::max(_secondsSinceStart - delay, 0.0) / duration;
    scale = ease ? ease(progress) : progress;
    // The mirror comes after easing, so a BACKWARD quadIn shows 1 − quadIn(p).
    if (backward) scale = 1 - scale;
    // The end test uses raw time, so the last step snaps scale to exactly 0 or 1 even for an ease
    // such as expoOut that does not reach 1.
    if (_secondsSinceStart >= delay + duration) {
        scale = backward ? 0 : 1;
        finished = true;
    }
}

Ref<FlxTween> FlxTween::start() {
    _secondsSinceStart = 0;
    _delayToUse = executions > 0 ? loopDelay : startDelay;
    // finished is left as it was in this case.
    if (duration == 0) {
        active = false;
    } else {
        active = true;
        finished = false;
    }
    return sharedFromThis<FlxTween>();
}

void FlxTween::cancel() {
    active = false;
    finished = true;
    if (manager) manager->remove(sharedFromThis<FlxTween>());
}

void FlxTween::finish() {
    // complete may drop the last outside reference; the manager may drop its own.
    const Ref<FlxTween> self = sharedFromThis<FlxTween>();
    ++executions;
    if (complete) {
        // A copy, so the function stays alive while it runs even if the callback reassigns
        // complete or destroy clears it.
        const TweenCallback callback = complete;
        callback(*this);
    }

    // The progress the run overshot its end by, as the next run's starting scale.
    const auto overshoot = [this] {
        // Duration 1, delay 0 and 1.2 seconds counted give 0.2; an exact end gives fmod 0, so s is
        // 0 and the ease is skipped at both ends.
        double s = std::max(std::fmod(_secondsSinceStart - _delayToUse, duration), 0.0) / duration;
        if (ease && s > 0 && s < 1) s = ease(s);
        return s;
    };

    // Strips the direction bit: PINGPONG | BACKWARD (20) becomes 4. A value with several run bits,
    // such as 3, matches only default and leaves the tween as it is.
    switch (type & ~BACKWARD) {
    case PERSIST:
        // Parks the counter at the end of the first run, so get_percent reads the run as complete.
        _secondsSinceStart = startDelay + duration;
        active = false;
        finished = true;
        break;
    case ONESHOT:
        _secondsSinceStart = startDelay + duration;
        active = false;
        finished = true;
        // self keeps the tween alive through its own removal.
        if (manager) manager->remove(self);
        break;
    case LOOPING:
        scale = overshoot();
        // start() resets the counter to 0; since executions is now above 0, the next run waits
        // loopDelay.
        start();
        break;
    case PINGPONG:
        scale = overshoot();
        backward = !backward;
        // Overshoot 0.2 on a run that turns backward starts the next run at scale 0.8.
        if (backward) scale = 1 - scale;
        start();
        break;
    default:
        break;
    }
}

Ref<FlxTween> FlxTween::setDelays(std::optional<double> StartDelay, std::optional<double> LoopDelay) {
    // A delay left out becomes 0 rather than keeping its earlier value.
    set_startDelay(StartDelay.value_or(0));
    set_loopDelay(LoopDelay.value_or(0));
    return sharedFromThis<FlxTween>();
}

double FlxTween::set_startDelay(double Value) {
    // A negative delay is taken by size: −0.3 becomes 0.3.
    const double delay = std::fabs(Value);
    if (executions == 0) {
        // Only while the first run is current: at percent 0.5 of duration 2, growing startDelay
        // from 0.2 to 0.5 sets the counter to 1.0 + 0.3 = 1.3; a shrinking delay adds 0.
        _secondsSinceStart = duration * get_percent() + std::max(delay - startDelay, 0.0);
        _delayToUse = delay;
    }
    return startDelay = delay;
}

double FlxTween::set_loopDelay(std::optional<double> Value) {
    const double delay = std::fabs(Value.value_or(0));
    // The loop delay moves the counter only once a run has finished, when it is the delay in use.
    if (executions > 0) {
        _secondsSinceStart = duration * get_percent() + std::max(delay - loopDelay, 0.0);
        _delayToUse = delay;
    }
    return loopDelay = delay;
}

double FlxTween::get_percent() const {
    // A tween without a duration has no progress to speak of (and must not turn the counters NaN).
    if (duration == 0) return 0;
    // Duration 2, _delayToUse 0.5 and 1.5 seconds counted give 0.5.
    return std::max(_secondsSinceStart - _delayToUse, 0.0) / duration;
}

double FlxTween::set_percent(double Value) {
    // The inverse of get_percent, with no clamping: 0.25 with duration 2 and delay 0.5 gives 1.0.
    return _secondsSinceStart = duration * Value + _delayToUse;
}

std::int32_t FlxTween::set_type(std::int32_t Value) {
    if (Value == 0)
        Value = ONESHOT;
    else if (Value == BACKWARD)
        Value = PERSIST | BACKWARD;
    // backward is derived only here, so writing type directly leaves it stale.
    backward = (Value & BACKWARD) != 0;
    return type = Value;
}

// ---- factories ----------------------------------------------------------------------------------

namespace {

// A new tween of class T, or a finished one of that class nothing holds any more, made new again.
template <class T> Ref<T> newTween(const Ref<TweenManager>& manager, const TweenOptions& Options) {
    if (manager) {
        // A renewed spare takes the new options in place of a fresh construction; without a
        // manager every call allocates.
        if (Ref<T> spare = manager->takeSpare<T>()) {
            spare->renew(Options);
            return spare;
        }
    }
    return std::make_shared<T>(Options);
}

} // namespace

Ref<VarTween> FlxTween::tweenRecord(const Ref<Reflectable>& Object, const Dynamic& Values, double Duration,
                                    const TweenOptions& Options) {
    auto tween = newTween<VarTween>(manager, Options);
    tween->tween(Object, Values, Duration);
    // Registered only after tween() has set target and duration, and only if a manager exists.
    if (manager) manager->add(tween);
    return tween;
}

Ref<VarTween> FlxTween::tween(const Ref<Reflectable>& Object,
                              std::initializer_list<std::pair<std::string, double>> Values, double Duration,
                              const TweenOptions& Options) {
    auto tween = newTween<VarTween>(manager, Options);
    // The record starts as the tween's spare record, and the pairs are written into it in list
    // order.
    Dynamic record = tween->takeSpareRecord();
    for (const auto& [name, value] : Values) record.set(name, value);
    tween->tween(Object, record, Duration);
    if (manager) manager->add(tween);
    return tween;
}

Ref<NumTween> FlxTween::num(double FromValue, double ToValue, double Duration, const TweenOptions& Options,
                            std::function<void(double)> TweenFunction) {
    auto tween = newTween<NumTween>(manager, Options);
    tween->tween(FromValue, ToValue, Duration, std::move(TweenFunction));
    if (manager) manager->add(tween);
    return tween;
}

Ref<AngleTween> FlxTween::angle(const Ref<FlxSprite>& Sprite, double FromAngle, double ToAngle,
                                double Duration, const TweenOptions& Options) {
    auto tween = newTween<AngleTween>(manager, Options);
    tween->tween(FromAngle, ToAngle, Duration, Sprite);
    if (manager) manager->add(tween);
    return tween;
}

Ref<ColorTween> FlxTween::color(const Ref<FlxSprite>& Sprite, double Duration, std::uint32_t FromColor,
                                std::uint32_t ToColor, double FromAlpha, double ToAlpha,
                                const TweenOptions& Options) {
    auto tween = newTween<ColorTween>(manager, Options);
    tween->tween(Duration, FromColor, ToColor, FromAlpha, ToAlpha, Sprite);
    if (manager) manager->add(tween);
    return tween;
}

Ref<LinearMotion> FlxTween::linearMotion(const Ref<FlxObject>& Object, double FromX, double FromY, double ToX,
                                         double ToY, double DurationOrSpeed, bool UseDuration,
                                         const TweenOptions& Options) {
    // Always a new object, never a spare from the manager.
    auto tween = std::make_shared<LinearMotion>(Options);
    tween->setObject(Object);
    tween->setMotion(FromX, FromY, ToX, ToY, DurationOrSpeed, UseDuration);
    if (manager) manager->add(tween);
    return tween;
}

Ref<QuadMotion> FlxTween::quadMotion(const Ref<FlxObject>& Object, double FromX, double FromY,
                                     double ControlX, double ControlY, double ToX, double ToY,
                                     double DurationOrSpeed, bool UseDuration, const TweenOptions& Options) {
    auto tween = std::make_shared<QuadMotion>(Options);
    tween->setObject(Object);
    tween->setMotion(FromX, FromY, ControlX, ControlY, ToX, ToY, DurationOrSpeed, UseDuration);
    if (manager) manager->add(tween);
    return tween;
}

Ref<CubicMotion> FlxTween::cubicMotion(const Ref<FlxObject>& Object, double FromX, double FromY, double aX,
                                       double aY, double bX, double bY, double ToX, double ToY,
                                       double Duration, const TweenOptions& Options) {
    auto tween = std::make_shared<CubicMotion>(Options);
    tween->setObject(Object);
    tween->setMotion(FromX, FromY, aX, aY, bX, bY, ToX, ToY, Duration);
    if (manager) manager->add(tween);
    return tween;
}

Ref<CircularMotion> FlxTween::circularMotion(const Ref<FlxObject>& Object, double CenterX, double CenterY,
                                             double Radius, double Angle, bool Clockwise,
                                             double DurationOrSpeed, bool UseDuration,
                                             const TweenOptions& Options) {
    auto tween = std::make_shared<CircularMotion>(Options);
    tween->setObject(Object);
    tween->setMotion(CenterX, CenterY, Radius, Angle, Clockwise, DurationOrSpeed, UseDuration);
    if (manager) manager->add(tween);
    return tween;
}

namespace {

// Both path tweens are made the same way: points, object, motion, then handed to the manager.
template <class Path>
Ref<Path> makePathTween(const Ref<TweenManager>& manager, const Ref<FlxObject>& Object,
                        const std::vector<Ref<FlxPoint>>& Points, double DurationOrSpeed, bool UseDuration,
                        const TweenOptions& Options) {
    auto tween = std::make_shared<Path>(Options);
    for (const Ref<FlxPoint>& point : Points)
        if (point) tween->addPoint(point->x, point->y);
    tween->setObject(Object);
    // Runs after the points and object are in place, since the motion is laid out over them.
    tween->setMotion(DurationOrSpeed, UseDuration);
    if (manager) manager->add(tween);
    return tween;
}

} // namespace

Ref<LinearPath> FlxTween::linearPath(const Ref<FlxObject>& Object, const std::vector<Ref<FlxPoint>>& Points,
                                     double DurationOrSpeed, bool UseDuration, const TweenOptions& Options) {
    return makePathTween<LinearPath>(manager, Object, Points, DurationOrSpeed, UseDuration, Options);
}

Ref<QuadPath> FlxTween::quadPath(const Ref<FlxObject>& Object, const std::vector<Ref<FlxPoint>>& Points,
                                 double DurationOrSpeed, bool UseDuration, const TweenOptions& Options) {
    return makePathTween<QuadPath>(manager, Object, Points, DurationOrSpeed, UseDuration, Options);
}

} // namespace flixkit
