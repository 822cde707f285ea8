/*
 * Checks FlxObject's motion, overlap, screen-space, camera, lifecycle and by-name access behaviour
 * against the global FlxG state. The fixture pins FlxG::elapsed to 0.016 so each update() is one
 * exact step. It saves the global camera, the default camera list and the world bounds in SetUp so
 * that TearDown can put them back after tests replace them. RecordingObject captures every value
 * that reaches set_x, which lets tests tell setter writes from direct field writes. FakeTilemap
 * answers overlap queries on the object's behalf and records what it was asked.
 */
#include "flixkit/FlxObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/Reflect.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/interfaces/IFlxTilemapCollision.h"
#include "flixkit/util/FlxCallbackPoint.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRect.h"

using namespace flixkit;

namespace {

class FlxObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed step of 0.016 s makes every expected position a plain product, e.g. velocity 100
        // moves x by 1.6 per update().
        FlxG::elapsed = 0.016;
        _camera = FlxG::camera;
        _defaultCameras = FlxCamera::defaultCameras;
        FlxG::camera = nullptr;
        // A fresh empty list means get_camera() gives nullptr until a test pushes a camera into
        // it.
        FlxCamera::defaultCameras = std::make_shared<FlxCamera::CameraList>();
        // The bounds are copied into a pooled rectangle rather than referenced, since
        // WorldBoundsMidpointAndTouching writes into FlxG::worldBounds in place.
        _worldBounds = FlxG::worldBounds->copyTo(FlxRect::get());
    }
    void TearDown() override {
        FlxG::elapsed = 0;
        FlxG::camera = _camera;
        FlxCamera::defaultCameras = _defaultCameras;
        // Restores by copying back into the same global rectangle, then returns the pooled copy.
        FlxG::worldBounds->copyFrom(_worldBounds);
        _worldBounds->put();
    }

private:
    Ref<FlxCamera> _camera;
    Ref<FlxCamera::CameraList> _defaultCameras;
    Ref<FlxRect> _worldBounds;
};

// Builds an object at (x, y) with a w × h hitbox; the constructor also sets last to (x, y).
Ref<FlxObject> objectBox(double x, double y, double w, double h) {
    return std::make_shared<FlxObject>(x, y, w, h);
}

// Records the position writes that reach the setters.
class RecordingObject : public FlxObject {
public:
    using FlxObject::FlxObject;
    // Every value passed to set_x, in call order; writing the x field directly bypasses it.
    std::vector<double> xs;
    double set_x(double value) override {
        xs.push_back(value);
        return FlxObject::set_x(value);
    }
};

// A stand-in tile map: records how the overlap queries reach it.
class FakeTilemap : public FlxObject, public IFlxTilemapCollision {
public:
    FakeTilemap() : FlxObject(0, 0, 100, 100) {
        collisionType = 3;
        immovable = true;
        moves = false;
    }
    Ref<FlxBasic> lastQueried;
    double atX = 0;
    double atY = 0;
    bool answer = true;

    // Stores who asked and returns the preset answer, so tests can see that FlxObject::overlaps
    // handed the query to the map.
    bool overlaps(const Ref<FlxBasic>& object, bool, const Ref<FlxCamera>&) override {
        lastQueried = object;
        return answer;
    }
    // Also records the position at which the map was asked to test itself.
    bool overlapsAt(double X, double Y, const Ref<FlxBasic>& object, bool, const Ref<FlxCamera>&) override {
        lastQueried = object;
        atX = X;
        atY = Y;
        return answer;
    }
    bool overlapsWithCallback(const Ref<FlxObject>&, const TileCallback&, bool,
                              const Ref<FlxPoint>&) override {
        return answer;
    }
};

} // namespace

