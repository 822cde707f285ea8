/*
 * Tests the motion tweens built by the FlxTween factories: straight, quadratic, cubic and
 * circular. Each step() call runs one update of FlxG::elapsed seconds. Tweens set by speed get
 * their duration as measured length divided by speed. With an object attached, each update writes
 * a position into the object, and the tests show that position trailing the tween's own x and y by
 * one update. The tests also check that finished one-shot tweens leave the manager's list and that
 * the object stays immovable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/motion/CircularMotion.h"
#include "flixkit/tweens/motion/CubicMotion.h"
#include "flixkit/tweens/motion/LinearMotion.h"
#include "flixkit/tweens/motion/QuadMotion.h"

using namespace flixkit;

namespace {
using MotionTest = plugintest::PluginTest;
constexpr double PI = std::numbers::pi;
} // namespace

TEST_F(MotionTest, LinearBySpeedMeasuresOnce) {
    const auto object = std::make_shared<FlxObject>(5, 5, 1, 1);
    // From (0,0) to (30,40) at speed 50 with useDuration false: the length is sqrt(30² + 40²) =
    // 50, so the duration is 50 / 50 = 1 second.
    const auto tween = FlxTween::linearMotion(object, 0, 0, 30, 40, 50, false);
    EXPECT_EQ(tween->get_distance(), 50);
    // The getter and the cached field agree, so the length is measured once and not again on each
    // read.
    EXPECT_EQ(tween->_distance, 50);
    EXPECT_EQ(tween->duration, 1);
    EXPECT_TRUE(object->immovable);

    // Four steps of 0.25 s make up the one-second duration.
    FlxG::elapsed = 0.25;
    step();
    // The first update places the object at the start point.
    EXPECT_EQ(object->x, 0);
    EXPECT_EQ(object->y, 0);
    // The object now shows where the tween stood after the first 0.25 s, a quarter of the way: 30
    // × 0.25 = 7.5 and 40 × 0.25 = 10.
    step();
    EXPECT_DOUBLE_EQ(object->x, 7.5);
    EXPECT_DOUBLE_EQ(object->y, 10);
    step(2);
    // The last update places it at the end point.
    EXPECT_EQ(object->x, 30);
    EXPECT_EQ(object->y, 40);
    // The tween is one-shot, so finishing removes it from the manager, while immovable stays set.
    EXPECT_TRUE(FlxTween::manager->_tweens.empty());
    EXPECT_TRUE(object->immovable);
}

TEST_F(MotionTest, LinearWithoutLengthEndsAfterItsDurationDespiteTheDelay) {
    // Start and end coincide, so the path has no length; useDuration true makes the 1 a time in
    // seconds, and a start delay of 5 is given.
    const auto tween = FlxTween::linearMotion(nullptr, 3, 3, 3, 3, 1, true, {.startDelay = 5});
    FlxG::elapsed = 0.5;
    step();
    EXPECT_FALSE(tween->finished);
    step();
    EXPECT_TRUE(FlxTween::manager->_tweens.empty());
    // Two 0.5 s steps end the single run, and executions counts it once.
    EXPECT_EQ(tween->executions, 1);
}

TEST_F(MotionTest, QuadraticCurveLength) {
    // Speed 100 with useDuration false: duration = 147.894 / 100 ≈ 1.479.
    const auto tween = FlxTween::quadMotion(nullptr, 0, 0, 50, 100, 100, 0, 100, false);
    EXPECT_NEAR(tween->get_distance(), 147.894, 0.001);
    EXPECT_NEAR(tween->duration, 1.479, 0.001);

    // Three points on one line: the straight length, never NaN.
    EXPECT_NEAR(QuadMotion::curveLength(0, 0, 50, 0, 100, 0), 100, 1e-9);
    EXPECT_NEAR(QuadMotion::curveLength(0, 0, 0, 0, 100, 0), 100, 1e-9);
    // A control point beyond the end: out to 66.67 and back to 50.
    EXPECT_NEAR(QuadMotion::curveLength(0, 0, 100, 0, 50, 0), 200.0 / 3 + 200.0 / 3 - 50, 0.01);

    FlxG::elapsed = 0.5;
    // After 0.5 of a 1-second run, t = 0.5 and the weights are 0.25, 0.5, 0.25: x = 0.5·50 +
    // 0.25·100 = 50 and y = 0.5·100 = 50.
    const auto timed = FlxTween::quadMotion(nullptr, 0, 0, 50, 100, 100, 0, 1);
    step();
    EXPECT_DOUBLE_EQ(timed->x, 50);
    EXPECT_DOUBLE_EQ(timed->y, 50);
}

TEST_F(MotionTest, CubicCurve) {
    FlxG::elapsed = 0.5;
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8: x = 3/8·100 + 1/8·100 = 50 and y =
    // 3/8·100 + 3/8·100 = 75.
    const auto tween = FlxTween::cubicMotion(nullptr, 0, 0, 0, 100, 100, 100, 100, 0, 1);
    step();
    EXPECT_DOUBLE_EQ(tween->x, 50);
    EXPECT_DOUBLE_EQ(tween->y, 75);
    step();
    // At t = 1 the tween reaches the end point, to within rounding.
    EXPECT_NEAR(tween->x, 100, 1e-12);
    EXPECT_NEAR(tween->y, 0, 1e-12);
}

TEST_F(MotionTest, CircleStartsAtItsAngleAndTurnsClockwise) {
    const auto object = std::make_shared<FlxObject>(50, 50, 1, 1);
    // The centre is (100,100), the radius 10 and the angle 90. The circumference is 2π·10 = 20π,
    // so speed 20π gives a duration of 1. An angle of 90 becomes −π/2, the top of the circle, with
    // screen y growing downward.
    const auto tween = FlxTween::circularMotion(object, 100, 100, 10, 90, true, 20 * PI, false);
    EXPECT_DOUBLE_EQ(tween->_angleStart, -PI / 2);
    EXPECT_DOUBLE_EQ(tween->get_circumference(), 20 * PI);
    EXPECT_DOUBLE_EQ(tween->duration, 1);

    FlxG::elapsed = 0.25;
    step();
    // Not yet computed: the first update places the object at (0, 0).
    EXPECT_EQ(object->x, 0);
    EXPECT_EQ(object->y, 0);
    // A quarter turn clockwise from the top (100,90) lands at the right, (110,100).
    EXPECT_NEAR(tween->x, 110, 1e-9);
    EXPECT_NEAR(tween->y, 100, 1e-9);
    step();
    // Clockwise on screen: from the top to the right.
    EXPECT_NEAR(object->x, 110, 1e-9);
    EXPECT_NEAR(object->y, 100, 1e-9);
}

TEST_F(MotionTest, ObjectStaysImmovableAfterCancel) {
    const auto object = std::make_shared<FlxObject>();
    const auto tween = FlxTween::linearMotion(object, 0, 0, 10, 0);
    // cancel drops the tween's weak hold on the object, although the object is still alive here,
    // and leaves immovable set.
    tween->cancel();
    EXPECT_TRUE(object->immovable);
    EXPECT_TRUE(tween->_object.expired());
}
