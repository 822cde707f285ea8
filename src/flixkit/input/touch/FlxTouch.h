#pragma once
// STAND-IN until the input managers are built: one touch point, a point with its position on the
// default camera in whole pixels.
#include <cstdint>

#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class FlxTouch : public FlxPoint {
    FLX_CLASS_NAME(FlxTouch)

public:
    FlxTouch() = default;

    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
};

} // namespace flixkit
