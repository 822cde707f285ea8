#include "game/actors/Panther.h"

#include "game/actors/StandIn.h"

namespace skorvex {

namespace {
const EnemyRow row{"assets/images/Panther.png", 152, 144, 3.0, 250, true, &WaveData::currentPanthers};
} // namespace

Panther::Panther(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, row.sheet, row.frameWidth, row.frameHeight, Facing);
    health = row.health;
    scoreValue = row.scoreValue;
}

void Panther::update() {
    standInEnemyStep(*this);
    Entity::update();
}

void Panther::hurt(double Damage) { standInHurt(*this, Damage); }

void Panther::kill() {
    if (alive) reportKill(row);
    Entity::kill();
}

} // namespace skorvex
