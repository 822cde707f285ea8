/*
 * Tests for particles and emitters that check lifespan, fading, landing, spin, burst and stream
 * quantities, range setters, and how many random draws each launch makes. The draw checks fix
 * `FlxRandom::_internalSeed` just before a launch, then compare the seed and particle fields
 * against values recomputed here with `after` and `drawAt`. `ParticleTest` builds emitters at
 * (100, 50) holding 4 × 4 particles, and counts the members that still exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixkit/SpriteTestSupport.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/effects/particles/FlxEmitterExt.h"
#include "flixkit/util/FlxRandom.h"

namespace emittertest {

using flixkit::FlxEmitter;
using flixkit::FlxEmitterExt;
using flixkit::FlxParticle;
using flixkit::FlxRandom;

constexpr std::int32_t SEED = 12345;

// The seed after `n` draws from `seed`.
std::int32_t after(std::int32_t seed, int n) {
    for (int i = 0; i < n; ++i) seed = FlxRandom::step(seed);
    return seed;
}
// Draw number `index` (counted from 0) is the seed after `index + 1` steps, scaled by the modulus.
// For example, the third draw from SEED reads `after(SEED, 3)`.
double drawAt(std::int32_t seed, int index) {
    return static_cast<double>(after(seed, index + 1)) / FlxRandom::MODULUS;
}

class ParticleTest : public spritetest::SpriteTest {
protected:
    // An emitter of `n` 4 × 4 particles of its own.
    static flixkit::Ref<FlxEmitter> emitterWith(int n, std::int32_t size = 0) {
        // The third argument is the emitter's size. It is 0 unless a test needs a fixed pool, as
        // the stream test does.
        auto emitter = std::make_shared<FlxEmitter>(100, 50, size);
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<FlxParticle>();
            p->makeGraphic(4, 4, 0xFFFFFFFFu);
            emitter->add(p);
        }
        return emitter;
    }
    static int living(const FlxEmitter& e) {
        int n = 0;
        for (const auto& m : e.members)
            if (m && m->exists) ++n;
        return n;
    }
};

TEST_F(ParticleTest, BoundsTakeTheMinimumWhenNoMaximumIsGiven) {
    flixkit::Bounds<double> b;
    // With no maximum given, `max` follows the minimum. With one given, it is kept even below
    // `min`, so 3..1 is not swapped.
    b.set(3);
    EXPECT_EQ(b.max, 3);
    b.set(3, 1.0);
    EXPECT_EQ(b.min, 3);
    EXPECT_EQ(b.max, 1);
}

TEST_F(ParticleTest, LifeFadesAndEnds) {
    auto p = std::make_shared<FlxParticle>();
    EXPECT_FALSE(p->exists);
    EXPECT_EQ(p->friction, 500);
    p->reset(0, 0);
    p->maxLifespan = p->lifespan = 2;
    p->startAlpha = 1;
    p->rangeAlpha = -1;
    p->useFading = true;
    p->startRed = 0.2; // no colouring: stays white
    p->update();
    // The alpha moves from `startAlpha` toward `startAlpha + rangeAlpha` as lifespan runs down.
    EXPECT_NEAR(p->alpha, 0.992, 1e-12);
    EXPECT_EQ(p->color, 0xFFFFFFu);

    // A lifespan shorter than one frame's elapsed time makes the next update the killing one.
    p->lifespan = 0.01;
    p->velocity->set(100, 0);
    const double x = p->x;
    p->update();
    EXPECT_FALSE(p->exists);
    EXPECT_EQ(p->alpha, 0); // t > 1, clamped by the alpha setter
    EXPECT_EQ(p->x, x);     // the killing step skips motion
}

TEST_F(ParticleTest, FloorFrictionLandingAndSpin) {
    auto p = std::make_shared<FlxParticle>();
    p->reset(0, 0);
    p->maxLifespan = p->lifespan = 5;
    p->acceleration->set_y(400);
    p->velocity->set(50, 30);
    p->angularVelocity = 90;
    // Touching DOWN while the last step touched nothing counts as a landing.
    p->touching = flixkit::FlxObject::DOWN;
    p->wasTouching = flixkit::FlxObject::NONE;
    p->update();
    // On landing, floor drag takes the particle's `friction` (500 by default), and the spin stops.
    EXPECT_EQ(p->drag->x, 500);
    EXPECT_EQ(p->angularVelocity, 0);
    EXPECT_EQ(p->velocity->y, 400 * flixkit::FlxG::elapsed); // stopped, then one step of gravity
    p->touching = flixkit::FlxObject::NONE;
    p->update();
    // Once off the floor, the drag goes back to 0.
    EXPECT_EQ(p->drag->x, 0);

    p->angularVelocity = 30;
    p->touching = flixkit::FlxObject::LEFT;
    p->update();
    // A side contact reverses the spin on every step it lasts, not only the first.
    EXPECT_EQ(p->angularVelocity, -30);
    p->touching = flixkit::FlxObject::LEFT; // every step of the contact
    p->update();
    EXPECT_EQ(p->angularVelocity, 30);
}

TEST_F(ParticleTest, BurstQuantities) {
    struct Case {
        int members;
        int quantity;
        int launched;
    };
    // Quantity 0 means the whole pool. A quantity above the pool size is capped at the member
    // count. An empty pool launches nothing.
    for (const Case c : {Case{10, 0, 10}, Case{10, 25, 10}, Case{10, 4, 4}, Case{0, 5, 0}}) {
        auto e = emitterWith(c.members);
        e->start(true, 1, 0.1, c.quantity);
        e->update();
        EXPECT_EQ(living(*e), c.launched) << c.members << " " << c.quantity;
        EXPECT_FALSE(e->on);
        EXPECT_TRUE(e->_waitForKill);
    }
    auto e = emitterWith(10);
    e->start(true, 1, 0.1, 2);
    // A second burst before the update adds to the first one's count: 2 + 3 = 5.
    e->start(true, 1, 0.1, 3);
    e->update();
    EXPECT_EQ(living(*e), 5);
}

TEST_F(ParticleTest, RangeSetters) {
    FlxEmitter e;
    // A lifespan of 2 with a span of -1 gives the range 2..3.
    e.start(true, 2, 0.1, 0, -1);
    EXPECT_EQ(e.life.min, 2);
    EXPECT_EQ(e.life.max, 3);
    e.setXSpeed(100, 50);
    EXPECT_EQ(e.xVelocity.max, 100);
    e.setAlpha(-0.5, 2);
    // A negative alpha minimum is raised to 0.
    EXPECT_EQ(e.startAlpha.min, 0);
    EXPECT_EQ(e.startAlpha.max, 2);
    e.set_lifespan(5);
    // The span of 1 is kept when only the lifespan changes: 5..6.
    EXPECT_EQ(e.life.max, 6);

    auto target = std::make_shared<flixkit::FlxObject>(10, 10, 20, 20); // midpoint (20, 20)
    e.setSize(5, 5);
    e.at(target);
    // The emitter is centred on the target: 20 - 5 / 2 = 17.5, which reads back as 18.
    EXPECT_EQ(e.get_x(), 18);
    e.setSize(-5, 5);
    e.at(target);
    // A negative width puts the half-size on the other side: 20 + 2.5 = 22.5, which reads back as
    // 23.
    EXPECT_EQ(e.get_x(), 23);
    e.destroy();
}

TEST_F(ParticleTest, EachLaunchDrawsInTheFixedOrder) {
    // Constructor ranges: X, Y, x speed, y speed, spin, angle = six draws.
    flixkit::FlxG::elapsed = 0; // the members' update after the launch moves nothing
    auto e = emitterWith(1);
    e->setSize(10, 20);
    e->start(true, 0);
    // The seed is fixed after `start`, so the assertions count only the draws made by the launch
    // in `update`.
    FlxRandom::_internalSeed = SEED;
    e->update();
    const auto& p = e->members[0];
    EXPECT_EQ(FlxRandom::_internalSeed, after(SEED, 6));
    // The emitter's x, minus half the particle's width, plus a draw scaled by the emitter width
    // 10.
    EXPECT_DOUBLE_EQ(p->x, 100 - 2 + drawAt(SEED, 0) * 10);
    EXPECT_DOUBLE_EQ(p->y, 50 - 2 + drawAt(SEED, 1) * 20);
    EXPECT_DOUBLE_EQ(p->velocity->x, -100 + drawAt(SEED, 2) * 200);
    EXPECT_DOUBLE_EQ(p->velocity->y, -100 + drawAt(SEED, 3) * 200);
    EXPECT_DOUBLE_EQ(p->angularVelocity, -360 + drawAt(SEED, 4) * 720);
    // The angle has no spread set here, yet it still takes draw 5 from the default range.
    EXPECT_DOUBLE_EQ(p->angle, drawAt(SEED, 5) * 360 - 180);
    EXPECT_EQ(p->lifespan, 0); // never expires by time

    // Every range spread: life, alpha start and end, three start and three end channels, start
    // scale and end scale join in, in that order.
    auto f = emitterWith(1);
    // Zero-width rotation and speed ranges make no draw. This leaves X and Y as draws 0 and 1,
    // life as 2, alpha as 3 and 4, the colour channels as 5 to 10, and the start scale as 11.
    f->setRotation(0, 0);
    f->setXSpeed(5, 5);
    f->setYSpeed(5, 5);
    f->startRed.set(0, 1.0);
    f->startGreen.set(0, 1.0);
    f->startBlue.set(0, 1.0);
    f->endRed.set(0, 1.0);
    f->endGreen.set(0, 1.0);
    f->endBlue.set(0, 1.0);
    f->setAlpha(0, 1, 0, 1);
    f->setScale(1, 2, 0, 3);
    f->start(true, 1, 0.1, 0, 1);
    FlxRandom::_internalSeed = SEED;
    f->update();
    // 13 draws in all. The end scale adds the last one, because its range has a spread.
    EXPECT_EQ(FlxRandom::_internalSeed, after(SEED, 2 + 1 + 2 + 6 + 1 + 1));
    const auto& q = f->members[0];
    EXPECT_DOUBLE_EQ(q->maxLifespan, 1 + drawAt(SEED, 2));
    EXPECT_DOUBLE_EQ(q->startRed, drawAt(SEED, 5));
    EXPECT_DOUBLE_EQ(q->startScale, 1 + drawAt(SEED, 11));
}

TEST_F(ParticleTest, EndScaleAndColourRules) {
    auto e = emitterWith(1, 1);
    e->setScale(1, 1, 0.2, 0.9);
    e->setColor(0xFF0000, 0xFF0000);
    e->start(true, 1);
    FlxRandom::_internalSeed = SEED;
    e->update();
    // With no spread in the start scale, the end scale here is not drawn. Its minimum is used as
    // is, so `rangeScale` is 0.2 - 1.
    EXPECT_EQ(FlxRandom::_internalSeed, after(SEED, 6)); // no draw for the end scale
    EXPECT_DOUBLE_EQ(e->members[0]->rangeScale, 0.2 - 1);
    // Equal start and end colours turn colouring off, so the particle stays white.
    EXPECT_FALSE(e->members[0]->useColoring);
    EXPECT_EQ(e->members[0]->color, 0xFFFFFFu);

    e->setColor(0xFF0000, 0x0000FF);
    e->start(true, 1);
    e->update();
    EXPECT_TRUE(e->members[0]->useColoring);
    e->members[0]->update();
    EXPECT_NE(e->members[0]->color, 0xFFFFFFu);
}

TEST_F(ParticleTest, StreamsFullGroupsAndTheSelfKill) {
    auto e = emitterWith(2, 2);
    e->start(false, 0.5, 0.05, 3);
    // 0.06 s per update is above the 0.05 s frequency, so each update emits one particle.
    flixkit::FlxG::elapsed = 0.06;
    e->update(); // one
    e->update(); // two
    EXPECT_EQ(living(*e), 2);
    const auto first = e->members[0];
    first->set_x(-999);
    // The third emission finds both members flying. It reuses one, and that meets the quantity of
    // 3, which turns the emitter off.
    e->update(); // three: the full group restarts the member at the marker, still flying
    EXPECT_NE(first->x, -999);
    EXPECT_FALSE(e->on);
    EXPECT_TRUE(e->_waitForKill);
    // The emitter waits for its particles' 0.5 s lives to end, then stops existing. 20 steps cover
    // 1.2 s.
    for (int i = 0; i < 20 && e->exists; ++i) e->update();
    EXPECT_FALSE(e->exists);
    EXPECT_EQ(living(*e), 0);

    // Never started, or killed: its parent does not update it, so nothing is emitted.
    auto idle = emitterWith(3);
    EXPECT_FALSE(idle->exists);
    idle->start(true, 0);
    // The update still runs on a non-existing emitter and launches nothing, as `living` checks
    // once the emitter is killed.
    idle->update();
    idle->kill();
    EXPECT_EQ(living(*idle), 0);
    EXPECT_FALSE(idle->exists);
}

TEST_F(ParticleTest, AngularEmitterLaunchesByDirectionAndSpeed) {
    auto e = std::make_shared<FlxEmitterExt>(0, 0, 25);
    EXPECT_EQ(e->life.min, 0.5);
    EXPECT_EQ(e->life.max, 2);
    e->setMotion(1, 1, 1, 0, 0, -0.5);
    EXPECT_EQ(e->life.min, 1);
    // The last argument is the lifespan's span, so 1 + (-0.5) gives a maximum of 0.5.
    EXPECT_EQ(e->life.max, 0.5);

    e->makeParticles(flixkit::GraphicSource(std::make_shared<platform::BitmapData>(2, 2, true, 0xFFFFFFFFu)), 25);
    e->setMotion(90, 200, 1, 0, 0, 0);
    e->setRotation(0, 0);
    // This emitter launches the whole burst inside `start`. No wait-for-kill is armed, so the
    // following update launches nothing.
    e->start(true, 1, 0.1, 0);
    int launched = 0;
    for (const auto& p : e->members) {
        if (!p->exists) continue;
        ++launched;
        EXPECT_NEAR(p->velocity->x, 0, 1e-5);
        // Direction 90 with speed 200 and no spread points straight down the y axis.
        EXPECT_NEAR(p->velocity->y, 200, 1e-9);
    }
    EXPECT_EQ(launched, 25);
    EXPECT_FALSE(e->on);
    EXPECT_FALSE(e->_waitForKill);
    FlxRandom::_internalSeed = SEED;
    e->update();
    EXPECT_EQ(FlxRandom::_internalSeed, SEED); // nothing more is launched

    // Draws: X, Y, direction, speed, spin, angle with a spread everywhere but life.
    auto f = std::make_shared<FlxEmitterExt>(0, 0, 1);
    f->add(std::make_shared<FlxParticle>());
    f->setScale(1, 1, 0, 0.5);
    FlxRandom::_internalSeed = SEED;
    // Seven draws: X, Y, direction, speed, spin and angle each have a default spread, and the end
    // scale costs one more.
    f->start(true, 0);
    EXPECT_EQ(FlxRandom::_internalSeed, after(SEED, 7)); // the end scale costs one draw here
    EXPECT_DOUBLE_EQ(f->members[0]->rangeScale, -1);
}

} // namespace emittertest
