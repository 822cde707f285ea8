#pragma once
// The animation of a sprite whose sheet holds baked rotations: it shows the rotation cell closest
// to the sprite's angle.
#include <cstdint>
#include <string>

#include "flixkit/animation/FlxBaseAnimation.h"

namespace flixkit {

class FlxPrerotatedAnimation : public FlxBaseAnimation {
    FLX_CLASS_NAME(FlxPrerotatedAnimation)

public:
    // The name every prerotated animation bears.
    static const std::string PREROTATED;

    // Baked: degrees between two baked rotations (greater than 0, at most 720).
    FlxPrerotatedAnimation(FlxAnimationController* Parent, double Baked);

    std::int32_t rotations = 0;
    double baked = 0;
    // Written through set_angle.
    double angle = 0;

    // Moves the sprite frame whenever a controller is set, whether or not it plays something.
    std::int32_t set_curIndex(std::int32_t Value) override;
    virtual double set_angle(double Value);
    Ref<FlxBaseAnimation> clone(FlxAnimationController* NewParent) override;
};

} // namespace flixkit
