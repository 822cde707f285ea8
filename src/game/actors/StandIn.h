#pragma once
// STAND-IN support until the enemies, civilians and level objects arrive: the surface the play
// state uses of them (construction, states, hurt, the kill report, collection) and no more.
#include <cstdint>
#include <string>

#include "game/actors/Entity.h"
#include "game/core/WaveData.h"

namespace skorvex {

// What differs between the stand-in enemies.
struct EnemyRow {
    const char* sheet;
    std::int32_t frameWidth;
    std::int32_t frameHeight;
    double health;
    std::int32_t scoreValue;
    bool givesApproval;
    std::int32_t WaveData::*counter;
};

// Sheet, health, score and facing; the sheet's first frame is all the stand-in shows.
void setUpStandIn(Entity& actor, const char* sheet, std::int32_t frameWidth, std::int32_t frameHeight,
                  std::int32_t Facing);
// Walks a stand-in enemy slowly toward its target and keeps it on the street; z follows its feet.
void standInEnemyStep(Entity& actor);
// The kill report: score, approval, the zone's kill count and the wave's live counter.
void reportKill(const EnemyRow& row);
// Health down; killed at 0 or below.
void standInHurt(Entity& actor, double Damage);
// A collected civilian leaves the street.
void collectCivilian(Entity& actor, std::int32_t& tally);

} // namespace skorvex
