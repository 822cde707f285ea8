/*
 * Tests FlxMath: rounding, clamping, parity, capped add and wrap, and point-in-rectangle checks.
 * It also covers distances between points, sprites, touches and the mouse, and the decimals, sign
 * and equality helpers. MathSprite and MathTouch carry only the fields the distance helpers read:
 * x, y and origin, or screenX and screenY. Tests that use FlxPoint's pool or FlxG::mouse clear or
 * restore them afterwards.
 */
#include "flixkit/util/FlxMath.h"

#include <cmath>
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRect.h"

using namespace flixkit;

namespace {
// Stands in for a sprite: position plus rotation origin.
struct MathSprite {
    double x = 0;
    double y = 0;
    // The distance helpers add origin to x and y to find the sprite's centre; with origin (1, 1) a
    // sprite at (0, 0) is measured from (1, 1).
    Ref<FlxPoint> origin = FlxPoint::get();
};
Ref<MathSprite> sprite(double x, double y, double ox = 0, double oy = 0) {
    auto s = std::make_shared<MathSprite>();
    s->x = x;
    s->y = y;
    s->origin->set(ox, oy);
    return s;
}
struct MathTouch {
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
};
} // namespace

TEST(FlxMath, RoundDecimal) {
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(1.23456, 3), 1.235);
    // 2.5 gives 3 and -2.5 gives -2, so halves round toward positive infinity; a negative decimal
    // count acts like 0 here (7.7 gives 8).
    EXPECT_EQ(FlxMath::roundDecimal(2.5, 0), 3);
    EXPECT_EQ(FlxMath::roundDecimal(-2.5, 0), -2);
    EXPECT_EQ(FlxMath::roundDecimal(7.7, -1), 8);
    EXPECT_EQ(FlxMath::roundDecimal(5e9, 3), 5e9); // beyond 32 bits stays sound
    EXPECT_TRUE(std::isnan(FlxMath::roundDecimal(NAN, 2)));
}

TEST(FlxMath, BoundsAndParity) {
    EXPECT_EQ(FlxMath::bound(5, 0, 3), 3);
    EXPECT_EQ(FlxMath::bound(-1, 0, 3), 0);
    // The result is capped by the maximum last, so when min > max the maximum wins: 2 becomes 3
    // and then 1.
    EXPECT_EQ(FlxMath::bound(2, 3, 1), 1);
    // 0 is not counted as inside 0..10, so the lower bound is exclusive.
    EXPECT_FALSE(FlxMath::inBounds(0, 0, 10));
    EXPECT_TRUE(FlxMath::inBounds(5, 0, 10));
    // 3.9 counts as odd, which fits truncation to 3 before the check.
    EXPECT_TRUE(FlxMath::isOdd(3.9));
    EXPECT_TRUE(FlxMath::isEven(-2));
    EXPECT_TRUE(FlxMath::isOdd(-3));
    EXPECT_EQ(FlxMath::lerp(2, 4, 0.5), 3);
    EXPECT_EQ(FlxMath::numericComparison(1, 2), -1);
    EXPECT_EQ(FlxMath::numericComparison(2, 1), 1);
    EXPECT_EQ(FlxMath::numericComparison(2, 2), 0);
}

TEST(FlxMath, IntegerHelpers) {
    // The sum is capped at max, and a result below the minimum (0 by default) becomes that
    // minimum: 1 + -5 = -4 gives 0, or 2 when the minimum is 2.
    EXPECT_EQ(FlxMath::maxAdd(8, 5, 10), 10);
    EXPECT_EQ(FlxMath::maxAdd(1, -5, 10), 0);
    EXPECT_EQ(FlxMath::maxAdd(1, -5, 10, 2), 2);
    EXPECT_EQ(FlxMath::maxAdd(4, 2, 10), 6);
    EXPECT_EQ(FlxMath::wrapValue(-7, 3, -4), 2);
    EXPECT_EQ(FlxMath::wrapValue(5, 5, 0), 0); // no division by zero
    // The expected value is exactly 2^32 mod 7, so INT32_MIN + INT32_MIN must not overflow 32 bits
    // on the way.
    EXPECT_EQ(FlxMath::wrapValue(INT32_MIN, INT32_MIN, 7), static_cast<std::int32_t>(4294967296LL % 7));
}

TEST(FlxMath, PointInRectangles) {
    // The far edge is inclusive: (10, 10) lies inside a 10 x 10 area at the origin, while 10.1
    // does not.
    EXPECT_TRUE(FlxMath::pointInCoordinates(10, 10, 0, 0, 10, 10));
    EXPECT_FALSE(FlxMath::pointInCoordinates(10.1, 10, 0, 0, 10, 10));
    EXPECT_TRUE(FlxMath::pointInFlxRect(0, 0, FlxRect::get(0, 0, 1, 1)));
    EXPECT_TRUE(FlxMath::pointInRectangle(5, 5, platform::Rectangle(0, 0, 5, 5)));
    EXPECT_FALSE(FlxMath::pointInRectangle(5, 5.5, platform::Rectangle(0, 0, 5, 5)));
}

