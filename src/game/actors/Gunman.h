#pragma once
// The hunting gunmen's state machine (Panther and its twin IMFGoon): run to a standing point
// about 250 px beside the target, walk in shooting, stand and shoot, back off when crowded, start
// over when left behind. `Self` supplies the fields, the statics and its own `seekTarget`.
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"
#include "game/actors/EnemyFrame.h"

namespace skorvex::gunman {

template <class Self> void faceSpeed(Self& self, double speed) {
    self.velocity->x = self.facing == flixkit::FlxObject::RIGHT ? speed : -speed;
}

template <class Self> void rollShot(Self& self) {
    if (flixkit::FlxRandom::floatRanged(0, 100) < 25 && self.okShoot) self.shoot();
}

// Steers toward the standing point at speed s; IDLE once at rest.
template <class Self> void seek(Self& self, double s) {
    const Entity& t = *self.target;
    const auto& f = self.targetFocus;
    if (t.x - 250 + f.x > self.x) self.velocity->x = s;
    else if (self.x > t.x + 250 + f.x) self.velocity->x = -s;
    else self.velocity->x = 0;
    if (t.z - 20 + f.y > self.z) self.velocity->y = s;
    else if (self.z > t.z + 20 + f.y) self.velocity->y = -s;
    else self.velocity->y = 0;
    enemy::faceByVelocity(self);
    if (self.velocity->x == 0 && self.velocity->y == 0) self.changeState(State::IDLE);
}

template <class Self> void shooting(Self& self, bool runWhileShooting) {
    if (enemy::liveTarget(self)) {
        self.seekStep(runWhileShooting);
        if (centreDistance(self, *self.target) > Self::safeRange) self.changeState(State::CHASING);
    } else {
        faceSpeed(self, Self::WALK_SPEED);
    }
    rollShot(self);
}

template <class Self> void chasing(Self& self) {
    if (enemy::liveTarget(self)) {
        self.seekStep(true);
        if (centreDistance(self, *self.target) < Self::safeRange) self.changeState(State::SHOOTING);
    } else {
        faceSpeed(self, Self::RUN_SPEED);
    }
}

template <class Self> void evading(Self& self) {
    faceSpeed(self, Self::RUN_SPEED);
    if (enemy::liveTarget(self) && centreDistance(self, *self.target) > Self::safeRange)
        self.changeState(State::SHOOTING);
}

template <class Self> void idle(Self& self) {
    self.idleCounter += flixkit::FlxG::elapsed;
    if (self.idleCounter >= 2.0) {
        self.idleCounter = 0;
        self.changeState(State::EVADING);
    }
    rollShot(self);
    if (self.target) {
        const std::int32_t d = centreDistance(self, *self.target);
        if (d < Self::panicRange) self.changeState(State::EVADING);
        else if (d > Self::safeRange / 2) self.changeState(State::SHOOTING);
    }
    self.velocity->set(0, 0);
}

// Dispatch, street band, off-camera removal, depth.
template <class Self> void step(Self& self, const roster::Actor& type, bool runWhileShooting) {
    switch (self.currentState) {
    case State::WANDERING:
        enemy::wanderStep(self, self.wanderTimer, self.wanderThreshold, Self::WALK_SPEED);
        enemy::faceByVelocity(self);
        break;
    case State::SHOOTING: shooting(self, runWhileShooting); break;
    case State::CHASING: chasing(self); break;
    case State::EVADING: evading(self); break;
    case State::IDLE: idle(self); break;
    case State::DYING: enemy::dyingStep(self, type.dyingStopFrame); break;
    default: break;
    }
    enemy::pushBackBand(self, self.currentState == State::CHASING ? Self::RUN_SPEED : Self::WALK_SPEED);
    enemy::removeOffCamera(self, type.onStreet);
    self.z = self.y + self.frameHeight;
}

// Entry actions shared by both gunmen.
template <class Self> void enter(Self& self, State NewState, const roster::Actor& type) {
    switch (NewState) {
    case State::SHOOTING:
        self.targetFocus = self.getTargetFocusPoint();
        enemy::playFromRandomFrame(self, "attack");
        break;
    case State::IDLE: self.animation->play(std::string("idle")); break;
    case State::EVADING:
    case State::CHASING: enemy::playFromRandomFrame(self, "run"); break;
    case State::DYING: enemy::enterDying(self, type); break;
    case State::WANDERING:
        self.target = nullptr;
        faceSpeed(self, Self::WALK_SPEED);
        enemy::playFromRandomFrame(self, "walk");
        break;
    default: break;
    }
}

// A killed gunman brought back as a new one (see enemy::respawn): the fields its class sets on
// construction, back to those values.
template <class Self> void respawn(Self& self, const roster::Actor& type, double X, double Y, double Z,
                                   std::int32_t Facing) {
    enemy::respawn(self, type, X, Y, Z, Facing);
    self.wanderTimer = 0;
    self.wanderThreshold = 6.0;
    self.targetFocus = {};
    self.shotClock = self.shotInterval = self.idleCounter = 0;
    self.okShoot = false;
}

} // namespace skorvex::gunman
