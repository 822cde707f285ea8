// The armed enemies and their bullet: the state machine's range rules, shots from the pool,
// dying with one kill report, removal far off camera.
#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Bandito.h"
#include "game/actors/Bimbo.h"
#include "game/actors/Cleric.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/EnemyFrame.h"
#include "game/actors/IMFGoon.h"
#include "game/actors/Panther.h"
#include "game/core/Globals.h"
#include "game/effects/MuzzleFlash.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;
using flixkit::FlxObject;

namespace enemytest {
// A still target whose frame centre is its position.
flixkit::Ref<Entity> targetAt(double x, double y, double z) { return std::make_shared<Entity>(x, y, z); }

// A Panther standing in the view, `d` px left of the target (frame centres), in `state`.
flixkit::Ref<Panther> pantherBeside(const flixkit::Ref<Entity>& target, double d, State state) {
    // The Panther is built first and moved afterwards so its own origin can be subtracted; with d
    // = 200 its origin point lands 200 px left of the target's point, at the same height and
    // depth.
    auto p = std::make_shared<Panther>(0, 0, 0, FlxObject::RIGHT);
    p->x = target->x - d - p->origin->x;
    p->y = target->y - p->origin->y;
    p->z = target->z;
    p->target = target;
    // The state is entered last, once target and position are already in place.
    p->changeState(state);
    return p;
}
} // namespace enemytest

// A bullet heading right dies once its left end passes the view's right edge, and one heading left
// once its right end passes the left edge; one still coming in from beyond the far edge stays
// alive.
TEST(EnemyBullet, LeavesOnlyAheadOfItself) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    // The view's horizontal span in world coordinates, read from the camera's scroll.
    const double left = FlxG::camera->scroll->x, right = left + FlxG::width;
    struct Case {
        const char* name;
        double x;
        std::int32_t facing;
        bool alive;
    };
    const Case cases[] = {
        {"right, left end at the edge", right, FlxObject::RIGHT, true},
        {"right, past the edge", right + 1, FlxObject::RIGHT, false},
        {"left, coming in from beyond the right edge", right + 300, FlxObject::LEFT, true},
        {"left, right end before the left edge", left - 39, FlxObject::LEFT, false},
        {"right, coming in from beyond the left edge", left - 300, FlxObject::RIGHT, true},
        {"no facing", right + 500, FlxObject::UP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own bullet, placed by reset before its facing is set, and one update
        // decides whether it lives.
        EnemyBullet bullet;
        bullet.reset(c.x, 500);
        bullet.set_facing(c.facing);
        bullet.update();
        EXPECT_EQ(bullet.alive, c.alive);
        // A facing that is neither left nor right gives it no horizontal speed, and it survives
        // even well past the right edge.
        if (c.facing == FlxObject::UP) {
            EXPECT_EQ(bullet.velocity->x, 0);
        }
    }
}

