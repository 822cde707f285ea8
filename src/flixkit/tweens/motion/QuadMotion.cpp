/*
 * setMotion stores the three points and sets the duration, either given or from the curve length
 * and a speed. Each update evaluates the curve at the eased scale and places the object directly
 * at the end of a run. The length is measured once and cached; after setMotion clears it, it is
 * measured again.
 */
#include "flixkit/tweens/motion/QuadMotion.h"

#include <cmath>

namespace flixkit {

Ref<QuadMotion> QuadMotion::setMotion(double FromX, double FromY, double ControlX, double ControlY,
                                      double ToX, double ToY, double DurationOrSpeed, bool UseDuration) {
    // Clears the cached length so the new curve is measured before it is used.
    _distance = -1;
    x = _fromX = FromX;
    y = _fromY = FromY;
    _controlX = ControlX;
    _controlY = ControlY;
    _toX = ToX;
    _toY = ToY;
    // A curve 200 long at speed 50 gives a duration of 4 seconds.
    duration = UseDuration ? DurationOrSpeed : get_distance() / DurationOrSpeed;
    start();
    return sharedFromThis<QuadMotion>();
}

double QuadMotion::get_distance() {
    if (_distance >= 0) return _distance;
    // Every later call returns the stored length until setMotion clears it again.
    return _distance = curveLength(_fromX, _fromY, _controlX, _controlY, _toX, _toY);
}

// A, B and C are the coefficients of the squared speed A t^2 + B t + C along the curve. S and C2
// are twice the speed at t = 1 and at t = 0, and the formula integrates the square root of that
// quadratic from 0 to 1.
double QuadMotion::curveLength(double x0, double y0, double x1, double y1, double x2, double y2) {
    const double ax = x0 - 2 * x1 + x2;
    const double ay = y0 - 2 * y1 + y2;
    const double bx = 2 * x1 - 2 * x0;
    const double by = 2 * y1 - 2 * y0;
    const double A = 4 * (ax * ax + ay * ay);
    const double B = 4 * (ax * bx + ay * by);
    const double C = bx * bx + by * by;
    const double S = 2 * std::sqrt(A + B + C);
    const double A2 = std::sqrt(A);
    const double A32 = 2 * A * A2;
    const double C2 = 2 * std::sqrt(C);
    const double BA = B / A2;
    const double length =
        (A32 * S + A2 * B * (S - C2) + (4 * C * A - B * B) * std::log((2 * A2 + BA + S) / (BA + C2))) /
        (4 * A32);
    // NaN or infinity from a zero divisor or a bad logarithm falls through to the polyline
    // measure.
    if (std::isfinite(length)) return length;

    // The closed form breaks down when the three points lie on one line (it divides by zero):
    // measure such a curve as a fine polyline, which is exact up to its turning point.
    constexpr int SEGMENTS = 1024;
    double total = 0;
    double px = x0;
    double py = y0;
    for (int i = 1; i <= SEGMENTS; ++i) {
        const double t = static_cast<double>(i) / SEGMENTS;
        const double u = 1 - t;
        const double qx = u * u * x0 + 2 * u * t * x1 + t * t * x2;
        const double qy = u * u * y0 + 2 * u * t * y1 + t * t * y2;
        // Each step adds the straight distance between neighbouring samples; for points on one
        // line that reverse direction, both legs are counted.
        total += std::hypot(qx - px, qy - py);
        px = qx;
        py = qy;
    }
    return total;
}

void QuadMotion::update() {
    Motion::update();
    const double t = scale;
    const double u = 1 - t;
    // The Bernstein form of the same curve: t = 0 gives the start, t = 1 gives the end, and the
    // control point pulls the middle.
    x = u * u * _fromX + 2 * u * t * _controlX + t * t * _toX;
    y = u * u * _fromY + 2 * u * t * _controlY + t * t * _toY;
    if (finished) postUpdate();
}

} // namespace flixkit
