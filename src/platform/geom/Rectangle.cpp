/*
 * Implements rectangle edges and set operations; emptiness (width or height not positive) decides
 * the result of intersection and union, so negative or NaN sizes count as no area.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

namespace platform {

void Rectangle::set_left(double v) {
    // set_left(2) on x = 5, width = 10 gives x = 2, width = 13, so the right edge stays at 15.
    width += x - v;
    x = v;
}

void Rectangle::set_top(double v) {
    height += y - v;
    y = v;
}

void Rectangle::setTo(double rx, double ry, double w, double h) {
    x = rx;
    y = ry;
    width = w;
    height = h;
}

bool Rectangle::equals(const Rectangle& r) const {
    return x == r.x && y == r.y && width == r.width && height == r.height;
}

bool Rectangle::contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
}

bool Rectangle::containsRect(const Rectangle& r) const {
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rectangle::intersects(const Rectangle& r) const {
    return !intersection(r).isEmpty();
}

Rectangle Rectangle::intersection(const Rectangle& r) const {
    const double l = std::max(x, r.x);
    const double t = std::max(y, r.y);
    const double rr = std::min(right(), r.right());
    const double b = std::min(bottom(), r.bottom());
    // The negated comparisons also catch NaN edges and return the empty default rectangle; edges
    // that only touch (rr == l) count as no overlap.
    if (!(rr > l) || !(b > t)) return {};
    return {l, t, rr - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    const double l = std::min(x, r.x);
    const double t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

void Rectangle::inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    // Negative dx or dy shrinks the rectangle; shrinking past zero makes it empty.
    width += 2.0 * dx;
    height += 2.0 * dy;
}

} // namespace platform
