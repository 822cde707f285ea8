/*
 * A pooled explosion shard that loops a ten-frame animation and kills itself once it is outside
 * the camera's view, so its pool can reuse it.
 */
#include "game/effects/Shrapnel.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"

namespace skorvex {

Shrapnel::Shrapnel() : Entity(0, 0, 0) {
    loadGraphic(std::string("assets/images/Shrapnel.png"), true, 20, 20);
    animation->add("explode", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->play("explode");
}

void Shrapnel::update() {
    using flixkit::FlxG;
    const auto& scroll = FlxG::camera->scroll;
    if (x > scroll->x + FlxG::width || scroll->x > x + frameWidth || y > FlxG::height || scroll->y > y) kill();
    Entity::update();
}

} // namespace skorvex
