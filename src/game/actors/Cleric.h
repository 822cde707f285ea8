#pragma once
// The enemy that hunts civilians: paired with a Bimbo, it runs to her, sometimes with a shout, and
// converts her with a stream of tongue particles. Shot often enough it loses its head and runs
// about headless until shot dead.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/core/Entity.h"

namespace flixkit {
class FlxEmitter;
}

namespace skorvex {

class Cleric : public Entity {
    FLX_CLASS_NAME(Cleric)

public:
    static double WALK_SPEED;
    static double RUN_SPEED;
    static std::int32_t trackingRange;
    static std::int32_t conversionRange;

    Cleric(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    double wanderTimer = 0;
    double wanderThreshold = 6.0;
    // The latest tongue attack's emitter; null before the first.
    flixkit::Ref<flixkit::FlxEmitter> tongueEmitter;

    // A killed Cleric back as a new one, head and all.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    virtual void tongueAttack(double X, double Y, std::int32_t Facing);
    // A tongue emitter at (X, Y), not yet started, its particles ready and facing that way.
    static flixkit::Ref<flixkit::FlxEmitter> newTongue(double X, double Y, std::int32_t Facing);

    void kill() override;
    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;
    void destroy() override;

private:
    void wandering();
    void chasing();
    void loseHead();
    void shout();
};

} // namespace skorvex
