#include "game/actors/EnemyBullet.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"

namespace skorvex {

double EnemyBullet::speed = 500.0;

EnemyBullet::EnemyBullet() : Entity() {
    loadGraphic(std::string("assets/images/EnemyBullet.png"), false, 38, 2);
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
}

void EnemyBullet::update() {
    using flixkit::FlxG;
    if (facing == LEFT) velocity->x = -speed;
    else if (facing == RIGHT) velocity->x = speed;
    // Only leaving the view ahead counts: a shot from beyond the view flies into it.
    const double scrollX = FlxG::camera->scroll->x;
    if ((facing == RIGHT && x > scrollX + FlxG::width) || (facing == LEFT && scrollX > x + frameWidth)) kill();
    Entity::update();
}

} // namespace skorvex
