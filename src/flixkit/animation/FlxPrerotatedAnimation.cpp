#include "flixkit/animation/FlxPrerotatedAnimation.h"

#include <cmath>

#include "flixkit/animation/FlxAnimationController.h"
#include "platform/Std.h"

namespace flixkit {

const std::string FlxPrerotatedAnimation::PREROTATED = "prerotated_animation";

FlxPrerotatedAnimation::FlxPrerotatedAnimation(FlxAnimationController* Parent, double Baked)
    : FlxBaseAnimation(Parent, PREROTATED) {
    baked = Baked;
    rotations = platform::Std::floorInt(360.0 / Baked + 0.5);
}

std::int32_t FlxPrerotatedAnimation::set_curIndex(std::int32_t Value) {
    curIndex = Value;
    if (parent != nullptr) parent->set_frameIndex(Value);
    return Value;
}

double FlxPrerotatedAnimation::set_angle(double Value) {
    // The remainder keeps the sign of the angle (-30 stays -30) before it is brought into 0..359.
    std::int32_t h = platform::Std::floorInt(std::fmod(Value, 360.0));
    if (h < 0) h += 360;
    // imod answers 0 for a zero rotation count instead of trapping.
    const std::int32_t n = platform::Std::imod(platform::Std::floorInt(h / baked + 0.5), rotations);
    if (n != curIndex) set_curIndex(n);
    angle = Value;
    return Value;
}

Ref<FlxBaseAnimation> FlxPrerotatedAnimation::clone(FlxAnimationController* NewParent) {
    return std::make_shared<FlxPrerotatedAnimation>(NewParent, baked);
}

} // namespace flixkit
