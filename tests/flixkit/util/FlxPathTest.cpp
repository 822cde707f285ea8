/*
 * Checks that FlxPath steers an FlxObject through a list of nodes by writing its velocity on each
 * engine step, while the path stays registered with a shared manager that the plugin steps drive.
 * The fixture builds node lists from coordinate pairs and runs one frame at a time. Some tests
 * call advancePath directly, so node order and onComplete counts can be checked without any
 * movement. Others check the object's position and velocity after real steps. The last test shows
 * that a path stays in the manager after losing its nodes and its object, until the plugins'
 * state-switch hook clears the manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/plugin/PathManager.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/util/FlxPath.h"
#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {

class FlxPathTest : public plugintest::PluginTest {
protected:
    // Each pair becomes a point taken through FlxPoint::get, and the list keeps the order given.
    static Ref<FlxPath::Nodes> nodes(std::initializer_list<std::pair<double, double>> points) {
        auto list = std::make_shared<FlxPath::Nodes>();
        for (const auto& [x, y] : points) list->push_back(FlxPoint::get(x, y));
        return list;
    }
    // One engine step: the path sets the velocity, then the object moves by it.
    static void stepWith(const Ref<FlxObject>& object) {
        // Swapping these two calls would move the object by the velocity set on the step before.
        step();
        object->update();
    }
};

} // namespace

TEST_F(FlxPathTest, ForwardPathRunsToItsLastNodeAndStops) {
    // The object is 16 wide with its top-left at -8, so its centre starts on node 0 at (0,0); the
    // final check adds 8 to x because the path aims the centre, not the corner.
    const auto object = std::make_shared<FlxObject>(-8, -8, 16, 16);
    int completes = 0;
    const auto path = FlxPath::create(object, nodes({{0, 0}, {100, 0}}));
    path->onComplete = [&](FlxPath&) { ++completes; };
    EXPECT_TRUE(object->immovable);

    // Node 0 is already reached on the first step, so the index moves to 1. The velocity then
    // points at (100,0) at the default speed of 100, and an angle of 90 stands for heading along
    // +x.
    stepWith(object);
    EXPECT_EQ(path->_nodeIndex, 1);
    EXPECT_EQ(object->velocity->x, 100);
    EXPECT_EQ(object->velocity->y, 0);
    EXPECT_EQ(path->angle, 90);

    int steps = 1;
    // The cap of 200 steps keeps a path that never finishes from looping forever.
    while (!path->finished && steps < 200) {
        stepWith(object);
        ++steps;
    }
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(object->x + 8, 100);
    EXPECT_EQ(path->angle, -90);
    EXPECT_EQ(object->velocity->x, 0);
    EXPECT_EQ(object->velocity->y, 0);
    // A finished path takes itself out of the manager's list.
    EXPECT_TRUE(FlxPath::manager->_paths.empty());
}

TEST_F(FlxPathTest, DiagonalStepsUseTheQuickBearing) {
    const auto object = std::make_shared<FlxObject>(0, 0, 0, 0);
    // With a zero-size object the centre is the top-left corner, so the heading to (100,100) is
    // down-right: angle 135, with speed 100 split evenly into about 70.7 per axis. The velocity
    // check gets a looser tolerance than the angle check.
    const auto path = FlxPath::create(object, nodes({{0, 0}, {100, 100}}));
    step();
    EXPECT_NEAR(path->angle, 135, 1e-9);
    EXPECT_NEAR(object->velocity->x, 100 * std::sqrt(0.5), 0.1);
    EXPECT_NEAR(object->velocity->y, 100 * std::sqrt(0.5), 0.1);
}

TEST_F(FlxPathTest, LoopsAndYoYosCallOnCompleteAndNeverFinish) {
    const auto object = std::make_shared<FlxObject>(0, 0, 0, 0);
    std::vector<std::int32_t> visited;
    int completes = 0;
    // A yo-yo over three nodes goes 0,1,2,1,0,1,2: it reverses at each end instead of wrapping,
    // and each reversal counts as a completion.
    const auto path = FlxPath::create(object, nodes({{0, 0}, {10, 0}, {20, 0}}), 100, FlxPath::YOYO);
    path->onComplete = [&](FlxPath&) { ++completes; };
    for (int i = 0; i < 7; ++i) {
        visited.push_back(path->_nodeIndex);
        path->advancePath();
    }
    EXPECT_EQ(visited, (std::vector<std::int32_t>{0, 1, 2, 1, 0, 1, 2}));
    // Turns at node 2, node 0 and (the seventh advance) node 2 again.
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(path->finished);

    completes = 0;
    // start() reuses the same path for a forward loop over two nodes. Six advances wrap from node
    // 1 back to node 0 three times, and each wrap calls onComplete.
    path->start(object, nodes({{0, 0}, {10, 0}}), 100, FlxPath::LOOP_FORWARD);
    path->onComplete = [&](FlxPath&) { ++completes; };
    for (int i = 0; i < 6; ++i) path->advancePath();
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(path->finished);
}

TEST_F(FlxPathTest, EmptyNodesOrZeroSpeed) {
    const auto object = std::make_shared<FlxObject>(0, 0, 0, 0);
    // An empty node list leaves the path inactive but still registered, and stepping over it must
    // not fail.
    const auto empty = FlxPath::create(object, std::make_shared<FlxPath::Nodes>());
    EXPECT_FALSE(empty->active);
    EXPECT_EQ(FlxPath::manager->_paths.size(), 1u);
    step();

    // At speed 0 the velocity stays zero and the index never leaves node 0, even though the object
    // sits away from (50,50).
    const auto still = FlxPath::create(object, nodes({{50, 50}, {60, 60}}), 0);
    step(5);
    EXPECT_EQ(object->velocity->x, 0);
    EXPECT_EQ(object->velocity->y, 0);
    EXPECT_FALSE(still->finished);
    EXPECT_EQ(still->_nodeIndex, 0);
}

TEST_F(FlxPathTest, HorizontalOnlyLeavesYAlone) {
    // A y velocity of 7 is set so the test can show that HORIZONTAL_ONLY neither overwrites nor
    // snaps y.
    const auto object = std::make_shared<FlxObject>(0, 40, 0, 0);
    object->velocity->y = 7;
    const auto path = FlxPath::create(object, nodes({{0, 0}, {100, 300}}), 100,
                                      FlxPath::BACKWARD | FlxPath::HORIZONTAL_ONLY);
    // BACKWARD begins at the last node, so the index starts at 1 rather than 0.
    EXPECT_EQ(path->_nodeIndex, 1);
    step();
    EXPECT_EQ(object->velocity->x, 100);
    EXPECT_EQ(object->velocity->y, 7);
    EXPECT_EQ(object->y, 40);
    // Putting x by hand within half a unit of node 1 counts as arrival on the next step, without
    // any update() call.
    object->x = 99.5;
    step();
    // Arrived on x alone: snapped to node 1's x, heading for node 0.
    EXPECT_EQ(object->x, 100);
    EXPECT_EQ(object->y, 40);
    EXPECT_EQ(path->_nodeIndex, 0);
    EXPECT_EQ(object->velocity->x, -100);
    // Near node 0 on the way back; reaching the first node of a backward path finishes it.
    object->x = 0.5;
    step();
    EXPECT_TRUE(path->finished);
}

TEST_F(FlxPathTest, NodeEditing) {
    // A default-constructed path has no nodes, so head is null and removing returns null instead
    // of failing.
    const auto path = std::make_shared<FlxPath>();
    EXPECT_EQ(path->head(), nullptr);
    EXPECT_EQ(path->removeAt(0), nullptr);
    // add returns the path, so calls chain. The list ends as 1, 2, 3, mine, and then a copy of
    // mine, as the size, the head, index 3 and the tail checks show: the insert at -1 adds
    // nothing, the flag true adds a separate point with mine's values, and index 99 places mine
    // just before that copy.
    path->add(1, 1)->add(3, 3);
    path->addAt(2, 2, 1);
    path->addAt(9, 9, -1);
    const auto mine = FlxPoint::get(4, 4);
    path->addPoint(mine, true);
    path->addPointAt(mine, 99);
    ASSERT_EQ(path->nodes->size(), 5u);
    EXPECT_EQ(path->head()->x, 1);
    EXPECT_EQ((*path->nodes)[1]->x, 2);
    EXPECT_EQ((*path->nodes)[3], mine);
    EXPECT_NE(path->tail(), mine);
    EXPECT_EQ(path->tail()->x, 4);

    // Once mine is removed, a second removal finds nothing. After that, out-of-range indices 99
    // and -1 both take the last node: first the copy (x 4), then 3.
    EXPECT_EQ(path->remove(mine), mine);
    EXPECT_EQ(path->remove(mine), nullptr);
    EXPECT_EQ(path->removeAt(99)->x, 4);
    EXPECT_EQ(path->removeAt(-1)->x, 3);
    EXPECT_EQ(path->nodes->size(), 2u);
    path->autoCenter = false;
    path->reset();
    EXPECT_TRUE(path->autoCenter);
    // destroy drops the node list itself, so nodes becomes null rather than empty.
    path->destroy();
    EXPECT_EQ(path->nodes, nullptr);
    // mine came from FlxPoint::get, so it is handed back with put once the path no longer lists
    // it.
    mine->put();
}

TEST_F(FlxPathTest, RunningPathSurvivesLosingItsNodesAndObject) {
    auto object = std::make_shared<FlxObject>(0, 0, 0, 0);
    const auto path = FlxPath::create(object, nodes({{0, 0}, {10, 0}}));
    // Clearing the nodes, destroying the path and dropping the test's reference to the object must
    // each survive a step. Through all of it the path stays registered, and only onStateSwitch
    // empties the manager.
    path->nodes->clear();
    step();
    path->destroy();
    step();
    object.reset();
    step();
    EXPECT_EQ(FlxPath::manager->_paths.size(), 1u);
    FlxG::plugins->onStateSwitch();
    EXPECT_TRUE(FlxPath::manager->_paths.empty());
}
