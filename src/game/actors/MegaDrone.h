#pragma once
// The drone of the drone strike: streaks across the view once, whooshing as it enters.
#include "game/core/Entity.h"

namespace skorvex {

class MegaDrone : public Entity {
    FLX_CLASS_NAME(MegaDrone)

public:
    static double SPEED;

    MegaDrone();

    bool flyByPlayed = false;

    void revive() override;
    void update() override;
};

} // namespace skorvex
