#pragma once
// Static numeric helpers: rounding, clamping, interpolation, parity, point-in-rectangle tests and
// distances. Sprite-taking operations are templates over anything pointer-like with `x`, `y` and an
// `origin` point (FlxSprite), so this header does not depend on the sprite classes.
#include <cmath>
#include <cstdint>

#include "flixkit/Ref.h"
#include "platform/Std.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class FlxPoint;
class FlxRect;

class FlxMath {
public:
    static constexpr double MIN_VALUE = 4.9406564584124654e-324;
    static constexpr double MAX_VALUE = 1.79e+308;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;

    // Rounded half up to `precision` decimals (a precision of 0 or less rounds to whole numbers).
    static double roundDecimal(double value, std::int32_t precision);
    static double bound(double value, double min, double max);
    static double lerp(double min, double max, double ratio) { return min + (max - min) * ratio; }
    static bool inBounds(double value, double min, double max) { return min < value && value < max; }
    static bool isOdd(double n) { return (platform::Std::toInt(n) & 1) == 1; }
    static bool isEven(double n) { return (platform::Std::toInt(n) & 1) == 0; }
    static std::int32_t numericComparison(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    static bool pointInFlxRect(double pointX, double pointY, const Ref<FlxRect>& rect);
    static bool pointInRectangle(double pointX, double pointY, const platform::Rectangle& rect);
    // Whether the mouse is inside the rectangle, edges included: its world position rounded down with
    // useWorldCoords, else its screen position. True for a null rectangle.
    static bool mouseInFlxRect(bool useWorldCoords, const Ref<FlxRect>& rect);
    static std::int32_t maxAdd(std::int32_t value, std::int32_t amount, std::int32_t max,
                               std::int32_t min = 0);
    // (|value| + |amount|) rem |max|; a max of 0 gives 0.
    static std::int32_t wrapValue(std::int32_t value, std::int32_t amount, std::int32_t max);
    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    static double vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
    // Consumes both points when they are weak.
    static double getDistance(const Ref<FlxPoint>& point1, const Ref<FlxPoint>& point2);

    template <class A, class B> static std::int32_t distanceBetween(const A& spriteA, const B& spriteB) {
        const double dx = centreX(spriteA) - centreX(spriteB);
        const double dy = centreY(spriteA) - centreY(spriteB);
        return platform::Std::toInt(std::sqrt(dx * dx + dy * dy));
    }
    template <class A, class B>
    static bool isDistanceWithin(const A& spriteA, const B& spriteB, double distance,
                                 bool includeEqual = false) {
        const double dx = centreX(spriteA) - centreX(spriteB);
        const double dy = centreY(spriteA) - centreY(spriteB);
        return within(dx * dx + dy * dy, distance, includeEqual);
    }
    // Consumes the target when it is weak.
    template <class S> static std::int32_t distanceToPoint(const S& sprite, const Ref<FlxPoint>& target) {
        const double d2 = squaredToPoint(centreX(sprite), centreY(sprite), target);
        return platform::Std::toInt(std::sqrt(d2));
    }
    template <class S>
    static bool isDistanceToPointWithin(const S& sprite, const Ref<FlxPoint>& target, double distance,
                                        bool includeEqual = false) {
        return within(squaredToPoint(centreX(sprite), centreY(sprite), target), distance, includeEqual);
    }
    // From the sprite's world centre to the mouse's screen position: the two agree only while the
    // camera is not scrolled.
    template <class S> static std::int32_t distanceToMouse(const S& sprite) {
        const double dx = centreX(sprite) - mouseScreenX();
        const double dy = centreY(sprite) - mouseScreenY();
        return platform::Std::toInt(std::sqrt(dx * dx + dy * dy));
    }
    template <class S>
    static bool isDistanceToMouseWithin(const S& sprite, double distance, bool includeEqual = false) {
        const double dx = centreX(sprite) - mouseScreenX();
        const double dy = centreY(sprite) - mouseScreenY();
        return within(dx * dx + dy * dy, distance, includeEqual);
    }
    // Touches: anything pointer-like with integer screenX / screenY.
    template <class S, class T> static std::int32_t distanceToTouch(const S& sprite, const T& touch) {
        const double dx = centreX(sprite) - touch->screenX;
        const double dy = centreY(sprite) - touch->screenY;
        return platform::Std::toInt(std::sqrt(dx * dx + dy * dy));
    }
    template <class S, class T>
    static bool isDistanceToTouchWithin(const S& sprite, const T& touch, double distance,
                                        bool includeEqual = false) {
        const double dx = centreX(sprite) - touch->screenX;
        const double dy = centreY(sprite) - touch->screenY;
        return within(dx * dx + dy * dy, distance, includeEqual);
    }

    // Digits after the decimal point of the number's text form.
    static std::int32_t getDecimals(double number);
    static bool equal(double a, double b, double diff = 0.00001) { return std::fabs(a - b) <= diff; }
    static std::int32_t signOf(double f) { return f < 0 ? -1 : 1; }
    static bool sameSign(double f1, double f2) { return signOf(f1) == signOf(f2); }

    // The centre of a sprite: its position plus its origin.
    template <class S> static double centreX(const S& sprite) { return sprite->x + sprite->origin->x; }
    template <class S> static double centreY(const S& sprite) { return sprite->y + sprite->origin->y; }

    // The mouse's position on the default camera in whole pixels (FlxG::mouse); (0, 0) while there is
    // no mouse manager.
    static std::int32_t mouseScreenX();
    static std::int32_t mouseScreenY();

private:
    static bool within(double squared, double distance, bool includeEqual) {
        return includeEqual ? distance * distance >= squared : distance * distance > squared;
    }
    // (cx - target.x)² + (cy - target.y)², then putWeak on the target.
    static double squaredToPoint(double cx, double cy, const Ref<FlxPoint>& target);
};

} // namespace flixkit
