#pragma once
// The armed enemies' pooled bullet: a thin streak flying the way it faces, switched off once it
// has left the view ahead of it. Hits are the play state's collision pass.
#include "game/core/Entity.h"

namespace skorvex {

class EnemyBullet : public Entity {
    FLX_CLASS_NAME(EnemyBullet)

public:
    static double speed;

    EnemyBullet();

    void update() override;
};

} // namespace skorvex
