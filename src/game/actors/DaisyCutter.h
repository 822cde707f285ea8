#pragma once
// The large bomb: hangs under its parent at a fixed offset, or stays where its owner puts it.
#include "game/core/Entity.h"

namespace skorvex {

class DaisyCutter : public Entity {
    FLX_CLASS_NAME(DaisyCutter)

public:
    DaisyCutter(double X = 0, double Y = 0, double Z = 0, const flixkit::Ref<Entity>& Parent = nullptr);

    flixkit::Ref<Entity> parentReference;

    void update() override;
    void destroy() override;
};

} // namespace skorvex