TEST_F(FlxObjectTest, NewObjectDefaults) {
    auto o = std::make_shared<FlxObject>();
    EXPECT_EQ(o->x, 0);
    EXPECT_EQ(o->y, 0);
    EXPECT_EQ(o->width, 0);
    EXPECT_EQ(o->height, 0);
    EXPECT_EQ(o->health, 1);
    EXPECT_EQ(o->mass, 1);
    EXPECT_EQ(o->elasticity, 0);
    EXPECT_EQ(o->maxVelocity->x, 10000);
    EXPECT_EQ(o->maxVelocity->y, 10000);
    EXPECT_EQ(o->maxAngular, 10000);
    // 0x1111 is ANY: all four direction digits set.
    EXPECT_EQ(o->allowCollisions, 0x1111);
    EXPECT_TRUE(o->moves);
    EXPECT_FALSE(o->immovable);
    EXPECT_TRUE(o->collisonXDrag);
    EXPECT_TRUE(o->pixelPerfectRender);
    EXPECT_EQ(o->collisionType, 1);
    EXPECT_EQ(o->scrollFactor->x, 1);
    EXPECT_EQ(o->scrollFactor->y, 1);
    EXPECT_EQ(o->velocity->x, 0);
    EXPECT_EQ(o->touching, FlxObject::NONE);
    // nullptr means the object follows FlxCamera::defaultCameras.
    EXPECT_EQ(o->_cameras, nullptr);

    auto placed = objectBox(3, 4, 5, 6);
    EXPECT_EQ(placed->last->x, 3);
    EXPECT_EQ(placed->last->y, 4);
    EXPECT_EQ(placed->get_width(), 5);
    EXPECT_EQ(placed->get_height(), 6);
}

TEST_F(FlxObjectTest, DirectionFlagsAreHexDigits) {
    // Each direction owns one hex digit, so WALL (LEFT | RIGHT) is 0x0011 and ANY ORs all four.
    EXPECT_EQ(FlxObject::LEFT, 0x0001);
    EXPECT_EQ(FlxObject::RIGHT, 0x0010);
    EXPECT_EQ(FlxObject::UP, 0x0100);
    EXPECT_EQ(FlxObject::DOWN, 0x1000);
    EXPECT_EQ(FlxObject::CEILING, FlxObject::UP);
    EXPECT_EQ(FlxObject::FLOOR, FlxObject::DOWN);
    EXPECT_EQ(FlxObject::WALL, 0x0011);
    EXPECT_EQ(FlxObject::ANY, 0x1111);
    EXPECT_EQ(FlxObject::SEPARATE_BIAS, 4);
}

TEST_F(FlxObjectTest, ConstantVelocityMovesExactly) {
    auto o = objectBox(0, 0, 10, 10);
    o->velocity->set(100, -50);
    o->update();
    // 100 × 0.016 = 1.6 and -50 × 0.016 = -0.8; with no acceleration or drag the velocity is
    // unchanged.
    EXPECT_EQ(o->x, 1.6);
    EXPECT_EQ(o->y, -0.8);
    EXPECT_EQ(o->velocity->x, 100);
    EXPECT_EQ(o->velocity->y, -50);
    EXPECT_EQ(o->last->x, 0); // the position at the start of the step
}

TEST_F(FlxObjectTest, AccelerationUsesTheAverageOfOldAndNewVelocity) {
    auto o = objectBox(0, 0, 10, 10);
    o->acceleration->set(100, 0);
    o->angularAcceleration = 100;
    o->update();
    // Velocity rises by 100 × 0.016 / 2 = 0.8 before the move and 0.8 after, so x = 0.8 × 0.016 =
    // 0.0128 and velocity ends at 1.6; rotation follows the same rule.
    EXPECT_EQ(o->x, 0.0128);
    EXPECT_EQ(o->velocity->x, 1.6);
    EXPECT_DOUBLE_EQ(o->angle, 0.0128);
    EXPECT_DOUBLE_EQ(o->angularVelocity, 1.6);

    // A second step starts from 1.6 and ends at 3.2: x advances by the average 2.4 * dt.
    o->update();
    EXPECT_DOUBLE_EQ(o->last->x, 0.0128);
    EXPECT_NEAR(o->x, 0.0128 + 2.4 * 0.016, 1e-12);
    EXPECT_NEAR(o->velocity->x, 3.2, 1e-12);
}

