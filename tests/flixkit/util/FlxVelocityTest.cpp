/*
 * Checks the motion helpers with each frame fixed at 0.016 s. It covers stepping one velocity axis
 * with acceleration, drag and a limit, and aiming a sprite's velocity or acceleration at a point,
 * an object, a touch or the mouse. Each sprite is built so that its origin is its centre, which
 * lets every expected vector be traced from a 30-40-50 triangle. Weak points are checked to go
 * back to their pool after use.
 */
#include "flixkit/util/FlxVelocity.h"

#include <cmath>
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {

// What the helpers read of a sprite: position, origin, facing and the motion points.
class VelocitySprite : public FlxObject {
public:
    // The size is twice the origin, so the centre is the position plus the origin: (-5, -5) with
    // origin (5, 5) is centred on (0, 0).
    VelocitySprite(double X, double Y, double originX, double originY)
        : FlxObject(X, Y, 2 * originX, 2 * originY), origin(FlxPoint::get(originX, originY)) {}
    Ref<FlxPoint> origin;
    std::int32_t facing = FlxObject::RIGHT;
};

// A touch reduced to its screen position.
struct VelocityTouch {
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
};

class FlxVelocityTest : public ::testing::Test {
protected:
    // Every expected value below assumes one step of 0.016 s; TearDown puts the global back to 0
    // so later tests do not inherit it.
    void SetUp() override { FlxG::elapsed = 0.016; }
    void TearDown() override { FlxG::elapsed = 0; }
};

} // namespace

TEST_F(FlxVelocityTest, ComputeVelocity) {
    struct Case {
        double velocity, acceleration, drag, max, expected;
    };
    // Worked numbers for 0.016 s: 100 * 0.016 = 1.6; drag takes 50 * 0.016 = 0.8 off 10, giving
    // 9.2; a drag of 0.8 on 0.5 would pass zero, so the result stops at 0; with acceleration 1 the
    // drag is skipped and 10 + 0.016 = 10.016.
    const Case cases[] = {
        {0, 100, 50, 0, 1.6},     // acceleration
        {10, 0, 50, 0, 9.2},      // drag
        {0.5, 0, 50, 0, 0},       // drag would cross zero
        {-0.5, 0, 50, 0, 0},      //
        {300, 100, 0, 200, 200},  // limit
        {-300, 0, 0, 200, -200},  //
        {300, 0, 0, 0, 300},      // 0 = no limit
        {10, 1, 1000, 0, 10.016}, // no drag while accelerating
        {-10, 0, 50, 0, -9.2},    // drag works on both signs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.velocity << ", " << c.acceleration << ", " << c.drag << ", " << c.max);
        EXPECT_EQ(FlxVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max), c.expected);
    }
    // A NaN acceleration counts as acceleration.
    EXPECT_TRUE(std::isnan(FlxVelocity::computeVelocity(10, NAN, 1000, 0)));
}

