/*
 * Implements the FlxMath helpers that live outside the header: rounding, clamping, rectangle hit
 * tests, mouse position lookups through FlxG::mouse, bounded and wrapped integer sums, point
 * distances and decimal counting. The mouse helpers read (0, 0) while FlxG::mouse is null, and the
 * distance helpers release weak points only after reading them.
 */
#include "flixkit/util/FlxMath.h"

#include <cstdlib>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRect.h"

namespace flixkit {

// Multiplies by 10 once per decimal. For roundDecimal(1.25, 1), m is 10 and floor(12.5 + 0.5) / 10
// gives 1.3. For -1.25, floor(-12) / 10 gives -1.2, so halves go towards positive infinity.
double FlxMath::roundDecimal(double value, std::int32_t precision) {
    double m = 1;
    for (std::int32_t i = 0; i < precision; ++i) m *= 10;
    // Rounding down in double gives the same result as a pass through a 32-bit integer wherever that
    // is defined, and a sound one for magnitudes beyond it (large coordinates in debug text).
    return std::floor(value * m + 0.5) / m;
}

// Applies min first and then max, so max wins when min exceeds it: bound(5, 10, 3) is 3.
double FlxMath::bound(double value, double min, double max) {
    const double lower = value < min ? min : value;
    return lower > max ? max : lower;
}

bool FlxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                 double rectHeight) {
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

bool FlxMath::pointInFlxRect(double pointX, double pointY, const Ref<FlxRect>& rect) {
    return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

bool FlxMath::pointInRectangle(double pointX, double pointY, const platform::Rectangle& rect) {
    return pointX >= rect.x && pointX <= rect.right() && pointY >= rect.y && pointY <= rect.bottom();
}

bool FlxMath::mouseInFlxRect(bool useWorldCoords, const Ref<FlxRect>& rect) {
    if (!rect) return true;
    const Ref<FlxMouse>& mouse = FlxG::mouse;
    if (useWorldCoords) {
        const double x = mouse ? platform::Std::floorInt(mouse->x) : 0;
        const double y = mouse ? platform::Std::floorInt(mouse->y) : 0;
        return pointInFlxRect(x, y, rect);
    }
    return pointInFlxRect(mouseScreenX(), mouseScreenY(), rect);
}

std::int32_t FlxMath::mouseScreenX() {
    return FlxG::mouse ? FlxG::mouse->screenX : 0;
}

std::int32_t FlxMath::mouseScreenY() {
    return FlxG::mouse ? FlxG::mouse->screenY : 0;
}

// Checks max before min, so maxAdd(8, 5, 10) gives 10 and maxAdd(2, -5, 10) gives 0.
std::int32_t FlxMath::maxAdd(std::int32_t value, std::int32_t amount, std::int32_t max, std::int32_t min) {
    const std::int32_t s = platform::Std::wrapAdd(value, amount);
    if (s > max) return max;
    return s > min ? s : min;
}

std::int32_t FlxMath::wrapValue(std::int32_t value, std::int32_t amount, std::int32_t max) {
    // Widens to 64 bits so the absolute value of the most negative int, and the sum of two such
    // values, cannot overflow. The remainder is below |max| and fits back into 32 bits.
    // wrapValue(-3, 4, 5) is (3 + 4) % 5 = 2.
    const std::int64_t m = std::llabs(static_cast<std::int64_t>(max));
    if (m == 0) return 0;
    const std::int64_t sum =
        std::llabs(static_cast<std::int64_t>(value)) + std::llabs(static_cast<std::int64_t>(amount));
    return static_cast<std::int32_t>(sum % m);
}

double FlxMath::getDistance(const Ref<FlxPoint>& point1, const Ref<FlxPoint>& point2) {
    // Both offsets are read before putWeak, so neither point is read after it may be released.
    const double dx = point1->x - point2->x;
    const double dy = point1->y - point2->y;
    point1->putWeak();
    point2->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

double FlxMath::squaredToPoint(double cx, double cy, const Ref<FlxPoint>& target) {
    const double dx = cx - target->x;
    const double dy = cy - target->y;
    target->putWeak();
    return dx * dx + dy * dy;
}

std::int32_t FlxMath::getDecimals(double number) {
    // Counts the characters after the dot of the round-trip text: "0.25" has its dot at index 1 of
    // 4 characters, which gives 2.
    const std::string text = platform::Std::roundTrip(number);
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    return static_cast<std::int32_t>(text.size() - dot - 1);
}

} // namespace flixkit
