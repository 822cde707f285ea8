#pragma once
// Static motion helpers: the one-axis velocity update every moving object runs each step, and
// operations that aim a sprite at another sprite or a point by setting its velocity or acceleration.
// Sprite-taking operations are templates over anything pointer-like with `x`, `y`, an `origin` point
// and the motion points `velocity`, `acceleration`, `maxVelocity` (FlxSprite), so this header does not
// depend on the sprite classes. The centre of a sprite is (x + origin.x, y + origin.y).
#include <cmath>
#include <cstdint>

#include "flixkit/Ref.h"
#include "flixkit/util/FlxAngle.h"
#include "flixkit/util/FlxMath.h"
#include "flixkit/util/FlxPoint.h"
#include "platform/Std.h"

namespace flixkit {

class FlxVelocity {
public:
    // The velocity after one step of FlxG::elapsed: acceleration when there is any (drag is then
    // ignored), else drag towards 0 without crossing it; then clamped to +-max (0: no limit).
    static double computeVelocity(double velocity, double acceleration, double drag, double max);
    // computeVelocity with the step's length given (FlxG::elapsed there); inline for the motion of
    // every object every step.
    static double nextVelocity(double velocity, double acceleration, double drag, double max, double dt) {
        double v = velocity;
        // A NaN acceleration counts as acceleration, as any value other than 0 does.
        if (acceleration != 0) {
            v = velocity + acceleration * dt;
        } else if (drag != 0) {
            const double d = drag * dt;
            if (velocity - d > 0)
                v = velocity - d;
            else if (velocity + d < 0)
                v = velocity + d;
            else
                v = 0;
        }
        if (v != 0 && max != 0) {
            if (v > max)
                v = max;
            else if (v < -max)
                v = -max;
        }
        return v;
    }

    // Aims the source's velocity at the centre of dest. With maxTime > 0 (milliseconds) the speed is
    // the one that covers the distance in that time.
    template <class S, class D>
    static void moveTowardsObject(const S& source, const D& dest, double speed = 60,
                                  std::int32_t maxTime = 0) {
        const double a = FlxAngle::angleBetween(source, dest);
        if (maxTime > 0) speed = speedFor(FlxMath::distanceBetween(source, dest), maxTime);
        aim(source->velocity, a, speed);
    }

    // Stops the source, aims its acceleration at the centre of dest and sets its speed limits.
    template <class S, class D>
    static void accelerateTowardsObject(const S& source, const D& dest, double acceleration, double maxXSpeed,
                                        double maxYSpeed) {
        accelerate(source, FlxAngle::angleBetween(source, dest), acceleration, maxXSpeed, maxYSpeed);
    }

    // As moveTowardsObject towards a point; a weak target goes back to its pool.
    template <class S>
    static void moveTowardsPoint(const S& source, const Ref<FlxPoint>& target, double speed = 60,
                                 std::int32_t maxTime = 0) {
        const double a = FlxAngle::angleBetweenPoint(source, target);
        if (maxTime > 0) speed = speedFor(FlxMath::distanceToPoint(source, target), maxTime);
        aim(source->velocity, a, speed);
        if (target) target->putWeak();
    }

    // As accelerateTowardsObject towards a point; a weak target goes back to its pool.
    template <class S>
    static void accelerateTowardsPoint(const S& source, const Ref<FlxPoint>& target, double acceleration,
                                       double maxXSpeed, double maxYSpeed) {
        accelerate(source, FlxAngle::angleBetweenPoint(source, target), acceleration, maxXSpeed, maxYSpeed);
        if (target) target->putWeak();
    }

    // Aims the source's velocity from its screen position at the mouse's. The maxTime distance runs
    // from the source's world centre to the mouse's screen position.
    template <class S>
    static void moveTowardsMouse(const S& source, double speed = 60, std::int32_t maxTime = 0) {
        const double a = FlxAngle::angleBetweenMouse(source);
        if (maxTime > 0) speed = speedFor(FlxMath::distanceToMouse(source), maxTime);
        aim(source->velocity, a, speed);
    }

    // As accelerateTowardsObject towards the mouse's screen position.
    template <class S>
    static void accelerateTowardsMouse(const S& source, double acceleration, double maxXSpeed,
                                       double maxYSpeed) {
        accelerate(source, FlxAngle::angleBetweenMouse(source), acceleration, maxXSpeed, maxYSpeed);
    }

    // Aims the source's velocity from its screen position at a touch (anything pointer-like with
    // integer screenX / screenY). The maxTime distance runs from the source's world centre to the
    // touch's screen position.
    template <class S, class T>
    static void moveTowardsTouch(const S& source, const T& touch, double speed = 60,
                                 std::int32_t maxTime = 0) {
        const double a = FlxAngle::angleBetweenTouch(source, touch);
        if (maxTime > 0) speed = speedFor(FlxMath::distanceToTouch(source, touch), maxTime);
        aim(source->velocity, a, speed);
    }

    // As accelerateTowardsObject towards a touch's screen position.
    template <class S, class T>
    static void accelerateTowardsTouch(const S& source, const T& touch, double acceleration, double maxXSpeed,
                                       double maxYSpeed) {
        accelerate(source, FlxAngle::angleBetweenTouch(source, touch), acceleration, maxXSpeed, maxYSpeed);
    }

    // A pooled point of the given speed in the direction `angle` (degrees; 0 right, 90 down). The
    // caller puts it back.
    static Ref<FlxPoint> velocityFromAngle(double angle, double speed);

    // velocityFromAngle for the parent's facing: LEFT 180, RIGHT 0, UP -90, DOWN 90, anything else 0.
    template <class P> static Ref<FlxPoint> velocityFromFacing(const P& parent, double speed) {
        return velocityFromAngle(facingAngle(parent->facing), speed);
    }

private:
    static double facingAngle(std::int32_t facing);

    // distance / (maxTime / 1000), truncated.
    static double speedFor(std::int32_t distance, std::int32_t maxTime) {
        return platform::Std::toInt(distance / (maxTime / 1000.0));
    }

    static void aim(const Ref<FlxPoint>& velocity, double radians, double speed) {
        if (!velocity) return;
        velocity->set_x(std::cos(radians) * speed);
        velocity->set_y(std::sin(radians) * speed);
    }

    template <class S>
    static void accelerate(const S& source, double radians, double acceleration, double maxXSpeed,
                           double maxYSpeed) {
        if (source->velocity) {
            source->velocity->set_x(0);
            source->velocity->set_y(0);
        }
        aim(source->acceleration, radians, acceleration);
        if (source->maxVelocity) {
            source->maxVelocity->set_x(maxXSpeed);
            source->maxVelocity->set_y(maxYSpeed);
        }
    }
};

} // namespace flixkit
