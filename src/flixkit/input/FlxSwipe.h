#pragma once
// One press-and-release gesture of a mouse button or a touch, made by the input update in the step
// that reads the release and kept in FlxG::swipes until the end of that step.
#include <cstdint>
#include <string>

#include "flixkit/Ref.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class FlxSwipe {
public:
    // The end time is FlxG::game's ticks now (0 without a game).
    FlxSwipe(std::int32_t ID, Ref<FlxPoint> StartPosition, Ref<FlxPoint> EndPosition,
             double StartTimeInTicks);
    virtual ~FlxSwipe() = default;

    // The mouse button id (-1 left, -2 middle, -3 right) or the touch point id.
    std::int32_t ID;
    // The button's or touch's own press point (not a copy): it moves with the next press.
    Ref<FlxPoint> startPosition;
    Ref<FlxPoint> endPosition;
    double _startTimeInTicks;
    double _endTimeInTicks;

    // Screen pixels between start and end.
    virtual double get_distance();
    // Degrees clockwise from straight up, in (-180, 180], by an octant approximation; weak points
    // go back to the pool afterwards.
    virtual double get_angle();
    // Milliseconds.
    virtual double get_duration();
    // Debug text; its duration is in seconds.
    virtual std::string toString();
};

} // namespace flixkit
