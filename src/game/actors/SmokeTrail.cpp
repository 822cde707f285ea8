/*
 * Builds and drives the per-projectile smoke emitters. makeSmokeEmitter prefills an emitter with
 * dead particles. startSmoke revives it, adds it to the play state and starts emission, placeSmoke
 * moves its emitting point, and killSmoke kills it. startSmoke, placeSmoke and killSmoke all do
 * nothing when given a null emitter.
 */
#include "game/actors/SmokeTrail.h"

#include "game/PlayState.h"
#include "game/core/Globals.h"

#include "flixkit/effects/particles/FlxParticle.h"

namespace skorvex {


flixkit::Ref<flixkit::FlxEmitter> makeSmokeEmitter(std::int32_t particles) {
    auto emitter = std::make_shared<flixkit::FlxEmitter>(0, 0, 0);
    emitter->setXSpeed(-150, -100);
    emitter->setYSpeed(-30, 30);
    // Start and end ranges: particles begin opaque and fade to nothing while scaling from 0.5–1 up
    // to 2–2.5.
    emitter->setAlpha(1, 1, 0, 0);
    emitter->setColor(0xFFFFFFFF, 0xFF000000);
    emitter->setScale(0.5, 1, 2, 2.5);
    emitter->set_gravity(0);
    emitter->setRotation(0, 0);
    for (std::int32_t i = 0; i < particles; ++i) {
        auto particle = std::make_shared<flixkit::FlxParticle>();
        particle->loadGraphic(std::string("assets/images/SmokeParticle.png"), false, 15, 15);
        particle->set_visible(false);
        emitter->add(particle);
        // Added, then killed, so every particle waits dead in the emitter until emission brings it
        // out.
        particle->kill();
    }
    return emitter;
}

void startSmoke(const flixkit::Ref<flixkit::FlxEmitter>& emitter) {
    if (!emitter) return;
    emitter->revive();
    // With no play state registered, the emitter is revived and started but added to no state.
    if (Globals::globalGameState) Globals::globalGameState->add(emitter);
    emitter->start(false, 1, 0.01);
}

void killSmoke(const flixkit::Ref<flixkit::FlxEmitter>& emitter) {
    if (emitter) emitter->kill();
}

void placeSmoke(const flixkit::Ref<flixkit::FlxEmitter>& emitter, double x, double y) {
    if (!emitter) return;
    emitter->set_x(x);
    emitter->set_y(y);
}


} // namespace skorvex
