#pragma once
// Moves an object along a quadratic Bezier curve.
#include "flixkit/tweens/motion/Motion.h"

namespace flixkit {

class QuadMotion : public Motion {
    FLX_CLASS_NAME(QuadMotion)

public:
    explicit QuadMotion(const TweenOptions& Options = {}) : Motion(Options) {}

    // Measured once, on first use; -1 until then.
    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;

    void update() override;
    // With UseDuration false, DurationOrSpeed is a speed in pixels per second.
    virtual Ref<QuadMotion> setMotion(double FromX, double FromY, double ControlX, double ControlY,
                                      double ToX, double ToY, double DurationOrSpeed,
                                      bool UseDuration = true);
    virtual double get_distance();

    // Length of the curve from P0 through control P1 to P2.
    static double curveLength(double x0, double y0, double x1, double y1, double x2, double y2);
};

} // namespace flixkit
