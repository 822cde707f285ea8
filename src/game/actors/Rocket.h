#pragma once
// The player's rocket: flies along its facing at 750 px/s trailing smoke, until it hits or is far
// outside the view.
#include "game/core/Entity.h"

namespace flixkit {
class FlxEmitter;
} // namespace flixkit

namespace skorvex {

class Rocket : public Entity {
    FLX_CLASS_NAME(Rocket)

public:
    static double SPEED;

    Rocket();

    flixkit::Ref<flixkit::FlxEmitter> smokeEmitter;


    void kill() override;
    void revive() override;
    void update() override;
    void destroy() override;
};

} // namespace skorvex
