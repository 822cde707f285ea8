#pragma once
// Moves an object along a chain of quadratic Bezier segments (start point, then a control point and
// an end point per segment), at a constant speed along the whole length. The tween owns its points
// (taken from the point pool, returned by destroy()).
#include <vector>

#include "flixkit/tweens/motion/Motion.h"

namespace flixkit {

class FlxPoint;

class QuadPath : public Motion {
    FLX_CLASS_NAME(QuadPath)

public:
    explicit QuadPath(const TweenOptions& Options = {}) : Motion(Options) {}

    std::vector<Ref<FlxPoint>> _points;
    double _distance = 0;
    double _speed = 0;
    std::int32_t _index = 0;
    std::int32_t _numSegs = 0;
    // Set by addPoint: the next setMotion measures again.
    bool _updateCurve = true;
    // Per segment boundary, the fraction of the run at which it is reached (one more than segments).
    std::vector<double> _curveT;
    // Per segment, its length.
    std::vector<double> _curveD;
    Ref<FlxPoint> _a;
    Ref<FlxPoint> _b;
    Ref<FlxPoint> _c;

    void destroy() override;
    void update() override;
    // Starts from the first segment of the direction of travel.
    Ref<FlxTween> start() override;
    // Measures the path, sets the timing and starts. With UseDuration false the value is a speed in
    // pixels per second. Throws FlxError unless there are 3, 5, 7 ... points.
    virtual Ref<QuadPath> setMotion(double DurationOrSpeed, bool UseDuration = true);
    virtual Ref<QuadPath> addPoint(double X = 0, double Y = 0);
    // The point at Index modulo the count; null for a negative index. Throws FlxError without points.
    virtual Ref<FlxPoint> getPoint(std::int32_t Index = 0) const;
    virtual void updatePath();
    virtual double getCurveLength(const Ref<FlxPoint>& Start, const Ref<FlxPoint>& Control,
                                  const Ref<FlxPoint>& End) const;
};

} // namespace flixkit
