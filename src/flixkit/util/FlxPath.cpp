/*
 * start() and restart() register the path with the shared manager and pick the first node. On each
 * step, update() measures the object against the current node and sets its velocity towards it.
 * advancePath() moves the index on by the mode rules, snaps the object onto the node it reached
 * and calls onComplete at an end. cancel() stops the object and leaves the manager. Directions
 * come from the quick sine, cosine and bearing approximations defined below.
 */
#include "flixkit/util/FlxPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/plugin/PathManager.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

Ref<PathManager> FlxPath::manager;

namespace {

constexpr double PI = std::numbers::pi;

// The quick sine the steering uses (r in -pi..pi).
double fastSin(double r) {
    // A parabola through 0 and ±pi, plus a weighted correction towards the true curve. At pi/2, q
    // is 2.0 - 1.0 = 1 and the correction term is 0, so the result is 1.
    const double q = r < 0 ? 1.27323954 * r + 0.405284735 * r * r : 1.27323954 * r - 0.405284735 * r * r;
    return q + 0.225 * (q * std::fabs(q) - q);
}

double fastCos(double r) {
    r += PI / 2;
    if (r > PI) r -= 2 * PI;
    return fastSin(r);
}

// Degrees clockwise from straight up, from a point towards one dx, dy away (both non-zero).
double bearing(double dx, double dy) {
    const double c1 = PI * 0.25;
    const double c2 = 3 * c1;
    const double ay = std::fabs(dy);
    // Uses a ratio in place of atan2, then turns the result into degrees clockwise from up. dx =
    // 1, dy = 1 gives pi/4, i.e. 45 degrees, hence 135. dx = 1, dy = -1 gives -45, hence 45. dx =
    // -1, dy = 1 gives 135 degrees, hence -135.
    double a = dx >= 0 ? c1 - c1 * (dx - ay) / (dx + ay) : c2 - c1 * (dx + ay) / (ay - dx);
    if (dy < 0) a = -a;
    const double d = a * 180 / PI;
    return d > 90 ? d - 270 : d + 90;
}

} // namespace

Ref<FlxPath> FlxPath::create(const Ref<FlxObject>& Object, const Ref<Nodes>& NodeList, double Speed,
                             std::int32_t Mode, bool AutoRotate) {
    auto path = std::make_shared<FlxPath>();
    path->start(Object, NodeList, Speed, Mode, AutoRotate);
    return path;
}

std::int32_t FlxPath::nodeCount() const {
    return nodes ? static_cast<std::int32_t>(nodes->size()) : 0;
}

Ref<FlxPoint> FlxPath::nodeAt(std::int32_t index) const {
    if (index < 0 || index >= nodeCount()) return nullptr;
    return (*nodes)[static_cast<std::size_t>(index)];
}

Ref<FlxPath> FlxPath::reset() {
    autoCenter = true;
    return sharedFromThis<FlxPath>();
}

Ref<FlxPath> FlxPath::start(const Ref<FlxObject>& Object, const Ref<Nodes>& NodeList, double Speed,
                            std::int32_t Mode, bool AutoRotate) {
    object = Object;
    nodes = NodeList;
    speed = std::fabs(Speed);
    _mode = Mode;
    _autoRotate = AutoRotate;
    return restart();
}

Ref<FlxPath> FlxPath::restart() {
    Ref<FlxPath> self = sharedFromThis<FlxPath>();
    // Registers at most once, tracked by _inManager, and only when a manager exists and self is
    // non-null.
    if (manager && !_inManager && self) {
        manager->add(self);
        _inManager = true;
    }
    finished = false;
    active = nodeCount() > 0;
    // Either backward mode starts at the last node and counts down. With no nodes the index
    // becomes -1, for which nodeAt returns null.
    if (_mode & (BACKWARD | LOOP_BACKWARD)) {
        _nodeIndex = nodeCount() - 1;
        _inc = -1;
    } else {
        _nodeIndex = 0;
        _inc = 1;
    }
    if (const Ref<FlxObject> target = object.lock()) target->set_immovable(true);
    return self;
}

void FlxPath::setNode(std::int32_t NodeIndex) {
    // After clamping, advancePath snaps the object onto that node and moves the index on. In a
    // forward mode with at least four nodes, setNode(2) leaves the path heading for node 3.
    _nodeIndex = NodeIndex < 0 ? 0 : std::min(NodeIndex, nodeCount() - 1);
    advancePath();
}

