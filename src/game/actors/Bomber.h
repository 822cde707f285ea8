#pragma once
// The suicide bombers' state machine (Niqabi and its twin Convert): wander the street, chase the
// player with a war cry, stop within blast range and blow up after a one-second fuse in a ring of
// shrapnel. `Self` supplies the fields and its statics; the class's roster row its sheet, score,
// death cry and wave counter (none for a bomber no wave counts).
#include <cstdint>

#include "flixkit/FlxG.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/util/FlxRandom.h"
#include "game/actors/EnemyFrame.h"
#include "game/core/Sounds.h"

namespace skorvex {

namespace bomber {

// Sheet, animations, war cry, flips, IDLE without entry actions, facing, health 3 and the score.
void setUp(Entity& actor, const roster::Actor& type, flixkit::Ref<flixkit::FlxSound>& warCry, std::int32_t Facing);
// setUp's state on a killed bomber brought back at (X, Y) with depth Z, its war cry silent.
void respawn(Entity& actor, const roster::Actor& type, double X, double Y, double Z,
             const flixkit::Ref<flixkit::FlxSound>& warCry, std::int32_t Facing);
// Now and then a new heading drawn at random (not the facing), sometimes drifting up or down; the
// Cleric walks and runs headless the same way.
void randomWanderStep(Entity& actor, double& timer, double& threshold, double speed);
// Flash, fire, chunks, camera flash and shake, a blast sound; with Shrapnel a ring of twelve shards.
void explode(Entity& actor, bool Shrapnel);
// Cry stopped, the death sound, score, approval, the kill count and the type's counter.
void reportKill(const Entity& actor, const roster::Actor& type, const flixkit::Ref<flixkit::FlxSound>& warCry);
// The engine's hurt (the actor's own kill at 0 or below), then the hit sound; the Cleric's too.
void hurt(Entity& actor, double Damage);

template <class Self> void chasing(Self& self) {
    if (!enemy::liveTarget(self)) {
        self.changeState(State::WANDERING);
        return;
    }
    const Entity& t = *self.target;
    if (t.x > self.x) self.velocity->x = Self::RUN_SPEED;
    else if (self.x > t.x + t.frameWidth * 0.5) self.velocity->x = -Self::RUN_SPEED;
    else self.velocity->x = 0;
    if (t.z > self.z) self.velocity->y = Self::RUN_SPEED;
    else if (self.z > t.z) self.velocity->y = -Self::RUN_SPEED;
    else self.velocity->y = 0;
    enemy::faceByVelocity(self);
    if (centreDistance(self, t) < Self::blastRange) self.changeState(State::EXPLODING);
}

template <class Self> void wandering(Self& self) {
    randomWanderStep(self, self.wanderTimer, self.wanderThreshold, Self::WALK_SPEED);
    const bool trackable = enemy::liveTarget(self) && self.target->currentState != State::IN_CHOPPER;
    if (trackable && flixkit::FlxRandom::floatRanged(0, 100) < 5 &&
        centreDistance(self, *self.target) < Self::trackingRange)
        self.changeState(State::CHASING);
    enemy::faceByVelocity(self);
}

// The fuse: standing still, then the blast, which counts as a kill.
template <class Self> void exploding(Self& self) {
    self.velocity->set(0, 0);
    self.fuseCounter += flixkit::FlxG::elapsed;
    if (self.fuseCounter > 1.0) {
        self.explode(true);
        playExplosionSound();
        playSound("FemaleDie");
        self.kill();
    }
    self.animation->play(std::string("exploding"));
}

template <class Self> void step(Self& self, const roster::Actor& type) {
    self.z = self.y + self.frameHeight;
    if (enemy::liveTarget(self) && self.target->currentState == State::IN_CHOPPER) self.changeState(State::WANDERING);
    switch (self.currentState) {
    case State::WANDERING: wandering(self); break;
    case State::CHASING: chasing(self); break;
    case State::EXPLODING: exploding(self); break;
    case State::IDLE:
        self.velocity->set(0, 0);
        if (self.target && self.target->x > self.x) self.set_facing(flixkit::FlxObject::RIGHT);
        else if (self.target && self.x > self.target->x) self.set_facing(flixkit::FlxObject::LEFT);
        break;
    default: break;
    }
    enemy::pushBackBand(self, self.currentState == State::CHASING ? Self::RUN_SPEED : Self::WALK_SPEED);
    enemy::removeOffCamera(self, type.onStreet);
}

template <class Self> void enter(Self& self, State NewState) {
    switch (NewState) {
    case State::EXPLODING: playSound("EvilLaugh"); break;
    case State::CHASING:
        if (self.warCry && !self.warCry->get_playing()) self.warCry->play();
        enemy::playFromRandomFrame(self, "attack");
        break;
    case State::WANDERING:
        self.velocity->x = self.facing == flixkit::FlxObject::RIGHT ? Self::WALK_SPEED : -Self::WALK_SPEED;
        enemy::playFromRandomFrame(self, "walk");
        break;
    case State::IDLE: self.animation->play(std::string("idle")); break;
    default: break;
    }
}

} // namespace bomber
} // namespace skorvex
