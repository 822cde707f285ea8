#pragma once
// Moves an object once round a circle per run, clockwise on screen or against it.
#include "flixkit/tweens/motion/Motion.h"

namespace flixkit {

class CircularMotion : public Motion {
    FLX_CLASS_NAME(CircularMotion)

public:
    explicit CircularMotion(const TweenOptions& Options = {}) : Motion(Options) {}

    // The current angle in radians.
    double angle = 0;
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    // Radians turned over a run: 2 pi clockwise, -2 pi against.
    double _angleFinish = 0;

    void update() override;
    // Angle in degrees. x and y are first computed in the second update. With UseDuration false,
    // DurationOrSpeed is a speed in pixels per second along the circumference.
    virtual Ref<CircularMotion> setMotion(double CenterX, double CenterY, double Radius, double Angle,
                                          bool Clockwise, double DurationOrSpeed, bool UseDuration = true);
    virtual double get_circumference() const;
};

} // namespace flixkit
