#pragma once
// The exit marker under the helicopter: a pick-up that never moves and keeps the depth it was made
// with. The play state dresses it with its arrow, and touching it at that depth (within 10) boards
// the helicopter; it is killed then.
#include "game/core/Entity.h"

namespace skorvex {

class LevelExit : public Entity {
    FLX_CLASS_NAME(LevelExit)

public:
    LevelExit(double X = 0, double Y = 0, double Z = 0) : Entity(X, Y, Z) {}
};

} // namespace skorvex
