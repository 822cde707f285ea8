#pragma once
// A missile of the drone strike: crosses the view along its facing at 750 px/s trailing smoke,
// whooshing once as it enters the view.
#include "game/core/Entity.h"

namespace flixkit {
class FlxEmitter;
} // namespace flixkit

namespace skorvex {

class Missile : public Entity {
    FLX_CLASS_NAME(Missile)

public:
    static double SPEED;

    Missile();

    flixkit::Ref<flixkit::FlxEmitter> smokeEmitter;
    bool flyByPlayed = false;

    void kill() override;
    void revive() override;
    void update() override;
    void destroy() override;
};

} // namespace skorvex
