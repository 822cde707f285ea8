#include "game/actors/IMFGoon.h"

#include "game/actors/StandIn.h"

namespace skorvex {

namespace {
const EnemyRow row{"assets/images/IMFGoon.png", 114, 130, 3.0, 250, false, &WaveData::currentIMFGoons};
} // namespace

IMFGoon::IMFGoon(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, row.sheet, row.frameWidth, row.frameHeight, Facing);
    health = row.health;
    scoreValue = row.scoreValue;
}

void IMFGoon::update() {
    standInEnemyStep(*this);
    Entity::update();
}

void IMFGoon::hurt(double Damage) { standInHurt(*this, Damage); }

void IMFGoon::kill() {
    if (alive) reportKill(row);
    Entity::kill();
}

} // namespace skorvex
