/*
 * Covers how Matrix operations compose. translate, scale and rotate each act after what the matrix
 * already does. concat applies this matrix first and then the other one. invert undoes a
 * transform. createBox and createGradientBox build matrices from parameters, and each test checks
 * mapped points or the a, b, c, d, tx, ty fields against a hand computation.
 */
#include "platform/geom/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Matrix;
using platform::Point;

namespace {

void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST(MatrixTest, OperationsApplyAfterWhatTheMatrixAlreadyDoes) {
    Matrix m;
    m.translate(10, 0);
    m.scale(2, 3);
    // (1, 1) → translate → (11, 1) → scale → (22, 3)
    expectPoint(m.transformPoint({1, 1}), 22, 3);
    // Because scale comes after translate, the translation grows too, so tx becomes 10 × 2 = 20.
    EXPECT_EQ(m, Matrix(2, 0, 0, 3, 20, 0));

    Matrix n;
    n.scale(2, 3);
    n.translate(10, 0);
    // In the reverse order the translation is not scaled: (2, 3) + (10, 0) = (12, 3).
    expectPoint(n.transformPoint({1, 1}), 12, 3);

    Matrix r;
    r.translate(5, 0);
    r.rotate(std::numbers::pi / 2);
    // (0, 0) → (5, 0) → rotated a quarter turn clockwise on screen → (0, 5)
    expectPoint(r.transformPoint({0, 0}), 0, 5);
    // (1, 0) becomes (6, 0) after the translation, and the quarter turn, with y pointing down,
    // carries it to (0, 6).
    expectPoint(r.transformPoint({1, 0}), 0, 6);

    r.identity();
    EXPECT_EQ(r, Matrix());
}

TEST(MatrixTest, MirrorThenTranslateMapsTheImageOntoItself) {
    Matrix m;
    m.scale(-1, 1);
    // x maps to 8 − x, which swaps the edges 0 and 8 of an 8-wide image.
    m.translate(8, 0);
    expectPoint(m.transformPoint({0, 2}), 8, 2);
    expectPoint(m.transformPoint({8, 2}), 0, 2);
    // deltaTransformPoint drops the translation and keeps only the mirror.
    expectPoint(m.deltaTransformPoint({1, 1}), -1, 1);
}

TEST(MatrixTest, ConcatMeansThisThenTheOther) {
    Matrix a(2, 0, 0, 2, 1, 1);
    Matrix b;
    b.rotate(std::numbers::pi / 2);
    b.translate(3, 0);
    Matrix ab = a;
    ab.concat(b);
    const Point p{1, 2};
    // Applying a and then b by hand gives the point that the concatenated matrix must produce.
    const Point expected = b.transformPoint(a.transformPoint(p));
    expectPoint(ab.transformPoint(p), expected.x, expected.y);
}

TEST(MatrixTest, InvertUndoesTheTransform) {
    Matrix m;
    m.scale(2, -4);
    m.rotate(0.3);
    m.translate(7, -2);
    Matrix inv = m;
    inv.invert();
    const Point p = m.transformPoint({3, 5});
    expectPoint(inv.transformPoint(p), 3, 5);

    // The linear part is all zero, so there is no true inverse. invert leaves that part at zero
    // and negates the translation instead of failing.
    Matrix singular(0, 0, 0, 0, 4, 5);
    singular.invert();
    EXPECT_EQ(singular, Matrix(0, 0, 0, 0, -4, -5));
}

TEST(MatrixTest, CreateBoxRotatesThenScalesThenTranslates) {
    Matrix m;
    // This should equal rotate, then scale, then translate. For a quarter turn that gives b =
    // sin·3 = 3 and c = −sin·2 = −2.
    m.createBox(2, 3, std::numbers::pi / 2, 10, 20);
    Matrix expected;
    expected.rotate(std::numbers::pi / 2);
    expected.scale(2, 3);
    expected.translate(10, 20);
    for (const Point& p : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{4, -2}}) {
        const Point want = expected.transformPoint(p);
        expectPoint(m.transformPoint(p), want.x, want.y);
    }
    EXPECT_NEAR(m.a, 0, 1e-12);
    EXPECT_NEAR(m.b, 3, 1e-12);
    EXPECT_NEAR(m.c, -2, 1e-12);
    EXPECT_NEAR(m.d, 0, 1e-12);
    EXPECT_EQ(m.tx, 10);
    EXPECT_EQ(m.ty, 20);
}

TEST(MatrixTest, CreateGradientBoxFitsTheUnitGradientIntoTheBox) {
    Matrix m;
    m.createGradientBox(100, 50);
    // The unit gradient spans 1638.4 (−819.2 to 819.2), so the scale is size / 1638.4. The
    // translation is the box's centre, (50, 25).
    EXPECT_DOUBLE_EQ(m.a, 100 / 1638.4);
    EXPECT_DOUBLE_EQ(m.d, 50 / 1638.4);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
    EXPECT_EQ(m.tx, 50);
    EXPECT_EQ(m.ty, 25);
    // The gradient's ends (±819.2) land on the box's left and right edges.
    expectPoint(m.transformPoint({-819.2, 0}), 0, 25);
    expectPoint(m.transformPoint({819.2, 0}), 100, 25);

    // A quarter turn makes the gradient run from the box's top edge to its bottom edge.
    m.createGradientBox(10, 20, std::numbers::pi / 2, 5, 6);
    EXPECT_EQ(m.tx, 10);
    EXPECT_EQ(m.ty, 16);
    expectPoint(m.transformPoint({-819.2, 0}), 10, 6);
    expectPoint(m.transformPoint({819.2, 0}), 10, 26);
}
