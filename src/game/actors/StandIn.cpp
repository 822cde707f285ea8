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

void standInHurt(Entity& actor, double Damage) {
    actor.health -= Damage;
    // Exactly 0 also kills: health 10 hit by 10 dies.
    if (actor.health <= 0) actor.kill();
}

void collectCivilian(Entity& actor, std::int32_t& tally) {
    // The tally is the caller's counter and is incremented before the kill.
    tally += 1;
    actor.kill();
}

} // namespace skorvex
