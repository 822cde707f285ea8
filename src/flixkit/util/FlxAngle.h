#pragma once
// Static angle helpers. Degrees unless stated; 0 points along +x and positive angles turn clockwise
// on the y-down screen. rotatePoint and getAngle use fast approximations (no trigonometric calls).
// Sprite-taking operations are templates over anything pointer-like with `x`, `y` and `origin`.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/util/FlxMath.h"

namespace flixkit {

class FlxPoint;

class FlxAngle {
public:
    static std::vector<double> cosTable;
    static std::vector<double> sinTable;

    static double get_TO_DEG() { return 180 / std::numbers::pi; }
    static double get_TO_RAD() { return std::numbers::pi / 180; }

    // (x, y) turned about the pivot by `angle` degrees, written into `point` (or a pooled point).
    static Ref<FlxPoint> rotatePoint(double x, double y, double pivotX, double pivotY, double angle,
                                     Ref<FlxPoint> point = nullptr);
    // Approximate direction from point1 to point2: 0 up, 90 right, 180 down, -90 left. Consumes
    // both points when they are weak.
    static double getAngle(const Ref<FlxPoint>& point1, const Ref<FlxPoint>& point2);
    // Fills new sinTable / cosTable of `length` entries.
    static void sinCosGenerator(std::int32_t length, double sinAmplitude = 1, double cosAmplitude = 1,
                                double frequency = 1);
    // Outside -180..180 snaps to the opposite end (270 -> -180).
    static double wrapAngle(double angle);
    static double angleLimit(double angle, double min, double max);
    static double asDegrees(double radians) { return radians * (180 / std::numbers::pi); }
    static double asRadians(double degrees) { return degrees * (std::numbers::pi / 180); }

    template <class A, class B>
    static double angleBetween(const A& spriteA, const B& spriteB, bool asDegrees = false) {
        const double dx = FlxMath::centreX(spriteB) - FlxMath::centreX(spriteA);
        const double dy = FlxMath::centreY(spriteB) - FlxMath::centreY(spriteA);
        return toUnit(std::atan2(dy, dx), asDegrees);
    }
    // The target is only read (not put back even when weak).
    template <class S>
    static double angleBetweenPoint(const S& sprite, const Ref<FlxPoint>& target, bool asDegrees = false) {
        return toUnit(atan2To(FlxMath::centreX(sprite), FlxMath::centreY(sprite), target), asDegrees);
    }

    // From the object's screen position (getScreenXY) to the mouse's; 0 for a null object.
    template <class O> static double angleBetweenMouse(const O& object, bool asDegrees = false) {
        if (!object) return 0;
        Ref<FlxPoint> p = object->getScreenXY();
        return toUnit(atan2From(p, FlxMath::mouseScreenX(), FlxMath::mouseScreenY()), asDegrees);
    }

    // From the object's screen position (getScreenXY) to a touch's integer screenX / screenY.
    template <class O, class T>
    static double angleBetweenTouch(const O& object, const T& touch, bool asDegrees = false) {
        Ref<FlxPoint> p = object->getScreenXY();
        const double a = atan2From(p, touch->screenX, touch->screenY);
        return toUnit(a, asDegrees);
    }

    static Ref<FlxPoint> getCartesianCoords(double radius, double angle, Ref<FlxPoint> point = nullptr);
    static Ref<FlxPoint> getPolarCoords(double x, double y, Ref<FlxPoint> point = nullptr);

    // The approximate sine rotatePoint uses, for a in -pi..pi.
    static double fastSin(double a);

private:
    static double toUnit(double radians, bool asDegrees) {
        return asDegrees ? radians * (180 / std::numbers::pi) : radians;
    }
    static double atan2To(double fromX, double fromY, const Ref<FlxPoint>& target);
    // atan2(toY - from.y, toX - from.x), then puts `from` (a temporary) back in its pool.
    static double atan2From(const Ref<FlxPoint>& from, double toX, double toY);
};

} // namespace flixkit
