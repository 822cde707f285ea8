#include "game/actors/Chopper.h"

namespace skorvex {

Chopper::Chopper(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/Chopper.png"), true, 958, 270);
    animation->add("default", {0, 1}, 16, true);
    animation->play("default");
}

void Chopper::changeState(State NewState) {
    if (NewState == State::TAKING_OFF) velocity->y = -60;
    Entity::changeState(NewState);
}

} // namespace skorvex