TEST_F(FlxVelocityTest, MoveTowardsPoint) {
    auto source = std::make_shared<VelocitySprite>(-5, -5, 5, 5); // centre at (0, 0)
    source->acceleration->set(1, 2);
    FlxVelocity::moveTowardsPoint(source, FlxPoint::get(30, 40));
    // With no speed given the length is 60: the unit direction (0.6, 0.8) towards (30, 40), times
    // 60, gives (36, 48).
    EXPECT_NEAR(source->velocity->x, 36, 1e-9);
    EXPECT_NEAR(source->velocity->y, 48, 1e-9);
    EXPECT_EQ(source->acceleration->x, 1); // untouched

    // maxTime: the speed that covers the distance of 50 in that time.
    FlxVelocity::moveTowardsPoint(source, FlxPoint::get(30, 40), 60, 500);
    // maxTime is in milliseconds and replaces the speed: 50 over 0.5 s is 100, and (0.6, 0.8) *
    // 100 = (60, 80).
    EXPECT_NEAR(source->velocity->x, 60, 1e-9);
    EXPECT_NEAR(source->velocity->y, 80, 1e-9);
    FlxVelocity::moveTowardsPoint(source, FlxPoint::get(30, 40), 60, 3000);
    EXPECT_NEAR(std::hypot(source->velocity->x, source->velocity->y), 16, 1e-9); // 50 / 3 truncated

    // Coinciding centres: the direction is 0, and with maxTime the speed is 0.
    FlxVelocity::moveTowardsPoint(source, FlxPoint::get(0, 0), 60);
    // Angle 0 points along +x, so all of the default speed of 60 goes to x.
    EXPECT_EQ(source->velocity->x, 60);
    EXPECT_EQ(source->velocity->y, 0);
    // Distance 0 over 100 ms gives speed 0, whatever speed is passed.
    FlxVelocity::moveTowardsPoint(source, FlxPoint::get(0, 0), 60, 100);
    EXPECT_EQ(source->velocity->x, 0);

    // A weak target goes back to its pool, with or without maxTime.
    auto weak = FlxPoint::weak(30, 40);
    // The helper releases a weak target itself, which _inPool shows right after the call.
    FlxVelocity::moveTowardsPoint(source, weak);
    EXPECT_TRUE(weak->_inPool);
    auto weak2 = FlxPoint::weak(30, 40);
    FlxVelocity::moveTowardsPoint(source, weak2, 60, 500);
    EXPECT_TRUE(weak2->_inPool);
    EXPECT_NEAR(source->velocity->x, 60, 1e-9);
}

TEST_F(FlxVelocityTest, MoveAndAccelerateTowardsObject) {
    auto source = std::make_shared<VelocitySprite>(0, 0, 0, 0);
    auto dest = std::make_shared<VelocitySprite>(20, 30, 10, 10); // centre at (30, 40)
    // The source has origin (0, 0) and no size, so its centre is (0, 0) and the distance to (30,
    // 40) is 50; speed 100 gives (60, 80).
    FlxVelocity::moveTowardsObject(source, dest, 100);
    EXPECT_NEAR(source->velocity->x, 60, 1e-9);
    EXPECT_NEAR(source->velocity->y, 80, 1e-9);
    // 1000 ms over a distance of 50 gives speed 50, so x = 0.6 * 50 = 30.
    FlxVelocity::moveTowardsObject(source, dest, 100, 1000);
    EXPECT_NEAR(source->velocity->x, 30, 1e-9);

    source->maxVelocity->set(1, 1);
    // Velocity is zeroed, acceleration is 50 along (0.6, 0.8) = (30, 40), and the two maxima
    // replace the small limits set just before, axis by axis.
    FlxVelocity::accelerateTowardsObject(source, dest, 50, 300, 400);
    EXPECT_EQ(source->velocity->x, 0);
    EXPECT_EQ(source->velocity->y, 0);
    EXPECT_NEAR(source->acceleration->x, 30, 1e-9);
    EXPECT_NEAR(source->acceleration->y, 40, 1e-9);
    EXPECT_EQ(source->maxVelocity->x, 300);
    EXPECT_EQ(source->maxVelocity->y, 400);

    auto weak = FlxPoint::weak(0, -10);
    // Straight up from the centre (0, 0): all of the acceleration of 10 lands on -y.
    FlxVelocity::accelerateTowardsPoint(source, weak, 10, 5, 6);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_NEAR(source->acceleration->x, 0, 1e-9);
    EXPECT_NEAR(source->acceleration->y, -10, 1e-9);
    EXPECT_EQ(source->maxVelocity->y, 6);
}

