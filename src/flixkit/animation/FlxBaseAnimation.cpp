/*
 * Holds an animation's controller, name and current index; storing an index moves the sprite's
 * frame only when this animation is the controller's current one, while other animations of that
 * controller just remember it.
 */
#include "flixkit/animation/FlxBaseAnimation.h"

#include <utility>

#include "flixkit/animation/FlxAnimationController.h"

namespace flixkit {

FlxBaseAnimation::FlxBaseAnimation(FlxAnimationController* Parent, std::string Name)
    : parent(Parent), name(std::move(Name)) {}

std::int32_t FlxBaseAnimation::set_curIndex(std::int32_t Value) {
    curIndex = Value;
    if (parent != nullptr && parent->_curAnim.get() == this) parent->set_frameIndex(Value);
    return Value;
}

void FlxBaseAnimation::destroy() {
    parent = nullptr;
    name.clear();
}

Ref<FlxBaseAnimation> FlxBaseAnimation::clone(FlxAnimationController* /*NewParent*/) {
    return nullptr;
}

} // namespace flixkit
