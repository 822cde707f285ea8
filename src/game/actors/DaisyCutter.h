#pragma once
// STAND-IN for the bomb under the helicopter until it arrives: rides with its parent.
#include "game/actors/Entity.h"

namespace skorvex {

class DaisyCutter : public Entity {
    FLX_CLASS_NAME(DaisyCutter)

public:
    DaisyCutter(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    flixkit::Ref<Entity> parentReference;

    void update() override;
    void destroy() override;

private:
    double _dx = 0;
    double _dy = 0;
};

} // namespace skorvex
