#pragma once
// An axis-aligned rectangle (x, y, width, height) with double values; a plain value.
// Containment is half-open: a point on the left or top edge is inside, one on the right or bottom
// edge is not.
#include "platform/geom/Point.h"

namespace platform {

struct Rectangle {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    constexpr Rectangle() = default;
    constexpr Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {x + width, y + height}; }
    Point size() const { return {width, height}; }

    // Moving an edge keeps the opposite edge where it is.
    void set_left(double v);
    void set_top(double v);
    void set_right(double v) { width = v - x; }
    void set_bottom(double v) { height = v - y; }

    bool isEmpty() const { return !(width > 0.0) || !(height > 0.0); }
    void setEmpty() { x = y = width = height = 0.0; }
    void setTo(double rx, double ry, double w, double h);
    void copyFrom(const Rectangle& r) { *this = r; }
    Rectangle clone() const { return *this; }
    bool equals(const Rectangle& r) const;

    bool contains(double px, double py) const;
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    // True when r lies wholly inside; an empty r is never contained.
    bool containsRect(const Rectangle& r) const;
    // True when the two share an area of positive size.
    bool intersects(const Rectangle& r) const;
    // The shared area, or (0, 0, 0, 0) when there is none.
    Rectangle intersection(const Rectangle& r) const;
    // The smallest rectangle holding both; an empty operand is ignored ("union" is a C++ keyword).
    Rectangle unionWith(const Rectangle& r) const;

    // Grows by dx on the left and right and dy on the top and bottom.
    void inflate(double dx, double dy);
    void inflatePoint(const Point& p) { inflate(p.x, p.y); }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    void offsetPoint(const Point& p) { offset(p.x, p.y); }

    bool operator==(const Rectangle& r) const { return equals(r); }
};

} // namespace platform
