#pragma once
// Moves one number from a start to an end value and hands it to a function every step (during the
// delay too, with the start value).
#include <cstdint>
#include <functional>

#include "flixkit/tweens/FlxTween.h"

namespace flixkit {

class NumTween : public FlxTween {
    FLX_CLASS_NAME(NumTween)

public:
    explicit NumTween(const TweenOptions& Options = {}) : FlxTween(Options) {}

    // The current number.
    double value = 0;
    std::function<void(double)> _tweenFunction;
    double _start = 0;
    double _range = 0;

    // What a new NumTween(Options) is, in every field.
    virtual void renew(const TweenOptions& Options) { *this = NumTween(Options); }

    void destroy() override;
    void update() override;
    virtual Ref<NumTween> tween(double FromValue, double ToValue, double Duration,
                                std::function<void(double)> TweenFunction = nullptr);

private:
    // Counts replacements of the function (a new tween, destroy), so that update knows whether the
    // function it is running may be put back.
    std::uint32_t _functionChanges = 0;
};

} // namespace flixkit
