#pragma once
// STAND-IN support until the enemies, civilians and level objects arrive: the surface the play
// state uses of them (construction, states, hurt, the kill report, collection) and no more.
#include <cstdint>
#include <string>

#include "game/actors/Entity.h"
#include "game/core/WaveData.h"

namespace skorvex {

// Sheet, health, score and facing; the sheet's first frame is all the stand-in shows.
void setUpStandIn(Entity& actor, const char* sheet, std::int32_t frameWidth, std::int32_t frameHeight,
                  std::int32_t Facing);
// Health down; killed at 0 or below.
void standInHurt(Entity& actor, double Damage);
// A collected civilian leaves the street.
void collectCivilian(Entity& actor, std::int32_t& tally);

} // namespace skorvex
