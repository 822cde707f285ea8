/*
 * Sprite that crosses the view horizontally at SPEED along its facing. It plays a whoosh once when
 * it first enters the camera view and kills itself once it is past the far edge. `revive` clears
 * the whoosh flag so a reused drone whooshes again.
 */
#include "game/actors/MegaDrone.h"
#include "game/core/Sounds.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"

namespace skorvex {

using flixkit::FlxG;

double MegaDrone::SPEED = 2000.0;

MegaDrone::MegaDrone() : Entity(0, 0, 0) {
    loadGraphic(std::string("assets/images/MegaDrone.png"), true, 370, 96);
    animation->add("default", {0, 1}, 8, true);
    animation->play("default");
    // The picture points left.
    setFacingFlip(RIGHT, true, false);
    setFacingFlip(LEFT, false, false);
}

void MegaDrone::revive() {
    flyByPlayed = false;
    Entity::revive();
}

void MegaDrone::update() {
    const double S = FlxG::camera->scroll->x, W = FlxG::width;
    // Entry is checked against the side it travels toward. Moving right, it has entered once x
    // passes the view's left edge S; moving left, once x is less than the right edge S + W.
    if (!flyByPlayed && ((facing == RIGHT && x > S) || (facing == LEFT && x < S + W))) {
        flyByPlayed = true;
        playSound("QuickWhoosh");
    }
    if (facing == LEFT) velocity->x = -SPEED;
    if (facing == RIGHT) velocity->x = SPEED;
    // Killed only when wholly beyond the far edge. Moving left, that means its right edge x +
    // frameWidth is behind S.
    if ((facing == RIGHT && x > S + W) || (facing == LEFT && S > x + frameWidth)) kill();
    Entity::update();
}

} // namespace skorvex
