/*
 * Implements the pooled point. get and weak take a point from a static pool that is never
 * destroyed, and put and putWeak return it. Every coordinate write goes through set_x and set_y.
 * Operations that take another point call putWeak on it once its coordinates are read, so a weak
 * argument goes back to the pool after one use; distanceTo also releases itself. The _inPool flag
 * turns a repeated put into a no-op, which is why put can use the pool's putUnsafe without
 * searching.
 */
#include "flixkit/util/FlxPoint.h"

#include <cmath>

#include "flixkit/util/FlxMath.h"
#include "flixkit/util/FlxRect.h"
#include "flixkit/util/FlxStringUtil.h"
#include "flixkit/util/LabelValuePair.h"
#include "platform/Std.h"

namespace flixkit {

namespace {
// The constinit storage requires constant initialisation, so the pool exists before any dynamic
// initialiser in the program runs.
constinit FlxStaticPool<FlxPoint> pointPoolHome;
} // namespace

// The reference is bound during constant initialisation, so get() works even from other statics'
// constructors.
constinit FlxPool<FlxPoint>& FlxPoint::_pool = pointPoolHome.pool;

Ref<FlxPoint> FlxPoint::get(double X, double Y) {
    Ref<FlxPoint> point = _pool.get();
    point->set(X, Y);
    // A point popped from the pool still carries true from its last put; without this reset, a
    // later put would be ignored.
    point->_inPool = false;
    return point;
}

Ref<FlxPoint> FlxPoint::weak(double X, double Y) {
    Ref<FlxPoint> point = get(X, Y);
    point->_weak = true;
    return point;
}

FlxPoint::FlxPoint(double X, double Y) {
    // Constructors do not dispatch virtually: a subclass's setters are not reached from here.
    FlxPoint::set(X, Y);
}

void FlxPoint::put() {
    // putUnsafe does not search the pool, so without this guard a second put would push the same
    // object twice and two later get calls could share it.
    if (_inPool) return;
    Ref<FlxPoint> self = sharedFromThis<FlxPoint>();
    if (!self) return;
    // get never clears the weak mark, so it is cleared here; otherwise a point reused through get
    // would be released by its first consuming call.
    _weak = false;
    _inPool = true;
    _pool.putUnsafe(self);
}

void FlxPoint::putWeak() {
    if (_weak) put();
}

FlxPoint& FlxPoint::set(double X, double Y) {
    set_x(X);
    set_y(Y);
    return *this;
}

FlxPoint& FlxPoint::add(double X, double Y) {
    set_x(X + x);
    set_y(Y + y);
    return *this;
}

FlxPoint& FlxPoint::addPoint(const Ref<FlxPoint>& point) {
    set_x(point->x + x);
    set_y(point->y + y);
    // The coordinates are read before the release, so passing this same weak point still adds its
    // own values.
    point->putWeak();
    return *this;
}

FlxPoint& FlxPoint::subtract(double X, double Y) {
    set_x(x - X);
    set_y(y - Y);
    return *this;
}

FlxPoint& FlxPoint::subtractPoint(const Ref<FlxPoint>& point) {
    set_x(x - point->x);
    set_y(y - point->y);
    point->putWeak();
    return *this;
}

FlxPoint& FlxPoint::copyFrom(const Ref<FlxPoint>& point) {
    set_x(point->x);
    set_y(point->y);
    return *this;
}

Ref<FlxPoint> FlxPoint::copyTo(Ref<FlxPoint> point) const {
    // With a null target the caller receives a new pooled point and is responsible for putting it
    // back.
    if (!point) point = get();
    point->set_x(x);
    point->set_y(y);
    return point;
}

FlxPoint& FlxPoint::copyFromFlash(const platform::Point& point) {
    set_x(point.x);
    set_y(point.y);
    return *this;
}

platform::Point& FlxPoint::copyToFlash(platform::Point& point) const {
    point.x = x;
    point.y = y;
    return point;
}

bool FlxPoint::inCoords(double rectX, double rectY, double rectWidth, double rectHeight) const {
    return FlxMath::pointInCoordinates(x, y, rectX, rectY, rectWidth, rectHeight);
}

bool FlxPoint::inFlxRect(const Ref<FlxRect>& rect) const {
    return FlxMath::pointInFlxRect(x, y, rect);
}

double FlxPoint::distanceTo(const Ref<FlxPoint>& point) {
    // The differences are taken before either point is released, for example (0,0) to (3,4) gives
    // dx -3, dy -4 and sqrt(9 + 16) = 5.
    const double dx = x - point->x;
    const double dy = y - point->y;
    // Keep this point alive across its own putWeak (the caller may hold only the pool's reference).
    Ref<FlxPoint> self = sharedFromThis<FlxPoint>();
    putWeak();
    point->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

FlxPoint& FlxPoint::floor() {
    set_x(platform::Std::floorInt(x));
    set_y(platform::Std::floorInt(y));
    return *this;
}

FlxPoint& FlxPoint::ceil() {
    set_x(platform::Std::ceilInt(x));
    set_y(platform::Std::ceilInt(y));
    return *this;
}

// Returns the stored value; the operations above reach any override through this call for each
// write.
double FlxPoint::set_x(double value) {
    return x = value;
}
double FlxPoint::set_y(double value) {
    return y = value;
}

std::string FlxPoint::toString() const {
    return FlxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

const PropertyTable& FlxPoint::properties() {
    // Built once, on first call, on top of the base Reflectable table; x and y have setters, so
    // reflective writes reach set_x and set_y, while the two flags are stored raw.
    static const PropertyTable table = PropertyTable::Builder<FlxPoint>(Reflectable::properties())
                                           .property("x", &FlxPoint::x, &FlxPoint::set_x)
                                           .property("y", &FlxPoint::y, &FlxPoint::set_y)
                                           .field("_weak", &FlxPoint::_weak)
                                           .field("_inPool", &FlxPoint::_inPool)
                                           .build();
    return table;
}

} // namespace flixkit
