#pragma once
// The wave's suicide bomber: wanders, chases the player with a war cry and blows up in a ring of
// shrapnel after a one-second fuse.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/core/Entity.h"

namespace flixkit {
class FlxSound;
}

namespace skorvex {

class Niqabi : public Entity {
    FLX_CLASS_NAME(Niqabi)

public:
    static double WALK_SPEED;
    static double RUN_SPEED;
    static std::int32_t blastRange;
    static std::int32_t trackingRange;

    Niqabi(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    double wanderTimer = 0;
    double wanderThreshold = 6.0;
    // Time spent in EXPLODING; kept across an interrupted fuse.
    double fuseCounter = 0;
    flixkit::Ref<flixkit::FlxSound> warCry;

    // A killed Niqabi back as a new one.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    virtual void explode(bool Shrapnel = false);

    void kill() override;
    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;
    void destroy() override;
};

} // namespace skorvex
