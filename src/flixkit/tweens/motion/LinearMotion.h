#pragma once
// Moves an object along a straight line.
#include "flixkit/tweens/motion/Motion.h"

namespace flixkit {

class LinearMotion : public Motion {
    FLX_CLASS_NAME(LinearMotion)

public:
    explicit LinearMotion(const TweenOptions& Options = {}) : Motion(Options) {}

    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    // Measured once, on first use; -1 until then.
    double _distance = -1;

    void update() override;
    // With UseDuration false, DurationOrSpeed is a speed in pixels per second.
    virtual Ref<LinearMotion> setMotion(double FromX, double FromY, double ToX, double ToY,
                                        double DurationOrSpeed, bool UseDuration = true);
    virtual double get_distance();
};

} // namespace flixkit