void FlxPath::update() {
    const Ref<FlxPath> self = sharedFromThis<FlxPath>();
    const Ref<FlxObject> target = object.lock();
    Ref<FlxPoint> node = nodeAt(_nodeIndex);
    // Nodes removed or the path destroyed while running: nothing to steer.
    if (!target || !node) return;

    const auto measure = [&](double& px, double& py) {
        px = target->x;
        py = target->y;
        if (autoCenter) {
            px += target->get_width() * 0.5;
            py += target->get_height() * 0.5;
        }
    };
    double px = 0;
    double py = 0;
    measure(px, py);

    const double dx = node->x - px;
    const double dy = node->y - py;
    const double stepLength = speed * FlxG::elapsed;
    bool arrived;
    // Arrival needs the step to overshoot strictly, so a zero speed never advances. An axis-only
    // mode compares only that axis's distance.
    if (_mode & HORIZONTAL_ONLY)
        arrived = stepLength > std::fabs(dx);
    else if (_mode & VERTICAL_ONLY)
        arrived = stepLength > std::fabs(dy);
    else
        arrived = stepLength > std::sqrt(dx * dx + dy * dy);
    if (arrived) node = advancePath();

    if (speed == 0) return;

    if (node) {
        // Measures again because advancePath may have snapped the object.
        measure(px, py);
        // A node on the same row moves the object along x alone. The y velocity is zeroed only
        // when the mode does not restrict the path to x; a horizontal-only path leaves y as it
        // was.
        if ((_mode & HORIZONTAL_ONLY) || node->y == py) {
            target->velocity->x = node->x > px ? speed : -speed;
            angle = target->velocity->x < 0 ? -90 : 90;
            if (!(_mode & HORIZONTAL_ONLY)) target->velocity->y = 0;
        } else if ((_mode & VERTICAL_ONLY) || node->x == px) {
            target->velocity->y = node->y > py ? speed : -speed;
            angle = target->velocity->y < 0 ? 0 : 180;
            if (!(_mode & VERTICAL_ONLY)) target->velocity->x = 0;
        } else {
            angle = bearing(node->x - px, node->y - py);
            // Negated and converted to radians, then wrapped into fastSin's range. Angle 90 gives
            // r = -pi/2, so x velocity is speed and y about 0. Angle 180 gives r = -pi, so y
            // velocity is speed, downwards.
            double r = angle * (-PI / 180);
            while (r < -PI) r += 2 * PI;
            while (r > PI) r -= 2 * PI;
            target->velocity->x = -speed * fastSin(r);
            target->velocity->y = -speed * fastCos(r);
        }

        if (_autoRotate) {
            target->angularVelocity = 0;
            target->angularAcceleration = 0;
            target->set_angle(angle);
        }
    }

    // Cancelling after steering leaves a finished one-way path with its object stopped and out of
    // the manager.
    if (finished) cancel();
}

Ref<FlxPoint> FlxPath::advancePath(bool Snap) {
    if (Snap) {
        const Ref<FlxPoint> node = nodeAt(_nodeIndex);
        const Ref<FlxObject> target = object.lock();
        if (node && target) {
            // Snaps only the axes the mode lets move. With autoCenter the node marks the centre,
            // so half the size is taken off.
            if (!(_mode & VERTICAL_ONLY)) {
                target->set_x(node->x);
                if (autoCenter) target->set_x(target->x - target->get_width() * 0.5);
            }
            if (!(_mode & HORIZONTAL_ONLY)) {
                target->set_y(node->y);
                if (autoCenter) target->set_y(target->y - target->get_height() * 0.5);
            }
        }
    }

    const std::int32_t count = nodeCount();
    _nodeIndex += _inc;
    bool end = false;
    // Mode bits are tested in this order, so only the first matching direction rule applies. With
    // none set, the path stops on the last node.
    if (_mode & BACKWARD) {
        if (_nodeIndex < 0) {
            _nodeIndex = 0;
            finished = true;
            end = true;
        }
    } else if (_mode & LOOP_FORWARD) {
        if (_nodeIndex >= count) {
            _nodeIndex = 0;
            end = true;
        }
    } else if (_mode & LOOP_BACKWARD) {
        if (_nodeIndex < 0) {
            _nodeIndex = std::max(count - 1, 0);
            end = true;
        }
    } else if (_mode & YOYO) {
        // YOYO turns one node before the end, so the end node is not visited twice. With 4 nodes,
        // index 4 becomes 2 heading down, and index -1 becomes 1 heading up.
        if (_inc > 0) {
            if (_nodeIndex >= count) {
                _nodeIndex = std::max(count - 2, 0);
                _inc = -_inc;
                end = true;
            }
        } else if (_nodeIndex < 0) {
            _nodeIndex = count <= 1 ? std::max(count - 1, 0) : 1;
            _inc = -_inc;
            end = true;
        }
    } else if (_nodeIndex >= count) {
        _nodeIndex = count - 1;
        finished = true;
        end = true;
    }

    if (end && onComplete) {
        // Calls a copy, so the callback may replace or clear onComplete without destroying the
        // function that is running.
        const Callback callback = onComplete;
        callback(*this);
    }
    return nodeAt(_nodeIndex);
}

