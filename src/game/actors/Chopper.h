#pragma once
// STAND-IN for the helicopter until it arrives: stands at the street's end, rotor turning, and
// lifts off when told.
#include "game/actors/Entity.h"

namespace skorvex {

class Chopper : public Entity {
    FLX_CLASS_NAME(Chopper)

public:
    Chopper(double X = 0, double Y = 0, double Z = 0);

    void changeState(State NewState) override;
};

} // namespace skorvex
