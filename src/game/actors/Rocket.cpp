/*
 * A pooled rocket that owns one smoke emitter for its whole life. revive starts the smoke and kill
 * stops it. Each update steers the rocket along its facing, keeps the emitter at its tail and
 * kills it once it is 1.5 view widths beyond either screen edge.
 */
#include "game/actors/Rocket.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/actors/SmokeTrail.h"

namespace skorvex {

using flixkit::FlxG;

double Rocket::SPEED = 750.0;

Rocket::Rocket() : Entity(0, 0, 0) {
    loadGraphic(std::string("assets/images/Rocket.png"), true, 46, 12);
    animation->add("default", {0, 1, 2}, 12, true);
    animation->play("default");
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    // 125 particles, made once here, so reuse from the pool allocates nothing.
    smokeEmitter = makeSmokeEmitter(125);
}

void Rocket::revive() {
    startSmoke(smokeEmitter);
    Entity::revive();
}

void Rocket::kill() {
    Entity::kill();
    killSmoke(smokeEmitter);
}

void Rocket::update() {
    const double S = FlxG::camera->scroll->x, M = 1.5 * FlxG::width;
    if (facing == LEFT) velocity->x = -SPEED;
    if (facing == RIGHT) velocity->x = SPEED;
    // The tail is the right edge when flying left, the left edge otherwise; 5 px down puts the
    // smoke on the body.
    placeSmoke(smokeEmitter, facing == LEFT ? x + frameWidth : x, y + 5);
    if (x > S + M || S > x + frameWidth + M) kill();
    Entity::update();
}

void Rocket::destroy() {
    smokeEmitter = nullptr;
    Entity::destroy();
}

} // namespace skorvex