void FlxPath::cancel() {
    finished = true;
    if (const Ref<FlxObject> target = object.lock()) target->velocity->set(0, 0);
    if (manager && _inManager) {
        const Ref<FlxPath> self = sharedFromThis<FlxPath>();
        manager->remove(self);
        _inManager = false;
    }
}

void FlxPath::destroy() {
    if (nodes)
        for (const Ref<FlxPoint>& node : *nodes)
            if (node) node->put();
    nodes = nullptr;
    object.reset();
    onComplete = nullptr;
}

Ref<FlxPath> FlxPath::add(double X, double Y) {
    return addAt(X, Y, nodeCount());
}

Ref<FlxPath> FlxPath::addAt(double X, double Y, std::int32_t Index) {
    // A negative index adds nothing. Larger indices are capped at the node count, so they append.
    if (Index >= 0) {
        if (!nodes) nodes = std::make_shared<Nodes>();
        const auto at = static_cast<std::ptrdiff_t>(std::min(Index, nodeCount()));
        nodes->insert(nodes->begin() + at, FlxPoint::get(X, Y));
    }
    return sharedFromThis<FlxPath>();
}

Ref<FlxPath> FlxPath::addPoint(const Ref<FlxPoint>& Node, bool AsReference) {
    return addPointAt(Node, nodeCount(), AsReference);
}

Ref<FlxPath> FlxPath::addPointAt(const Ref<FlxPoint>& Node, std::int32_t Index, bool AsReference) {
    if (Index >= 0 && Node) {
        if (!nodes) nodes = std::make_shared<Nodes>();
        const auto at = static_cast<std::ptrdiff_t>(std::min(Index, nodeCount()));
        // With AsReference the caller's point itself is stored; otherwise a new pooled copy of its
        // coordinates is stored.
        nodes->insert(nodes->begin() + at, AsReference ? Node : FlxPoint::get(Node->x, Node->y));
    }
    return sharedFromThis<FlxPath>();
}

Ref<FlxPoint> FlxPath::remove(const Ref<FlxPoint>& Node) {
    if (!nodes) return nullptr;
    const auto it = std::find(nodes->begin(), nodes->end(), Node);
    if (it == nodes->end()) return nullptr;
    nodes->erase(it);
    return Node;
}

Ref<FlxPoint> FlxPath::removeAt(std::int32_t Index) {
    const std::int32_t count = nodeCount();
    if (count == 0) return nullptr;
    // High indices clamp to the last node and negative ones count from the end, floored at 0. With
    // 5 nodes, 10 removes index 4, -2 removes 3 and -9 removes 0.
    std::int32_t at = std::min(Index, count - 1);
    if (at < 0) at = std::max(count + at, 0);
    const Ref<FlxPoint> node = (*nodes)[static_cast<std::size_t>(at)];
    nodes->erase(nodes->begin() + at);
    return node;
}

Ref<FlxPoint> FlxPath::head() const {
    return nodeCount() > 0 ? nodes->front() : nullptr;
}

Ref<FlxPoint> FlxPath::tail() const {
    return nodeCount() > 0 ? nodes->back() : nullptr;
}

} // namespace flixkit
