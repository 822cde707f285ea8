#pragma once
// Moves an object through a list of points along straight segments, at a constant speed along the
// whole length. The tween owns its points (taken from the point pool, returned by destroy()).
#include <vector>

#include "flixkit/tweens/motion/Motion.h"

namespace flixkit {

class FlxPoint;

class LinearPath : public Motion {
    FLX_CLASS_NAME(LinearPath)

public:
    explicit LinearPath(const TweenOptions& Options = {}) : Motion(Options) {}

    // Total length of the path.
    double distance = 0;
    std::vector<Ref<FlxPoint>> points;
    // Per point: the length from the first point / the fraction of the run at which it is reached.
    std::vector<double> _pointD{0};
    std::vector<double> _pointT{0};
    double _speed = 0;
    std::int32_t _index = 0;
    Ref<FlxPoint> _last;
    Ref<FlxPoint> _prevPoint;
    Ref<FlxPoint> _nextPoint;

    void destroy() override;
    void update() override;
    // Starts from the first segment of the direction of travel.
    Ref<FlxTween> start() override;
    // Measures the path, sets the timing and starts. With UseDuration false the value is a speed in
    // pixels per second. Throws FlxError for fewer than 2 points.
    virtual Ref<LinearPath> setMotion(double DurationOrSpeed, bool UseDuration = true);
    virtual Ref<LinearPath> addPoint(double X = 0, double Y = 0);
    // The point at Index modulo the count; null for a negative index. Throws FlxError without points.
    virtual Ref<FlxPoint> getPoint(std::int32_t Index = 0) const;
    virtual void updatePath();
};

} // namespace flixkit
