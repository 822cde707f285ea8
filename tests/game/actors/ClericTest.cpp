// The Cleric: paired with a Bimbo it chases her and converts her with its tongue stream; it drops
// a rescued or lost Bimbo; shot, it loses its head, keeps its feet where they were and runs about
// until shot dead.
#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "game/PlayState.h"
#include "game/actors/Bimbo.h"
#include "game/actors/Cleric.h"
#include "game/actors/EnemyFrame.h"
#include "game/actors/PlayerBullet.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;
using flixkit::FlxObject;

namespace clerictest {
// A Bimbo and a Cleric paired as the play state pairs them, the Cleric's frame centre `dx` px
// from hers at the same height and depth, chasing.
struct Pair {
    flixkit::Ref<Bimbo> bimbo;
    flixkit::Ref<Cleric> cleric;
};
Pair chasingPair(double dx) {
    Pair p;
    const double left = FlxG::camera->scroll->x;
    p.bimbo = std::make_shared<Bimbo>(left + 500, 450, 600);
    p.cleric = std::make_shared<Cleric>(0, 0, 0, FlxObject::LEFT);
    p.cleric->x = p.bimbo->x + p.bimbo->origin->x + dx - p.cleric->origin->x;
    p.cleric->y = p.bimbo->y + p.bimbo->origin->y - p.cleric->origin->y;
    p.cleric->z = p.bimbo->z;
    p.cleric->changeState(State::WANDERING);
    p.cleric->target = p.bimbo;
    p.bimbo->target = p.cleric;
    p.cleric->changeState(State::CHASING);
    return p;
}
void unpair(const Pair& p) {
    p.bimbo->target = nullptr;
    p.cleric->target = nullptr;
}
} // namespace clerictest

TEST(Cleric, PairedItChasesAndConvertsWithinFiftyPixels) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0;
    const auto state = play.state();
    // The pairing is taken up on the Cleric's next step.
    const double left = FlxG::camera->scroll->x;
    const auto cleric = std::make_shared<Cleric>(left + 200, 450, 608);
    const auto bimbo = std::make_shared<Bimbo>(left + 700, 450, 600);
    cleric->changeState(State::WANDERING);
    state->entities->add(bimbo);
    state->assignTarget("Cleric", cleric);
    ASSERT_EQ(cleric->target, bimbo);
    cleric->update();
    EXPECT_EQ(cleric->currentState, State::CHASING);
    cleric->update();
    EXPECT_EQ(cleric->velocity->x, Cleric::RUN_SPEED);
    cleric->target = nullptr;
    bimbo->target = nullptr;

    struct Case {
        double dx;
        State next;
    };
    for (const Case c : {Case{50, State::CHASING}, Case{-50, State::CHASING}, Case{49.9, State::ATTACKING}}) {
        SCOPED_TRACE(c.dx);
        const auto p = clerictest::chasingPair(c.dx);
        p.cleric->update();
        EXPECT_EQ(p.cleric->currentState, c.next);
        EXPECT_EQ(p.bimbo->currentState == State::TRANSFORMING, c.next == State::ATTACKING);
        clerictest::unpair(p);
    }

    // The tongue: from the mouth on the side the Cleric faces, one particle every 0.1 s, each
    // living 1 s and drifting 25 to 50 px/s that way.
    const auto p = clerictest::chasingPair(30); // right of her, so facing left
    p.cleric->update();
    ASSERT_EQ(p.cleric->currentState, State::ATTACKING);
    const auto emitter = p.cleric->tongueEmitter;
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->get_x(), p.cleric->x + 10);
    EXPECT_EQ(emitter->get_y(), p.cleric->y + 70);
    EXPECT_NE(std::find(state->members.begin(), state->members.end(), emitter), state->members.end());
    FlxG::elapsed = 0.05;
    for (int i = 0; i < 11; ++i) emitter->update(); // 0.55 s
    int live = 0;
    for (const auto& particle : emitter->members) {
        if (!particle || !particle->alive) continue;
        ++live;
        EXPECT_GE(particle->velocity->x, -50);
        EXPECT_LE(particle->velocity->x, -25);
        EXPECT_EQ(particle->facing, FlxObject::LEFT);
        EXPECT_EQ(particle->maxLifespan, 1.0);
    }
    EXPECT_EQ(live, 5);
    // Her transformation ends with her gone: the Cleric wanders off.
    p.bimbo->kill();
    p.cleric->update();
    EXPECT_EQ(p.cleric->currentState, State::WANDERING);
    EXPECT_EQ(p.cleric->target, nullptr);
    clerictest::unpair(p);
}

TEST(Cleric, DropsARescuedOrLostBimbo) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0;
    const auto rescued = clerictest::chasingPair(300);
    rescued.bimbo->currentState = State::COLLECTED;
    rescued.cleric->update();
    EXPECT_EQ(rescued.cleric->currentState, State::WANDERING);
    EXPECT_EQ(rescued.cleric->target, nullptr);
    clerictest::unpair(rescued);

    // A target taken away mid-chase (whatever took it) ends the hunt instead of being read.
    const auto lost = clerictest::chasingPair(300);
    lost.cleric->target = nullptr;
    lost.cleric->update();
    EXPECT_EQ(lost.cleric->currentState, State::WANDERING);
    clerictest::unpair(lost);
}

TEST(Cleric, FourHitsTakeItsHeadAndFourMoreItsLife) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0;
    const auto state = play.state();
    auto& wave = *state->waveData;
    wave.currentClerics = 1;
    const int score = Globals::playerScore, kills = Globals::killsCount;
    const auto p = clerictest::chasingPair(300);
    const auto cleric = p.cleric;
    cleric->y = 500;
    cleric->update();
    EXPECT_EQ(cleric->z, 658);
    state->entities->add(cleric);
    const auto shoot = [&] {
        const auto bullet = state->playerBullets->recycle();
        bullet->reset(cleric->x + cleric->frameWidth / 2.0 - bullet->frameWidth / 2.0, 600);
        bullet->z = cleric->z;
        state->checkCollisions();
    };
    for (int i = 0; i < 3; ++i) shoot();
    EXPECT_EQ(cleric->currentState, State::CHASING);
    shoot();
    EXPECT_EQ(cleric->currentState, State::RUNNING_AWAY);
    EXPECT_EQ(cleric->health, 4.0);
    EXPECT_EQ(cleric->y, 568);
    EXPECT_EQ(cleric->height, 90);
    EXPECT_EQ(cleric->offset->y, 68);
    cleric->update();
    EXPECT_EQ(cleric->z, 658); // the feet stay where they were
    EXPECT_EQ(cleric->target, nullptr);
    EXPECT_EQ(p.bimbo->target, nullptr); // she is free for another Cleric

    // Headless, it is never paired again.
    state->entities->add(p.bimbo);
    state->checkCollisions();
    EXPECT_EQ(cleric->target, nullptr);
    EXPECT_EQ(p.bimbo->target, nullptr);

    for (int i = 0; i < 3; ++i) shoot();
    EXPECT_TRUE(cleric->alive);
    shoot();
    EXPECT_FALSE(cleric->alive);
    EXPECT_EQ(Globals::playerScore, score + 500);
    EXPECT_EQ(Globals::killsCount, kills + 1);
    EXPECT_EQ(wave.currentClerics, 0);
}
