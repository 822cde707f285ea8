/*
 * Turns the start angle and direction into a start and a full signed turn in radians. Each update
 * puts the position on the circle at start plus turn times scale. At the end of a run the object
 * is placed there at once.
 */
#include "flixkit/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>

namespace flixkit {

Ref<CircularMotion> CircularMotion::setMotion(double CenterX, double CenterY, double Radius, double Angle,
                                              bool Clockwise, double DurationOrSpeed, bool UseDuration) {
    constexpr double PI = std::numbers::pi;
    _centerX = CenterX;
    _centerY = CenterY;
    _radius = Radius;
    // Degrees are negated on conversion: 90 becomes -pi/2, and sin(-pi/2) = -1 puts the point
    // above the centre on a screen whose y grows downwards.
    _angleStart = angle = PI * Angle / -180;
    _angleFinish = 2 * PI * (Clockwise ? 1 : -1);
    // Radius 50 at speed 100 gives a duration of 2 pi * 50 / 100, about 3.14 seconds.
    duration = UseDuration ? DurationOrSpeed : 2 * PI * Radius / DurationOrSpeed;
    start();
    return sharedFromThis<CircularMotion>();
}

double CircularMotion::get_circumference() const {
    return 2 * std::numbers::pi * _radius;
}

void CircularMotion::update() {
    Motion::update();
    angle = _angleStart + _angleFinish * scale;
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    if (finished) postUpdate();
}

} // namespace flixkit
