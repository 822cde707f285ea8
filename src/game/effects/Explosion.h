#pragma once
// A fire, blood or head burst: one animation played once.
#include "game/core/Entity.h"

namespace skorvex {

enum class ExplosionType { FIRE, BLOOD, HEAD };

class Explosion : public Entity {
    FLX_CLASS_NAME(Explosion)

public:
    Explosion(double X, double Y, double Z, ExplosionType Type);

    // Placed, revived and played from the start (reuse from a pool of its type).
    void launch(double X, double Y, double Z);

    void update() override;
};

} // namespace skorvex
