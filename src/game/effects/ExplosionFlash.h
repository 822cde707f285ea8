#pragma once
// The bright flash drawn behind an explosion: four frames, fading out as they play.
#include "game/core/Entity.h"
#include "game/effects/OneShot.h"

namespace skorvex {

class ExplosionFlash : public Entity {
    FLX_CLASS_NAME(ExplosionFlash)

public:
    // Built and its fade started (the fade needs the shared object).
    static flixkit::Ref<ExplosionFlash> create(double X = 0, double Y = 0, double Z = 0);

    ExplosionFlash(double X = 0, double Y = 0, double Z = 0);

    // Placed, revived and played from the start, fading again (reuse from a pool).
    void launch(double X, double Y, double Z);
    void update() override;

private:
    Fade _fade;
};

} // namespace skorvex
