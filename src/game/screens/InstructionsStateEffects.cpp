// The demonstration's shots and its explosion: the game's own effect actors and particle emitters,
// added to this screen instead of a play state. None of them makes a sound.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/effects/particles/FlxParticle.h"
#include "flixkit/util/FlxPoint.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/PlayerMuzzleFlash.h"
#include "game/actors/Rocket.h"
#include "game/actors/SmokeTrail.h"
#include "game/effects/Explosion.h"
#include "game/effects/ExplosionFlash.h"
#include "game/effects/Shrapnel.h"
#include "game/screens/InstructionsState.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

namespace {

constexpr double kShrapnelSpeed = 350;
constexpr int kChunks = 8;
constexpr int kBloodDrops = 25;

// One-frame particles: particle i shows frame i of the sheet.
Ref<flixkit::FlxEmitter> frameBurst(double x, double y, const char* sheet, std::int32_t w, std::int32_t h,
                                    std::int32_t count) {
    auto emitter = std::make_shared<flixkit::FlxEmitter>(0, 0, count);
    emitter->setPosition(x, y);
    for (std::int32_t i = 0; i < count; ++i) {
        auto particle = std::make_shared<flixkit::FlxParticle>();
        particle->loadGraphic(std::string(sheet), true, w, h);
        particle->animation->add("none", {i}, 1, false);
        particle->animation->play(std::string("none"));
        particle->set_visible(false);
        emitter->add(particle);
    }
    emitter->setXSpeed(-150, 150);
    emitter->setYSpeed(-400, -200);
    return emitter;
}

} // namespace

void InstructionsState::onRifleShoot(flixkit::FlxTimer&) {
    if (!player) return;
    const double muzzleX = player->x + player->frameWidth + 2;
    bullet = std::make_shared<PlayerBullet>();
    bullet->setPosition(muzzleX, player->y + 49);
    player->offset_x = muzzleX;
    player->offset_y = player->y + 44;
    add(PlayerMuzzleFlash::create(player->offset_x, player->offset_y, player->y, player));
    bullets->add(bullet);
}

void InstructionsState::onRocketShoot(flixkit::FlxTimer&) {
    if (!player) return;
    currentPhase = Phase::ROCKET;
    rocket = std::make_shared<Rocket>();
    rocket->setPosition(player->x + player->frameWidth - 35, player->y + 65);
    rocket->set_facing(flixkit::FlxObject::RIGHT);
    // The rocket's own trail stays off the screen: this one streams on after the rocket has gone.
    smokeEmitter = makeSmokeEmitter(125);
    smokeEmitter->revive();
    smokeEmitter->set_x(rocket->x);
    add(smokeEmitter);
    add(rocket);
    smokeEmitter->start(false, 1, 0.01, 0);
}

void InstructionsState::explode() {
    if (!niqabi) return;
    const auto mid = niqabi->getGraphicMidpoint();
    const double foot = niqabi->y + niqabi->frameHeight;
    add(ExplosionFlash::create(mid->x - 151, foot - 220, foot - 1));
    add(std::make_shared<Explosion>(mid->x - 64, mid->y - 64, foot + 1, ExplosionType::FIRE));
    blowChunks();
    if (FlxG::camera) {
        FlxG::camera->flash(0xFFFFFFFFu, 0.1);
        FlxG::camera->shake(0.01, 0.5);
    }
    // Twelve shards, 30 degrees apart from the +x axis towards +y (down); the running sum ends just
    // above a full turn, so there is no thirteenth.
    const double step = 2 * std::numbers::pi / 12;
    for (double a = 0; a < 2 * std::numbers::pi; a += step) {
        auto shard = std::make_shared<Shrapnel>();
        shard->setPosition(mid->x, mid->y);
        shard->z = foot + 1;
        shard->velocity->set(kShrapnelSpeed * std::cos(a), kShrapnelSpeed * std::sin(a));
        shard->set_visible(true);
        shards->add(shard);
    }
    mid->put();
}

void InstructionsState::blowChunks() {
    if (!niqabi) return;
    const auto mid = niqabi->getGraphicMidpoint();
    chunkEmitter = frameBurst(mid->x, mid->y, "assets/images/NiqabiChunks.png", 32, 42, kChunks);
    chunkEmitter->bounce = 0.4;
    chunkEmitter->set_gravity(300);
    add(chunkEmitter);
    chunkEmitter->start(true, 3);
    const double x = mid->x, y = mid->y;
    mid->put();
    bloodBurst(x, y);
}

void InstructionsState::bloodBurst(double X, double Y) {
    bloodEmitter = frameBurst(X, Y, "assets/images/BloodParticles.png", 16, 16, kBloodDrops);
    bloodEmitter->set_gravity(400);
    add(bloodEmitter);
    bloodEmitter->start(false, 3, 0.01, kBloodDrops);
}

} // namespace skorvex
