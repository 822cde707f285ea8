#pragma once
// The last wave's gunman: the Panther's twin with its own sheet and sounds, always approaching at a run, and no idle or attack animation of its own.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/actors/EnemyFrame.h"

namespace skorvex {

class IMFGoon : public Entity {
    FLX_CLASS_NAME(IMFGoon)

public:
    // A standing point's random shift from the band's edge.
    struct FocusPoint {
        double x = 0;
        double y = 0;
    };

    static double WALK_SPEED;
    static double RUN_SPEED;
    static std::int32_t panicRange;
    static std::int32_t safeRange;

    IMFGoon(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    double wanderTimer = 0;
    double wanderThreshold = 6.0;
    FocusPoint targetFocus;
    double shotClock = 0;
    double shotInterval = 0;
    double idleCounter = 0;
    bool okShoot = false;
    OffsetRow bulletOffsets = GUNMAN_BULLET_OFFSETS;
    OffsetRow muzzleOffsets = GUNMAN_MUZZLE_OFFSETS;

    virtual std::int32_t get_bulletOffset() const;
    // A killed IMFGoon back as a new one.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    virtual void shoot();
    virtual FocusPoint getTargetFocusPoint() const;
    virtual void seekTarget();
    // The seek used by the shared states: Run picks the run speed.
    void seekStep(bool Run);

    void kill() override;
    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;
};

} // namespace skorvex