TEST(Panther, IdleRangesAndShotFromThePool) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    auto& camera = *FlxG::camera;
    const auto target = enemytest::targetAt(camera.scroll->x + 700, 560, 700);
    struct Case {
        double d;
        State next;
    };
    // The cases bracket the range rules: at 99 px it evades, from 100 to 250 px inclusive it stays
    // idle, and from 251 px it shoots.
    for (const Case c : {Case{99, State::EVADING}, Case{100, State::IDLE}, Case{249, State::IDLE},
                         Case{250, State::IDLE}, Case{251, State::SHOOTING}}) {
        SCOPED_TRACE(c.d);
        const auto p = enemytest::pantherBeside(target, c.d, State::IDLE);
        // A shot interval far above one step's 0.016 s keeps the shot timer out of this update, so
        // only the range rule decides the next state.
        p->shotInterval = 100; // no shot in this frame
        p->update();
        EXPECT_EQ(p->currentState, c.next);
        // centreDistance gives an int; matching it to d confirms the helper placed the frames so
        // that the boundary tested is the true distance.
        EXPECT_EQ(centreDistance(*p, *target), static_cast<int>(c.d));
    }
    // A shot: the next pooled bullet beside the shooter at its depth and facing; the next waits.
    const auto p = enemytest::pantherBeside(target, 200, State::IDLE);
    // Calling shoot directly clears okShoot and draws the next wait, which falls between 1 and 3
    // s.
    p->shoot();
    EXPECT_FALSE(p->okShoot);
    EXPECT_GE(p->shotInterval, 1.0);
    EXPECT_LE(p->shotInterval, 3.0);
    // Exactly one pooled bullet may be live. Facing right, it starts 2 px past the Panther's right
    // frame edge.
    int live = 0;
    for (const auto& b : play.state()->enemyBullets->members) {
        if (!b || !b->alive) continue;
        ++live;
        EXPECT_EQ(b->x, p->x + p->frameWidth + 2);
        EXPECT_EQ(b->y, p->y + 61); // the idle animation shoots from index 5
        EXPECT_EQ(b->z, p->z);
        EXPECT_EQ(b->facing, FlxObject::RIGHT);
    }
    EXPECT_EQ(live, 1);

    // Its flash is a pooled one on the shooter; once finished it lets go of the shooter, so a
    // killed gunman can come back through the spawner.
    flixkit::Ref<MuzzleFlash> flash;
    // The flash is found among the display list's members as the live one whose parent is this
    // Panther.
    for (const auto& e : play.state()->displayList->members)
        if (auto f = std::dynamic_pointer_cast<MuzzleFlash>(e); f && f->alive && f->parentReference == p) flash = f;
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->facing, p->facing);
    // Up to 60 steps of 16 ms, about 0.96 s, are allowed for the flash to finish.
    for (int i = 0; i < 60 && flash->alive; ++i) flash->update();
    EXPECT_FALSE(flash->alive);
    EXPECT_EQ(flash->parentReference, nullptr);
}

// At 0.1 s a step, 20 idle updates make 2.0 s, after which it switches to evading. The huge shot
// interval keeps it from firing meanwhile.
TEST(Panther, IdleRunsOffAfterTwoSecondsAndComesBackShooting) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.1;
    const auto target = enemytest::targetAt(FlxG::camera->scroll->x + 900, 560, 700);
    const auto p = enemytest::pantherBeside(target, 200, State::IDLE);
    p->shotInterval = 1000;
    int steps = 0;
    while (p->currentState == State::IDLE && steps < 100) {
        p->update();
        ++steps;
    }
    EXPECT_EQ(p->currentState, State::EVADING);
    EXPECT_EQ(steps, 20);
    // Runs on the way it faces (toward and past the target) until more than 500 px away.
    for (int i = 0; i < 200 && p->currentState == State::EVADING; ++i) p->update();
    EXPECT_EQ(p->currentState, State::SHOOTING);
    EXPECT_GT(centreDistance(*p, *target), 500);
}

// A target in the helicopter makes a shooting Panther drop it and wander, while an IMFGoon in the
// same spot keeps shooting.
TEST(Enemies, BoardingTargetSendsPanthersWanderingButNotGoons) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto target = enemytest::targetAt(FlxG::camera->scroll->x + 700, 560, 700);
    target->currentState = State::IN_CHOPPER;
    const auto p = enemytest::pantherBeside(target, 400, State::SHOOTING);
    p->update();
    EXPECT_EQ(p->currentState, State::WANDERING);
    EXPECT_EQ(p->target, nullptr);
    auto g = std::make_shared<IMFGoon>(target->x - 400, 500, 630);
    g->target = target;
    g->changeState(State::SHOOTING);
    g->update();
    EXPECT_EQ(g->currentState, State::SHOOTING);
}

