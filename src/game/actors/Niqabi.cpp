#include "game/actors/Niqabi.h"

#include "game/actors/StandIn.h"

namespace skorvex {

namespace {
const EnemyRow row{"assets/images/Niqabi.png", 72, 122, 1.0, 250, true, &WaveData::currentNiqabis};
} // namespace

Niqabi::Niqabi(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, row.sheet, row.frameWidth, row.frameHeight, Facing);
    health = row.health;
    scoreValue = row.scoreValue;
}

void Niqabi::update() {
    standInEnemyStep(*this);
    Entity::update();
}

void Niqabi::hurt(double Damage) { standInHurt(*this, Damage); }

void Niqabi::kill() {
    if (alive) reportKill(row);
    Entity::kill();
}

} // namespace skorvex
