#include "game/effects/ExplosionFlash.h"

#include "flixkit/tweens/FlxTween.h"
#include "game/effects/OneShot.h"

namespace skorvex {

ExplosionFlash::ExplosionFlash(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/ExplosionFlash.png"), true, 302, 220);
    animation->add("flash", {0, 1, 2, 3}, 16, false);
    animation->play("flash");
}

flixkit::Ref<ExplosionFlash> ExplosionFlash::create(double X, double Y, double Z) {
    auto flash = std::make_shared<ExplosionFlash>(X, Y, Z);
    flixkit::FlxTween::color(flash, 0.33, flash->color, flash->color, flash->alpha, 0);
    return flash;
}

void ExplosionFlash::update() {
    finishAndKill(*this);
    Entity::update();
}

} // namespace skorvex
