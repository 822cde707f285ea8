/*
 * Tests FlxAngle: its sine approximation, point rotation, bearings between points, sprites,
 * touches and the mouse, sine and cosine tables, wrapping and limiting, and polar conversions.
 * FakeSprite and FakeTouch provide only the members these helpers read, since the helpers accept
 * these types directly. Several tests also watch the FlxPoint pool: weak points passed to getAngle
 * go back to the pool, while a target given to angleBetweenPoint is only read. The screen
 * positions the helpers take are returned once.
 */
#include "flixkit/util/FlxAngle.h"

#include <cmath>
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {
struct FakeSprite {
    double x = 0;
    double y = 0;
    Ref<FlxPoint> origin = FlxPoint::get();
    // Returns a pooled point, and the tests count the pool to see it put back.
    Ref<FlxPoint> getScreenXY() const { return FlxPoint::get(x, y); }
};
struct FakeTouch {
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
};
} // namespace

TEST(FlxAngle, FastSine) {
    // fastSin is an approximation, so sin(π/2) comes out just under 1.
    EXPECT_DOUBLE_EQ(FlxAngle::fastSin(M_PI / 2), 0.9999999895868142);
    EXPECT_DOUBLE_EQ(FlxAngle::fastSin(M_PI / 6), 0.499999997337675);
}

TEST(FlxAngle, RotatePoint) {
    auto p = FlxAngle::rotatePoint(10, 0, 0, 0, 90);
    EXPECT_NEAR(p->x, 0, 1e-12);
    // The rotation goes through the same approximation, so a 90° turn of length 10 ends at
    // 9.9999999 rather than 10.
    EXPECT_DOUBLE_EQ(p->y, 9.999999895868143);
    // A point passed last is filled in and returned instead of a new one.
    auto same = FlxAngle::rotatePoint(10, 0, 0, 0, 0, p);
    EXPECT_EQ(same, p);
    EXPECT_DOUBLE_EQ(p->x, 9.999999895868143); // a zero turn still shrinks slightly
    // Whole turns and enormous angles terminate.
    auto q = FlxAngle::rotatePoint(10, 0, 0, 0, 720 + 90);
    EXPECT_NEAR(q->y, 10, 1e-6);
    // Huge and infinite angles still return, and an infinite angle gives NaN.
    FlxAngle::rotatePoint(10, 0, 0, 0, 1e300, q);
    FlxAngle::rotatePoint(10, 0, 0, 0, INFINITY, q);
    EXPECT_TRUE(std::isnan(q->x));
}

TEST(FlxAngle, GetAngle) {
    auto from = [] { return FlxPoint::weak(0, 0); };
    // Degrees measured clockwise from straight up (negative y): (1,1) is 135 and (0,−5) is 0. A
    // zero vector gives 0.
    EXPECT_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(1, 1)), 135);
    EXPECT_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(0, -5)), 0);
    EXPECT_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(0, 0)), 0);
    EXPECT_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(1, 0)), 90);
    EXPECT_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(0, 1)), 180);
    EXPECT_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(-1, 0)), -90);
    EXPECT_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(-1, -1)), -45);
    // The exact bearings here are about 116.6° and 23.2°, and the test expects the approximation's
    // 120 and 27.
    EXPECT_DOUBLE_EQ(FlxAngle::getAngle(from(), FlxPoint::weak(2, 1)), 120);
    EXPECT_NEAR(FlxAngle::getAngle(from(), FlxPoint::weak(3, -7)), 27, 1e-12);
    auto a = FlxPoint::weak(0, 0);
    auto b = FlxPoint::weak(1, 1);
    FlxAngle::getAngle(a, b);
    // Both weak points are back in the pool after the call.
    EXPECT_TRUE(a->_inPool);
    EXPECT_TRUE(b->_inPool);
}

TEST(FlxAngle, SinCosTables) {
    // Asking for 4 entries fills four in each table, and asking for 0 empties both.
    FlxAngle::sinCosGenerator(4);
    const std::vector<double> cosExpected{0.21460183660255172, -0.7031735287332967, -1.1871961094494152,
                                          -0.9388964434919018};
    const std::vector<double> sinExpected{1.1685478883293634, 0.6162766903125293, -0.3161449536416374,
                                          -1.0535524959805733};
    ASSERT_EQ(FlxAngle::cosTable.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(FlxAngle::cosTable[i], cosExpected[i]);
        EXPECT_DOUBLE_EQ(FlxAngle::sinTable[i], sinExpected[i]);
    }
    FlxAngle::sinCosGenerator(0);
    EXPECT_TRUE(FlxAngle::cosTable.empty());
    EXPECT_TRUE(FlxAngle::sinTable.empty());
}

