#include "game/actors/StandIn.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRect.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"
#include "game/actors/EnemyBullet.h"
#include "game/effects/MuzzleFlash.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include <cmath>

namespace skorvex {

void setUpStandIn(Entity& actor, const char* sheet, std::int32_t frameWidth, std::int32_t frameHeight,
                  std::int32_t Facing) {
    actor.loadGraphic(std::string(sheet), true, frameWidth, frameHeight);
    actor.setFacingFlip(flixkit::FlxObject::LEFT, true, false);
    actor.setFacingFlip(flixkit::FlxObject::RIGHT, false, false);
    actor.set_facing(Facing);
}

namespace {
// Fires an enemy bullet from the pool at the actor's muzzle, with its flash.
void standInShoot(Entity& actor) {
    PlayState* state = Globals::globalGameState.get();
    if (!state || !state->enemyBullets) return;
    const auto self = std::dynamic_pointer_cast<Entity>(actor.shared_from_this());
    state->addMuzzleFlash(actor.offset_x, actor.offset_y, actor.z, self);
    if (const auto bullet = state->enemyBullets->recycle()) {
        bullet->set_facing(actor.facing);
        bullet->x = actor.facing == flixkit::FlxObject::LEFT ? actor.offset_x - bullet->frameWidth : actor.offset_x;
        bullet->y = actor.offset_y + 4;
        bullet->z = actor.z;
    }
    if (flixkit::FlxG::sound) flixkit::FlxG::sound->play("EnemyGunShot");
}
} // namespace

void standInEnemyStep(Entity& actor) {
    actor.velocity->set(0, 0);
    // The muzzle: at chest height on the side the actor faces.
    actor.offset_x = actor.facing == flixkit::FlxObject::LEFT ? actor.x - 10 : actor.x + actor.frameWidth;
    actor.offset_y = actor.y + actor.frameHeight * 0.4;
    // Now and then a shot at a target in range and in the same lane.
    if (actor.alive && actor.target && actor.target->alive && actor.isOnScreen() &&
        std::abs(actor.target->z - actor.z) <= 20 && std::abs(actor.target->x - actor.x) < 500 &&
        flixkit::FlxRandom::floatRanged(0, 100) < 1.0)
        standInShoot(actor);
    if (actor.alive && actor.target && actor.target->alive && actor.currentState != State::DYING) {
        const double dx = actor.target->x - actor.x;
        if (dx > 200) actor.velocity->x = 64;
        if (dx < -200) actor.velocity->x = -64;
        if (dx != 0) actor.set_facing(dx < 0 ? flixkit::FlxObject::LEFT : flixkit::FlxObject::RIGHT);
    }
    if (actor.y + actor.frameHeight < Globals::horizonLimit) actor.y = Globals::horizonLimit - actor.frameHeight;
    actor.z = actor.y + actor.frameHeight;
}

void reportKill(const EnemyRow& row) {
    PlayState* state = Globals::globalGameState.get();
    if (!state) return;
    state->updateScore(row.scoreValue);
    if (row.givesApproval) state->increaseApprovalRating(1);
    Globals::killsCount += 1;
    if (state->waveData && row.counter) state->waveData.get()->*row.counter -= 1;
}

void standInHurt(Entity& actor, double Damage) {
    actor.health -= Damage;
    if (actor.health <= 0) actor.kill();
}

void collectCivilian(Entity& actor, std::int32_t& tally) {
    tally += 1;
    actor.kill();
}

} // namespace skorvex
