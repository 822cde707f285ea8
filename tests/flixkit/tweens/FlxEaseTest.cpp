/*
 * Tests the easing curves as plain functions of progress. Each curve in the table is checked at
 * both ends, others at sample points, and the elastic curves against a period that can change at
 * run time. The fixture resets FlxEase's statics before and after each test, so a changed
 * ELASTIC_PERIOD can't leak into the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flixkit/tweens/FlxEase.h"

using namespace flixkit;

namespace {

// Pairs a curve with its name so a failed check inside the loop prints which curve it was.
struct Named {
    const char* name;
    double (*fn)(double);
};

// Curves expected to give 0 at 0 and 1 at 1. The exponential and elastic curves are left out
// because their ends miss by a small amount, which ExponentialAndElasticEnds checks.
const std::vector<Named> kEndsAtZeroAndOne = {
    {"quadIn", FlxEase::quadIn},     {"quadOut", FlxEase::quadOut},     {"quadInOut", FlxEase::quadInOut},
    {"cubeIn", FlxEase::cubeIn},     {"cubeOut", FlxEase::cubeOut},     {"cubeInOut", FlxEase::cubeInOut},
    {"quartIn", FlxEase::quartIn},   {"quartOut", FlxEase::quartOut},   {"quartInOut", FlxEase::quartInOut},
    {"quintIn", FlxEase::quintIn},   {"quintOut", FlxEase::quintOut},   {"quintInOut", FlxEase::quintInOut},
    {"sineIn", FlxEase::sineIn},     {"sineOut", FlxEase::sineOut},     {"sineInOut", FlxEase::sineInOut},
    {"bounceIn", FlxEase::bounceIn}, {"bounceOut", FlxEase::bounceOut}, {"bounceInOut", FlxEase::bounceInOut},
    {"circIn", FlxEase::circIn},     {"circOut", FlxEase::circOut},     {"circInOut", FlxEase::circInOut},
    {"backIn", FlxEase::backIn},     {"backOut", FlxEase::backOut},     {"backInOut", FlxEase::backInOut},
};

class FlxEaseTest : public ::testing::Test {
protected:
    void SetUp() override { FlxEase::resetStatics(); }
    void TearDown() override { FlxEase::resetStatics(); }
};

} // namespace

TEST_F(FlxEaseTest, CurvesRunFromZeroToOne) {
    for (const Named& e : kEndsAtZeroAndOne) {
        // The 1e-12 tolerance absorbs rounding in the sine and circle forms, whose ends come out
        // of trigonometry and square roots.
        EXPECT_NEAR(e.fn(0), 0, 1e-12) << e.name;
        EXPECT_NEAR(e.fn(1), 1, 1e-12) << e.name;
    }
}

TEST_F(FlxEaseTest, ExponentialAndElasticEnds) {
    // 0.0009765625 is 2^-10, so expoIn does not start at exactly 0. The in-out form starts at half
    // that, 2^-11.
    EXPECT_DOUBLE_EQ(FlxEase::expoIn(0), 0.0009765625);
    EXPECT_DOUBLE_EQ(FlxEase::expoOut(1), 1 - 0.0009765625);
    EXPECT_DOUBLE_EQ(FlxEase::expoInOut(0), 0.00048828125);
    EXPECT_DOUBLE_EQ(FlxEase::expoInOut(1), 1 - 0.00048828125);
    EXPECT_NEAR(FlxEase::elasticOut(0), 0, 1e-12);
    // elasticOut ends above 1 by the same 2^-10, and elasticIn starts below 0 by it.
    EXPECT_NEAR(FlxEase::elasticOut(1), 1 + 0.0009765625, 1e-12);
    EXPECT_NEAR(FlxEase::elasticIn(0), -0.0009765625, 1e-12);
    EXPECT_NEAR(FlxEase::elasticIn(1), 1, 1e-12);
    EXPECT_NEAR(FlxEase::elasticInOut(0.5), 0.5, 1e-12);
}

TEST_F(FlxEaseTest, SamplePoints) {
    EXPECT_NEAR(FlxEase::backIn(0.5), -0.0876975, 1e-12);
    EXPECT_NEAR(FlxEase::backOut(0.5), 1.0876975, 1e-12);
    double peak = 0;
    // Samples 1001 evenly spaced points and keeps the largest, so the peak found can sit just
    // under the true maximum. That is why the tolerance below is 0.001.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, FlxEase::backOut(i / 1000.0));
    EXPECT_NEAR(peak, 1.1, 0.001);
    EXPECT_DOUBLE_EQ(FlxEase::bounceOut(0.2), 0.3025);
    EXPECT_NEAR(FlxEase::bounceOut(FlxEase::B2), 1, 1e-12);
    EXPECT_DOUBLE_EQ(FlxEase::bounceOut(0.5), 0.765625);
    EXPECT_DOUBLE_EQ(FlxEase::bounceIn(0.5), 0.234375);
    EXPECT_DOUBLE_EQ(FlxEase::quadInOut(0.5), 0.5);
    EXPECT_DOUBLE_EQ(FlxEase::cubeInOut(0.5), 0.5);
    EXPECT_DOUBLE_EQ(FlxEase::bounceInOut(0.5), 0.5);
    EXPECT_DOUBLE_EQ(FlxEase::expoInOut(0.5), 0.5);
    // 1.1 squared is 1.21, so input past 1 is not clamped.
    EXPECT_DOUBLE_EQ(FlxEase::quadIn(1.1), 1.1 * 1.1);
    EXPECT_DOUBLE_EQ(FlxEase::quadOut(0.5), 0.75);
    EXPECT_DOUBLE_EQ(FlxEase::cubeOut(0.5), 0.875);
    // In the second half, (2 × 0.75 − 2) = −0.5, and its fourth power is 0.0625.
    EXPECT_DOUBLE_EQ(FlxEase::quartInOut(0.75), 0.5 * (1 - 0.0625) + 0.5);
    // In the first half, 2 × 0.25 = 0.5, and 0.5 to the fifth power is 0.03125, halved.
    EXPECT_DOUBLE_EQ(FlxEase::quintInOut(0.25), 0.5 * 0.03125);
    EXPECT_NEAR(FlxEase::sineOut(0.5), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(FlxEase::sineInOut(0.25), 0.5 - 0.5 * std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(FlxEase::circOut(0.5), std::sqrt(0.75), 1e-15);
    EXPECT_NEAR(FlxEase::circInOut(0.25), -0.5 * (std::sqrt(0.75) - 1), 1e-15);
    // The doubled input 0.5 goes through the back formula with the factors 2.70158 and 1.70158.
    EXPECT_NEAR(FlxEase::backInOut(0.25), 0.5 * 0.25 * (2.70158 * 0.5 - 1.70158), 1e-15);
    // Unclamped: the sine family keeps turning past 1.
    EXPECT_NEAR(FlxEase::sineOut(2), 0, 1e-15);
}

// Changing ELASTIC_PERIOD must change the result of the very next call, so the curves can't cache
// anything derived from it.
TEST_F(FlxEaseTest, ConstantsAreReadAtEveryCall) {
    EXPECT_DOUBLE_EQ(FlxEase::B1, 0.36363636363636365);
    EXPECT_DOUBLE_EQ(FlxEase::B6, 0.9545454545454546);
    const double before[] = {FlxEase::elasticIn(0.3), FlxEase::elasticOut(0.3), FlxEase::elasticInOut(0.3)};
    FlxEase::ELASTIC_PERIOD = 0.3;
    EXPECT_NE(FlxEase::elasticIn(0.3), before[0]);
    EXPECT_NE(FlxEase::elasticOut(0.3), before[1]);
    EXPECT_NE(FlxEase::elasticInOut(0.3), before[2]);
    // asin(1) is π/2, so k is the period over four: 0.3 / 4 = 0.075.
    const double k = 0.3 / (2 * M_PI) * std::asin(1.0);
    // 2^(-10 × 0.3) = 2^-3, and sin((0.3 − 0.075) × 2π / 0.3) = sin(1.5π) = −1, so the expected
    // value is 1 − 0.125 = 0.875.
    EXPECT_NEAR(FlxEase::elasticOut(0.3), std::pow(2, -3) * std::sin((0.3 - k) * 2 * M_PI / 0.3) + 1, 1e-15);
}
