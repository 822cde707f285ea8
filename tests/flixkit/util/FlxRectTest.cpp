/*
 * Checks FlxRect: pooled get and put, overlap against containment at shared edges, and edge
 * setters that move one side while the opposite side stays fixed. It also covers union, including
 * a zero-size input and NaN, copies to and from platform rectangles, the text form, and by-name
 * access through Reflect, where left and bottom go through their setter and getter.
 */
#include "flixkit/util/FlxRect.h"

#include <cmath>
#include <gtest/gtest.h>

#include "flixkit/Reflect.h"
#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {
void expectRect(const Ref<FlxRect>& r, double x, double y, double w, double h) {
    EXPECT_EQ(r->x, x);
    EXPECT_EQ(r->y, y);
    EXPECT_EQ(r->width, w);
    EXPECT_EQ(r->height, h);
}
} // namespace

TEST(FlxRect, PoolGetPut) {
    // The pool is static and shared, so it is emptied both before and after the checks.
    FlxRect::_pool.clear();
    auto r = FlxRect::get();
    expectRect(r, 0, 0, 0, 0);
    r->put();
    r->put();
    EXPECT_EQ(FlxRect::_pool.length(), 1);
    auto again = FlxRect::get(1, 2, 3, 4);
    EXPECT_EQ(again, r);
    EXPECT_FALSE(again->_inPool);
    expectRect(again, 1, 2, 3, 4);
    FlxRect::_pool.clear();
}

TEST(FlxRect, OverlapsIsStrictContainsIsNot) {
    auto a = FlxRect::get(0, 0, 10, 10);
    // Rectangles that only touch at x 10 do not overlap, yet a point on the corner (10,10) counts
    // as contained.
    EXPECT_FALSE(a->overlaps(FlxRect::get(10, 0, 10, 10)));
    EXPECT_TRUE(a->overlaps(FlxRect::get(9.5, 9.5, 10, 10)));
    EXPECT_TRUE(a->containsFlxPoint(FlxPoint::get(10, 10)));
    auto weak = FlxPoint::weak(5, 5);
    EXPECT_TRUE(a->containsFlxPoint(weak));
    // containsFlxPoint only reads its argument, so a weak point stays out of the pool.
    EXPECT_FALSE(weak->_inPool); // only read
}

TEST(FlxRect, EdgesMoveTheirOwnSideOnly) {
    auto r = FlxRect::get(10, 0, 20, 5);
    r->set_left(15);
    // Moving left to 15 keeps right at 30, so the width shrinks from 20 to 15.
    expectRect(r, 15, 0, 15, 5);
    EXPECT_EQ(r->get_right(), 30);
    r->set(10, 0, 20, 5);
    r->set_right(5);
    // Setting right to 5, left of x at 10, gives a negative width rather than swapping the edges.
    EXPECT_EQ(r->width, -5);
    r->set(0, 10, 5, 20);
    r->set_top(12);
    expectRect(r, 0, 12, 5, 18);
    r->set_bottom(20);
    EXPECT_EQ(r->height, 8);
}

TEST(FlxRect, Union) {
    auto r = FlxRect::get(0, 0, 10, 10);
    r->union_(FlxRect::get(20, 5, 5, 5));
    expectRect(r, 0, 0, 25, 10);
    auto s = FlxRect::get(5, 5, 5, 5);
    // A zero-size rectangle at the origin still counts, pulling s out to (0,0)-(10,10).
    s->union_(FlxRect::get(0, 0, 0, 0));
    expectRect(s, 0, 0, 10, 10);
    auto n = FlxRect::get(0, 0, 1, 1);
    // A NaN coordinate carries through into the result.
    n->union_(FlxRect::get(NAN, 0, 1, 1));
    EXPECT_TRUE(std::isnan(n->x));
}

TEST(FlxRect, CopiesTextAndNames) {
    auto r = FlxRect::get(0, 0, 16, 8);
    EXPECT_EQ(r->toString(), "(x: 0 | y: 0 | w: 16 | h: 8)");
    platform::Rectangle flash;
    r->copyToFlash(flash);
    EXPECT_EQ(flash, platform::Rectangle(0, 0, 16, 8));
    r->copyFromFlash(platform::Rectangle(1, 2, 3, 4));
    auto target = FlxRect::get();
    EXPECT_EQ(r->copyTo(target), target);
    expectRect(target, 1, 2, 3, 4);
    target->copyFrom(FlxRect::get(9, 9, 9, 9));
    expectRect(target, 9, 9, 9, 9);

    EXPECT_TRUE(Reflect::setProperty(*r, "left", 0));
    // Setting left to 0 by name goes through set_left: right stays at 4 (1+3), so the width
    // becomes 4, and bottom reads 2+4 = 6.
    expectRect(r, 0, 2, 4, 4);
    EXPECT_EQ(Reflect::getProperty(*r, "bottom").asFloat(), 6);
    EXPECT_TRUE(Reflect::setProperty(*r, "width", 10));
    EXPECT_EQ(r->width, 10);
}