TEST_F(FlxObjectTest, DragAndSpeedLimitOverSteps) {
    auto o = objectBox(0, 0, 10, 10);
    o->velocity->set(10, 0);
    o->drag->set(50, 0);
    o->update();
    // Drag removes 50 × 0.016 = 0.8 per step in two halves: the move uses 9.6, giving x = 9.6 ×
    // 0.016, and velocity ends at 9.2.
    EXPECT_NEAR(o->velocity->x, 9.2, 1e-12);
    EXPECT_NEAR(o->x, 9.6 * 0.016, 1e-12);
    // Drag stops the object without reversing it.
    for (int i = 0; i < 20; ++i) o->update();
    // Twenty more steps would remove 16, but velocity clamps at 0 instead of going negative.
    EXPECT_EQ(o->velocity->x, 0);

    auto fast = objectBox(0, 0, 10, 10);
    fast->acceleration->set(0, 100000);
    fast->maxVelocity->set(0, 200);
    fast->update();
    // 100000 × 0.016 is far past the limit, so velocity is capped at 200.
    EXPECT_EQ(fast->velocity->y, 200);
    EXPECT_NEAR(fast->y, 100 * 0.016, 1e-12); // half-way between 0 and the limit
}

TEST_F(FlxObjectTest, UpdateWithoutMovesOnlyRollsTheStepOver) {
    auto o = objectBox(5, 6, 10, 10);
    o->velocity->set(100, 100);
    o->angularVelocity = 90;
    o->moves = false;
    o->set_x(7);
    o->touching = FlxObject::DOWN;
    // update() copies the position to last and touching to wasTouching, then clears touching, even
    // though moves is false and no velocity is applied.
    o->update();
    EXPECT_EQ(o->x, 7);
    EXPECT_EQ(o->y, 6);
    EXPECT_EQ(o->angle, 0);
    EXPECT_EQ(o->velocity->x, 100);
    EXPECT_EQ(o->last->x, 7);
    EXPECT_EQ(o->wasTouching, FlxObject::DOWN);
    EXPECT_EQ(o->touching, FlxObject::NONE);
}

TEST_F(FlxObjectTest, MotionWritesPositionThroughTheSetter) {
    auto o = std::make_shared<RecordingObject>(0, 0, 1, 1);
    o->velocity->set(100, 0);
    o->update();
    // The motion step calls set_x once, with the final x; reset() likewise calls it once, with the
    // new x.
    ASSERT_EQ(o->xs.size(), 1u);
    EXPECT_DOUBLE_EQ(o->xs[0], 1.6);
    o->xs.clear();
    o->reset(3, 4);
    EXPECT_EQ(o->xs, std::vector<double>{3});
}

// Motion hands the position and angle setters only values that differ from the ones held, and
// writes each velocity component through a point's own setter twice a step.
TEST_F(FlxObjectTest, MotionWritesChangesThroughTheSetters) {
    auto o = std::make_shared<RecordingObject>(0, 0, 1, 1);
    o->update();
    // At rest the computed x equals the held x, so set_x is not called.
    EXPECT_TRUE(o->xs.empty()) << "at rest";

    std::vector<double> written;
    const Ref<FlxPoint> plain = o->velocity;
    // Swapping in a callback point exposes every whole-point write that velocity receives during
    // update().
    o->velocity = std::make_shared<FlxCallbackPoint>([&written](FlxPoint& p) { written.push_back(p.x); },
                                                     [](FlxPoint&) {});
    o->velocity->x = 100;
    o->acceleration->x = 50;
    o->update();
    // 100 + 50 × 0.016 / 2 after each half step.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_DOUBLE_EQ(written[0], 100.4);
    EXPECT_DOUBLE_EQ(written[1], 100.8);
    ASSERT_EQ(o->xs.size(), 1u);
    EXPECT_DOUBLE_EQ(o->xs[0], 100.4 * 0.016);
    // The original velocity point is restored so later steps use plain writes.
    o->velocity = plain;

    // Turning only while there is angular motion; -0 turned by nothing becomes +0, as the sum gives.
    o->acceleration->x = 0;
    o->angle = -0.0;
    o->update();
    EXPECT_FALSE(std::signbit(o->angle));
    o->angularVelocity = 90;
    o->update();
    // 90 × 0.016 = 1.44 degrees in one step.
    EXPECT_DOUBLE_EQ(o->angle, 1.44);
}

