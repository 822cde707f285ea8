/*
 * A blood spray that follows a parent actor. The constructor and launch both take the parent's
 * facing and call setSplatterPosition, and update calls it again every frame before the one-shot
 * handling and the entity update.
 */
#include "game/effects/BloodSplatter.h"

#include "game/core/Roster.h"
#include "game/effects/OneShot.h"

namespace skorvex {

BloodSplatter::BloodSplatter(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent, SplatterType Type)
    : Entity(X, Y, Z), parentReference(Parent), splatterType(Type) {
    loadGraphic(std::string("assets/images/BloodSplatter.png"), true, 64, 48);
    // A splash plays frames 7 to 9 at 9 fps. A horizontal spray plays frames 0 to 6 at 14 fps.
    if (Type == SplatterType::SPLASH)
        animation->add("splatter", {7, 8, 9}, 9, false);
    else
        animation->add("splatter", {0, 1, 2, 3, 4, 5, 6}, 14, false);
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    if (Parent) set_facing(Parent->facing);
    setSplatterPosition();
    animation->play("splatter");
}

void BloodSplatter::launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent) {
    revive();
    setPosition(X, Y);
    z = Z;
    parentReference = Parent;
    if (Parent) set_facing(Parent->facing);
    setSplatterPosition();
    animation->play("splatter", true);
}

void BloodSplatter::setSplatterPosition() {
    const Entity* p = parentReference.get();
    // Without a parent, the position and z stay as given.
    if (!p) return;
    const double fw = frameWidth, fh = frameHeight;
    const roster::Actor& kind = roster::of(p->className());
    const bool isPlayer = kind.player;
    // A splash centres on the parent's origin, except that the player's x uses offset instead. An
    // actor that loses its head is centred at half its height once its health is 4 or less.
    if (splatterType == SplatterType::SPLASH) {
        if (isPlayer)
            setPosition(p->x + p->offset->x - fw / 2, p->y + p->origin->y - fh / 2);
        else if (kind.losesHead && p->health <= 4)
            setPosition(p->x + p->origin->x - fw / 2, p->y + p->height / 2 - fh / 2);
        else
            setPosition(p->x + p->origin->x - fw / 2, p->y + p->origin->y - fh / 2);
    } else if (isPlayer) {
        // A horizontal spray moves only for the player: 80 px right of x when facing right, 30 px
        // left otherwise.
        setPosition(p->facing == RIGHT ? p->x + 80 : p->x - 30, p->y + p->origin->y - fh / 2);
    }
    z = p->z + 1;
}

void BloodSplatter::update() {
    setSplatterPosition();
    finishAndKill(*this);
    Entity::update();
}

// The parent reference is dropped before the entity's own teardown.
void BloodSplatter::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
