#pragma once
// The player's (and the ally's) pooled gun bullet: flies along its facing at 500 px/s, flashing in
// the shared colour cycle, until it leaves the view or hits.
#include "game/core/Entity.h"

namespace skorvex {

class PlayerBullet : public Entity {
    FLX_CLASS_NAME(PlayerBullet)

public:
    static double SPEED;

    PlayerBullet();

    void update() override;
};

} // namespace skorvex
