/*
 * A burst of one of three kinds, built once with its sheet and animation. Launch places it,
 * revives it and replays it.
 */
#include "game/effects/Explosion.h"

#include "game/effects/OneShot.h"

namespace skorvex {

Explosion::Explosion(double X, double Y, double Z, ExplosionType Type) : Entity(X, Y, Z) {
    // Fire plays 15 frames at 25 fps (0.6 s). Blood plays 10 at 18 fps (about 0.56 s). Head plays
    // 0 to 3 and back, seven frames at 32 fps (about 0.22 s).
    if (Type == ExplosionType::FIRE) {
        loadGraphic(std::string("assets/images/Explosion.png"), true, 128, 128);
        animation->add("explode", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 25, false);
    } else if (Type == ExplosionType::BLOOD) {
        loadGraphic(std::string("assets/images/BloodBurst.png"), true, 128, 128);
        animation->add("explode", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 18, false);
    } else {
        loadGraphic(std::string("assets/images/HeadBurst.png"), true, 192, 94);
        animation->add("explode", {0, 1, 2, 3, 2, 1, 0}, 32, false);
    }
    animation->play("explode");
}

void Explosion::launch(double X, double Y, double Z) {
    revive();
    setPosition(X, Y);
    z = Z;
    animation->play("explode", true);
}

void Explosion::update() {
    finishAndKill(*this);
    Entity::update();
}

} // namespace skorvex
