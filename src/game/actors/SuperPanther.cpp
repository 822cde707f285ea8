#include "game/actors/SuperPanther.h"

#include "game/actors/StandIn.h"

namespace skorvex {

namespace {
const EnemyRow row{"assets/images/SuperPanther.png", 152, 144, 3.0, 500, true, &WaveData::currentSuperPanthers};
} // namespace

SuperPanther::SuperPanther(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, row.sheet, row.frameWidth, row.frameHeight, Facing);
    health = row.health;
    scoreValue = row.scoreValue;
}

void SuperPanther::update() {
    standInEnemyStep(*this);
    Entity::update();
}

void SuperPanther::hurt(double Damage) { standInHurt(*this, Damage); }

void SuperPanther::kill() {
    if (alive) reportKill(row);
    Entity::kill();
}

} // namespace skorvex
