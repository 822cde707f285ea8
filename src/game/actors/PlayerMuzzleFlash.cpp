/*
 * A muzzle flash is either built by create or reused through launch. Both paths turn it to face
 * like its shooter and start a 0.12-second fade. Each update then pins it to the shooter's offset
 * point, steps the fade and lets finishAndKill end it.
 */
#include "game/actors/PlayerMuzzleFlash.h"

#include "flixkit/FlxG.h"
#include "game/effects/OneShot.h"

namespace skorvex {

PlayerMuzzleFlash::PlayerMuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent) {
    loadGraphic(std::string("assets/images/PlayerMuzzleFlash.png"), true, 22, 14);
    animation->add("default", {0, 1, 2, 3}, 32, false);
    animation->play("default");
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    // A null parent leaves the facing as constructed.
    if (Parent) set_facing(Parent->facing);
}

flixkit::Ref<PlayerMuzzleFlash> PlayerMuzzleFlash::create(double X, double Y, double Z,
                                                          const flixkit::Ref<Entity>& Parent) {
    auto flash = std::make_shared<PlayerMuzzleFlash>(X, Y, Z, Parent);
    flash->_fade.start(*flash, 0.12);
    return flash;
}

void PlayerMuzzleFlash::launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent) {
    revive();
    setPosition(X, Y);
    z = Z;
    parentReference = Parent;
    if (Parent) set_facing(Parent->facing);
    // Forced from frame 0, since a reused flash may already have played its four frames to the
    // end.
    animation->play("default", true);
    _fade.start(*this, 0.12);
}

void PlayerMuzzleFlash::update() {
    // Follows the shooter's offset_x/offset_y each step, so a moving shooter carries its flash
    // along.
    if (parentReference) setPosition(parentReference->offset_x, parentReference->offset_y);
    _fade.step(*this, flixkit::FlxG::elapsed);
    finishAndKill(*this);
    Entity::update();
}

void PlayerMuzzleFlash::destroy() {
    // Releases the hold on the shooter before the base teardown.
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
