/*
 * Enemy gunman built on the shared `enemy` and `gunman` helpers, keyed by its roster entry. It has
 * its own idle and attack animations. Each update places the muzzle point and advances a shot
 * clock that sets `okShoot` after a random 1–3 s interval. It drops back to WANDERING while its
 * target sits in the chopper, then runs the shared gunman step. Unlike the run-only gunman, its
 * seek chooses walk or run speed from the flag the shared states pass.
 */
#include "game/actors/Panther.h"

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"
#include "game/actors/Gunman.h"
#include "game/core/Roster.h"

namespace skorvex {

double Panther::WALK_SPEED = 64.0;
double Panther::RUN_SPEED = 128.0;
std::int32_t Panther::panicRange = 100;
std::int32_t Panther::safeRange = 500;

Panther::Panther(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    enemy::setUp(*this, roster::of<Panther>(), Facing);
    // Idle is a single held frame, frame 15, taken from inside the attack range.
    animation->add("idle", {15}, 1, true);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->add("attack", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 10, true);
    animation->add("death", {20, 21, 22, 23, 24, 25, 24, 25, 24, 25}, 10, false);
}

void Panther::respawn(double X, double Y, double Z, std::int32_t Facing) {
    gunman::respawn(*this, roster::of<Panther>(), X, Y, Z, Facing);
}

std::int32_t Panther::get_bulletOffset() const { return enemy::offsetAt(*this, bulletOffsets); }

void Panther::shoot() {
    enemy::fireBullet(*this, get_bulletOffset());
    shotClock = 0;
    okShoot = false;
    // A new 1–3 s wait starts after every shot.
    shotInterval = flixkit::FlxRandom::floatRanged(1, 3);
}

Panther::FocusPoint Panther::getTargetFocusPoint() const {
    // Random whole-number offset, x in −25..25 and y in −10..10.
    const double fx = flixkit::FlxRandom::intRanged(-25, 25);
    const double fy = flixkit::FlxRandom::intRanged(-10, 10);
    return {fx, fy};
}

// Run true seeks at 128 px/s, false at 64 px/s.
void Panther::seekTarget(bool Run) { gunman::seek(*this, Run ? RUN_SPEED : WALK_SPEED); }
void Panther::seekStep(bool Run) { seekTarget(Run); }

void Panther::update() {
    enemy::setMuzzlePoint(*this, muzzleOffsets);
    shotClock += flixkit::FlxG::elapsed;
    if (shotClock > shotInterval) okShoot = true;
    // Checked before the shared step on every frame, so a Panther whose target has boarded stops
    // pursuing and wanders.
    if (target && target->alive && target->currentState == State::IN_CHOPPER) changeState(State::WANDERING);
    // The `false` flag passed here is the only difference from the IMFGoon's call.
    gunman::step(*this, roster::of<Panther>(), false);
    Entity::update();
}

void Panther::hurt(double Damage) { enemy::hurt(*this, Damage); }

void Panther::kill() {
    // Counted only on the first kill while alive.
    if (alive) enemy::reportKill(roster::of<Panther>());
    Entity::kill();
}

void Panther::changeState(State NewState) {
    gunman::enter(*this, NewState, roster::of<Panther>());
    Entity::changeState(NewState);
}

} // namespace skorvex