TEST_F(FlxObjectTest, BoxesThatOnlyTouchDoNotOverlap) {
    auto a = objectBox(0, 0, 10, 10);
    auto touching = objectBox(10, 0, 10, 10);
    auto inside = objectBox(9, 9, 10, 10);
    // Edges are exclusive: a box starting at x 10 only shares the edge of one ending at 10.
    EXPECT_FALSE(a->overlaps(touching));
    EXPECT_TRUE(a->overlaps(inside));
    // overlapsAt tests the object as if placed at (X, Y): at -10 it spans -10..0 and misses the
    // box at 9; at 1 it spans 1..11 and reaches the one at 10.
    EXPECT_FALSE(a->overlapsAt(-10, 0, inside));
    EXPECT_TRUE(a->overlapsAt(1, 0, touching));
    EXPECT_FALSE(a->overlapsAt(0, 0, touching));

    // Both the left and right edges count as outside for points; (9.5, 0.5) lies strictly inside.
    EXPECT_FALSE(a->overlapsPoint(FlxPoint::get(10, 5)));
    EXPECT_FALSE(a->overlapsPoint(FlxPoint::get(0, 5)));
    EXPECT_TRUE(a->overlapsPoint(FlxPoint::get(9.5, 0.5)));
    // Null arguments give false rather than failing.
    EXPECT_FALSE(a->overlaps(nullptr));
    EXPECT_FALSE(a->overlapsPoint(nullptr));
}

TEST_F(FlxObjectTest, OverlapsGroupMembersRecursively) {
    auto a = objectBox(0, 0, 10, 10);
    auto outer = std::make_shared<FlxGroup>();
    auto inner = std::make_shared<FlxGroup>();
    auto far = objectBox(100, 100, 5, 5);
    auto near = objectBox(5, 5, 5, 5);
    outer->add(far);
    outer->add(inner);
    // far is out of reach and inner is still empty.
    EXPECT_FALSE(a->overlaps(outer));
    inner->add(near);
    outer->remove(far); // an empty slot is passed over
    EXPECT_TRUE(a->overlaps(outer));
    EXPECT_TRUE(a->overlapsAt(1, 1, outer));
    // Placed at (50, 50) the object spans 50..60 and reaches neither group member.
    EXPECT_FALSE(a->overlapsAt(50, 50, outer));
    // Flags of the members are not looked at: callers filter.
    near->kill();
    EXPECT_TRUE(a->overlaps(outer));
}

TEST_F(FlxObjectTest, TileMapsAnswerFromTheirOwnSide) {
    auto a = objectBox(30, 40, 10, 10);
    auto map = std::make_shared<FakeTilemap>();
    map->set_x(5);
    map->set_y(6);
    // The query is handed to the map, which receives the asking object.
    EXPECT_TRUE(a->overlaps(map));
    EXPECT_EQ(map->lastQueried, a);
    map->answer = false;
    // Asking at (50, 60) from (30, 40) is an offset of (20, 20), so the map is asked at (5 - 20, 6
    // - 20) = (-15, -14).
    EXPECT_FALSE(a->overlapsAt(50, 60, map));
    // The tile map is shifted by the opposite offset instead of moving the object.
    EXPECT_EQ(map->atX, 5 - (50 - 30));
    EXPECT_EQ(map->atY, 6 - (60 - 40));
}

