#pragma once
// One recorded mouse frame: the pointer position, the left button's state and the wheel.
#include <cstdint>

#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class MouseRecord : public FlxPoint {
    FLX_CLASS_NAME(MouseRecord)

public:
    MouseRecord(std::int32_t X, std::int32_t Y, std::int32_t Button, std::int32_t Wheel)
        : FlxPoint(X, Y), button(Button), wheel(Wheel) {}

    std::int32_t button;
    std::int32_t wheel;
};

} // namespace flixkit
