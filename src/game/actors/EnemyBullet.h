#pragma once
// STAND-IN for the enemies' pooled bullet until it arrives: flies along its facing and leaves the
// view.
#include "game/actors/Entity.h"

namespace skorvex {

class EnemyBullet : public Entity {
    FLX_CLASS_NAME(EnemyBullet)

public:
    EnemyBullet();

    void update() override;
};

} // namespace skorvex
