/*
 * A muzzle-flash sprite that sits at its shooter's offset_x/offset_y point every frame, faces the
 * way the shooter faces, plays four frames once and fades its alpha. launch() revives a pooled
 * flash for a new shooter, and the flash kills itself when its animation ends.
 */
#include "game/effects/MuzzleFlash.h"

#include "flixkit/FlxG.h"
#include "game/effects/OneShot.h"

namespace skorvex {

MuzzleFlash::MuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/EnemyMuzzleFlash.png"), true, 18, 10);
    animation->add("default", {0, 1, 2, 3}, 32, false);
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    parentReference = Parent;
    setFlashPosition();
    if (Parent) set_facing(Parent->facing);
    animation->play("default");
}

void MuzzleFlash::launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent) {
    revive();
    setPosition(X, Y);
    z = Z;
    parentReference = Parent;
    setFlashPosition();
    if (Parent) set_facing(Parent->facing);
    animation->play("default", true);
    // The fade runs 0.12 s, and four frames at 32 fps take 0.125 s, so alpha reaches 0 just before
    // the kill.
    _fade.start(*this, 0.12);
}

void MuzzleFlash::setFlashPosition() {
    if (parentReference) setPosition(parentReference->offset_x, parentReference->offset_y);
}

void MuzzleFlash::update() {
    setFlashPosition();
    _fade.step(*this, flixkit::FlxG::elapsed);
    finishAndKill(*this);
    // A finished flash waits in its pool; it lets go of its shooter so the shooter can be reused.
    if (!alive) parentReference = nullptr;
    Entity::update();
}

void MuzzleFlash::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
