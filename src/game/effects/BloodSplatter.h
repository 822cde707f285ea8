#pragma once
// A spray of blood on a hit actor: follows it, one depth step in front, while its animation plays.
#include "game/core/Entity.h"

namespace skorvex {

enum class SplatterType { SPLASH, HORIZONTAL };

class BloodSplatter : public Entity {
    FLX_CLASS_NAME(BloodSplatter)

public:
    BloodSplatter(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent, SplatterType Type);

    flixkit::Ref<Entity> parentReference;
    SplatterType splatterType;

    // On a new parent, revived and played from the start (reuse from a pool of splashes).
    void launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);
    void update() override;
    virtual void setSplatterPosition();
    void destroy() override;
};

} // namespace skorvex
