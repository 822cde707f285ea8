#include "game/actors/Bandito.h"

#include "game/actors/StandIn.h"

namespace skorvex {

namespace {
const EnemyRow row{"assets/images/Bandito.png", 136, 162, 3.0, 250, true, &WaveData::currentBanditos};
} // namespace

Bandito::Bandito(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, row.sheet, row.frameWidth, row.frameHeight, Facing);
    health = row.health;
    scoreValue = row.scoreValue;
}

void Bandito::update() {
    standInEnemyStep(*this);
    Entity::update();
}

void Bandito::hurt(double Damage) { standInHurt(*this, Damage); }

void Bandito::kill() {
    if (alive) reportKill(row);
    Entity::kill();
}

} // namespace skorvex
