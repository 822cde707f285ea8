/*
 * Out-of-line parts of the velocity helpers: the velocity step using the frame's elapsed time,
 * conversion of an angle in degrees to a pooled velocity point, and the table from facing to
 * angle.
 */
#include "flixkit/util/FlxVelocity.h"

#include <numbers>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"

namespace flixkit {

double FlxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max) {
    return nextVelocity(velocity, acceleration, drag, max, FlxG::elapsed);
}

Ref<FlxPoint> FlxVelocity::velocityFromAngle(double angle, double speed) {
    // Converts degrees to radians. For example 90 becomes pi/2, so cos is 0 and sin is 1, giving
    // (0, speed).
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
