/*
 * Implements the point helpers with std::hypot, which avoids overflow in the squared sum, and cos
 * and sin for polar.
 */
#include "platform/geom/Point.h"

#include <cmath>

namespace platform {

double Point::length() const {
    return std::hypot(x, y);
}

double Point::distance(const Point& p1, const Point& p2) {
    return std::hypot(p2.x - p1.x, p2.y - p1.y);
}

Point Point::polar(double len, double angle) {
    return {len * std::cos(angle), len * std::sin(angle)};
}

Point Point::interpolate(const Point& p1, const Point& p2, double f) {
    return {p2.x + f * (p1.x - p2.x), p2.y + f * (p1.y - p2.y)};
}

void Point::normalize(double thickness) {
    const double len = length();
    // A zero, infinite or NaN length leaves the point unchanged instead of dividing by it.
    if (len == 0.0 || !std::isfinite(len)) return;
    x = x / len * thickness;
    y = y / len * thickness;
}

} // namespace platform
