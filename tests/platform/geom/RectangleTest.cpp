/*
 * Covers Rectangle's edge accessors, half-open containment, intersection, union, emptiness, and
 * the methods that move or resize it, plus the Point helpers. Each case is small, with expected
 * values worked out by hand from x, y, width and height.
 */
#include "platform/geom/Rectangle.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rectangle;

TEST(RectangleTest, EdgesAndHalfOpenContainment) {
    const Rectangle r(10, 20, 30, 40);
    EXPECT_EQ(r.left(), 10);
    EXPECT_EQ(r.top(), 20);
    EXPECT_EQ(r.right(), 40);
    EXPECT_EQ(r.bottom(), 60);
    // Containment is half-open: the left and top edges are inside, the right and bottom edges are
    // not.
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(39.9, 59.9));
    EXPECT_FALSE(r.contains(40, 30));
    EXPECT_FALSE(r.contains(20, 60));
    EXPECT_FALSE(r.containsPoint({9.99, 30}));
    EXPECT_TRUE(r.containsRect({10, 20, 30, 40}));
    EXPECT_FALSE(r.containsRect({10, 20, 31, 40}));
    // A zero-size rectangle counts as not contained, even when it lies inside r.
    EXPECT_FALSE(r.containsRect({15, 25, 0, 0}));
}

TEST(RectangleTest, IntersectionAndIntersects) {
    const Rectangle a(0, 0, 10, 10);
    EXPECT_EQ(a.intersection({9, 9, 10, 10}), Rectangle(9, 9, 1, 1));
    EXPECT_TRUE(a.intersects({9, 9, 10, 10}));
    // Touching edges share no area.
    EXPECT_TRUE(a.intersection({10, 0, 10, 10}).isEmpty());
    // An empty intersection comes back as the default Rectangle, not as a zero-width rectangle at
    // x = 10.
    EXPECT_EQ(a.intersection({10, 0, 10, 10}), Rectangle());
    EXPECT_FALSE(a.intersects({10, 0, 10, 10}));
    EXPECT_FALSE(a.intersects({-5, -5, 3, 3}));
    EXPECT_EQ(a.intersection({2, -3, 4, 20}), Rectangle(2, 0, 4, 10));
}

TEST(RectangleTest, UnionIgnoresEmptyOperands) {
    const Rectangle a(0, 0, 10, 10);
    EXPECT_EQ(a.unionWith({20, 5, 5, 10}), Rectangle(0, 0, 25, 15));
    // An empty operand is skipped whichever side it is on, so its far-off position does not
    // stretch the result.
    EXPECT_EQ(a.unionWith({100, 100, 0, 5}), a);
    EXPECT_EQ(Rectangle(50, 50, 0, 0).unionWith(a), a);
}

TEST(RectangleTest, EmptinessInflateOffsetAndEdgeSetters) {
    EXPECT_TRUE(Rectangle(0, 0, 0, 5).isEmpty());
    EXPECT_TRUE(Rectangle(0, 0, 5, -1).isEmpty());
    // A NaN width also counts as empty.
    EXPECT_TRUE(Rectangle(0, 0, NAN, 5).isEmpty());
    EXPECT_FALSE(Rectangle(0, 0, 0.5, 0.5).isEmpty());

    Rectangle r(10, 10, 20, 20);
    r.inflate(2, 3);
    EXPECT_EQ(r, Rectangle(8, 7, 24, 26));
    r.offset(-8, -7);
    EXPECT_EQ(r, Rectangle(0, 0, 24, 26));
    r.offsetPoint(Point(1, 1));
    // set_left moves only the left edge: after the offset the rectangle is (1, 1, 24, 26), and its
    // right edge stays at 25, so the width becomes 20.
    r.set_left(5);
    EXPECT_EQ(r, Rectangle(5, 1, 20, 26));
    EXPECT_EQ(r.right(), 25);
    // set_bottom keeps the top at 1, so the height becomes 10 − 1 = 9.
    r.set_bottom(10);
    EXPECT_EQ(r.height, 9);
    r.setEmpty();
    EXPECT_EQ(r, Rectangle());
}

TEST(PointTest, HelpersCallersUse) {
    EXPECT_DOUBLE_EQ(Point::distance({1, 1}, {4, 5}), 5);
    EXPECT_DOUBLE_EQ(Point(3, 4).length(), 5);
    EXPECT_EQ(Point(1, 2).add({3, 4}), Point(4, 6));
    EXPECT_EQ(Point(1, 2).subtract({3, 4}), Point(-2, -2));
    Point p(3, 4);
    // normalize scales (3, 4), which has length 5, up to length 10. The zero vector stays zero.
    p.normalize(10);
    EXPECT_DOUBLE_EQ(p.x, 6);
    EXPECT_DOUBLE_EQ(p.y, 8);
    Point zero;
    zero.normalize(1);
    EXPECT_EQ(zero, Point());
    // interpolate gives the first point weight f: 10 × 0.25 + 0 × 0.75 = 2.5.
    EXPECT_EQ(Point::interpolate({10, 10}, {0, 0}, 0.25), Point(2.5, 2.5));
    const Point polar = Point::polar(2, 0);
    EXPECT_DOUBLE_EQ(polar.x, 2);
    EXPECT_DOUBLE_EQ(polar.y, 0);
}
