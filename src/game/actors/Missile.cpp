/*
 * Missile that crosses the view at SPEED along its facing and trails smoke from a 200-particle
 * emitter. It whooshes once as it enters the view. `revive` restarts the smoke and `kill` stops
 * it, so a pooled missile can be reused. It flies on for 1.5 view widths past the far edge before
 * dying.
 */
#include "game/actors/Missile.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/actors/SmokeTrail.h"
#include "game/core/Sounds.h"

namespace skorvex {

using flixkit::FlxG;

double Missile::SPEED = 750.0;

Missile::Missile() : Entity(0, 0, 0) {
    loadGraphic(std::string("assets/images/Missile.png"), true, 112, 22);
    animation->add("default", {0, 1}, 8, true);
    animation->play("default");
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    smokeEmitter = makeSmokeEmitter(200);
}

void Missile::revive() {
    startSmoke(smokeEmitter);
    flyByPlayed = false;
    Entity::revive();
}

void Missile::kill() {
    Entity::kill();
    killSmoke(smokeEmitter);
}

void Missile::update() {
    const double S = FlxG::camera->scroll->x, W = FlxG::width, M = 1.5 * W;
    if (!flyByPlayed && ((facing == RIGHT && x > S) || (facing == LEFT && x < S + W))) {
        flyByPlayed = true;
        playSound("MissileFlyBy");
    }
    if (facing == LEFT) velocity->x = -SPEED;
    if (facing == RIGHT) velocity->x = SPEED;
    // Smoke is placed at the trailing end: the right edge when flying left, the left edge when
    // flying right, and 10 px below the top.
    placeSmoke(smokeEmitter, facing == LEFT ? x + frameWidth : x, y + 10);
    // The margin M is 1.5 × the view width. For an 800 px view, a right-bound missile dies once x
    // > S + 2000.
    if ((facing == RIGHT && x > S + M) || (facing == LEFT && S > x + frameWidth + M)) kill();
    Entity::update();
}

void Missile::destroy() {
    smokeEmitter = nullptr;
    Entity::destroy();
}

} // namespace skorvex
