// The Bandito: its file sweeping to and fro, the two guns taking turns, scattering and wandering
// volleys, and dying with one kill report.
#include <gtest/gtest.h>

#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Bandito.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/EnemyFrame.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;
using flixkit::FlxObject;

namespace banditotest {
// A Bandito whose frame centre lies `dx`, `dy` px from the target's position, in `state`.
flixkit::Ref<Bandito> banditoNear(const flixkit::Ref<Entity>& target, double dx, double dy, State state,
                                  std::int32_t facing = FlxObject::RIGHT) {
    auto b = std::make_shared<Bandito>(0, 0, 0, facing);
    b->x = target->x + dx - b->origin->x;
    b->y = target->y + dy - b->origin->y;
    b->z = b->y + b->frameHeight;
    b->target = target;
    b->changeState(state);
    return b;
}

// The live bullets of the pool, in pool order.
std::vector<flixkit::Ref<EnemyBullet>> liveBullets(PlayState& state) {
    std::vector<flixkit::Ref<EnemyBullet>> out;
    for (const auto& b : state.enemyBullets->members)
        if (b && b->alive) out.push_back(b);
    return out;
}
} // namespace banditotest

TEST(Bandito, VolleyAlternatesGunsThenWandersOn) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.1;
    const auto state = play.state();
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 700, 560, 700);
    const auto b = banditotest::banditoNear(target, -300, 0, State::IDLE_SHOOTING, FlxObject::LEFT);
    b->okShoot = true; // as WANDERING leaves it
    const double bx = b->x, by = b->y; // standing still while it fires
    int steps = 0;
    std::vector<int> shotSteps;
    while (b->currentState == State::IDLE_SHOOTING && steps < 100) {
        const auto before = banditotest::liveBullets(*state).size();
        b->update();
        ++steps;
        if (banditotest::liveBullets(*state).size() > before) shotSteps.push_back(steps);
        if (b->currentState == State::IDLE_SHOOTING) {
            EXPECT_EQ(b->velocity->x, 0);
        }
    }
    EXPECT_EQ(b->currentState, State::WANDERING);
    EXPECT_EQ(steps, 25); // 2.5 s
    EXPECT_EQ(shotSteps, (std::vector<int>{1, 12, 23})); // at once, then each time the clock passes 1.0 s
    EXPECT_EQ(b->facing, FlxObject::RIGHT);

    // Guns 0, 1, 0: gun 1 fires from lower down and nearer the body. The standing animation
    // is "idle", so the offsets are those of frame position 5. The first shot leaves the way
    // the Bandito faced before it turned to the target in that step.
    const auto bullets = banditotest::liveBullets(*state);
    ASSERT_EQ(bullets.size(), 3u);
    const struct {
        double x, y;
        std::int32_t facing;
    } expected[] = {{bx - 38 - 16, by + 53, FlxObject::LEFT},
                    {bx + 136 + 16, by + 70, FlxObject::RIGHT},
                    {bx + 136 + 20, by + 53, FlxObject::RIGHT}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bullets[i]->x, expected[i].x);
        EXPECT_EQ(bullets[i]->y, expected[i].y);
        EXPECT_EQ(bullets[i]->facing, expected[i].facing);
    }
    EXPECT_GE(Bandito::shotInterval, 1.0);
    EXPECT_LE(Bandito::shotInterval, 3.0);

    // The flash of the last shot follows gun 0 of its Bandito.
    flixkit::Ref<BanditoMuzzleFlash> flash;
    for (const auto& e : state->displayList->members)
        if (auto f = std::dynamic_pointer_cast<BanditoMuzzleFlash>(e)) flash = f;
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->firingPistol, 0);
    b->x += 10;
    FlxG::elapsed = 0.01;
    flash->update();
    EXPECT_EQ(flash->x, b->x + 136 + 2);
    EXPECT_EQ(flash->y, b->y + flash->get_muzzleOffset());
}

TEST(Bandito, FileTurnsOnlyBeyondFourHundredAndWaitsOnTheSharedInterval) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 700, 560, 700);
    struct Case {
        double dx;
        std::int32_t facing;
    };
    // Walking right, away from a target on its left.
    for (const Case c : {Case{399, FlxObject::RIGHT}, Case{400, FlxObject::RIGHT}, Case{401, FlxObject::LEFT}}) {
        SCOPED_TRACE(c.dx);
        const auto b = banditotest::banditoNear(target, c.dx, 0, State::SHOOTING);
        b->update();
        EXPECT_EQ(b->facing, c.facing);
        EXPECT_EQ(b->velocity->x, Bandito::WALK_SPEED); // the turn drives the next step
    }
    // Before any shot the shared interval is 0: ready on the first step. After one Bandito's
    // shot, every other waits for the new interval on its own clock.
    const auto first = banditotest::banditoNear(target, 200, 0, State::SHOOTING);
    first->update();
    EXPECT_EQ(first->shotClock, 0); // ready (and maybe already fired): the clock starts over
    first->shoot();
    const auto second = banditotest::banditoNear(target, 250, 0, State::SHOOTING);
    second->update();
    EXPECT_FALSE(second->okShoot);
}

