/*
 * _aX/_aY is the control point near the start and _bX/_bY the one near the end. setMotion resets
 * them all with the duration and starts.
 */
#pragma once
// Moves an object along a cubic Bezier curve.
#include "flixkit/tweens/motion/Motion.h"

namespace flixkit {

class CubicMotion : public Motion {
    FLX_CLASS_NAME(CubicMotion)

public:
    explicit CubicMotion(const TweenOptions& Options = {}) : Motion(Options) {}

    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;

    void update() override;
    virtual Ref<CubicMotion> setMotion(double FromX, double FromY, double aX, double aY, double bX, double bY,
                                       double ToX, double ToY, double Duration);
};

} // namespace flixkit
