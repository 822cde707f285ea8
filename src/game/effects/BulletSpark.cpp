/*
 * A spark where a bullet hits, in one of two facings. The constructor builds it and launch reuses
 * it. Update runs the one-shot handling before the entity update.
 */
#include "game/effects/BulletSpark.h"

#include "game/effects/OneShot.h"

namespace skorvex {

BulletSpark::BulletSpark(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/BulletSpark.png"), true, 22, 18);
    // Three frames at 12 fps last about a quarter second.
    animation->add("default", {0, 1, 0}, 12, false);
    animation->play("default");
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    set_facing(Facing);
}

void BulletSpark::launch(double X, double Y, double Z, std::int32_t Facing) {
    revive();
    setPosition(X, Y);
    z = Z;
    set_facing(Facing);
    animation->play("default", true);
}

void BulletSpark::update() {
    finishAndKill(*this);
    Entity::update();
}

} // namespace skorvex
