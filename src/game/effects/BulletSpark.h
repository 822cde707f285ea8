#pragma once
// The spark where a bullet strikes a lamp post.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/core/Entity.h"

namespace skorvex {

class BulletSpark : public Entity {
    FLX_CLASS_NAME(BulletSpark)

public:
    BulletSpark(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    // Placed, turned, revived and played from the start (reuse from a pool).
    void launch(double X, double Y, double Z, std::int32_t Facing);
    void update() override;
};

} // namespace skorvex
