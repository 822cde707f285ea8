/*
 * Checks FlxSwipe's distance and angle from its start and end points, and its duration from tick
 * counts. The angle is in degrees, with 0 toward negative y and positive values turning toward
 * positive x. It ends at 180 straight down and is negative toward negative x. It uses an octant
 * approximation, so (3,4) gives about 141.43 and (1,-0.5) gives exactly 60.
 */
#include "flixkit/input/FlxSwipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixkit/FlxG.h"

using namespace flixkit;

namespace {

TEST(FlxSwipe, DistanceAngleAndDuration) {
    struct Case {
        double sx, sy, ex, ey, distance, angle;
    };
    const Case cases[] = {
        {10, 20, 13, 24, 5, 90 + 360.0 / 7}, // the octant approximation, not 143.13
        {0, 0, 0, 0, 0, 0},
        {0, 0, 1, -0.5, std::sqrt(1.25), 60},
        {0, 0, 0, 5, 5, 180}, // not -180
        {0, 0, -5, 0, 5, -90},
        {0, 0, 0, -5, 5, 0},
        {0, 0, 5, 0, 5, 90},
        {0, 0, -1, -1, std::sqrt(2), -45},
        {0, 0, -1, 1, std::sqrt(2), -135},
    };
    for (const Case& c : cases) {
        FlxSwipe swipe(-1, FlxPoint::get(c.sx, c.sy), FlxPoint::get(c.ex, c.ey), 0);
        EXPECT_NEAR(swipe.get_distance(), c.distance, 1e-9) << c.ex << "," << c.ey;
        EXPECT_NEAR(swipe.get_angle(), c.angle, 1e-9) << c.ex << "," << c.ey;
    }
    // Start tick 100 and end tick 350 give a duration of 250, which toString prints as 0.25.
    FlxSwipe timed(2, FlxPoint::get(), FlxPoint::get(), 100);
    timed._endTimeInTicks = 350;
    EXPECT_EQ(timed.get_duration(), 250);
    EXPECT_NE(timed.toString().find("duration: 0.25"), std::string::npos) << timed.toString();
    EXPECT_NE(timed.toString().find("ID: 2"), std::string::npos);
}

// get_angle returns a point made by weak to the pool, but leaves a point taken with get alone. The
// test must therefore put that point back itself.
TEST(FlxSwipe, AngleReturnsWeakPointsToThePool) {
    const Ref<FlxPoint> start = FlxPoint::weak(0, 0);
    const Ref<FlxPoint> end = FlxPoint::get(1, 0);
    FlxSwipe swipe(0, start, end, 0);
    swipe.get_angle();
    EXPECT_TRUE(start->_inPool);
    EXPECT_FALSE(end->_inPool);
    end->put();
}

} // namespace
