/*
 * addPoint takes pooled points and keeps a running length per point. setMotion turns those lengths
 * into run fractions, sets duration and speed, and starts. Each update finds the segment whose
 * fractions bracket the eased scale and interpolates inside it. The search walks forward, or
 * backward when running backward, from the segment used last. destroy returns the points to the
 * pool.
 */
#include "flixkit/tweens/motion/LinearPath.h"

#include <algorithm>
#include <cmath>

#include "flixkit/FlxError.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

void LinearPath::destroy() {
    Motion::destroy();
    for (const Ref<FlxPoint>& point : points)
        if (point) point->put();
    points.clear();
    // Each of these is also in the point list: the pool takes a point once.
    if (_last) _last->put();
    if (_prevPoint) _prevPoint->put();
    if (_nextPoint) _nextPoint->put();
    _last = _prevPoint = _nextPoint = nullptr;
}

Ref<LinearPath> LinearPath::setMotion(double DurationOrSpeed, bool UseDuration) {
    updatePath();
    if (UseDuration) {
        duration = DurationOrSpeed;
        // Length 11 over 2 seconds gives a speed of 5.5.
        _speed = distance / DurationOrSpeed;
    } else {
        _speed = DurationOrSpeed;
        duration = distance / DurationOrSpeed;
    }
    start();
    return sharedFromThis<LinearPath>();
}

Ref<LinearPath> LinearPath::addPoint(double X, double Y) {
    if (_last) {
        // For the points (0,0), (3,4), (3,10), the distance becomes 5 and then 11.
        distance += std::sqrt((X - _last->x) * (X - _last->x) + (Y - _last->y) * (Y - _last->y));
        const std::size_t k = points.size();
        // _pointD starts as {0} for the first point, so the k-th added point lands at index k; in
        // the example it becomes {0, 5, 11}.
        if (_pointD.size() <= k) _pointD.resize(k + 1, 0);
        _pointD[k] = distance;
    }
    _last = FlxPoint::get(X, Y);
    points.push_back(_last);
    return sharedFromThis<LinearPath>();
}

Ref<FlxPoint> LinearPath::getPoint(std::int32_t Index) const {
    if (points.empty()) throw FlxError("No points have been added to the path yet.");
    if (Index < 0) return nullptr;
    return points[static_cast<std::size_t>(Index) % points.size()];
}

Ref<FlxTween> LinearPath::start() {
    // Backward runs start at the last point, so the search begins from the final segment.
    _index = backward ? static_cast<std::int32_t>(points.size()) - 1 : 0;
    return FlxTween::start();
}

void LinearPath::updatePath() {
    if (points.size() < 2) throw FlxError("A LinearPath must have at least 2 points to operate.");
    // Equal sizes mean no point has been added since the last measure, so the fractions are still
    // valid.
    if (_pointD.size() == _pointT.size()) return;
    _pointT.resize(_pointD.size());
    for (std::size_t k = 0; k < _pointD.size(); ++k)
        // A path of zero length spreads its points evenly over the run instead of dividing by zero.
        _pointT[k] = distance > 0 ? _pointD[k] / distance : static_cast<double>(k) / (_pointD.size() - 1);
}

void LinearPath::update() {
    Motion::update();
    const auto count = static_cast<std::int32_t>(points.size());
    // Until setMotion has measured the path there are no fractions to search, so no position is
    // computed.
    if (count < 2 || _pointT.size() < points.size()) return;

    double td = 0;
    double tt = 0;
    if (!backward) {
        if (_index < count - 1) {
            // Moves on while scale is past the next point's fraction, and never goes beyond the
            // last segment.
            while (scale > _pointT[static_cast<std::size_t>(_index) + 1]) {
                if (++_index == count - 1) {
                    --_index;
                    break;
                }
            }
        }
        // _index is always the segment's first point here, 0..count-2, so index + 1 stays in
        // range.
        _index = std::min(std::max(_index, 0), count - 2);
        td = _pointT[static_cast<std::size_t>(_index)];
        tt = _pointT[static_cast<std::size_t>(_index) + 1];
        _prevPoint = points[static_cast<std::size_t>(_index)];
        _nextPoint = points[static_cast<std::size_t>(_index) + 1];
    } else {
        if (_index > 0) {
            // In a backward run _index is the segment's upper point, and the walk moves down while
            // the lower point's fraction is above scale.
            while (_pointT[static_cast<std::size_t>(_index) - 1] > scale) {
                if (--_index == 0) {
                    _index = 1;
                    break;
                }
            }
        }
        _index = std::min(std::max(_index, 1), count - 1);
        td = _pointT[static_cast<std::size_t>(_index)];
        tt = _pointT[static_cast<std::size_t>(_index) - 1];
        _prevPoint = points[static_cast<std::size_t>(_index)];
        _nextPoint = points[static_cast<std::size_t>(_index) - 1];
    }
    // Scale 0.7 with fractions {0, 0.4545, 1} gives segment 1 and c = 0.45, so (3,4) to (3,10)
    // yields y = 6.7. A zero-length segment takes its far point.
    const double c = tt != td ? (scale - td) / (tt - td) : 1;
    x = _prevPoint->x + (_nextPoint->x - _prevPoint->x) * c;
    y = _prevPoint->y + (_nextPoint->y - _prevPoint->y) * c;
    // Called every step, so the object gets this step's position rather than only the previous
    // one.
    postUpdate();
}

} // namespace flixkit
