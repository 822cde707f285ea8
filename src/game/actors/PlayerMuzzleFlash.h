#pragma once
// The flash at the player's or the ally's muzzle: follows the shooter's anchor for its four frames,
// fading out.
#include "game/core/Entity.h"
#include "game/effects/OneShot.h"

namespace skorvex {

class PlayerMuzzleFlash : public Entity {
    FLX_CLASS_NAME(PlayerMuzzleFlash)

public:
    // Built and its fade started (the fade needs the shared object).
    static flixkit::Ref<PlayerMuzzleFlash> create(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    PlayerMuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    flixkit::Ref<Entity> parentReference;

    // On a new shooter, revived, played from the start and fading again (reuse from a pool).
    void launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);
    void update() override;
    void destroy() override;

private:
    Fade _fade;
};

} // namespace skorvex
