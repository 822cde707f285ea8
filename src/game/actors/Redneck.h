#pragma once
// One runner of the stampede: runs right at a steady pace, weaving along the street and now and
// then yelling, until it has passed the view's right edge.
#include "game/core/Entity.h"

namespace skorvex {

class Redneck : public Entity {
    FLX_CLASS_NAME(Redneck)

public:
    static double RUN_SPEED;

    Redneck(double X = 0, double Y = 0, double Z = 0);

    double wanderTimer = 0;
    double wanderThreshold = 2.0;
    double yellTimer = 0;
    double yellThreshold = 2.0;

    void update() override;
};

} // namespace skorvex
