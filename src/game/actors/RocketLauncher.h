#pragma once
// The rocket-launcher pick-up standing on the street.
#include "game/core/Entity.h"

namespace skorvex {

class RocketLauncher : public Entity {
    FLX_CLASS_NAME(RocketLauncher)

public:
    RocketLauncher(double X = 0, double Y = 0, double Z = 0);

    void update() override;
};

} // namespace skorvex
