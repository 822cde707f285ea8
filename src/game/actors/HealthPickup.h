#pragma once
// STAND-IN for the health pick-up until it arrives: collected by touch, it heals one point at once.
#include "game/actors/Entity.h"

namespace skorvex {

class HealthPickup : public Entity {
    FLX_CLASS_NAME(HealthPickup)

public:
    HealthPickup(double X = 0, double Y = 0, double Z = 0);

    void update() override;
    void changeState(State NewState) override;
};

} // namespace skorvex