TEST(Enemies, DyingReportsTheKillOnceAndStrayingReportsNothing) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    auto& wave = *play.state()->waveData;
    const auto target = enemytest::targetAt(FlxG::camera->scroll->x + 700, 560, 700);
    wave.currentPanthers = 5;
    const int score = Globals::playerScore, kills = Globals::killsCount;
    const auto p = enemytest::pantherBeside(target, 400, State::SHOOTING);
    // Two hits of 1 leave health at 1.0, so it starts at 3. The third hit sends it to dying, which
    // lasts about 1 s of 16 ms steps and ends with it stopped.
    p->hurt(1.0);
    p->hurt(1.0);
    EXPECT_EQ(p->health, 1.0);
    EXPECT_EQ(p->currentState, State::SHOOTING);
    p->hurt(1.0);
    EXPECT_EQ(p->currentState, State::DYING);
    int steps = 0;
    while (p->alive && steps < 200) {
        p->update();
        ++steps;
    }
    EXPECT_FALSE(p->alive);
    EXPECT_NEAR(steps * 0.016, 1.0, 0.05);
    EXPECT_EQ(p->velocity->x, 0);
    // The kill is reported once: 250 points, one kill, and one Panther fewer in the wave.
    EXPECT_EQ(Globals::playerScore, score + 250);
    EXPECT_EQ(Globals::killsCount, kills + 1);
    EXPECT_EQ(wave.currentPanthers, 4);

    // A blast kill in the middle of dying: one report.
    const auto q = enemytest::pantherBeside(target, 400, State::SHOOTING);
    // A 3-point hit starts dying, and a kill arrives mid-way through. The 100 further updates
    // still add only one kill and take one Panther off the counter.
    q->hurt(3.0);
    q->update();
    q->kill();
    for (int i = 0; i < 100; ++i) q->update();
    EXPECT_EQ(Globals::killsCount, kills + 2);
    EXPECT_EQ(wave.currentPanthers, 3);

    // Straying more than a screen left of the view: counter only.
    const auto g = std::make_shared<IMFGoon>(FlxG::camera->scroll->x - FlxG::width - 1, 500, 630);
    wave.currentIMFGoons = 1;
    g->changeState(State::CHASING);
    g->update();
    EXPECT_FALSE(g->alive);
    EXPECT_EQ(wave.currentIMFGoons, 0);
    EXPECT_EQ(Globals::killsCount, kills + 2);
}

TEST(Enemies, BlastsAndPairingLeaveTheDyingAndTheHeadlessAlone) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const double left = FlxG::camera->scroll->x;
    const auto centre = enemytest::targetAt(left + 100, 560, 700);
    const auto dying = std::make_shared<Bandito>(left + 600, 500, 662);
    const auto living = std::make_shared<Bandito>(left + 700, 500, 662);
    dying->currentState = State::DYING;
    living->currentState = State::SHOOTING;
    state->entities->add(dying);
    state->entities->add(living);
    // The blast sends the shooting Bandito into evading, but the one already dying keeps its
    // state.
    state->checkBlastArea(centre);
    EXPECT_EQ(dying->currentState, State::DYING);
    EXPECT_EQ(living->currentState, State::EVADING);

    const auto cleric = std::make_shared<Cleric>(left + 300, 450, 608);
    const auto bimbo = std::make_shared<Bimbo>(left + 500, 450, 600);
    state->entities->add(bimbo);
    // A Cleric marked headless gets no Bimbo. Once it is wandering again, the same call pairs both
    // ways.
    cleric->currentState = State::RUNNING_AWAY; // headless
    state->assignTarget("Cleric", cleric);
    EXPECT_EQ(cleric->target, nullptr);
    EXPECT_EQ(bimbo->target, nullptr);
    cleric->currentState = State::WANDERING;
    state->assignTarget("Cleric", cleric);
    EXPECT_EQ(cleric->target, bimbo);
    cleric->target = nullptr; // the pair holds each other
    bimbo->target = nullptr;
}
