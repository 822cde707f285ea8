#include "flixkit/tweens/misc/NumTween.h"

namespace flixkit {

void NumTween::destroy() {
    FlxTween::destroy();
    _tweenFunction = nullptr;
    ++_functionChanges;
}

void NumTween::update() {
    FlxTween::update();
    value = _start + _range * scale;
    if (_tweenFunction) {
        // The function may cancel this tween (which drops the function) or start it again with
        // another: it runs moved out, not copied (a copy may allocate every step), and goes back
        // only when nothing replaced it meanwhile.
        const std::uint32_t changes = _functionChanges;
        std::function<void(double)> function = std::move(_tweenFunction);
        _tweenFunction = nullptr;
        function(value);
        if (_functionChanges == changes) _tweenFunction = std::move(function);
    }
}

Ref<NumTween> NumTween::tween(double FromValue, double ToValue, double Duration,
                              std::function<void(double)> TweenFunction) {
    value = _start = FromValue;
    _range = ToValue - FromValue;
    duration = Duration;
    _tweenFunction = std::move(TweenFunction);
    ++_functionChanges;
    start();
    return sharedFromThis<NumTween>();
}

} // namespace flixkit
