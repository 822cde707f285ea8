#pragma once
// STAND-IN for the exit marker until it arrives: a pick-up that is killed when touched; the play
// state dresses it with its arrow.
#include "game/core/Entity.h"

namespace skorvex {

class LevelExit : public Entity {
    FLX_CLASS_NAME(LevelExit)

public:
    LevelExit(double X = 0, double Y = 0, double Z = 0) : Entity(X, Y, Z) {}
};

} // namespace skorvex
