#pragma once
// Hearts over the player after a whistle at a civilian: eight frames, popping on the last three.
#include <cstdint>
#include <string>

#include "game/core/Entity.h"

namespace skorvex {

class Hearts : public Entity {
    FLX_CLASS_NAME(Hearts)

public:
    Hearts(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    // Back on the street over Parent, as a new one made with these arguments would be.
    void launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

    flixkit::Ref<Entity> parentReference;

    void update() override;
    virtual void animCallBack(const std::string& Name, std::int32_t FrameNumber, std::int32_t FrameIndex);
    void destroy() override;
};

} // namespace skorvex
