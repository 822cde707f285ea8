#pragma once
// The common part of a sprite's animations: the owning controller, the name under which the
// controller keeps it, and the sprite frame index it currently shows.
#include <cstdint>
#include <string>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class FlxAnimationController;

class FlxBaseAnimation : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxBaseAnimation)

public:
    FlxBaseAnimation(FlxAnimationController* Parent, std::string Name);
    ~FlxBaseAnimation() override = default;

    // Not owned: the controller owns its animations.
    FlxAnimationController* parent = nullptr;
    std::string name;
    // Written through set_curIndex.
    std::int32_t curIndex = 0;

    // Stores the index; only the controller's current animation moves the sprite's frame.
    virtual std::int32_t set_curIndex(std::int32_t Value);
    void destroy() override;
    virtual void update() {}
    // A copy bound to another controller; the base has nothing to copy.
    virtual Ref<FlxBaseAnimation> clone(FlxAnimationController* NewParent);
};

} // namespace flixkit
