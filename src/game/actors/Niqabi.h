#pragma once
// STAND-IN for the enemy Niqabi until it arrives: stands its ground, turns to its target, is hurt and
// reports its kill.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/actors/Entity.h"

namespace skorvex {

class Niqabi : public Entity {
    FLX_CLASS_NAME(Niqabi)

public:
    Niqabi(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    void update() override;
    void hurt(double Damage) override;
    void kill() override;
};

} // namespace skorvex
