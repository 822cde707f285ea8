/*
 * Each Convert override hands its work to the matching bomber helper, passing this actor and,
 * where needed, Convert's roster row and warCry. It then calls the Entity base, so state history,
 * kill and destroy still run after the shared behaviour.
 */
#include "game/actors/Convert.h"

#include "game/actors/Bomber.h"
#include "game/core/Roster.h"

namespace skorvex {

double Convert::WALK_SPEED = 72.0;
double Convert::RUN_SPEED = 175.0;
std::int32_t Convert::blastRange = 100;
std::int32_t Convert::trackingRange = 300;

Convert::Convert(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    bomber::setUp(*this, roster::of<Convert>(), warCry, Facing);
}

void Convert::respawn(double X, double Y, double Z, std::int32_t Facing) {
    bomber::respawn(*this, roster::of<Convert>(), X, Y, Z, warCry, Facing);
    // The timers go back to zero and the wander threshold back to 6.0, so a reused Convert starts
    // its wander and fuse counts afresh.
    wanderTimer = fuseCounter = 0;
    wanderThreshold = 6.0;
}

void Convert::explode(bool Shrapnel) { bomber::explode(*this, Shrapnel); }

void Convert::update() {
    bomber::step(*this, roster::of<Convert>());
    Entity::update();
}

void Convert::hurt(double Damage) { bomber::hurt(*this, Damage); }

void Convert::kill() {
    // Only a live Convert reports, and the report comes before Entity::kill, so killing one that
    // is no longer alive adds nothing.
    if (alive) bomber::reportKill(*this, roster::of<Convert>(), warCry);
    Entity::kill();
}

void Convert::changeState(State NewState) {
    bomber::enter(*this, NewState);
    Entity::changeState(NewState);
}

void Convert::destroy() {
    // warCry is dropped here, before the base teardown.
    warCry = nullptr;
    Entity::destroy();
}

} // namespace skorvex
