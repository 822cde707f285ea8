#pragma once
// The food on the street: collected by touch it says a food line, flies to the top of the view and
// heals one point on arrival.
#include "game/core/Entity.h"

namespace skorvex {

class HealthPickup : public Entity {
    FLX_CLASS_NAME(HealthPickup)

public:
    HealthPickup(double X = 0, double Y = 0, double Z = 0);

    void update() override;
    void changeState(State NewState) override;

private:
    // One point back (at most 5) and its life block restored.
    void heal();
};

} // namespace skorvex
