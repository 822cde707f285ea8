/*
 * A banker-hunting gunman run as a state machine. update dispatches on currentState, and
 * changeState sets each state's speed, animation and sound before recording it. With a live
 * target, wandering turns to evading within 300 px and to chasing otherwise. Evading runs on until
 * the target is farther than maxEvadeRange, chasing closes in to 150 px, and pursuing fires only
 * after timeToKill seconds. A collected or dead target ends the hunt and returns it to wandering.
 */
#include "game/actors/SuperPanther.h"
#include "game/core/Sounds.h"

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"
#include "game/core/Roster.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;

double SuperPanther::WALK_SPEED = 64.0;
double SuperPanther::PURSUIT_SPEED = 128.0;
double SuperPanther::RUN_SPEED = 150.0;
std::int32_t SuperPanther::maxEvadeRange = 300;
double SuperPanther::timeToKill = 4.0;

SuperPanther::SuperPanther(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    enemy::setUp(*this, roster::of<SuperPanther>(), Facing);
    target = nullptr;
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->add("attack", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 20, true);
    animation->add("idle", {20, 21, 22, 23, 24}, 10, true);
    animation->add("death", {25, 26, 27, 28, 29, 28, 29, 28, 29}, 10, false);
}

void SuperPanther::respawn(double X, double Y, double Z, std::int32_t Facing) {
    enemy::respawn(*this, roster::of<SuperPanther>(), X, Y, Z, Facing);
    wanderTimer = 0;
    wanderThreshold = 6.0;
    // All shot timers are zeroed and the permit cleared, so a respawned gunman never carries a
    // shot over from its last life.
    shotClock = shotInterval = elapsedPursuitTime = 0;
    okShoot = false;
}

std::int32_t SuperPanther::get_bulletOffset() const { return enemy::offsetAt(*this, bulletOffsets); }

void SuperPanther::shoot() {
    enemy::fireBullet(*this, get_bulletOffset());
    shotClock = 0;
    okShoot = false;
    // The next shot needs a fresh 1–3 seconds on shotClock; okShoot stays false until then.
    shotInterval = FlxRandom::floatRanged(1, 3);
}

void SuperPanther::seekTarget() {
    // Requires a non-null target; chasing calls this only after liveTarget holds.
    const Entity& t = *target;
    // While the two overlap horizontally the charge keeps its direction.
    if (t.x > x + frameWidth) velocity->x = RUN_SPEED;
    else if (x > t.x + t.frameWidth) velocity->x = -RUN_SPEED;
    // A 5 px dead band on depth stops jitter: with the target at z 200 it moves down below z 195,
    // up above 205, and holds in between.
    if (t.z - 5 > z) velocity->y = RUN_SPEED;
    else if (z > t.z + 5) velocity->y = -RUN_SPEED;
    else velocity->y = 0;
    enemy::faceByVelocity(*this);
}

void SuperPanther::update() {
    enemy::setMuzzlePoint(*this, muzzleOffsets);
    switch (currentState) {
    case State::WANDERING: wandering(); break;
    case State::CHASING: chasing(); break;
    case State::PURSUING: pursuing(); break;
    case State::EVADING: evading(); break;
    case State::DYING: enemy::dyingStep(*this, roster::of<SuperPanther>().dyingStopFrame); break;
    default: break;
    }
    // Applied after the state step, so its changes to velocity or facing come last.
    enemy::reflectBand(*this);
    enemy::removeOffCamera(*this, roster::of<SuperPanther>().onStreet);
    // Depth is the feet line, refreshed before the base update.
    z = y + frameHeight;
    Entity::update();
}

void SuperPanther::wandering() {
    enemy::wanderStep(*this, wanderTimer, wanderThreshold, WALK_SPEED);
    // Too close for a charge: first a run-up (the fixed 300 is the default evade range).
    if (enemy::liveTarget(*this)) changeState(centreDistance(*this, *target) <= 300 ? State::EVADING : State::CHASING);
    enemy::faceByVelocity(*this);
}

void SuperPanther::chasing() {
    if (enemy::liveTarget(*this)) {
        seekTarget();
        // Within 150 px the charge becomes a pursuit; entering that state also sends the banker
        // into evading.
        if (centreDistance(*this, *target) <= 150) changeState(State::PURSUING);
    } else {
        // With no live target it keeps running along its facing until checkTarget drops the
        // target.
        runByFacing(RUN_SPEED);
    }
    checkTarget();
}

void SuperPanther::pursuing() {
    // Pursuit keeps only the horizontal PURSUIT_SPEED set on entry.
    velocity->y = 0;
    elapsedPursuitTime += FlxG::elapsed;
    shotClock += FlxG::elapsed;
    // Both clocks must pass their limits: with shotInterval 2, a clock past 2 s at 2.5 s of
    // pursuit still waits for 4 s. After respawn the interval is 0, so the first shot is allowed
    // as soon as timeToKill passes.
    if (shotClock > shotInterval && elapsedPursuitTime > timeToKill) okShoot = true;
    // Once allowed, each step has a 30% chance to fire, so the shot comes a random few steps
    // later.
    if (FlxRandom::floatRanged(0, 100) < 30 && okShoot) shoot();
    checkTarget();
}

void SuperPanther::evading() {
    runByFacing(RUN_SPEED);
    // Evading ends only when a live target is beyond maxEvadeRange; with no live target it keeps
    // running.
    if (enemy::liveTarget(*this) && centreDistance(*this, *target) > maxEvadeRange) changeState(State::CHASING);
}

void SuperPanther::checkTarget() {
    // A null target is left alone; a collected or dead one is cleared and the gunman wanders.
    if (target && (target->currentState == State::COLLECTED || !target->alive)) {
        target = nullptr;
        changeState(State::WANDERING);
    }
}

void SuperPanther::runByFacing(double speed) { velocity->x = facing == RIGHT ? speed : -speed; }

void SuperPanther::hurt(double Damage) { enemy::hurt(*this, Damage); }

void SuperPanther::kill() {
    // Reported only while alive, so killing an already dead gunman is not counted again.
    if (alive) enemy::reportKill(roster::of<SuperPanther>());
    Entity::kill();
}

void SuperPanther::changeState(State NewState) {
    switch (NewState) {
    case State::CHASING:
        playSound("MilitantYell");
        enemy::playFromRandomFrame(*this, "run");
        break;
    case State::PURSUING:
        runByFacing(PURSUIT_SPEED);
        if (target) target->changeState(State::EVADING); // the banker flees
        elapsedPursuitTime = 0;
        enemy::playFromRandomFrame(*this, "attack");
        break;
    case State::WANDERING:
        target = nullptr;
        runByFacing(WALK_SPEED);
        enemy::playFromRandomFrame(*this, "walk");
        break;
    case State::EVADING: enemy::playFromRandomFrame(*this, "run"); break;
    case State::DYING:
        target = nullptr;
        enemy::enterDying(*this, roster::of<SuperPanther>());
        break;
    default: break;
    }
    // The base call comes last, after the speed, sound and animation for NewState are set.
    Entity::changeState(NewState);
}

} // namespace skorvex
