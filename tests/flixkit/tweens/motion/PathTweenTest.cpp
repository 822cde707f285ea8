/*
 * Tests the path tweens. LinearPath runs through a list of points at constant speed, and QuadPath
 * chains quadratic segments that share their end points. The fixture takes points from the
 * FlxPoint pool through points() and returns each one in TearDown. The tests check the measured
 * segment lengths, the cumulative distance and time tables, backward play, percent seeking at a
 * segment boundary, and the errors on bad point counts. They also check that destroying a path
 * pools each point only once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/motion/LinearPath.h"
#include "flixkit/tweens/motion/QuadMotion.h"
#include "flixkit/tweens/motion/QuadPath.h"
#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {

class PathTweenTest : public plugintest::PluginTest {
protected:
    void TearDown() override {
        // Each point made by points() is put back exactly once. Clearing made keeps a later
        // teardown from putting them a second time.
        for (const Ref<FlxPoint>& p : made) p->put();
        made.clear();
        PluginTest::TearDown();
    }
    std::vector<Ref<FlxPoint>> points(std::initializer_list<std::pair<double, double>> list) {
        std::vector<Ref<FlxPoint>> out;
        for (const auto& [x, y] : list) out.push_back(FlxPoint::get(x, y));
        made.insert(made.end(), out.begin(), out.end());
        return out;
    }
    std::vector<Ref<FlxPoint>> made;
};

} // namespace

TEST_F(PathTweenTest, LinearPathMeasuresAndMovesAtConstantSpeed) {
    const auto object = std::make_shared<FlxObject>();
    // The segments (0,0)→(30,40) and (30,40)→(30,100) are 50 and 60 long, 110 in all, so speed 110
    // gives 1 second. _pointD holds the running distance and _pointT its fraction of the total.
    const auto tween = FlxTween::linearPath(object, points({{0, 0}, {30, 40}, {30, 100}}), 110, false);
    EXPECT_EQ(tween->distance, 110);
    EXPECT_EQ(tween->_pointD, (std::vector<double>{0, 50, 110}));
    EXPECT_EQ(tween->_pointT, (std::vector<double>{0, 50.0 / 110, 1}));
    EXPECT_EQ(tween->duration, 1);
    FlxG::elapsed = 0.5;
    // Half of 110 is 55, which is 5 past the middle point on the vertical segment: (30, 40 + 5).
    step();
    EXPECT_DOUBLE_EQ(tween->x, 30);
    EXPECT_DOUBLE_EQ(tween->y, 45);
    EXPECT_DOUBLE_EQ(object->y, 45);
    step();
    EXPECT_EQ(object->x, 30);
    EXPECT_EQ(object->y, 100);
}

TEST_F(PathTweenTest, LinearPathBackward) {
    const auto object = std::make_shared<FlxObject>();
    // BACKWARD runs from the last point to the first. PERSIST keeps the tween after it ends.
    const auto tween = FlxTween::linearPath(object, points({{0, 0}, {30, 40}, {30, 100}}), 110, false,
                                            {.type = FlxTween::PERSIST | FlxTween::BACKWARD});
    FlxG::elapsed = 0.001;
    // At 110 px/s, 0.001 s moves 0.11 up from (30,100).
    step();
    EXPECT_NEAR(object->x, 30, 1e-9);
    EXPECT_NEAR(object->y, 100 - 0.11, 1e-9);
    FlxG::elapsed = 1;
    // A whole second overshoots the remaining time, so the object ends on the first point and the
    // persisting tween goes inactive.
    step();
    EXPECT_EQ(object->x, 0);
    EXPECT_EQ(object->y, 0);
    EXPECT_FALSE(tween->active);
}

TEST_F(PathTweenTest, QuadPathSegmentsAndBoundary) {
    const auto tween =
        FlxTween::quadPath(nullptr, points({{0, 0}, {50, 100}, {100, 0}, {150, 50}, {200, 0}}), 1);
    EXPECT_EQ(tween->_numSegs, 2);
    const double l0 = QuadMotion::curveLength(0, 0, 50, 100, 100, 0);
    const double l1 = QuadMotion::curveLength(100, 0, 150, 50, 200, 0);
    EXPECT_EQ(tween->_curveT, (std::vector<double>{0, l0 / (l0 + l1), 1}));
    // Seeking exactly to the first boundary with zero elapsed time puts the tween on the shared
    // point (100,0).
    tween->set_percent(l0 / (l0 + l1));
    FlxG::elapsed = 0;
    step();
    EXPECT_NEAR(tween->x, 100, 1e-9);
    EXPECT_NEAR(tween->y, 0, 1e-9);

    // Two more points make a third segment at the next setMotion.
    tween->addPoint(250, 50)->addPoint(300, 0);
    tween->setMotion(1);
    EXPECT_EQ(tween->_numSegs, 3);
    EXPECT_EQ(tween->_curveT.size(), 4u);
}

TEST_F(PathTweenTest, PointCountErrors) {
    const char* odd = "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
    // An even count (4) and too few points (2) both get the same message.
    for (const auto& list : {points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), points({{0, 0}, {1, 1}})}) {
        try {
            FlxTween::quadPath(nullptr, list, 1);
            ADD_FAILURE() << "no error";
        } catch (const FlxError& e) {
            EXPECT_STREQ(e.what(), odd);
        }
    }
    try {
        FlxTween::linearPath(nullptr, points({{0, 0}}), 1);
        ADD_FAILURE() << "no error";
    } catch (const FlxError& e) {
        EXPECT_STREQ(e.what(), "A LinearPath must have at least 2 points to operate.");
    }
    // Failed constructions leave no tween registered in the manager.
    EXPECT_TRUE(FlxTween::manager->_tweens.empty());

    const auto empty = std::make_shared<QuadPath>();
    EXPECT_THROW(empty->getPoint(0), FlxError);
}

TEST_F(PathTweenTest, GetPointWrapsAndDestroyPoolsEachPointOnce) {
    const auto tween = FlxTween::quadPath(nullptr, points({{0, 0}, {5, 5}, {10, 0}}), 1);
    // On three points, index 4 wraps to 4 % 3 = 1. A negative index gives null.
    EXPECT_EQ(tween->getPoint(4), tween->_points[1]);
    EXPECT_EQ(tween->getPoint(-1), nullptr);
    step();
    const auto third = tween->_points[2];
    tween->destroy();
    EXPECT_TRUE(third->_inPool);
    // Taken twice from the pool, the same point would come back twice.
    const auto first = FlxPoint::get();
    const auto second = FlxPoint::get();
    EXPECT_NE(first, second);
    first->put();
    second->put();
}
