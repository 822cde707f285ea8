#pragma once
// The flash at an enemy's gun muzzle: follows the shooter's muzzle point while it plays, fading.
#include "game/actors/Entity.h"

namespace skorvex {

class MuzzleFlash : public Entity {
    FLX_CLASS_NAME(MuzzleFlash)

public:
    // Built and its fade started (the fade needs the shared object).
    static flixkit::Ref<MuzzleFlash> create(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    MuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    flixkit::Ref<Entity> parentReference;

    void update() override;
    virtual void setFlashPosition();
    void destroy() override;
};

} // namespace skorvex
