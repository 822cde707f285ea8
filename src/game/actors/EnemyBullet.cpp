#include "game/actors/EnemyBullet.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"

namespace skorvex {

EnemyBullet::EnemyBullet() : Entity() {
    loadGraphic(std::string("assets/images/EnemyBullet.png"), false, 38, 2);
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
}

void EnemyBullet::update() {
    using flixkit::FlxG;
    velocity->x = facing == LEFT ? -500 : 500;
    const double scrollX = FlxG::camera->scroll->x;
    if (x > scrollX + FlxG::width || scrollX > x + frameWidth) kill();
    Entity::update();
}

} // namespace skorvex
