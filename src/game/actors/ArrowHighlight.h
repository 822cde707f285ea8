#pragma once
// STAND-IN for the marker arrow until it arrives: bobs over its parent for its duration, or, with a
// negative duration, while the parent is alive and neither collected nor dying.
#include "game/actors/Entity.h"

namespace skorvex {

enum class ArrowType { RESCUE, CAPTURE, ASSIST };

class ArrowHighlight : public Entity {
    FLX_CLASS_NAME(ArrowHighlight)

public:
    ArrowHighlight(double X, double Y, double Z, ArrowType Type, double Duration,
                   const flixkit::Ref<Entity>& Parent);

    flixkit::Ref<Entity> parentReference;
    double duration = -1;

    void update() override;
    void destroy() override;

private:
    double _dx = 0;
    double _dy = 0;
};

} // namespace skorvex