TEST_F(FlxObjectTest, ScreenSpaceUsesCameraScrollAndScrollFactor) {
    auto camera = std::make_shared<FlxCamera>(0, 0, 100, 80);
    camera->scroll->set(50, 0);
    FlxG::camera = camera;

    auto world = objectBox(60, 0, 10, 10); // on screen at x 10
    auto hud = objectBox(10, 0, 10, 10);   // fixed to the screen
    hud->scrollFactor->set(0, 0);
    // In world space 60..70 and 10..20 are apart; in screen space the scroll of 50 puts world at
    // 10..20, where the hud stays because its scroll factor is 0.
    EXPECT_FALSE(world->overlaps(hud));
    EXPECT_TRUE(world->overlaps(hud, true));

    auto screen = world->getScreenXY();
    // 60 - 50 × scroll factor 1 = 10.
    EXPECT_EQ(screen->x, 10);
    screen->put();
    EXPECT_TRUE(world->isOnScreen());
    world->set_x(150);
    EXPECT_FALSE(world->isOnScreen()); // screen x 100 = the camera's width
    world->set_x(41);
    EXPECT_TRUE(world->isOnScreen()); // screen x -9: one pixel column still shows
    world->set_x(40);
    // At x 40 the box ends exactly at screen x 0, which counts as off screen.
    EXPECT_FALSE(world->isOnScreen());

    // The point is taken off the scroll (not scaled); a weak point goes back to the pool.
    EXPECT_TRUE(hud->overlapsPoint(FlxPoint::get(65, 5), true));
    auto weak = FlxPoint::weak(65, 5);
    EXPECT_TRUE(hud->overlapsPoint(weak, true));
    EXPECT_TRUE(weak->_inPool);
    auto plainWeak = FlxPoint::weak(15, 5);
    EXPECT_TRUE(hud->overlapsPoint(plainWeak));
    EXPECT_FALSE(plainWeak->_inPool); // the world-space form leaves it alone
    plainWeak->put();
}

TEST_F(FlxObjectTest, WorldBoundsMidpointAndTouching) {
    // The bounds span x -10..1034 and y -10..778.
    FlxG::worldBounds->set(-10, -10, 1044, 788);
    auto o = objectBox(1030, 10, 10, 10);
    // inWorldBounds needs overlap, not containment: 1030..1040 reaches past 1034 and still counts.
    EXPECT_TRUE(o->inWorldBounds());
    o->set_x(1034);
    // Starting exactly at the right bound counts as outside.
    EXPECT_FALSE(o->inWorldBounds());

    auto mid = o->getMidpoint();
    // 1034 + 10 / 2 = 1039 and 10 + 10 / 2 = 15.
    EXPECT_EQ(mid->x, 1039);
    EXPECT_EQ(mid->y, 15);
    mid->put();

    // justTouched holds from the collision pass that sets the contact until the next update.
    o->touching = FlxObject::DOWN;
    EXPECT_TRUE(o->isTouching(FlxObject::FLOOR));
    EXPECT_TRUE(o->justTouched(FlxObject::FLOOR));
    EXPECT_FALSE(o->isTouching(FlxObject::WALL));
    o->update();
    EXPECT_FALSE(o->isTouching(FlxObject::FLOOR));
    o->touching |= FlxObject::DOWN;
    EXPECT_TRUE(o->isTouching(FlxObject::FLOOR));
    // update() moved DOWN into wasTouching, so the renewed contact is not new.
    EXPECT_FALSE(o->justTouched(FlxObject::FLOOR));
}

