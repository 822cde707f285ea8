/*
 * Implements the affine operations, each rewriting the six fields in place; rotate is built on
 * concat and createGradientBox on createBox, so changing concat's order changes them too.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

namespace platform {

void Matrix::setTo(double ma, double mb, double mc, double md, double mtx, double mty) {
    a = ma;
    b = mb;
    c = mc;
    d = md;
    tx = mtx;
    ty = mty;
}

bool Matrix::equals(const Matrix& m) const {
    return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
}

void Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
}

// Scaling after the existing transform multiplies whole rows, translation included: scale(2, 3)
// with tx = 5, ty = 1 gives tx = 10, ty = 3.
void Matrix::scale(double sx, double sy) {
    a *= sx;
    c *= sx;
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
}

void Matrix::rotate(double angle) {
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0.0, 0.0));
}

void Matrix::concat(const Matrix& m) {
    // Result = m × this (column vectors): first this, then m.
    const double na = m.a * a + m.c * b;
    const double nb = m.b * a + m.d * b;
    const double nc = m.a * c + m.c * d;
    const double nd = m.b * c + m.d * d;
    const double ntx = m.a * tx + m.c * ty + m.tx;
    const double nty = m.b * tx + m.d * ty + m.ty;
    setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::invert() {
    const double det = a * d - b * c;
    if (det == 0.0 || !std::isfinite(det)) {
        setTo(0.0, 0.0, 0.0, 0.0, -tx, -ty);
        return;
    }
    const double ia = d / det;
    const double ib = -b / det;
    const double ic = -c / det;
    const double id = a / det;
    // The inverse translation is −(A⁻¹·t): a pure translation by (4, 2) inverts to a = d = 1, tx =
    // −4, ty = −2.
    const double itx = -(ia * tx + ic * ty);
    const double ity = -(ib * tx + id * ty);
    setTo(ia, ib, ic, id, itx, ity);
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double mtx, double mty) {
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    setTo(cs * scaleX, sn * scaleY, -sn * scaleX, cs * scaleY, mtx, mty);
}

void Matrix::createGradientBox(double width, double height, double rotation, double mtx, double mty) {
    // 1638.4 is the unit gradient's width, so width 1638.4 gives scale 1; adding half the size
    // moves the gradient's centre from (0, 0) to the box's centre.
    createBox(width / 1638.4, height / 1638.4, rotation, mtx + width / 2.0, mty + height / 2.0);
}

} // namespace platform
