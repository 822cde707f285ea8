#pragma once
// The base of every tween: the progress of one timed change over `duration` seconds of game time
// (FlxG::elapsed per step), after an optional delay, shaped by an easing function into `scale`. At
// the end of each run the type decides: ONESHOT stops and leaves the manager, PERSIST stops and
// stays, LOOPING starts again, PINGPONG starts again the other way; BACKWARD runs from 1 to 0.
//
// Tweens are made and registered by the static factories (tween, num, angle, color, ...); the tween
// manager (FlxTween::manager) keeps them alive while they run and destroys every one on a state
// switch. Callbacks must capture their owners raw or weakly; targets are held weakly.
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class FlxTween;
class FlxObject;
class FlxSprite;
class TweenManager;
class VarTween;
class NumTween;
class ColorTween;
class AngleTween;
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
class FlxPoint;

using EaseFunction = std::function<double(double)>;
using TweenCallback = std::function<void(FlxTween&)>;

// The options every tween factory takes; any field may be left out:
//     FlxTween::tween(sprite, {{"alpha", 0}}, 0.5, {.type = FlxTween::PERSIST, .ease = FlxEase::quadOut});
// (designated initialisers follow the field order: type, complete, ease, startDelay, loopDelay).
struct TweenOptions {
    // ONESHOT when left out.
    std::optional<std::int32_t> type = std::nullopt;
    TweenCallback complete = nullptr;
    EaseFunction ease = nullptr;
    std::optional<double> startDelay = std::nullopt;
    std::optional<double> loopDelay = std::nullopt;
};

class FlxTween : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxTween)