TEST_F(FlxObjectTest, ResetRevivesAtRest) {
    auto o = objectBox(1, 2, 10, 10);
    o->velocity->set(30, 40);
    o->acceleration->set(5, 6);
    o->touching = o->wasTouching = FlxObject::ANY;
    o->kill();
    o->reset(50, 60);
    EXPECT_TRUE(o->alive);
    EXPECT_TRUE(o->exists);
    EXPECT_EQ(o->x, 50);
    EXPECT_EQ(o->y, 60);
    // reset() moves last along with the position, so the next step starts from the new place.
    EXPECT_EQ(o->last->x, 50);
    EXPECT_EQ(o->last->y, 60);
    EXPECT_EQ(o->velocity->x, 0);
    EXPECT_EQ(o->velocity->y, 0);
    EXPECT_EQ(o->acceleration->x, 5); // left as it was
    EXPECT_EQ(o->touching, FlxObject::NONE);
    EXPECT_EQ(o->wasTouching, FlxObject::NONE);
}

TEST_F(FlxObjectTest, HurtKillsAtZeroHealth) {
    auto o = objectBox(0, 0, 1, 1);
    o->health = 3;
    // 3 - 2 leaves 1 and the object lives; the next hit reaches 0, which kills it and clears
    // exists.
    o->hurt(2);
    EXPECT_TRUE(o->alive);
    EXPECT_EQ(o->health, 1);
    o->hurt(1);
    EXPECT_FALSE(o->alive);
    EXPECT_FALSE(o->exists);
}

TEST_F(FlxObjectTest, SolidIsAllowCollisions) {
    auto o = objectBox(0, 0, 1, 1);
    o->allowCollisions = FlxObject::UP;
    // solid is true for any allowed direction, not just ANY.
    EXPECT_TRUE(o->get_solid());
    // set_solid returns the new value and sets allowCollisions to NONE or ANY.
    EXPECT_FALSE(o->set_solid(false));
    EXPECT_EQ(o->allowCollisions, FlxObject::NONE);
    EXPECT_FALSE(o->get_solid());
    o->set_solid(true);
    EXPECT_EQ(o->allowCollisions, FlxObject::ANY);
}

TEST_F(FlxObjectTest, OwnCamerasAndDefaultCameras) {
    auto first = std::make_shared<FlxCamera>(0, 0, 10, 10);
    auto second = std::make_shared<FlxCamera>(0, 0, 10, 10);
    auto o = objectBox(0, 0, 1, 1);
    EXPECT_EQ(o->get_camera(), nullptr); // no cameras at all
    FlxCamera::defaultCameras->push_back(first);
    // With no list of its own the object reads the first default camera and returns the default
    // list itself.
    EXPECT_EQ(o->get_camera(), first);
    EXPECT_EQ(o->get_cameras(), FlxCamera::defaultCameras);

    o->set_camera(second);
    ASSERT_NE(o->_cameras, nullptr);
    // set_camera makes a private one-entry list instead of writing into the shared defaults.
    EXPECT_EQ(o->_cameras->size(), 1u);
    FlxCamera::defaultCameras->insert(FlxCamera::defaultCameras->begin(), second);
    FlxCamera::defaultCameras->at(0) = first;
    EXPECT_EQ(o->get_camera(), second); // the private list is not affected

    o->set_cameras(std::make_shared<FlxObject::CameraList>());
    o->set_camera(first); // an empty own list grows to one entry
    EXPECT_EQ(o->get_camera(), first);
    o->set_cameras(nullptr);
    EXPECT_EQ(o->get_cameras(), FlxCamera::defaultCameras);
    first->destroy();
    second->destroy();
}

TEST_F(FlxObjectTest, DebugText) {
    auto o = objectBox(1, 2.5, 3, 4);
    o->velocity->set(5, 6);
    EXPECT_EQ(o->toString(), "(x: 1 | y: 2.5 | w: 3 | h: 4 | visible: true | velocity: (x: 5 | y: 6))");
}

