#pragma once
// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. A plain value.
// identity/translate/scale/rotate/concat apply AFTER what the matrix already does: the new
// matrix maps p to op(old(p)).
#include "platform/geom/Point.h"

namespace platform {

struct Matrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    constexpr Matrix() = default;
    constexpr Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    void identity() { *this = Matrix(); }
    void setTo(double ma, double mb, double mc, double md, double mtx, double mty);
    void copyFrom(const Matrix& m) { *this = m; }
    Matrix clone() const { return *this; }
    bool equals(const Matrix& m) const;

    void translate(double dx, double dy);
    void scale(double sx, double sy);
    // Rotates by `angle` radians; positive turns +x towards +y (clockwise on screen).
    void rotate(double angle);
    // This becomes "this, then m".
    void concat(const Matrix& m);
    // Replaces this with its inverse; a singular matrix becomes all zero except the translation,
    // which is negated, so it still maps to finite values.
    void invert();

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    // Rotate, then scale along the screen axes, then translate: a = cos·sx, b = sin·sy,
    // c = −sin·sx, d = cos·sy.
    void createBox(double scaleX, double scaleY, double rotation = 0.0, double tx = 0.0, double ty = 0.0);
    // The box a linear gradient fills: the unit gradient (from −819.2 to 819.2 along x) scaled to
    // width × height, rotated, and centred in the box whose top-left corner is (tx, ty).
    void createGradientBox(double width, double height, double rotation = 0.0, double tx = 0.0,
                           double ty = 0.0);

    bool operator==(const Matrix& m) const { return equals(m); }
};

} // namespace platform
