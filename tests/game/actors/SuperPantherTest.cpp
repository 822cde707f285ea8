// The SuperPanther: paired with a Banker it takes a run-up or charges, pursues within 150 px and
// shoots only after four seconds of pursuit; a rescued banker frees it, a dying one does not.
#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Banker.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/EnemyFrame.h"
#include "game/actors/SuperPanther.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;
using flixkit::FlxObject;

namespace superpanthertest {
// A SuperPanther facing right whose frame centre lies `d` px left of the target's, level with it.
flixkit::Ref<SuperPanther> hunterBeside(const flixkit::Ref<Entity>& target, double d, State state) {
    auto s = std::make_shared<SuperPanther>(0, 0, 0, FlxObject::RIGHT);
    s->x = target->x + target->origin->x - d - s->origin->x;
    s->y = target->y + target->origin->y - s->origin->y;
    s->z = target->z;
    s->changeState(State::WANDERING);
    s->target = target;
    s->changeState(state);
    return s;
}

int liveBullets(PlayState& state) {
    int n = 0;
    for (const auto& b : state.enemyBullets->members) n += b && b->alive ? 1 : 0;
    return n;
}
} // namespace superpanthertest

TEST(SuperPanther, PairingCloseGivesARunUpAndFarAChargeThenPursuit) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0;
    const auto state = play.state();
    const double left = FlxG::camera->scroll->x;
    state->entities->clear(); // only the banker of each case
    struct Case {
        double d;
        State next;
    };
    for (const Case c : {Case{300, State::EVADING}, Case{301, State::CHASING}}) {
        SCOPED_TRACE(c.d);
        const auto banker = std::make_shared<Banker>(left + 600, 450, 608);
        const auto s = superpanthertest::hunterBeside(banker, c.d, State::WANDERING);
        s->target = nullptr;
        state->entities->add(banker);
        state->assignTarget("SuperPanther", s);
        ASSERT_EQ(s->target, banker);
        EXPECT_EQ(banker->target, s);
        s->update();
        EXPECT_EQ(s->currentState, c.next);
        state->entities->remove(banker, true);
        banker->target = nullptr;
        s->target = nullptr;
    }

    // The run-up goes the way it faces until the banker is more than 300 px away.
    const auto target = std::make_shared<Entity>(left + 600, 560, 700);
    const auto runUp = superpanthertest::hunterBeside(target, 250, State::EVADING);
    FlxG::elapsed = 0.1;
    int steps = 0;
    while (runUp->currentState == State::EVADING && steps < 100) {
        runUp->update();
        ++steps;
        EXPECT_EQ(runUp->velocity->x, SuperPanther::RUN_SPEED);
    }
    EXPECT_EQ(runUp->currentState, State::CHASING);
    EXPECT_GT(centreDistance(*runUp, *target), 300);

    // The charge: within 150 px the pursuit starts straight on and the banker flees.
    FlxG::elapsed = 0;
    for (const double d : {151.0, 150.0}) {
        SCOPED_TRACE(d);
        const auto s = superpanthertest::hunterBeside(target, d, State::CHASING);
        target->currentState = State::WANDERING;
        s->update();
        EXPECT_EQ(s->currentState, d <= 150 ? State::PURSUING : State::CHASING);
        EXPECT_EQ(target->currentState, d <= 150 ? State::EVADING : State::WANDERING);
        EXPECT_EQ(s->velocity->x, d <= 150 ? SuperPanther::PURSUIT_SPEED : SuperPanther::RUN_SPEED);
    }
}

TEST(SuperPanther, ShootsOnlyAfterFourSecondsOfPursuit) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 400, 560, 700);
    const auto s = superpanthertest::hunterBeside(target, 100, State::PURSUING);
    FlxG::elapsed = 0.1;
    int steps = 0;
    while (superpanthertest::liveBullets(*state) == 0 && steps < 200) {
        s->update();
        ++steps;
    }
    EXPECT_GE(steps, 40); // the summed steps pass 4.0 s on the 40th or 41st; then 30 % a step
    EXPECT_LT(steps, 200);
    EXPECT_GT(s->elapsedPursuitTime, SuperPanther::timeToKill);
    EXPECT_EQ(s->velocity->y, 0);
    EXPECT_FALSE(s->okShoot);
    EXPECT_GE(s->shotInterval, 1.0);
}

TEST(SuperPanther, RescuedBankerFreesItDyingOneDoesNotDuringTheRunUp) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0;
    const double left = FlxG::camera->scroll->x;
    const auto rescued = std::make_shared<Entity>(left + 500, 560, 700);
    const auto s = superpanthertest::hunterBeside(rescued, 100, State::PURSUING);
    rescued->currentState = State::COLLECTED;
    s->update();
    EXPECT_EQ(s->currentState, State::WANDERING);
    EXPECT_EQ(s->target, nullptr);

    // The run-up has no check of its target: it runs on with it.
    const auto lost = std::make_shared<Entity>(left + 500, 560, 700);
    const auto e = superpanthertest::hunterBeside(lost, 100, State::EVADING);
    lost->alive = false;
    e->update();
    EXPECT_EQ(e->currentState, State::EVADING);
    EXPECT_EQ(e->target, lost);
    e->target = nullptr;
}

TEST(SuperPanther, DiesWithItsKillReportAndStopsFromTheThirdDeathFrame) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    auto& wave = *play.state()->waveData;
    wave.currentSuperPanthers = 1;
    const int score = Globals::playerScore, kills = Globals::killsCount;
    const int approval = Globals::playerApprovalRating;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 500, 560, 700);
    const auto s = superpanthertest::hunterBeside(target, 300, State::CHASING);
    s->update();
    for (int i = 0; i < 3; ++i) s->hurt(1);
    ASSERT_EQ(s->currentState, State::DYING);
    EXPECT_EQ(s->target, nullptr);
    int steps = 0;
    bool stillMovingAtFrame2 = false;
    while (s->alive && steps < 200) {
        const auto anim = s->animation->get_curAnim();
        if (anim && anim->curFrame == 2 && s->velocity->x != 0) stillMovingAtFrame2 = true;
        s->update();
        ++steps;
    }
    EXPECT_TRUE(stillMovingAtFrame2);
    EXPECT_EQ(s->velocity->x, 0);
    EXPECT_NEAR(steps * 0.016, 0.9, 0.05);
    EXPECT_EQ(Globals::playerScore, score + 500);
    EXPECT_EQ(Globals::killsCount, kills + 1);
    EXPECT_EQ(Globals::playerApprovalRating, approval + 1);
    EXPECT_EQ(wave.currentSuperPanthers, 0);
}
