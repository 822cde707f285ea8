#include "game/actors/Bimbo.h"

#include "game/actors/StandIn.h"
#include "game/core/Globals.h"

namespace skorvex {

Bimbo::Bimbo(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, "assets/images/Bimbo.png", 86, 150, Facing);
    health = 3.0;
}

void Bimbo::update() {
    z = y + frameHeight;
    Entity::update();
}

void Bimbo::hurt(double Damage) { standInHurt(*this, Damage); }

void Bimbo::changeState(State NewState) {
    Entity::changeState(NewState);
    if (NewState == State::COLLECTED) collectCivilian(*this, Globals::savedBimboCount);
}

} // namespace skorvex
