/*
 * Angle helpers built on FlxPoint: fast approximate rotation and direction, polar and cartesian
 * conversion, and shared sine and cosine tables. rotatePoint turns points through fastSin instead
 * of library trigonometry, and getAngle uses a rational approximation. getAngle and atan2From put
 * their input points back; the point-returning methods fill the point passed in or take one from
 * FlxPoint's pool.
 */
#include "flixkit/util/FlxAngle.h"

#include <limits>

#include "flixkit/util/FlxPoint.h"

namespace flixkit {

// Filled only by sinCosGenerator, which rebuilds both together, so after it runs their lengths
// match.
std::vector<double> FlxAngle::cosTable;
std::vector<double> FlxAngle::sinTable;

namespace {
constexpr double PI = 3.141592653589793;
}

double FlxAngle::fastSin(double a) {
    // A quadratic in a whose sign term follows a, making the curve odd: fastSin(-a) equals
    // -fastSin(a); the next line refines it. Meant for a in -pi..pi, which rotatePoint ensures.
    double s = a < 0 ? 1.27323954 * a + 0.405284735 * a * a : 1.27323954 * a - 0.405284735 * a * a;
    s = 0.225 * (s * std::fabs(s) - s) + s;
    return s;
}

Ref<FlxPoint> FlxAngle::rotatePoint(double x, double y, double pivotX, double pivotY, double angle,
                                    Ref<FlxPoint> point) {
    // Degrees to radians with the sign flipped; with the y-up dy below, a positive angle turns
    // clockwise on screen. Example: (1, 0) about (0, 0) by 90 gives a = -pi/2, sin near -1, cos
    // near 0, and a result near (0, 1).
    double a = angle * -(PI / 180);
    // A huge angle would take ages in these loops and an infinite one never leave them; reduce it
    // first (ordinary angles take the loops unchanged).
    if (std::fabs(a) > 1024)
        a = std::isfinite(a) ? std::fmod(a, PI + PI) : std::numeric_limits<double>::quiet_NaN();
    {
        while (a < -PI) a += PI + PI;
        while (a > PI) a -= PI + PI;
    }
    const double sin = fastSin(a);
    // The cosine is the sine a quarter turn on; the shift can push a past pi, so one subtraction
    // brings it back into fastSin's range.
    a += PI * 0.5;
    if (a > PI) a -= PI + PI;
    const double cos = fastSin(a);
    const double dx = x - pivotX;
    // Measured upward so the rotation works in y-up terms; the y write below flips back.
    const double dy = pivotY - y;
    // Without a point, one is taken from the pool and handed to the caller.
    if (!point) point = FlxPoint::get();
    point->set_x(pivotX + cos * dx - sin * dy);
    point->set_y(pivotY - sin * dx - cos * dy);
    return point;
}

double FlxAngle::getAngle(const Ref<FlxPoint>& point1, const Ref<FlxPoint>& point2) {
    const double x = point2->x - point1->x;
    const double y = point2->y - point1->y;
    double result = 0;
    if (x != 0 || y != 0) {
        const double c1 = PI * 0.25;
        const double c2 = 3 * c1;
        const double ay = std::fabs(y);
        double t;
        // For x >= 0, r runs from 1 on the +x axis to -1 on the y axis, so t runs from 0 to pi/2.
        // Example: offset (0, -1), straight up, gives r = -1, t = pi/2, negated to -90 degrees,
        // then 0.
        if (x >= 0) {
            const double r = (x - ay) / (x + ay);
            t = c1 - c1 * r;
        } else {
            const double r = (x + ay) / (ay - x);
            t = c2 - c1 * r;
        }
        if (y < 0) t = -t;
        t *= 180 / PI;
        // Re-bases the +x angle on up: right (0) becomes 90, and anything past 90 drops by 270 to
        // stay within -180..180.
        result = t > 90 ? t - 270 : t + 90;
    }
    // Reached on every path, the zero offset included.
    point1->putWeak();
    point2->putWeak();
    return result;
}

void FlxAngle::sinCosGenerator(std::int32_t length, double sinAmplitude, double cosAmplitude,
                               double frequency) {
    double sin = sinAmplitude;
    double cos = cosAmplitude;
    // f is the angle step per entry; each pass turns (cos, sin) by it, cos first and sin from the
    // new cos. A length of 0 or less leaves both tables empty.
    const double f = frequency * PI / length;
    cosTable = {};
    sinTable = {};
    for (std::int32_t c = 0; c < length; ++c) {
        cos -= sin * f;
        sin += cos * f;
        cosTable.push_back(cos);
        sinTable.push_back(sin);
    }
}

double FlxAngle::wrapAngle(double angle) {
    // Snaps instead of wrapping: 181 gives -180 and -181 gives 180; values in range, and NaN, pass
    // through.
    if (angle > 180) return -180;
    if (angle < -180) return 180;
    return angle;
}

double FlxAngle::angleLimit(double angle, double min, double max) {
    // max is tested first, so when min exceeds max an angle above max returns max.
    if (angle > max) return max;
    if (angle < min) return min;
    return angle;
}

double FlxAngle::atan2To(double fromX, double fromY, const Ref<FlxPoint>& target) {
    return std::atan2(target->y - fromY, target->x - fromX);
}

double FlxAngle::atan2From(const Ref<FlxPoint>& from, double toX, double toY) {
    const double a = std::atan2(toY - from->y, toX - from->x);
    from->put();
    return a;
}

Ref<FlxPoint> FlxAngle::getCartesianCoords(double radius, double angle, Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    // The angle is in degrees; 90 gives a point along +y.
    const double a = angle * PI / 180;
    point->set_x(radius * std::cos(a));
    point->set_y(radius * std::sin(a));
    return point;
}

Ref<FlxPoint> FlxAngle::getPolarCoords(double x, double y, Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    // x receives the distance and y the angle in degrees, in atan2's -180..180.
    point->set_x(std::sqrt(x * x + y * y));
    point->set_y(std::atan2(y, x) * (180 / PI));
    return point;
}

} // namespace flixkit
