#include "game/actors/Cleric.h"

#include "game/actors/StandIn.h"

namespace skorvex {

namespace {
const EnemyRow row{"assets/images/Cleric.png", 72, 158, 8.0, 250, true, &WaveData::currentClerics};
} // namespace

Cleric::Cleric(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, row.sheet, row.frameWidth, row.frameHeight, Facing);
    health = row.health;
    scoreValue = row.scoreValue;
}

void Cleric::update() {
    standInEnemyStep(*this);
    Entity::update();
}

void Cleric::hurt(double Damage) { standInHurt(*this, Damage); }

void Cleric::kill() {
    if (alive) reportKill(row);
    Entity::kill();
}

} // namespace skorvex
