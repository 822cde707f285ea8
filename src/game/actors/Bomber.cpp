/*
 * Bomber helpers that take the actor as an Entity. They cover setup and respawn from a roster row,
 * a random wander heading, the blast with its effects, kill bookkeeping, and hurt with its sound.
 * Any state they use (timers, the war cry) lives in the caller and is passed by reference, so the
 * functions keep nothing of their own. The Cleric also uses randomWanderStep and hurt.
 */
#include "game/actors/Bomber.h"

#include <cmath>
#include <numbers>

#include "flixkit/FlxCamera.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxPoint.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/effects/Explosion.h"
#include "game/effects/Shrapnel.h"

namespace skorvex::bomber {

using flixkit::FlxG;
using flixkit::FlxObject;
using flixkit::FlxRandom;

void respawn(Entity& actor, const roster::Actor& type, double X, double Y, double Z,
             const flixkit::Ref<flixkit::FlxSound>& warCry, std::int32_t Facing) {
    actor.respawnEntity(X, Y, Z);
    // Stops a reused bomber from still crying out from its last life.
    if (warCry) warCry->stop();
    actor.set_facing(Facing);
    actor.health = 3.0;
    actor.scoreValue = type.scoreValue;
}

void setUp(Entity& actor, const roster::Actor& type, flixkit::Ref<flixkit::FlxSound>& warCry, std::int32_t Facing) {
    actor.loadGraphic(std::string(type.sheet), true, type.frameWidth, type.frameHeight);
    actor.animation->add("idle", {5}, 1, true);
    actor.animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    actor.animation->add("attack", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 20, true);
    actor.animation->add("exploding", {20, 21}, 15, true);
    // Without a sound front end, warCry stays null. Each use below checks it.
    if (FlxG::sound) warCry = FlxG::sound->load(std::string("assets/sounds/NiqabiWarCry.wav"), 1);
    actor.setFacingFlip(FlxObject::LEFT, true, false);
    actor.setFacingFlip(FlxObject::RIGHT, false, false);
    actor.velocity->set(0, 0);
    // Set directly rather than through changeState, so no entry sound or animation fires on
    // creation.
    actor.currentState = State::IDLE;
    actor.target = nullptr;
    actor.set_facing(Facing);
    actor.health = 3.0;
    actor.scoreValue = type.scoreValue;
}

void randomWanderStep(Entity& actor, double& timer, double& threshold, double speed) {
    timer += FlxG::elapsed;
    // Returns until the timer passes the threshold. After that, a new heading is drawn and the
    // next wait is 4–12 s.
    if (!(timer > threshold)) return;
    timer = 0;
    threshold = FlxRandom::floatRanged(4, 12);
    actor.velocity->x = FlxRandom::floatRanged(0, 100) < 50 ? speed : -speed;
    // 75% of headings stay level. The rest drift up or down at walk speed, 50/50. Facing is left
    // to the caller.
    if (FlxRandom::floatRanged(0, 100) < 75) actor.velocity->y = 0;
    else actor.velocity->y = FlxRandom::floatRanged(0, 100) < 50 ? speed : -speed;
}

void explode(Entity& actor, bool Shrapnel) {
    PlayState* state = Globals::globalGameState.get();
    // The graphic's middle, worked out here: a point borrowed from the pool could need new memory.
    const double mx = actor.x + actor.frameWidth * 0.5, my = actor.y + actor.frameHeight * 0.5;
    const double z = actor.z;
    if (state) {
        state->addExplosionFlash(mx - 151, z - 220, z - 1);
        state->addExplosion(mx - 64, my - 64, z + 1, ExplosionType::FIRE);
        // shared_from_this requires the actor to be owned by a std::shared_ptr; otherwise it
        // throws std::bad_weak_ptr.
        state->blowChunks(std::static_pointer_cast<Entity>(actor.shared_from_this()), false);
    }
    if (FlxG::camera) {
        FlxG::camera->flash(0xFFFFFFFF, 0.1, nullptr, false);
        FlxG::camera->shake(0.01, 0.5, nullptr, true, flixkit::FlxCamera::SHAKE_BOTH_AXES);
    }
    playExplosionSound();
    // The blast effects above always play. Shards only come when asked for and when a pool exists.
    if (!Shrapnel || !state || !state->shrapnel) return;
    // Twelve shards 30 degrees apart, the first to the right; y grows downward.
    for (int i = 0; i < 12; ++i) {
        // a is i·π/6. Example: i = 3 gives π/2, so the shard moves straight down at 350 px/s.
        const double a = i * 2 * std::numbers::pi / 12;
        const auto shard = state->shrapnel->recycle();
        // An empty pool ends the ring early, with fewer than twelve shards.
        if (!shard) break;
        shard->reset(mx, my);
        shard->z = z + 1;
        shard->velocity->set(350 * std::cos(a), 350 * std::sin(a));
        if (state->displayList) state->displayList->add(shard);
    }
}

void reportKill(const Entity& actor, const roster::Actor& type, const flixkit::Ref<flixkit::FlxSound>& warCry) {
    if (warCry && warCry->get_playing()) warCry->stop();
    playSound(type.dyingSound);
    PlayState* state = Globals::globalGameState.get();
    if (state) {
        state->updateScore(actor.scoreValue);
        if (type.givesApproval) state->increaseApprovalRating(1);
    }
    Globals::killsCount += 1;
    // The pointer-to-member picks this type's counter in waveData. Types with no counter (null
    // onStreet) are skipped.
    if (state && state->waveData && type.onStreet) state->waveData.get()->*type.onStreet -= 1;
}

void hurt(Entity& actor, double Damage) {
    // Calling FlxObject's version directly avoids dispatching back into an override such as
    // Cleric::hurt, which calls this.
    actor.FlxObject::hurt(Damage);
    playSound("FleshHit");
}

} // namespace skorvex::bomber
