#pragma once
// A 2D point or vector with double coordinates; a plain value.

namespace platform {

struct Point {
    double x = 0.0;
    double y = 0.0;

    constexpr Point() = default;
    constexpr Point(double px, double py) : x(px), y(py) {}

    // Distance from (0, 0).
    double length() const;

    static double distance(const Point& p1, const Point& p2);
    // A point at `len` from (0, 0) in direction `angle` (radians).
    static Point polar(double len, double angle);
    // f = 1 gives p1, f = 0 gives p2.
    static Point interpolate(const Point& p1, const Point& p2, double f);

    Point add(const Point& v) const { return {x + v.x, y + v.y}; }
    Point subtract(const Point& v) const { return {x - v.x, y - v.y}; }
    Point clone() const { return *this; }
    bool equals(const Point& p) const { return x == p.x && y == p.y; }
    void setTo(double px, double py) {
        x = px;
        y = py;
    }
    void copyFrom(const Point& p) { *this = p; }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    // Scales the vector to the given length; a zero vector stays zero.
    void normalize(double thickness);

    bool operator==(const Point& p) const { return equals(p); }
};

} // namespace platform