TEST(FlxMath, Distances) {
    EXPECT_EQ(FlxMath::vectorLength(3, 4), 5);
    EXPECT_EQ(FlxMath::dotProduct(1, 2, 3, 4), 11);
    FlxPoint::_pool.clear();
    // Weak points go back to the pool once getDistance has used them; the pool then holds 2 and
    // gives out the last one returned first.
    auto a = FlxPoint::weak(0, 0);
    auto b = FlxPoint::weak(3, 4);
    EXPECT_EQ(FlxMath::getDistance(a, b), 5);
    EXPECT_EQ(FlxPoint::_pool.length(), 2);
    EXPECT_EQ(FlxPoint::get(), b); // put second, so handed out first

    auto s1 = sprite(0, 0, 1, 1);
    auto s2 = sprite(3, 4, 1, 1);
    // Both centres move by the origin (1, 1), so they stay 3, 4 apart and the distance is 5. The
    // (2.9, 0) sprite is 2.9 away, truncated to 2. The Within checks are strict unless the last
    // flag makes them inclusive.
    EXPECT_EQ(FlxMath::distanceBetween(s1, s2), 5);
    EXPECT_EQ(FlxMath::distanceBetween(s1, sprite(2.9, 0, 1, 1)), 2);
    EXPECT_FALSE(FlxMath::isDistanceWithin(s1, s2, 5));
    EXPECT_TRUE(FlxMath::isDistanceWithin(s1, s2, 5, true));

    auto target = FlxPoint::weak(4, 5);
    EXPECT_EQ(FlxMath::distanceToPoint(s1, target), 5);
    // A weak target passed to a distance helper is returned to the pool afterwards.
    EXPECT_TRUE(target->_inPool);
    EXPECT_TRUE(FlxMath::isDistanceToPointWithin(s1, FlxPoint::get(4, 5), 5, true));

    auto touch = std::make_shared<MathTouch>();
    touch->screenX = 4;
    touch->screenY = 5;
    // Measured from the sprite centre (1, 1) to the touch's screen position (4, 5): 5.
    EXPECT_EQ(FlxMath::distanceToTouch(s1, touch), 5);
    EXPECT_FALSE(FlxMath::isDistanceToTouchWithin(s1, touch, 5));
    FlxPoint::_pool.clear();
}

TEST(FlxMath, DecimalsSignsAndEquality) {
    EXPECT_EQ(FlxMath::getDecimals(1.5), 1);
    EXPECT_EQ(FlxMath::getDecimals(3), 0);
    EXPECT_EQ(FlxMath::getDecimals(0.125), 3);
    EXPECT_TRUE(FlxMath::equal(1, 1.000005));
    EXPECT_FALSE(FlxMath::equal(1, 1.0001));
    // signOf(0) is 1, so 0 counts as positive: it shares a sign with 5 but not with -5.
    EXPECT_EQ(FlxMath::signOf(0), 1);
    EXPECT_TRUE(FlxMath::sameSign(0, 5));
    EXPECT_FALSE(FlxMath::sameSign(0, -5));
    EXPECT_EQ(FlxMath::MIN_VALUE, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(FlxMath::MAX_VALUE, 1.79e308);
}

TEST(FlxMath, MouseDistancesAndRectangle) {
    // The global mouse is swapped out and put back at the end so other tests still see the
    // original.
    const Ref<FlxMouse> saved = FlxG::mouse;
    FlxG::mouse = nullptr;
    EXPECT_TRUE(FlxMath::mouseInFlxRect(false, nullptr)); // a null rectangle always holds the mouse
    EXPECT_TRUE(FlxMath::mouseInFlxRect(false, FlxRect::get(0, 0, 1, 1))); // no mouse: at (0, 0)

    auto mouse = std::make_shared<FlxMouse>(nullptr);
    FlxG::mouse = mouse;
    mouse->set(10.9, 20.5); // world position
    mouse->screenX = 4;
    mouse->screenY = 5;
    // World coordinates are rounded down first; the screen position is used as it is.
    EXPECT_TRUE(FlxMath::mouseInFlxRect(true, FlxRect::get(8, 18, 2, 2)));
    EXPECT_FALSE(FlxMath::mouseInFlxRect(true, FlxRect::get(10.5, 20, 5, 5)));
    EXPECT_TRUE(FlxMath::mouseInFlxRect(false, FlxRect::get(0, 0, 4, 5)));
    EXPECT_FALSE(FlxMath::mouseInFlxRect(false, FlxRect::get(0, 0, 3.9, 5)));

    // From the sprite's world centre to the mouse's screen position.
    auto s = sprite(0, 0, 1, 1);
    // From the centre (1, 1) to the screen position (4, 5) is 5. With screenY 4 it is sqrt(9 + 9)
    // = 4.24, and the expected 4 shows truncation.
    EXPECT_EQ(FlxMath::distanceToMouse(s), 5);
    EXPECT_FALSE(FlxMath::isDistanceToMouseWithin(s, 5));
    EXPECT_TRUE(FlxMath::isDistanceToMouseWithin(s, 5, true));
    mouse->screenY = 4;
    EXPECT_EQ(FlxMath::distanceToMouse(s), 4); // 4.24 truncated
    FlxG::mouse = saved;
}