TEST_F(FlxObjectTest, DestroyReturnsThePointsAndStaysSafe) {
    auto o = objectBox(0, 0, 10, 10);
    Ref<FlxPoint> velocity = o->velocity;
    o->set_camera(std::make_shared<FlxCamera>(0, 0, 10, 10));
    // Counts pooled points before destroy so the returned ones can be checked.
    const std::int32_t before = FlxPoint::_pool.get_length();
    o->destroy();
    // Seven points go back: velocity, acceleration, drag, maxVelocity, scrollFactor, last and
    // _point, each then nulled.
    EXPECT_EQ(FlxPoint::_pool.get_length(), before + 7);
    EXPECT_TRUE(velocity->_inPool);
    EXPECT_EQ(o->velocity, nullptr);
    EXPECT_EQ(o->acceleration, nullptr);
    EXPECT_EQ(o->drag, nullptr);
    EXPECT_EQ(o->maxVelocity, nullptr);
    EXPECT_EQ(o->scrollFactor, nullptr);
    EXPECT_EQ(o->last, nullptr);
    EXPECT_EQ(o->_point, nullptr);
    EXPECT_EQ(o->_cameras, nullptr);
    EXPECT_FALSE(o->exists);

    // Everything stays harmless afterwards.
    o->destroy();
    // A second destroy finds the fields null and returns nothing more.
    EXPECT_EQ(FlxPoint::_pool.get_length(), before + 7);
    o->update();
    o->updateMotion();
    o->reset(1, 2);
    // reset still writes the position with its points gone.
    EXPECT_EQ(o->x, 1);
    auto other = objectBox(0, 0, 10, 10);
    // (1, 2) with 10 × 10 meets (0, 0) with 10 × 10, and overlaps still answers after destroy.
    EXPECT_TRUE(o->overlaps(other));
    // isOnScreen gives false, and getScreenXY falls back to the world position.
    EXPECT_FALSE(o->isOnScreen());
    auto screen = o->getScreenXY();
    EXPECT_EQ(screen->x, 1);
    screen->put();
    // separate does nothing with a destroyed object on either side.
    EXPECT_FALSE(FlxObject::separate(o, other));
    EXPECT_FALSE(FlxObject::separate(other, o));
    EXPECT_EQ(o->toString(), "(x: 1 | y: 2 | w: 10 | h: 10 | visible: true | velocity: null)");
}

TEST_F(FlxObjectTest, ByNameWritesGoThroughSetters) {
    auto o = std::make_shared<RecordingObject>(0, 0, 10, 10);
    // setProperty goes through set_x, so the write is recorded.
    EXPECT_TRUE(Reflect::setProperty(*o, "x", 12.5));
    EXPECT_EQ(o->xs, std::vector<double>{12.5});
    // setField writes the x field directly: x changes but xs keeps one entry.
    EXPECT_TRUE(Reflect::setField(*o, "x", 3.0));
    EXPECT_EQ(o->x, 3);
    EXPECT_EQ(o->xs.size(), 1u);

    // A dotted path reaches the velocity point's y.
    EXPECT_TRUE(Reflect::setProperty(*o, "velocity.y", 40.0));
    EXPECT_EQ(o->velocity->y, 40);
    EXPECT_EQ(Reflect::getProperty(*o, "width").asFloat(), 10);
    // Writing solid runs set_solid, which clears allowCollisions.
    EXPECT_TRUE(Reflect::setProperty(*o, "solid", false));
    EXPECT_EQ(o->allowCollisions, FlxObject::NONE);

    auto cameras = std::make_shared<FlxObject::CameraList>();
    EXPECT_TRUE(Reflect::setProperty(*o, "cameras", Dynamic(cameras)));
    EXPECT_EQ(o->_cameras, cameras);
    // callMethod invokes setPosition with the two arguments in order and returns a value on
    // success.
    EXPECT_TRUE(Reflect::callMethod(*o, "setPosition", {Dynamic(7.0), Dynamic(8.0)}).has_value());
    EXPECT_EQ(o->y, 8);
}