TEST(Bandito, ScattersAwayFromThePlayerThenWanders) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 700, 560, 700);
    struct Case {
        const char* name;
        double dx, dy;
        double vx, vy;
    };
    for (const Case c : {Case{"right and below", 50, 40, 128, 128}, Case{"left and above", -50, -40, -128, -128},
                         Case{"level with it: left and up", 0, 0, -128, -128}}) {
        SCOPED_TRACE(c.name);
        // Left edges and depths are compared here, not frame centres.
        const auto b = banditotest::banditoNear(target, 0, 0, State::SHOOTING);
        b->x = target->x + c.dx;
        b->z = target->z + c.dy;
        b->changeState(State::EVADING);
        b->update();
        EXPECT_EQ(b->velocity->x, c.vx);
        EXPECT_EQ(b->velocity->y, c.vy);
        EXPECT_EQ(b->currentState, State::EVADING);
    }
    const auto far = banditotest::banditoNear(target, 301, 0, State::EVADING);
    far->update();
    EXPECT_EQ(far->currentState, State::WANDERING);
    EXPECT_EQ(far->target, target); // wandering keeps its target
    // The player boards the helicopter: no target, wander at once.
    const auto lost = banditotest::banditoNear(target, 50, 0, State::EVADING);
    lost->target = nullptr;
    lost->update();
    EXPECT_EQ(lost->currentState, State::WANDERING);
}

TEST(Bandito, DiesOnceWhateverBlastsOrScattersComeDuringItsFall) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto state = play.state();
    auto& wave = *state->waveData;
    wave.currentBanditos = 3;
    const int score = Globals::playerScore, kills = Globals::killsCount;
    const double left = FlxG::camera->scroll->x;
    const auto target = std::make_shared<Entity>(left + 700, 560, 700);
    const auto b = banditotest::banditoNear(target, -300, 0, State::SHOOTING);
    state->entities->add(b);
    b->hurt(1.0);
    b->hurt(1.0);
    EXPECT_EQ(b->currentState, State::SHOOTING);
    b->hurt(1.0);
    ASSERT_EQ(b->currentState, State::DYING);
    // An on-screen rocket blast out of reach and a neighbour's death would scatter a living
    // Bandito; the dying one keeps falling.
    state->checkBlastArea(std::make_shared<Entity>(left + 20, 560, 700));
    state->banditoScatter(target);
    EXPECT_EQ(b->currentState, State::DYING);
    int steps = 0;
    while (b->alive && steps < 200) {
        b->update();
        ++steps;
    }
    EXPECT_NEAR(steps * 0.016, 1.0, 0.05);
    EXPECT_EQ(b->velocity->x, 0);
    EXPECT_EQ(Globals::playerScore, score + 250);
    EXPECT_EQ(Globals::killsCount, kills + 1);
    EXPECT_EQ(wave.currentBanditos, 2);
    b->kill(); // a late blast finds it gone
    EXPECT_EQ(Globals::killsCount, kills + 1);
    EXPECT_EQ(wave.currentBanditos, 2);
}

TEST(Bandito, FinishedMuzzleFlashLetsGoOfItsShooterAndServesTheNextShot) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 700, 560, 700);
    const auto b = banditotest::banditoNear(target, -300, 0, State::IDLE_SHOOTING, FlxObject::LEFT);
    const auto flash = state->addBanditoMuzzleFlash(10, 20, 30, b, 1);
    EXPECT_EQ(flash->parentReference, b);
    FlxG::elapsed = 0.05;
    for (int i = 0; i < 20 && flash->alive; ++i) flash->update();
    ASSERT_FALSE(flash->alive);
    EXPECT_EQ(flash->parentReference, nullptr); // a dead flash must not keep its Bandito from reuse

    // Every pooled flash is taken in turn before one is made; the finished one comes back fresh.
    flixkit::Ref<BanditoMuzzleFlash> again;
    for (int i = 0; i < 64 && again != flash; ++i) {
        again = state->addBanditoMuzzleFlash(40, 50, 60, b, 0);
        if (again != flash) again->kill();
    }
    ASSERT_EQ(again, flash);
    EXPECT_TRUE(flash->alive);
    EXPECT_EQ(flash->z, 60);
    EXPECT_EQ(flash->firingPistol, 0);
    EXPECT_EQ(flash->alpha, 1);
    EXPECT_EQ(flash->parentReference, b);
    EXPECT_FALSE(flash->animation->get_finished());
}
