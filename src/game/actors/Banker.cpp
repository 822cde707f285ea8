#include "game/actors/Banker.h"

#include "game/actors/StandIn.h"
#include "game/core/Globals.h"

namespace skorvex {

Banker::Banker(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, "assets/images/Banker.png", 112, 158, Facing);
    health = 3.0;
}

void Banker::update() {
    z = y + frameHeight;
    Entity::update();
}

void Banker::hurt(double Damage) { standInHurt(*this, Damage); }

void Banker::changeState(State NewState) {
    Entity::changeState(NewState);
    if (NewState == State::COLLECTED) collectCivilian(*this, Globals::savedBankerCount);
}

} // namespace skorvex
