#include "game/actors/Laborer.h"

#include "game/actors/StandIn.h"
#include "game/core/Globals.h"

namespace skorvex {

Laborer::Laborer(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    setUpStandIn(*this, "assets/images/Laborer.png", 64, 106, Facing);
    health = 3.0;
}

void Laborer::update() {
    z = y + frameHeight;
    Entity::update();
}

void Laborer::hurt(double Damage) { standInHurt(*this, Damage); }

void Laborer::changeState(State NewState) {
    Entity::changeState(NewState);
    if (NewState == State::COLLECTED) collectCivilian(*this, Globals::capturedLaborCount);
}

} // namespace skorvex
