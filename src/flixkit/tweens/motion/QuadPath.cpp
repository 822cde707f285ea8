/*
 * Measures a chain of quadratic segments whenever its points change, and on each update turns the
 * tween's progress into a position on the right segment. addPoint marks the curve for measuring
 * again. setMotion then runs updatePath, which checks the point count and stores each segment's
 * length in _curveD and the run fraction at each boundary in _curveT. It then derives speed or
 * duration from the total length and calls start, which chooses the first segment for the
 * direction of travel. update moves _index only as far as scale has gone past, so each frame
 * continues from the last segment instead of searching from the start.
 */
#include "flixkit/tweens/motion/QuadPath.h"

#include <algorithm>

#include "flixkit/FlxError.h"
#include "flixkit/tweens/motion/QuadMotion.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

void QuadPath::destroy() {
    Motion::destroy();
    for (const Ref<FlxPoint>& point : _points)
        if (point) point->put();
    _points.clear();
    // Each of these is also in the point list: the pool takes a point once.
    if (_a) _a->put();
    if (_b) _b->put();
    if (_c) _c->put();
    _a = _b = _c = nullptr;
}

Ref<QuadPath> QuadPath::setMotion(double DurationOrSpeed, bool UseDuration) {
    // updatePath throws before any timing changes on a bad point count. Example: a length of 300
    // with duration 2 gives speed 150, and speed 150 gives duration 2.
    updatePath();
    if (UseDuration) {
        duration = DurationOrSpeed;
        _speed = _distance / DurationOrSpeed;
    } else {
        _speed = DurationOrSpeed;
        duration = _distance / DurationOrSpeed;
    }
    start();
    return sharedFromThis<QuadPath>();
}

Ref<QuadPath> QuadPath::addPoint(double X, double Y) {
    _updateCurve = true;
    _points.push_back(FlxPoint::get(X, Y));
    return sharedFromThis<QuadPath>();
}

Ref<FlxPoint> QuadPath::getPoint(std::int32_t Index) const {
    if (_points.empty()) throw FlxError("No points have been added to the path yet.");
    if (Index < 0) return nullptr;
    // The index wraps around: Index 5 with 3 points returns point 2.
    return _points[static_cast<std::size_t>(Index) % _points.size()];
}

Ref<FlxTween> QuadPath::start() {
    _index = backward ? _numSegs - 1 : 0;
    return FlxTween::start();
}

double QuadPath::getCurveLength(const Ref<FlxPoint>& Start, const Ref<FlxPoint>& Control,
                                const Ref<FlxPoint>& End) const {
    // Lines through three points on one line measure as their polyline, never NaN.
    return QuadMotion::curveLength(Start->x, Start->y, Control->x, Control->y, End->x, End->y);
}

void QuadPath::updatePath() {
    if (_points.size() < 3 || (_points.size() - 1) % 2 != 0)
        throw FlxError(
            "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _updateCurve = false;

    _distance = 0;
    // Segments share end points: 5 points give 2 segments, points 0-1-2 and 2-3-4.
    _numSegs = static_cast<std::int32_t>((_points.size() - 1) / 2);
    _curveD.assign(static_cast<std::size_t>(_numSegs), 0);
    for (std::size_t i = 0; i < _curveD.size(); ++i) {
        _curveD[i] = getCurveLength(_points[2 * i], _points[2 * i + 1], _points[2 * i + 2]);
        _distance += _curveD[i];
    }
    _curveT.assign(1, 0);
    double sum = 0;
    for (std::size_t i = 0; i < _curveD.size(); ++i) {
        sum += _curveD[i];
        // A path of zero length spreads its segments evenly over the run instead of dividing by zero.
        _curveT.push_back(_distance > 0 ? sum / _distance : static_cast<double>(i + 1) / _curveD.size());
    }
    // The last boundary is set to exactly 1 so rounding cannot leave a gap at the end. Example:
    // lengths 100 and 300 give _curveT 0, 0.25, 1.
    _curveT.back() = 1;
}

void QuadPath::update() {
    Motion::update();
    if (_numSegs > 0 && _points.size() >= static_cast<std::size_t>(2 * _numSegs + 1) &&
        _curveT.size() > static_cast<std::size_t>(_numSegs)) {
        _index = std::clamp(_index, 0, _numSegs - 1);
        const auto i = [this] { return static_cast<std::size_t>(_index); };
        double td = 0;
        double tt = 0;
        if (!backward) {
            if (_index < _numSegs - 1) {
                // Advances while scale is past the end of the current segment and stops at the
                // last one.
                while (scale > _curveT[i() + 1])
                    if (++_index == _numSegs - 1) break;
            }
            td = _curveT[i()];
            tt = _curveT[i() + 1];
            _a = _points[2 * i()];
            _b = _points[2 * i() + 1];
            _c = _points[2 * i() + 2];
        } else {
            if (_index > 0) {
                while (_curveT[i()] > scale)
                    if (--_index == 0) break;
            }
            // Going backward, td is the segment's upper boundary and _a is its end point, so the
            // curve is traced in reverse.
            td = _curveT[i() + 1];
            tt = _curveT[i()];
            _a = _points[2 * i() + 2];
            _b = _points[2 * i() + 1];
            _c = _points[2 * i()];
        }
        // c is the fraction within the segment: td 0.25, tt 1 and scale 0.625 give c = 0.5. A
        // segment of zero span takes its end.
        const double c = tt != td ? (scale - td) / (tt - td) : 1;
        const double u = 1 - c;
        // Quadratic Bezier from _a through control _b to _c.
        x = u * u * _a->x + 2 * u * c * _b->x + c * c * _c->x;
        y = u * u * _a->y + 2 * u * c * _b->y + c * c * _c->y;
    }
    postUpdate();
}

} // namespace flixkit