public:
    static constexpr std::int32_t PERSIST = 1;
    static constexpr std::int32_t LOOPING = 2;
    static constexpr std::int32_t PINGPONG = 4;
    static constexpr std::int32_t ONESHOT = 8;
    static constexpr std::int32_t BACKWARD = 16;

    // Null until the plugin front end exists; factories then make tweens that never run.
    static Ref<TweenManager> manager;

    explicit FlxTween(const TweenOptions& Options = {});
    ~FlxTween() override = default;

    // The manager updates the tween only while true.
    bool active = true;
    // Seconds of one run, after the run's delay.
    double duration = 0;
    // Null is linear.
    EaseFunction ease;
    // Called at the end of every run.
    TweenCallback complete;
    // One of the type values, optionally plus BACKWARD. Write through set_type.
    std::int32_t type = ONESHOT;
    // Set in the step a run reaches its end; cleared by start().
    bool finished = false;
    // The shaped progress: 0 at the start of a forward run, 1 at its end.
    double scale = 0;
    bool backward = false;
    // Runs finished so far.
    std::int32_t executions = 0;
    // Before the first run / every later run; kept positive. Write through the setters.
    double startDelay = 0;
    double loopDelay = 0;

    double _secondsSinceStart = 0;
    double _delayToUse = 0;

    // A copy of the options with the type filled in (ONESHOT when left out).
    virtual TweenOptions resolveTweenOptions(const TweenOptions& Options) const;
    // Drops complete and ease; subclasses drop their targets.
    void destroy() override;
    // One step of game time. Never calls finish(): the manager does, after its update pass.
    virtual void update();
    // Begins a run (with loopDelay once a run has finished). A zero duration leaves the tween
    // inactive. Returns the tween (null when no shared_ptr owns it).
    virtual Ref<FlxTween> start();
    // Stops for good, without calling complete; takes the tween out of the manager.
    virtual void cancel();
    // Ends a run: counts it, calls complete, then stops, repeats or reverses by type.
    virtual void finish();
    virtual Ref<FlxTween> setDelays(std::optional<double> StartDelay = std::nullopt,
                                    std::optional<double> LoopDelay = std::nullopt);
    // A delay changed during its own run keeps the counted time plus the growth of the delay.
    virtual double set_startDelay(double Value);
    virtual double set_loopDelay(std::optional<double> Value = std::nullopt);
    // Linear progress of the current run (0 for a tween without duration).
    virtual double get_percent() const;
    // Moves the run to that progress; returns the new _secondsSinceStart.
    virtual double set_percent(double Value);
    // 0 becomes ONESHOT, BACKWARD alone becomes PERSIST + BACKWARD.
    virtual std::int32_t set_type(std::int32_t Value);

    // ---- factories: each sets up its tween, which starts at once, and hands it to the manager ----

    // Moves named numeric properties of Object (dotted paths such as "scale.x" allowed) from their
    // values when the run first writes them to the values given. Values is a record (or an object)
    // of name -> target, or a braced list of name-target pairs: {{"x", 10}, {"y", 20}}. The record
    // form takes a Dynamic and nothing else, so a braced list never reads as one record either.
    template <std::same_as<Dynamic> Record>
    static Ref<VarTween> tween(const Ref<Reflectable>& Object, const Record& Values, double Duration = 1,
                               const TweenOptions& Options = {}) {
        return tweenRecord(Object, Values, Duration, Options);
    }
    static Ref<VarTween> tween(const Ref<Reflectable>& Object,
                               std::initializer_list<std::pair<std::string, double>> Values,
                               double Duration = 1, const TweenOptions& Options = {});
    // Hands a number moving from From to To to TweenFunction every step.
    static Ref<NumTween> num(double FromValue, double ToValue, double Duration = 1,
                             const TweenOptions& Options = {},
                             std::function<void(double)> TweenFunction = nullptr);
    // Turns a sprite's angle (degrees) the short way round; the sprite may be null.
    static Ref<AngleTween> angle(const Ref<FlxSprite>& Sprite, double FromAngle, double ToAngle,
                                 double Duration = 1, const TweenOptions& Options = {});
    // Moves a sprite's colour channel by channel (24-bit; the alpha byte is ignored) and its alpha;
    // the sprite may be null.
    static Ref<ColorTween> color(const Ref<FlxSprite>& Sprite, double Duration, std::uint32_t FromColor,
                                 std::uint32_t ToColor, double FromAlpha = 1, double ToAlpha = 1,
                                 const TweenOptions& Options = {});

    // Motion tweens: each makes its object immovable and moves it along a line, a quadratic or cubic
    // curve or round a circle. With UseDuration false the duration argument is a speed in pixels
    // per second. The object is held weakly and may be null.
    static Ref<LinearMotion> linearMotion(const Ref<FlxObject>& Object, double FromX, double FromY,
                                          double ToX, double ToY, double DurationOrSpeed = 1,
                                          bool UseDuration = true, const TweenOptions& Options = {});
    static Ref<QuadMotion> quadMotion(const Ref<FlxObject>& Object, double FromX, double FromY,
                                      double ControlX, double ControlY, double ToX, double ToY,
                                      double DurationOrSpeed = 1, bool UseDuration = true,
                                      const TweenOptions& Options = {});
    static Ref<CubicMotion> cubicMotion(const Ref<FlxObject>& Object, double FromX, double FromY, double aX,
                                        double aY, double bX, double bY, double ToX, double ToY,
                                        double Duration = 1, const TweenOptions& Options = {});
    // Angle in degrees.
    static Ref<CircularMotion> circularMotion(const Ref<FlxObject>& Object, double CenterX, double CenterY,
                                              double Radius, double Angle, bool Clockwise,
                                              double DurationOrSpeed = 1, bool UseDuration = true,
                                              const TweenOptions& Options = {});

    // Path tweens through copies of the given points: straight segments, or quadratic segments where
    // every second point is a control point (3, 5, 7 ... points). Throw FlxError for too few points.
    static Ref<LinearPath> linearPath(const Ref<FlxObject>& Object, const std::vector<Ref<FlxPoint>>& Points,
                                      double DurationOrSpeed = 1, bool UseDuration = true,
                                      const TweenOptions& Options = {});
    static Ref<QuadPath> quadPath(const Ref<FlxObject>& Object, const std::vector<Ref<FlxPoint>>& Points,
                                  double DurationOrSpeed = 1, bool UseDuration = true,
                                  const TweenOptions& Options = {});

private:
    static Ref<VarTween> tweenRecord(const Ref<Reflectable>& Object, const Dynamic& Values, double Duration,
                                     const TweenOptions& Options);
};

} // namespace flixkit
