#include "game/actors/Convert.h"

#include "game/actors/StandIn.h"

namespace skorvex {

namespace {
const EnemyRow row{"assets/images/Convert.png", 86, 146, 1.0, 250, true, nullptr};
} // namespace

Convert::Convert(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, row.sheet, row.frameWidth, row.frameHeight, Facing);
    health = row.health;
    scoreValue = row.scoreValue;
}

void Convert::update() {
    standInEnemyStep(*this);
    Entity::update();
}

void Convert::hurt(double Damage) { standInHurt(*this, Damage); }

void Convert::kill() {
    if (alive) reportKill(row);
    Entity::kill();
}

} // namespace skorvex