TEST_F(FlxVelocityTest, VelocityFromAngleAndFacing) {
    // Angles are in degrees with y growing downwards, so 90 points down the screen.
    auto down = FlxVelocity::velocityFromAngle(90, 10);
    EXPECT_NEAR(down->x, 0, 1e-12);
    EXPECT_NEAR(down->y, 10, 1e-12);
    down->put();

    auto sprite = std::make_shared<VelocitySprite>(0, 0, 0, 0);
    struct Case {
        std::int32_t facing;
        double x, y;
    };
    // Facing values other than the four directions, such as 0 or ANY, fall back to moving right.
    const Case cases[] = {{FlxObject::LEFT, -10, 0},
                          {FlxObject::RIGHT, 10, 0},
                          {FlxObject::UP, 0, -10},
                          {FlxObject::DOWN, 0, 10},
                          {0, 10, 0},
                          {FlxObject::ANY, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        sprite->facing = c.facing;
        auto v = FlxVelocity::velocityFromFacing(sprite, 10);
        EXPECT_NEAR(v->x, c.x, 1e-12);
        EXPECT_NEAR(v->y, c.y, 1e-12);
        v->put();
    }
}

TEST_F(FlxVelocityTest, TowardsATouch) {
    // Direction from the screen position (no camera: the position itself); distance from the centre.
    auto source = std::make_shared<VelocitySprite>(0, 0, 5, 5);
    auto touch = std::make_shared<VelocityTouch>(VelocityTouch{30, 40});
    // The direction runs from the sprite's position (0, 0) to (30, 40), so (0.6, 0.8) * 100 = (60,
    // 80), even though the centre is (5, 5).
    FlxVelocity::moveTowardsTouch(source, touch, 100);
    EXPECT_NEAR(source->velocity->x, 60, 1e-9);
    EXPECT_NEAR(source->velocity->y, 80, 1e-9);
    FlxVelocity::moveTowardsTouch(source, touch, 100, 1000);
    // Distance from the centre (5, 5) to (30, 40) is 43.01..., truncated to 43.
    EXPECT_NEAR(std::hypot(source->velocity->x, source->velocity->y), 43, 1e-9);

    // Acceleration 10 along (0.6, 0.8) is (6, 8); the maxima 7 and 8 become the limits and
    // velocity is cleared.
    FlxVelocity::accelerateTowardsTouch(source, touch, 10, 7, 8);
    EXPECT_EQ(source->velocity->x, 0);
    EXPECT_NEAR(source->acceleration->x, 6, 1e-9);
    EXPECT_NEAR(source->acceleration->y, 8, 1e-9);
    EXPECT_EQ(source->maxVelocity->x, 7);
}

TEST_F(FlxVelocityTest, TowardsTheMouse) {
    // FlxG::mouse is global: the test swaps in its own mouse and puts the saved one back at the
    // end.
    const Ref<FlxMouse> saved = FlxG::mouse;
    auto mouse = std::make_shared<FlxMouse>(nullptr);
    FlxG::mouse = mouse;
    mouse->screenX = 30;
    mouse->screenY = 40;
    // Direction from the screen position (no camera: the position itself); distance from the centre.
    auto source = std::make_shared<VelocitySprite>(0, 0, 5, 5);
    FlxVelocity::moveTowardsMouse(source, 100);
    EXPECT_NEAR(source->velocity->x, 60, 1e-9);
    EXPECT_NEAR(source->velocity->y, 80, 1e-9);
    FlxVelocity::moveTowardsMouse(source, 100, 1000);
    EXPECT_NEAR(std::hypot(source->velocity->x, source->velocity->y), 43, 1e-9); // 43.01 truncated

    FlxVelocity::accelerateTowardsMouse(source, 10, 7, 8);
    EXPECT_EQ(source->velocity->x, 0);
    EXPECT_EQ(source->velocity->y, 0);
    EXPECT_NEAR(source->acceleration->x, 6, 1e-9);
    EXPECT_NEAR(source->acceleration->y, 8, 1e-9);
    EXPECT_EQ(source->maxVelocity->x, 7);
    EXPECT_EQ(source->maxVelocity->y, 8);
    FlxG::mouse = saved;
}
