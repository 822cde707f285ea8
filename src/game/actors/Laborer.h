#pragma once
// STAND-IN for the civilian Laborer until it arrives: wanders nowhere, is collected by touch, and can
// be hurt.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/actors/Entity.h"

namespace skorvex {

class Laborer : public Entity {
    FLX_CLASS_NAME(Laborer)

public:
    Laborer(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;
};

} // namespace skorvex
