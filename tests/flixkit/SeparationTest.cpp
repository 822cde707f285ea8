#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "flixkit/FlxObject.h"
#include "flixkit/interfaces/IFlxTilemapCollision.h"

using namespace flixkit;

namespace {

// An object that moved from (lastX, lastY) to (x, y) during this step.
Ref<FlxObject> moved(double lastX, double lastY, double x, double y, double w = 10, double h = 10) {
    auto o = std::make_shared<FlxObject>(x, y, w, h);
    o->last->set(lastX, lastY);
    return o;
}

Ref<FlxObject> wall(double x, double y, double w, double h) {
    auto o = std::make_shared<FlxObject>(x, y, w, h);
    o->immovable = true;
    return o;
}

// A stand-in tile map that records the separation callbacks it is handed.
class SeparationTilemap : public FlxObject, public IFlxTilemapCollision {
public:
    SeparationTilemap() : FlxObject(0, 0, 100, 100) {
        collisionType = 3;
        immovable = true;
        moves = false;
    }
    struct Call {
        Ref<FlxObject> object;
        bool isSeparateX;
        bool flip;
    };
    std::vector<Call> calls;
    bool answer = true;

    bool overlapsWithCallback(const Ref<FlxObject>& object, const TileCallback& callback, bool flip,
                              const Ref<FlxPoint>&) override {
        using Separator = bool (*)(const Ref<FlxObject>&, const Ref<FlxObject>&);
        const Separator* target = callback.target<Separator>();
        calls.push_back({object, target && *target == &FlxObject::separateX, flip});
        return answer;
    }
};

} // namespace

TEST(Separation, LandingOnAnImmovableFloor) {
    auto faller = moved(10, 88, 10, 93);
    faller->velocity->set(0, 300);
    auto floor = wall(0, 100, 100, 10);

    EXPECT_FALSE(FlxObject::separateX(faller, floor)); // no horizontal travel
    EXPECT_TRUE(FlxObject::separate(faller, floor));
    EXPECT_EQ(faller->y, 90);
    EXPECT_EQ(faller->velocity->y, 0); // elasticity 0 against a resting floor stops it
    EXPECT_EQ(floor->y, 100);
    EXPECT_EQ(faller->touching, FlxObject::FLOOR);
    EXPECT_EQ(floor->touching, FlxObject::CEILING);
}

TEST(Separation, FullElasticityBounces) {
    auto faller = moved(10, 88, 10, 93);
    faller->velocity->set(0, 300);
    faller->elasticity = 1;
    auto floor = wall(0, 100, 100, 10);
    floor->velocity->set(0, 7); // the immovable one's velocity is untouched
    EXPECT_TRUE(FlxObject::separateY(faller, floor));
    EXPECT_EQ(faller->velocity->y, 7 - 300);
    EXPECT_EQ(floor->velocity->y, 7);
}

TEST(Separation, HorizontalHitOnAWall) {
    auto runner = moved(0, 0, 6, 0);
    runner->velocity->set(100, 0);
    auto blocker = wall(14, -5, 10, 30);
    EXPECT_TRUE(FlxObject::separateX(runner, blocker));
    EXPECT_EQ(runner->x, 4);
    EXPECT_EQ(runner->velocity->x, 0);
    EXPECT_EQ(runner->touching, FlxObject::RIGHT);
    EXPECT_EQ(blocker->touching, FlxObject::LEFT);

    // The same hit with the wall as the first argument pushes the runner the same way.
    auto runner2 = moved(0, 0, 6, 0);
    auto blocker2 = wall(14, -5, 10, 30);
    EXPECT_TRUE(FlxObject::separateX(blocker2, runner2));
    EXPECT_EQ(runner2->x, 4);
    EXPECT_EQ(blocker2->touching, FlxObject::LEFT);
    EXPECT_EQ(runner2->touching, FlxObject::RIGHT);
}

