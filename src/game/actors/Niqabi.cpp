/*
 * Every behaviour goes through the `bomber` helpers, which receive the Niqabi's roster entry and
 * its `warCry` sound. `respawn` additionally resets the wander timer, wander threshold and fuse
 * counter. `kill` reports only while alive, and `destroy` drops the war-cry reference before the
 * base destroy.
 */
#include "game/actors/Niqabi.h"

#include "game/actors/Bomber.h"
#include "game/core/Roster.h"

namespace skorvex {

double Niqabi::WALK_SPEED = 72.0;
double Niqabi::RUN_SPEED = 175.0;
std::int32_t Niqabi::blastRange = 100;
std::int32_t Niqabi::trackingRange = 300;

Niqabi::Niqabi(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    bomber::setUp(*this, roster::of<Niqabi>(), warCry, Facing);
}

void Niqabi::respawn(double X, double Y, double Z, std::int32_t Facing) {
    bomber::respawn(*this, roster::of<Niqabi>(), X, Y, Z, warCry, Facing);
    // The fuse counter is zeroed only here, so a respawned bomber starts with a full fuse.
    wanderTimer = fuseCounter = 0;
    wanderThreshold = 6.0;
}

void Niqabi::explode(bool Shrapnel) { bomber::explode(*this, Shrapnel); }

void Niqabi::update() {
    bomber::step(*this, roster::of<Niqabi>());
    Entity::update();
}

void Niqabi::hurt(double Damage) { bomber::hurt(*this, Damage); }

void Niqabi::kill() {
    // Reporting only while alive keeps a repeated kill() from counting twice.
    if (alive) bomber::reportKill(*this, roster::of<Niqabi>(), warCry);
    Entity::kill();
}

void Niqabi::changeState(State NewState) {
    bomber::enter(*this, NewState);
    Entity::changeState(NewState);
}

void Niqabi::destroy() {
    warCry = nullptr;
    Entity::destroy();
}

} // namespace skorvex
