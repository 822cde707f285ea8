#pragma once
// The two-gun gunman who arrives in slanting files: walks the street firing, turns back when the
// player is far, scatters with a yell when a neighbour falls or a rocket lands, then wanders,
// stopping now and then for a short volley.
#include <array>
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/actors/EnemyFrame.h"
#include "game/effects/OneShot.h"

namespace flixkit {
class FlxSound;
}

namespace skorvex {

class Bandito : public Entity {
    FLX_CLASS_NAME(Bandito)

public:
    static double WALK_SPEED;
    static double RUN_SPEED;
    static std::int32_t shootingRange;
    static std::int32_t panicRange;
    // One wait for every Bandito: each shot draws a new one.
    static double shotInterval;
    static void resetStatics();

    Bandito(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    std::int32_t firingPistol = 0;
    double idleCounter = 0;
    double shotClock = 0;
    double wanderTimer = 0;
    double wanderThreshold = 4.0;
    bool okShoot = false;
    bool randomShot = false;
    flixkit::Ref<flixkit::FlxSound> ayeChihuahua;
    // One row per gun.
    std::array<OffsetRow, 2> bulletOffsets;

    virtual std::int32_t get_bulletOffset() const;
    // A killed Bandito back as a new one.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    virtual void shoot();

    void kill() override;
    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;
    void destroy() override;

private:
    void shooting();
    void wandering();
    void evading();
    void idleShooting();
    // Shoots, then the other gun is next.
    void fireAndToggle();
    void faceTarget();
    void stopYell();
};

// The flash at one of the Bandito's two guns, following that gun while it plays and fades.
class BanditoMuzzleFlash : public Entity {
    FLX_CLASS_NAME(BanditoMuzzleFlash)

public:
    // Built and its fade started (the fade needs the shared object).
    static flixkit::Ref<BanditoMuzzleFlash> create(double X, double Y, double Z, const flixkit::Ref<Bandito>& Parent,
                                                   std::int32_t FiringPistol);

    BanditoMuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Bandito>& Parent, std::int32_t FiringPistol);

    flixkit::Ref<Bandito> parentReference;
    std::int32_t firingPistol = 0;
    std::array<OffsetRow, 2> muzzleOffsets;

    // On a new shot, revived, played from the start and fading again (reuse from a pool).
    void launch(double X, double Y, double Z, const flixkit::Ref<Bandito>& Parent, std::int32_t FiringPistol);
    virtual std::int32_t get_muzzleOffset() const;
    void update() override;
    void destroy() override;

private:
    Fade _fade;
};

} // namespace skorvex
