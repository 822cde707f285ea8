/*
 * setMotion stores the end points, the two control points and the duration, then starts the run.
 * Each update evaluates the curve at the eased scale. At the end of a run the object is placed
 * there directly.
 */
#include "flixkit/tweens/motion/CubicMotion.h"

namespace flixkit {

Ref<CubicMotion> CubicMotion::setMotion(double FromX, double FromY, double aX, double aY, double bX,
                                        double bY, double ToX, double ToY, double Duration) {
    x = _fromX = FromX;
    y = _fromY = FromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = ToX;
    _toY = ToY;
    duration = Duration;
    start();
    return sharedFromThis<CubicMotion>();
}

void CubicMotion::update() {
    Motion::update();
    const double t = scale;
    // The Bezier polynomial expanded in powers of t: t = 0 gives _fromX, and at t = 1 the terms
    // sum to _toX.
    x = t * t * t * (_toX + 3 * (_aX - _bX) - _fromX) + 3 * t * t * (_fromX - 2 * _aX + _bX) +
        3 * t * (_aX - _fromX) + _fromX;
    y = t * t * t * (_toY + 3 * (_aY - _bY) - _fromY) + 3 * t * t * (_fromY - 2 * _aY + _bY) +
        3 * t * (_aY - _fromY) + _fromY;
    if (finished) postUpdate();
}

} // namespace flixkit
