/*
 * A four-frame flash that also fades. Create and launch both start a 0.33 s fade, and update
 * advances it by the frame's elapsed time.
 */
#include "game/effects/ExplosionFlash.h"

#include "flixkit/FlxG.h"
#include "game/effects/OneShot.h"

namespace skorvex {

ExplosionFlash::ExplosionFlash(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/ExplosionFlash.png"), true, 302, 220);
    animation->add("flash", {0, 1, 2, 3}, 16, false);
    animation->play("flash");
}

flixkit::Ref<ExplosionFlash> ExplosionFlash::create(double X, double Y, double Z) {
    auto flash = std::make_shared<ExplosionFlash>(X, Y, Z);
    // The fade starts only after make_shared, so a flash built with the bare constructor has no
    // fade running.
    flash->_fade.start(*flash, 0.33);
    return flash;
}

void ExplosionFlash::launch(double X, double Y, double Z) {
    revive();
    setPosition(X, Y);
    z = Z;
    animation->play("flash", true);
    _fade.start(*this, 0.33);
}

void ExplosionFlash::update() {
    _fade.step(*this, flixkit::FlxG::elapsed);
    finishAndKill(*this);
    Entity::update();
}

} // namespace skorvex
