/*
 * Implements the pooled rectangle. get reuses a rectangle from a static pool that is never
 * destroyed and overwrites all four fields; put returns it once, guarded by _inPool. Fields are
 * written directly, so there is no setter for subclasses to observe. The edge setters move one
 * edge while the opposite edge stays where it was. The property table exposes both the raw fields
 * and these edges for reflection.
 */
#include "flixkit/util/FlxRect.h"

#include <cmath>
#include <limits>

#include "flixkit/util/FlxMath.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxStringUtil.h"
#include "flixkit/util/LabelValuePair.h"

namespace flixkit {

namespace {
// The pool is constant-initialised and never destroyed, as for the point pool.
constinit FlxStaticPool<FlxRect> rectPoolHome;
} // namespace

constinit FlxPool<FlxRect>& FlxRect::_pool = rectPoolHome.pool;

Ref<FlxRect> FlxRect::get(double X, double Y, double Width, double Height) {
    Ref<FlxRect> rect = _pool.get();
    rect->x = X;
    rect->y = Y;
    rect->width = Width;
    rect->height = Height;
    // A reused rectangle still carries true from its last put, which would make the next put a
    // no-op.
    rect->_inPool = false;
    return rect;
}

void FlxRect::put() {
    // putUnsafe skips the membership search, so this guard is what stops a rectangle from being
    // pushed twice.
    if (_inPool) return;
    Ref<FlxRect> self = sharedFromThis<FlxRect>();
    // A rectangle that no shared_ptr owns has no self reference and is left out of the pool.
    if (!self) return;
    _inPool = true;
    _pool.putUnsafe(self);
}

FlxRect& FlxRect::setSize(double Width, double Height) {
    width = Width;
    height = Height;
    return *this;
}

FlxRect& FlxRect::set(double X, double Y, double Width, double Height) {
    x = X;
    y = Y;
    width = Width;
    height = Height;
    return *this;
}

FlxRect& FlxRect::copyFrom(const Ref<FlxRect>& rect) {
    return set(rect->x, rect->y, rect->width, rect->height);
}

Ref<FlxRect> FlxRect::copyTo(const Ref<FlxRect>& rect) const {
    // The target must be non-null; unlike FlxPoint::copyTo, there is no fallback to a new pooled
    // rectangle.
    rect->set(x, y, width, height);
    return rect;
}

FlxRect& FlxRect::copyFromFlash(const platform::Rectangle& rect) {
    return set(rect.x, rect.y, rect.width, rect.height);
}

platform::Rectangle& FlxRect::copyToFlash(platform::Rectangle& rect) const {
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
    return rect;
}

bool FlxRect::overlaps(const Ref<FlxRect>& rect) const {
    // The comparisons are strict: for (0,0,10,10) and a rectangle at x 10, 10 > 10 fails, so
    // touching edges do not count.
    return rect->x + rect->width > x && rect->x < x + width && rect->y + rect->height > y &&
           rect->y < y + height;
}

bool FlxRect::containsFlxPoint(const Ref<FlxPoint>& point) const {
    return FlxMath::pointInCoordinates(point->x, point->y, x, y, width, height);
}

namespace {
// min / max where a NaN in either operand gives NaN.
double nanMin(double a, double b) {
    // A plain a < b would return b when a is NaN, so the result would depend on argument order;
    // the explicit check makes NaN win either way.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return a < b ? a : b;
}
double nanMax(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return a > b ? a : b;
}
} // namespace

FlxRect& FlxRect::union_(const Ref<FlxRect>& rect) {
    const double minX = nanMin(x, rect->x);
    const double minY = nanMin(y, rect->y);
    // Compares right and bottom edges: (0,0,10,10) united with (5,5,10,10) gives min 0 and max 15,
    // so the result is (0,0,15,15).
    const double maxX = nanMax(x + width, rect->x + rect->width);
    const double maxY = nanMax(y + height, rect->y + rect->height);
    return set(minX, minY, maxX - minX, maxY - minY);
}

double FlxRect::set_left(double value) {
    // The right edge stays fixed: for x 10 and width 20 (right 30), set_left(15) gives width 15,
    // so right is still 30.
    width -= value - x;
    return x = value;
}

double FlxRect::set_right(double value) {
    // x stays fixed; a value left of x leaves a negative width.
    width = value - x;
    return value;
}

double FlxRect::set_top(double value) {
    // Like set_left on the vertical axis: the bottom edge stays where it was.
    height -= value - y;
    return y = value;
}

double FlxRect::set_bottom(double value) {
    height = value - y;
    return value;
}

std::string FlxRect::toString() const {
    return FlxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                          LabelValuePair::weak("w", width),
                                          LabelValuePair::weak("h", height)});
}

const PropertyTable& FlxRect::properties() {
    // The four raw fields are stored directly, while left, right, top and bottom go through their
    // accessors, so a reflective write to left keeps the right edge.
    static const PropertyTable table = PropertyTable::Builder<FlxRect>(Reflectable::properties())
                                           .field("x", &FlxRect::x)
                                           .field("y", &FlxRect::y)
                                           .field("width", &FlxRect::width)
                                           .field("height", &FlxRect::height)
                                           .property("left", &FlxRect::get_left, &FlxRect::set_left)
                                           .property("right", &FlxRect::get_right, &FlxRect::set_right)
                                           .property("top", &FlxRect::get_top, &FlxRect::set_top)
                                           .property("bottom", &FlxRect::get_bottom, &FlxRect::set_bottom)
                                           .field("_inPool", &FlxRect::_inPool)
                                           .build();
    return table;
}

} // namespace flixkit
