#include "flixkit/util/FlxVelocity.h"

#include <numbers>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"

namespace flixkit {

double FlxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max) {
    const double dt = FlxG::elapsed;
    double v = velocity;
    // A NaN acceleration counts as acceleration, as any value other than 0 does.
    if (acceleration != 0) {
        v = velocity + acceleration * dt;
    } else if (drag != 0) {
        const double d = drag * dt;
        if (velocity - d > 0)
            v = velocity - d;
        else if (velocity + d < 0)
            v = velocity + d;
        else
            v = 0;
    }
    if (v != 0 && max != 0) {
        if (v > max)
            v = max;
        else if (v < -max)
            v = -max;
    }
    return v;
}

Ref<FlxPoint> FlxVelocity::velocityFromAngle(double angle, double speed) {
    const double a = (std::numbers::pi / 180) * angle;
    return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

double FlxVelocity::facingAngle(std::int32_t facing) {
    switch (facing) {
    case FlxObject::LEFT:
        return 180;
    case FlxObject::RIGHT:
        return 0;
    case FlxObject::UP:
        return -90;
    case FlxObject::DOWN:
        return 90;
    default:
        return 0;
    }
}

} // namespace flixkit
