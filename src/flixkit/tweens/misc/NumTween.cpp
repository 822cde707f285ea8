#include "flixkit/tweens/misc/NumTween.h"

namespace flixkit {

void NumTween::destroy() {
    FlxTween::destroy();
    _tweenFunction = nullptr;
}

void NumTween::update() {
    FlxTween::update();
    value = _start + _range * scale;
    if (_tweenFunction) {
        // The function may cancel this tween, which drops it.
        const std::function<void(double)> function = _tweenFunction;
        function(value);
    }
}

Ref<NumTween> NumTween::tween(double FromValue, double ToValue, double Duration,
                              std::function<void(double)> TweenFunction) {
    value = _start = FromValue;
    _range = ToValue - FromValue;
    duration = Duration;
    _tweenFunction = std::move(TweenFunction);
    start();
    return sharedFromThis<NumTween>();
}

} // namespace flixkit