TEST(Separation, MomentumExchangeBetweenMovableObjects) {
    struct Case {
        const char* name;
        double massA, massB, elasticityA, elasticityB, speedA, speedB, expectA, expectB;
    };
    const Case cases[] = {
        // Equal masses, no bounce: both take the average of the swapped velocities.
        {"equal, inelastic", 1, 1, 0, 0, 100, -20, 40, 40},
        {"equal, elastic", 1, 1, 1, 1, 100, -20, -20, 100},
        // Each takes the other's speed scaled by sqrt(other mass / own mass).
        {"light hits heavy, inelastic", 1, 4, 0, 0, 100, 0, 25, 25},
        {"light hits heavy, elastic", 1, 4, 1, 1, 100, 0, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = moved(0, 0, 6, 0);
        auto b = moved(20, 0, 14, 0);
        a->mass = c.massA;
        b->mass = c.massB;
        a->elasticity = c.elasticityA;
        b->elasticity = c.elasticityB;
        a->velocity->set(c.speedA, 0);
        b->velocity->set(c.speedB, 0);
        ASSERT_TRUE(FlxObject::separateX(a, b));
        // Each is moved by half the overlap of 2, away from the other.
        EXPECT_EQ(a->x, 5);
        EXPECT_EQ(b->x, 15);
        EXPECT_DOUBLE_EQ(a->velocity->x, c.expectA);
        EXPECT_DOUBLE_EQ(b->velocity->x, c.expectB);
    }
}

TEST(Separation, MassZeroDoesNotPoisonVelocities) {
    const double masses[][2] = {{0, 1}, {1, 0}, {0, 0}, {-1, 1}, {1e-300, 1e300}};
    for (const auto& m : masses) {
        SCOPED_TRACE(std::to_string(m[0]) + " / " + std::to_string(m[1]));
        auto a = moved(0, 0, 6, 0);
        auto b = moved(20, 0, 14, 0);
        a->mass = m[0];
        b->mass = m[1];
        a->velocity->set(100, 0);
        b->velocity->set(-20, 0);
        ASSERT_TRUE(FlxObject::separateX(a, b));
        EXPECT_TRUE(std::isfinite(a->velocity->x));
        EXPECT_TRUE(std::isfinite(b->velocity->x));
        // Treated as equal masses.
        EXPECT_EQ(a->velocity->x, 40);
        EXPECT_EQ(b->velocity->x, 40);
    }
    // At rest against each other: no 0 / 0 either.
    auto a = moved(0, 0, 6, 0);
    auto b = moved(20, 0, 14, 0);
    a->mass = 0;
    b->mass = 0;
    ASSERT_TRUE(FlxObject::separateX(a, b));
    EXPECT_EQ(a->velocity->x, 0);
    EXPECT_EQ(b->velocity->x, 0);
}

TEST(Separation, CasesThatAreNotSeparated) {
    {
        SCOPED_TRACE("two immovable objects");
        auto a = wall(0, 0, 10, 10);
        auto b = wall(5, 5, 10, 10);
        a->last->set(-5, -5);
        EXPECT_FALSE(FlxObject::separate(a, b));
        EXPECT_EQ(a->touching, FlxObject::NONE);
    }
    {
        SCOPED_TRACE("overlapping at rest");
        auto a = moved(0, 0, 0, 0);
        auto b = moved(5, 5, 5, 5);
        EXPECT_FALSE(FlxObject::separate(a, b));
        EXPECT_EQ(a->x, 0);
    }
    {
        SCOPED_TRACE("moved by the same amount");
        auto a = moved(0, 0, 3, 0);
        auto b = moved(5, 0, 8, 0);
        EXPECT_FALSE(FlxObject::separateX(a, b));
    }
    {
        SCOPED_TRACE("deeper than this step's travel plus the bias");
        auto a = moved(0, 0, 1, 0);
        auto b = moved(5, 0, 5, 0); // overlap 6 > 1 + 0 + 4
        EXPECT_FALSE(FlxObject::separateX(a, b));
        EXPECT_EQ(a->touching, FlxObject::NONE);
        EXPECT_EQ(a->x, 1);
    }
    {
        SCOPED_TRACE("swept boxes apart");
        auto a = moved(0, 0, 5, 0);
        auto b = moved(15, 20, 15, 20);
        EXPECT_FALSE(FlxObject::separate(a, b));
    }
    {
        SCOPED_TRACE("null arguments");
        auto a = moved(0, 0, 5, 0);
        EXPECT_FALSE(FlxObject::separate(a, nullptr));
        EXPECT_FALSE(FlxObject::separate(nullptr, a));
    }
}

TEST(Separation, OneWayPlatform) {
    // A floor that only stops objects coming down onto it.
    auto makeFloor = [] {
        auto floor = wall(0, 100, 100, 10);
        floor->allowCollisions = FlxObject::UP;
        return floor;
    };
    auto faller = moved(10, 88, 10, 93);
    auto floor = makeFloor();
    EXPECT_TRUE(FlxObject::separateY(faller, floor));
    EXPECT_EQ(faller->y, 90);

    auto jumper = moved(10, 112, 10, 105);
    jumper->velocity->set(0, -300);
    auto floor2 = makeFloor();
    EXPECT_FALSE(FlxObject::separateY(jumper, floor2));
    EXPECT_EQ(jumper->y, 105);
    EXPECT_EQ(jumper->velocity->y, -300);
    EXPECT_EQ(jumper->touching, FlxObject::NONE);

    // A side missing on the moving object lets it pass as well.
    auto ghost = moved(10, 88, 10, 93);
    ghost->allowCollisions = FlxObject::UP;
    EXPECT_FALSE(FlxObject::separateY(ghost, makeFloor()));
}

TEST(Separation, RidersAreCarriedByMovingPlatforms) {
    struct Case {
        const char* name;
        bool xDrag, active, moves, platformFirst;
        double expectX;
    };
    const Case cases[] = {
        {"carried", true, true, true, false, 13},
        {"carried, platform first", true, true, true, true, 13},
        {"no drag", false, true, true, false, 10},
        {"inactive platform", true, false, true, false, 10},
        {"platform does not move", true, true, false, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rider = moved(10, 88, 10, 93);
        rider->collisonXDrag = c.xDrag;
        auto platform = wall(3, 100, 100, 10);
        platform->last->set(0, 100); // moved 3 to the right this step
        platform->active = c.active;
        platform->moves = c.moves;
        const bool separated =
            c.platformFirst ? FlxObject::separateY(platform, rider) : FlxObject::separateY(rider, platform);
        ASSERT_TRUE(separated);
        EXPECT_EQ(rider->y, 90);
        EXPECT_EQ(rider->x, c.expectX);
        EXPECT_TRUE(rider->isTouching(FlxObject::FLOOR));
        EXPECT_TRUE(platform->isTouching(FlxObject::CEILING));
    }

    // The carry adds the platform's step to the rider's x: (0.1 + 0.2) - 0.1 would land one bit off.
    for (const bool platformFirst : {false, true}) {
        SCOPED_TRACE(platformFirst ? "fractional step, platform first" : "fractional step");
        auto rider = moved(0.1, 88, 0.1, 93);
        auto platform = wall(0.2, 100, 100, 10);
        platform->last->set(0.1, 100);
        ASSERT_TRUE(platformFirst ? FlxObject::separateY(platform, rider)
                                  : FlxObject::separateY(rider, platform));
        EXPECT_EQ(rider->x, 0.1 + (0.2 - 0.1));
    }

    // Two movable objects never carry each other.
    auto rider = moved(10, 88, 10, 93);
    auto box = moved(0, 100, 3, 100, 100, 10);
    ASSERT_TRUE(FlxObject::separateY(rider, box));
    EXPECT_EQ(rider->x, 10);
}

TEST(Separation, TileMapsTakeOverTheSearch) {
    auto map = std::make_shared<SeparationTilemap>();
    auto hero = moved(0, 0, 5, 5);

    // separate runs both passes, even after the horizontal one succeeded.
    EXPECT_TRUE(FlxObject::separate(map, hero));
    ASSERT_EQ(map->calls.size(), 2u);
    EXPECT_EQ(map->calls[0].object, hero);
    EXPECT_TRUE(map->calls[0].isSeparateX);
    EXPECT_FALSE(map->calls[0].flip);
    EXPECT_FALSE(map->calls[1].isSeparateX);

    // With the tile map second, the callback arguments are flipped.
    map->calls.clear();
    map->answer = false;
    EXPECT_FALSE(FlxObject::separate(hero, map));
    ASSERT_EQ(map->calls.size(), 2u);
    EXPECT_TRUE(map->calls[0].flip);
    EXPECT_TRUE(map->calls[1].flip);

    // An immovable object and a tile map are never separated; the tile map is not asked.
    map->calls.clear();
    hero->immovable = true;
    EXPECT_FALSE(FlxObject::separate(hero, map));
    EXPECT_TRUE(map->calls.empty());
}
