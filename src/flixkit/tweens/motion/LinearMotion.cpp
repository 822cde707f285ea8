/*
 * Stores the start and the offset to the end, optionally derives the duration from a speed, and
 * each update moves the position linearly with scale. It also ends a run itself once the end point
 * is reached and the duration has passed.
 */
#include "flixkit/tweens/motion/LinearMotion.h"

#include <cmath>

namespace flixkit {

Ref<LinearMotion> LinearMotion::setMotion(double FromX, double FromY, double ToX, double ToY,
                                          double DurationOrSpeed, bool UseDuration) {
    // Clears the cached length so that get_distance measures the new line, not a previous one.
    _distance = -1;
    x = _fromX = FromX;
    y = _fromY = FromY;
    _moveX = ToX - FromX;
    _moveY = ToY - FromY;
    // From (0,0) to (30,40) at speed 10: the distance is 50, so the duration is 5 seconds.
    duration = UseDuration ? DurationOrSpeed : get_distance() / DurationOrSpeed;
    start();
    return sharedFromThis<LinearMotion>();
}

double LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
}

void LinearMotion::update() {
    Motion::update();
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    // The delay is not counted here: a line without length ends once the duration has passed.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration)
        finished = true;
    if (finished) postUpdate();
}

} // namespace flixkit
