/*
 * Shared routines for the armed enemies, each taking the actor plus its class's roster row. setUp
 * and respawn seed an enemy. Each update runs a state's step, the band helpers and
 * removeOffCamera. The DYING entry, dyingStep and the actor's own kill lead to reportKill. Offsets
 * come from frame-indexed rows, so the muzzle follows the walk cycle.
 */
#include "game/actors/EnemyFrame.h"

#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "game/PlayState.h"
#include "game/actors/EnemyBullet.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/core/StreetBounds.h"
#include "game/effects/MuzzleFlash.h"

namespace skorvex::enemy {

using flixkit::FlxG;
using flixkit::FlxObject;
using flixkit::FlxRandom;

void setUp(Entity& actor, const roster::Actor& type, std::int32_t Facing) {
    actor.loadGraphic(std::string(type.sheet), true, type.frameWidth, type.frameHeight);
    actor.setFacingFlip(FlxObject::LEFT, true, false);
    actor.setFacingFlip(FlxObject::RIGHT, false, false);
    actor.velocity->set(0, 0);
    // Set directly rather than through changeState, so no entry action runs and previousState is
    // untouched.
    actor.currentState = State::IDLE;
    actor.set_facing(Facing);
    actor.health = 3.0;
    actor.scoreValue = type.scoreValue;
}

void respawn(Entity& actor, const roster::Actor& type, double X, double Y, double Z, std::int32_t Facing) {
    actor.respawnEntity(X, Y, Z);
    actor.set_facing(Facing);
    actor.health = 3.0;
    actor.scoreValue = type.scoreValue;
}

std::int32_t framePosition(const Entity& actor) {
    const auto anim = actor.animation ? actor.animation->get_curAnim() : nullptr;
    // No animation or the idle pose both read position 5, the standing frame's entry.
    if (!anim || anim->name == "idle") return 5;
    return anim->curFrame;
}

std::int32_t offsetAt(const Entity& actor, const OffsetRow& row) {
    const std::int32_t i = framePosition(actor);
    // Example: frame 12 on a 10-entry row returns 0.
    return i >= 0 && i < static_cast<std::int32_t>(row.size()) ? row[static_cast<std::size_t>(i)] : 0;
}

void setMuzzlePoint(Entity& actor, const OffsetRow& muzzle) {
    actor.offset_y = actor.y + offsetAt(actor, muzzle);
    // Facing right, the muzzle is 3 px inside the right edge; facing left, it is 15 px left of x.
    actor.offset_x = actor.facing == FlxObject::RIGHT ? actor.x + actor.frameWidth - 3 : actor.x - 15;
}

void playFromRandomFrame(Entity& actor, const char* name) { actor.animation->play(std::string(name), true, -1); }

void wanderStep(Entity& actor, double& timer, double& threshold, double walkSpeed) {
    timer += FlxG::elapsed;
    // Written as a negated test so the timer keeps counting until it strictly exceeds the
    // threshold.
    if (!(timer > threshold)) return;
    timer = 0;
    threshold = FlxRandom::floatRanged(4, 12);
    // Horizontal direction follows facing, so wandering enemies keep walking one way until the
    // band or a state turns them.
    actor.velocity->x = actor.facing == FlxObject::RIGHT ? walkSpeed : -walkSpeed;
    if (FlxRandom::floatRanged(0, 100) < 75) {
        actor.velocity->y = 0;
    } else {
        actor.velocity->y = FlxRandom::floatRanged(0, 100) < 50 ? walkSpeed : -walkSpeed;
    }
}

void faceByVelocity(Entity& actor) {
    if (actor.velocity->x > 0) actor.set_facing(FlxObject::RIGHT);
    else if (actor.velocity->x < 0) actor.set_facing(FlxObject::LEFT);
}

void reflectBand(Entity& actor) {
    const double foot = actor.y + actor.frameHeight;
    // The sign flips each frame the feet stay outside the band. pushBackBand sets the sign from z
    // instead, so it cannot oscillate.
    if (Globals::horizonLimit >= foot || foot >= streetBounds().height) actor.velocity->y = -actor.velocity->y;
}

void pushBackBand(Entity& actor, double s) {
    if (Globals::horizonLimit >= actor.z) actor.velocity->y = s;
    else if (actor.z >= streetBounds().height) actor.velocity->y = -s;
}

void removeOffCamera(Entity& actor, std::int32_t WaveData::*counter) {
    const double scrollX = FlxG::camera->scroll->x;
    const bool gone = actor.x + actor.frameWidth < 0 || actor.x > streetBounds().width ||
                      actor.x < scrollX - FlxG::width || actor.x > scrollX + 2.0 * FlxG::width;
    // Only live actors are counted, so the wave counter drops once per actor.
    if (!gone || !actor.alive) return;
    PlayState* state = Globals::globalGameState.get();
    // A null counter skips the wave bookkeeping.
    if (state && state->waveData && counter) state->waveData.get()->*counter -= 1;
    actor.Entity::kill(); // the engine's kill: no report
}

void dyingStep(Entity& actor, std::int32_t stopFrame) {
    const auto anim = actor.animation->get_curAnim();
    if (anim && anim->curFrame >= stopFrame) actor.velocity->set(0, 0);
    // Calls the actor's own kill, which is where classes send their kill report.
    if (actor.animation->get_finished()) actor.kill();
}

void enterDying(Entity& actor, const roster::Actor& type) {
    playSound(type.dyingSound);
    actor.animation->play(std::string("death"));
    PlayState* state = Globals::globalGameState.get();
    // The class's roster name tells the play state which weapon to toss.
    if (state) state->objectToss(std::dynamic_pointer_cast<Entity>(actor.shared_from_this()), std::string(type.name));
}

void reportKill(const roster::Actor& type) {
    PlayState* state = Globals::globalGameState.get();
    if (state) {
        state->updateScore(type.scoreValue);
        // Only roster rows marked givesApproval raise approval; the kill count rises regardless.
        if (type.givesApproval) state->increaseApprovalRating(1);
    }
    Globals::killsCount += 1;
    if (state && state->waveData && type.onStreet) state->waveData.get()->*type.onStreet -= 1;
}

void hurt(Entity& actor, double Damage) {
    playSound("FleshHit");
    actor.health -= Damage;
    // Goes through the actor's virtual changeState, so its DYING entry actions run.
    if (actor.health <= 0) actor.changeState(State::DYING);
}

void fireBullet(Entity& actor, std::int32_t bulletOffset) {
    PlayState* state = Globals::globalGameState.get();
    if (!state) return;
    const auto self = std::dynamic_pointer_cast<Entity>(actor.shared_from_this());
    state->addMuzzleFlash(actor.offset_x, actor.offset_y, actor.z, self);
    // With no pool or no free bullet, the flash and sound still happen.
    const auto bullet = state->enemyBullets ? state->enemyBullets->recycle() : nullptr;
    if (bullet) {
        // The bullet spawns 2 px clear of the shooter's side, its width subtracted when facing
        // left.
        const double bx = actor.facing == FlxObject::RIGHT ? actor.x + actor.frameWidth + 2 : actor.x - bullet->frameWidth - 2;
        bullet->reset(bx, actor.y + bulletOffset);
        bullet->z = actor.z;
        bullet->set_facing(actor.facing);
    }
    playSound("EnemyGunShot");
}

bool liveTarget(const Entity& actor) { return actor.target && actor.target->alive; }

} // namespace skorvex::enemy
