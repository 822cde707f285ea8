#pragma once
// The gunman who hunts bankers rather than the player: paired with a Banker it takes a run-up when
// too close, charges with a yell, breaks into a straight pursuit within 150 px and, after four
// seconds of it, shoots. A rescued or dead banker sends it wandering, waiting for another.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/actors/EnemyFrame.h"

namespace skorvex {

class SuperPanther : public Entity {
    FLX_CLASS_NAME(SuperPanther)

public:
    static double WALK_SPEED;
    static double PURSUIT_SPEED;
    static double RUN_SPEED;
    static std::int32_t maxEvadeRange;
    static double timeToKill;

    SuperPanther(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    double wanderTimer = 0;
    double wanderThreshold = 6.0;
    // Counted only while pursuing.
    double shotClock = 0;
    double shotInterval = 0;
    double elapsedPursuitTime = 0;
    bool okShoot = false;
    OffsetRow bulletOffsets = GUNMAN_BULLET_OFFSETS;
    OffsetRow muzzleOffsets = GUNMAN_MUZZLE_OFFSETS;

    virtual std::int32_t get_bulletOffset() const;
    // A killed SuperPanther back as a new one.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    virtual void shoot();
    virtual void seekTarget();

    void kill() override;
    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;

private:
    void wandering();
    void chasing();
    void pursuing();
    void evading();
    // A rescued or dead banker ends the hunt.
    void checkTarget();
    void runByFacing(double speed);
};

} // namespace skorvex
