#pragma once
// The ally: wanders the street until the player recruits her, then follows the player within a
// guard box, walks up to the target the play state offers her, shoots it with the player's
// bullets, is hurt by enemy fire and dies.
#include <cstdint>
#include <vector>

#include "game/core/Entity.h"

namespace flixkit {
class FlxSound;
} // namespace flixkit

namespace skorvex {

class Dorsy : public Entity {
    FLX_CLASS_NAME(Dorsy)

public:
    static double WANDER_SPEED;
    static double WALK_SPEED;
    static double RUN_SPEED;
    static std::int32_t guardDistance_x;
    static std::int32_t guardDistance_y;

    Dorsy(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    double wanderTimer = 0;
    double wanderThreshold = 6.0;
    double shotClock = 0;
    double shotInterval = 0.2;
    bool okShoot = false;
    flixkit::Ref<Entity> parentReference;
    flixkit::Ref<flixkit::FlxSound> ohMan;
    flixkit::Ref<flixkit::FlxSound> dogGoneIt;
    std::vector<std::int32_t> bulletOffsets{49, 55, 53, 49, 44, 49, 57, 51, 48, 43};
    std::vector<std::int32_t> muzzleOffsets{44, 50, 48, 44, 39, 44, 52, 46, 43, 38};

    void kill() override;
    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;
    void destroy() override;

    virtual std::int32_t get_bulletOffset();
    virtual void shoot();
    virtual void seekPlayer();
    virtual void seekTarget();

private:
    bool targetValid() const;
    // The shown frame's entry while a moving animation plays, else entry 5.
    std::int32_t frameOffset(const std::vector<std::int32_t>& table) const;
    void wander();
    void stepFollowing();
    void stepShooting();
    void stepChasing();
    void stepIdle();
    void stepDying();
    void keepOnStreet();
    // Moves toward (px, pz) until within (dx, dz); true once there.
    bool seek(double px, double pz, double speed, double dx, double dz);
    void stopClips();
};

} // namespace skorvex
