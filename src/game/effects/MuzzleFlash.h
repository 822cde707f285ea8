#pragma once
// The flash at an enemy's gun muzzle: follows the shooter's muzzle point while it plays, fading.
#include "game/core/Entity.h"
#include "game/effects/OneShot.h"

namespace skorvex {

class MuzzleFlash : public Entity {
    FLX_CLASS_NAME(MuzzleFlash)

public:
    MuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    flixkit::Ref<Entity> parentReference;

    // On a new shooter, revived, played from the start and fading again (reuse from a pool).
    void launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);
    void update() override;
    virtual void setFlashPosition();
    void destroy() override;

private:
    Fade _fade;
};

} // namespace skorvex
