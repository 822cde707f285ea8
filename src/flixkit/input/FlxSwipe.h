#pragma once
// STAND-IN until the input managers are built: one press-and-release gesture of a mouse button or a
// touch. The input managers append swipes to FlxG::swipes; the game object empties that list after
// every update.
#include <cstdint>

#include "flixkit/Ref.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class FlxSwipe {
public:
    FlxSwipe(std::int32_t ID, Ref<FlxPoint> StartPosition, Ref<FlxPoint> EndPosition, double StartTimeInTicks,
             double EndTimeInTicks)
        : ID(ID), startPosition(std::move(StartPosition)), endPosition(std::move(EndPosition)),
          _startTimeInTicks(StartTimeInTicks), _endTimeInTicks(EndTimeInTicks) {}

    std::int32_t ID;
    Ref<FlxPoint> startPosition;
    Ref<FlxPoint> endPosition;
    double _startTimeInTicks;
    double _endTimeInTicks;
};

} // namespace flixkit
