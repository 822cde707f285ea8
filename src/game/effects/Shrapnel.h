#pragma once
// A pooled shard flying straight out of an explosion until it leaves the screen or hits.
#include "game/core/Entity.h"

namespace skorvex {

class Shrapnel : public Entity {
    FLX_CLASS_NAME(Shrapnel)

public:
    Shrapnel();

    void update() override;
};

} // namespace skorvex
