#include "game/actors/StandIn.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRect.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"

namespace skorvex {

void setUpStandIn(Entity& actor, const char* sheet, std::int32_t frameWidth, std::int32_t frameHeight,
                  std::int32_t Facing) {
    actor.loadGraphic(std::string(sheet), true, frameWidth, frameHeight);
    actor.setFacingFlip(flixkit::FlxObject::LEFT, true, false);
    actor.setFacingFlip(flixkit::FlxObject::RIGHT, false, false);
    actor.set_facing(Facing);
}

void standInEnemyStep(Entity& actor) {
    actor.velocity->set(0, 0);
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