TEST(FlxAngle, WrapLimitAndConversions) {
    // Results lie within −180 to 180, and 180 itself stays 180.
    EXPECT_EQ(FlxAngle::wrapAngle(270), -180);
    EXPECT_EQ(FlxAngle::wrapAngle(-190), 180);
    EXPECT_EQ(FlxAngle::wrapAngle(180), 180);
    EXPECT_EQ(FlxAngle::angleLimit(100, -45, 45), 45);
    EXPECT_EQ(FlxAngle::angleLimit(-100, -45, 45), -45);
    EXPECT_DOUBLE_EQ(FlxAngle::asDegrees(M_PI), 180);
    EXPECT_DOUBLE_EQ(FlxAngle::asRadians(90), M_PI / 2);
    EXPECT_DOUBLE_EQ(FlxAngle::get_TO_DEG(), 180 / M_PI);
    EXPECT_DOUBLE_EQ(FlxAngle::get_TO_RAD(), M_PI / 180);
}

TEST(FlxAngle, BetweenSpritesAndPoints) {
    auto a = std::make_shared<FakeSprite>();
    auto b = std::make_shared<FakeSprite>();
    a->origin->set(1, 1);
    b->x = 10;
    b->y = 10;
    b->origin->set(1, 1);
    // Measured from origin to origin, (1,1) to (11,11) is 45°, or π/4 when radians are asked for.
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetween(a, b, true), 45);
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetween(a, b), M_PI / 4);
    auto target = FlxPoint::weak(1, 11);
    // (1,11) is straight below a's origin (1,1), so 90°.
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetweenPoint(a, target, true), 90);
    EXPECT_FALSE(target->_inPool); // only read
    target->put();

    auto touch = std::make_shared<FakeTouch>();
    touch->screenX = 10;
    touch->screenY = 20;
    b->y = 0;
    // With the pool emptied, a count of one afterwards shows the screen position from getScreenXY
    // was returned.
    FlxPoint::_pool.clear();
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetweenTouch(b, touch, true), 90);
    EXPECT_EQ(FlxPoint::_pool.length(), 1); // the screen position went back
}

TEST(FlxAngle, BetweenAnObjectAndTheMouse) {
    const Ref<FlxMouse> saved = FlxG::mouse;
    auto mouse = std::make_shared<FlxMouse>(nullptr);
    FlxG::mouse = mouse;
    mouse->set(500, 500); // the world position plays no part
    mouse->screenX = 10;
    mouse->screenY = 20;
    auto object = std::make_shared<FakeSprite>();
    object->x = 10;
    FlxPoint::_pool.clear();
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetweenMouse(object, true), 90);
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetweenMouse(object), M_PI / 2);
    EXPECT_EQ(FlxPoint::_pool.length(), 1); // the screen position went back
    // A null object gives 0.
    EXPECT_EQ(FlxAngle::angleBetweenMouse(Ref<FakeSprite>(), true), 0);
    FlxG::mouse = saved;
}

TEST(FlxAngle, PolarAndCartesian) {
    // Length 2 at 90° gives (0,2).
    auto c = FlxAngle::getCartesianCoords(2, 90);
    EXPECT_NEAR(c->x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(c->y, 2);
    // The angle is turned into radians as angle * pi / 180: angle * (pi / 180) rounds differently at 3.
    volatile double three = 3; // the expected value from the run-time sine, as the code gets it
    FlxAngle::getCartesianCoords(10, three, c);
    EXPECT_EQ(c->y, 10 * std::sin(three * M_PI / 180));
    // The point (0,2) has length 2 at 90°, written into c.
    auto p = FlxAngle::getPolarCoords(0, 2, c);
    EXPECT_EQ(p, c);
    EXPECT_DOUBLE_EQ(p->x, 2);
    EXPECT_DOUBLE_EQ(p->y, 90);
}
