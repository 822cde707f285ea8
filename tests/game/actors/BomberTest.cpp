// The suicide bombers, Niqabi and Convert: when a chase starts and turns into the fuse, the blast
// with its ring of shrapnel, and what each way of dying is worth and to which counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Convert.h"
#include "game/actors/EnemyFrame.h"
#include "game/actors/Niqabi.h"
#include "game/core/Globals.h"
#include "game/effects/Shrapnel.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;
using flixkit::FlxObject;

namespace bombertest {
// A bomber whose frame centre lies `dx` px right of the target's position, level with it, in `state`.
template <class T> flixkit::Ref<T> bomberBeside(const flixkit::Ref<Entity>& target, double dx, State state) {
    auto b = std::make_shared<T>();
    b->x = target->x + dx - b->origin->x;
    b->y = target->y - b->origin->y;
    b->z = b->y + b->frameHeight;
    b->target = target;
    b->changeState(state);
    return b;
}

std::vector<flixkit::Ref<Shrapnel>> liveShards(PlayState& state) {
    std::vector<flixkit::Ref<Shrapnel>> out;
    for (const auto& s : state.shrapnel->members)
        if (s && s->alive) out.push_back(s);
    return out;
}

// Steps without time passing: the per-step chances roll, nothing moves and no timer runs.
template <class T> bool chasesWithin(const flixkit::Ref<T>& b, int steps) {
    FlxG::elapsed = 0;
    for (int i = 0; i < steps && b->currentState == State::WANDERING; ++i) b->update();
    return b->currentState == State::CHASING;
}
} // namespace bombertest

TEST(Bombers, ChaseStartsInsideTrackingRangeAndFuseInsideBlastRange) {
    playtest::PlayHarness play(1);
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 500, 600, 700);
    // 5 % a step: 300 steps all failing is a 1-in-5-million chance, and the seed is fixed.
    EXPECT_TRUE(bombertest::chasesWithin(bombertest::bomberBeside<Niqabi>(target, 299, State::WANDERING), 300));
    EXPECT_FALSE(bombertest::chasesWithin(bombertest::bomberBeside<Niqabi>(target, 300, State::WANDERING), 300));
    EXPECT_TRUE(bombertest::chasesWithin(bombertest::bomberBeside<Convert>(target, -299, State::WANDERING), 300));
    target->currentState = State::IN_CHOPPER;
    EXPECT_FALSE(bombertest::chasesWithin(bombertest::bomberBeside<Niqabi>(target, 100, State::WANDERING), 300));
    target->currentState = State::IDLE;

    FlxG::elapsed = 0;
    struct Case {
        double dx;
        State next;
    };
    for (const Case c : {Case{100, State::CHASING}, Case{99, State::EXPLODING}, Case{-99.5, State::EXPLODING}}) {
        SCOPED_TRACE(c.dx);
        const auto b = bombertest::bomberBeside<Niqabi>(target, c.dx, State::CHASING);
        b->update();
        EXPECT_EQ(b->currentState, c.next);
    }
    // A chase whose target dies goes back to wandering.
    const auto b = bombertest::bomberBeside<Convert>(target, 200, State::CHASING);
    target->alive = false;
    b->update();
    EXPECT_EQ(b->currentState, State::WANDERING);
}

TEST(Bombers, FuseEndsInARingOfTwelveShardsAndCountsAsAKill) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    auto& wave = *state->waveData;
    wave.currentNiqabis = 2;
    const int score = Globals::playerScore, kills = Globals::killsCount;
    const int approval = Globals::playerApprovalRating;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 500, 600, 700);
    const auto b = bombertest::bomberBeside<Niqabi>(target, 60, State::CHASING);
    b->changeState(State::EXPLODING);
    FlxG::elapsed = 0.016;
    int steps = 0;
    while (b->alive && steps < 100) {
        b->update();
        ++steps;
        if (b->alive) {
            EXPECT_TRUE(bombertest::liveShards(*state).empty());
        }
    }
    EXPECT_EQ(steps, 63);
    EXPECT_EQ(Globals::playerScore, score + 150);
    EXPECT_EQ(Globals::killsCount, kills + 1);
    EXPECT_EQ(Globals::playerApprovalRating, approval + 1);
    EXPECT_EQ(wave.currentNiqabis, 1);

    const auto shards = bombertest::liveShards(*state);
    ASSERT_EQ(shards.size(), 12u);
    const double mx = b->x + b->frameWidth * 0.5, my = b->y + b->frameHeight * 0.5;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        SCOPED_TRACE(i);
        const double a = static_cast<double>(i) * std::numbers::pi / 6;
        EXPECT_NEAR(shards[i]->velocity->x, 350 * std::cos(a), 1e-9);
        EXPECT_NEAR(shards[i]->velocity->y, 350 * std::sin(a), 1e-9);
        EXPECT_EQ(shards[i]->x, mx);
        EXPECT_EQ(shards[i]->y, my);
        EXPECT_EQ(shards[i]->z, b->z + 1);
        EXPECT_TRUE(state->displayList->members.end() !=
                    std::find(state->displayList->members.begin(), state->displayList->members.end(), shards[i]));
    }
}

TEST(Bombers, ShotDuringTheFuseOrStrayingEachCountsItsOwnWay) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    auto& wave = *state->waveData;
    wave.currentNiqabis = 2;
    const int score = Globals::playerScore, kills = Globals::killsCount;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 500, 600, 700);
    FlxG::elapsed = 0.016;

    // Shot dead during the fuse: no blast, the kill is worth its points; a Convert lowers no counter.
    const auto c = bombertest::bomberBeside<Convert>(target, 60, State::EXPLODING);
    for (int i = 0; i < 10; ++i) c->update();
    c->hurt(1);
    c->hurt(1);
    EXPECT_TRUE(c->alive);
    c->hurt(1);
    EXPECT_FALSE(c->alive);
    EXPECT_TRUE(bombertest::liveShards(*state).empty());
    EXPECT_EQ(Globals::playerScore, score + 150);
    EXPECT_EQ(Globals::killsCount, kills + 1);
    EXPECT_EQ(wave.currentNiqabis, 2);

    // The player boards mid-fuse: back to wandering, the fuse keeps its time for a later one.
    const auto n = bombertest::bomberBeside<Niqabi>(target, 60, State::EXPLODING);
    for (int i = 0; i < 10; ++i) n->update();
    target->currentState = State::IN_CHOPPER;
    n->update();
    EXPECT_EQ(n->currentState, State::WANDERING);
    EXPECT_NEAR(n->fuseCounter, 0.16, 1e-9);

    // Straying a screen beyond the view's left edge: a Niqabi's counter only, a Convert's nothing.
    const double far = FlxG::camera->scroll->x - FlxG::width - 1;
    for (const bool niqabi : {true, false}) {
        SCOPED_TRACE(niqabi);
        flixkit::Ref<Entity> b;
        if (niqabi) b = std::make_shared<Niqabi>(far, 450, 572);
        else b = std::make_shared<Convert>(far, 450, 596);
        b->changeState(State::WANDERING);
        b->update();
        EXPECT_FALSE(b->alive);
    }
    EXPECT_EQ(wave.currentNiqabis, 1);
    EXPECT_EQ(Globals::playerScore, score + 150);
    EXPECT_EQ(Globals::killsCount, kills + 1);
}
