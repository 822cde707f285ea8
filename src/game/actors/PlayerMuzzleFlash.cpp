#include "game/actors/PlayerMuzzleFlash.h"

#include "flixkit/tweens/FlxTween.h"
#include "game/effects/OneShot.h"

namespace skorvex {

PlayerMuzzleFlash::PlayerMuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent) {
    loadGraphic(std::string("assets/images/PlayerMuzzleFlash.png"), true, 22, 14);
    animation->add("default", {0, 1, 2, 3}, 32, false);
    animation->play("default");
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    if (Parent) set_facing(Parent->facing);
}

flixkit::Ref<PlayerMuzzleFlash> PlayerMuzzleFlash::create(double X, double Y, double Z,
                                                          const flixkit::Ref<Entity>& Parent) {
    auto flash = std::make_shared<PlayerMuzzleFlash>(X, Y, Z, Parent);
    flixkit::FlxTween::color(flash, 0.12, flash->color, flash->color, flash->alpha, 0);
    return flash;
}

void PlayerMuzzleFlash::update() {
    if (parentReference) setPosition(parentReference->offset_x, parentReference->offset_y);
    finishAndKill(*this);
    Entity::update();
}

void PlayerMuzzleFlash::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
