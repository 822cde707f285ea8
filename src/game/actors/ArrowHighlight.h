#pragma once
// A bobbing marker arrow over a civilian (rescue or capture) or the ally (assist): it follows its
// parent and, when timed, goes once its time is up or its parent leaves play.
#include <optional>
#include <string>

#include "game/core/Entity.h"

namespace skorvex {

enum class ArrowType { RESCUE, CAPTURE, ASSIST };

class ArrowHighlight : public Entity {
    FLX_CLASS_NAME(ArrowHighlight)

public:
    // Without a type the arrow has no picture. A Duration of -1: no time limit, and the arrow
    // stays (following even a dead parent) until its owner kills it.
    ArrowHighlight(double X = 0, double Y = 0, double Z = 0, std::optional<ArrowType> Type = std::nullopt,
                   double Duration = -1, const flixkit::Ref<Entity>& Parent = nullptr);

    flixkit::Ref<Entity> parentReference;
    std::string parentClassName;
    double y_offset = 0;
    double x_offset = 0;
    double duration = -1;
    double elapsedTime = 0;

    void update() override;
    void destroy() override;
};

} // namespace skorvex
