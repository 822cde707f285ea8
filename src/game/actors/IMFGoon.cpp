/*
 * Enemy gunman whose setup, respawn, state entry and per-frame step all go through the shared
 * `enemy` and `gunman` helpers, keyed by its roster entry. Each update places the muzzle point and
 * advances the shot clock. Once the clock passes a random 1–3 s interval, `okShoot` lets the
 * gunman step fire. `shoot` restarts both the clock and the interval.
 */
#include "game/actors/IMFGoon.h"

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"
#include "game/actors/Gunman.h"
#include "game/core/Roster.h"

namespace skorvex {

double IMFGoon::WALK_SPEED = 64.0;
double IMFGoon::RUN_SPEED = 128.0;
std::int32_t IMFGoon::panicRange = 100;
std::int32_t IMFGoon::safeRange = 500;

IMFGoon::IMFGoon(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    enemy::setUp(*this, roster::of<IMFGoon>(), Facing);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->add("death", {10, 11, 12, 13, 14, 15, 14, 15, 14, 15}, 10, false);
}

void IMFGoon::respawn(double X, double Y, double Z, std::int32_t Facing) {
    gunman::respawn(*this, roster::of<IMFGoon>(), X, Y, Z, Facing);
}

std::int32_t IMFGoon::get_bulletOffset() const { return enemy::offsetAt(*this, bulletOffsets); }

// Firing clears `okShoot` and draws a fresh interval, so the next shot comes 1 to 3 seconds after
// this one.
void IMFGoon::shoot() {
    enemy::fireBullet(*this, get_bulletOffset());
    shotClock = 0;
    okShoot = false;
    shotInterval = flixkit::FlxRandom::floatRanged(1, 3);
}

// Standing offset drawn as whole numbers: x in −25..25 and y in −10..10, for example (−7, 4).
IMFGoon::FocusPoint IMFGoon::getTargetFocusPoint() const {
    const double fx = flixkit::FlxRandom::intRanged(-25, 25);
    const double fy = flixkit::FlxRandom::intRanged(-10, 10);
    return {fx, fy};
}

void IMFGoon::seekTarget() { gunman::seek(*this, RUN_SPEED); }
// The Run flag is ignored, so every seek by the shared states uses RUN_SPEED.
void IMFGoon::seekStep(bool) { seekTarget(); }

void IMFGoon::update() {
    enemy::setMuzzlePoint(*this, muzzleOffsets);
    shotClock += flixkit::FlxG::elapsed;
    if (shotClock > shotInterval) okShoot = true;
    // The `true` flag passed here is the only difference from the Panther's call.
    gunman::step(*this, roster::of<IMFGoon>(), true);
    Entity::update();
}

void IMFGoon::hurt(double Damage) { enemy::hurt(*this, Damage); }

void IMFGoon::kill() {
    // Reported only while still alive, so a second kill() does not count twice.
    if (alive) enemy::reportKill(roster::of<IMFGoon>());
    Entity::kill();
}

void IMFGoon::changeState(State NewState) {
    gunman::enter(*this, NewState, roster::of<IMFGoon>());
    Entity::changeState(NewState);
}

} // namespace skorvex
