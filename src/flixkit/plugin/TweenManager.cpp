#include "flixkit/plugin/TweenManager.h"

namespace flixkit {

Ref<FlxTween> TweenManager::add(const Ref<FlxTween>& Tween, bool Start) {
    if (!Tween) return nullptr;
    _tweens.push_back(Tween);
    if (Start) Tween->start();
    return Tween;
}

Ref<FlxTween> TweenManager::remove(const Ref<FlxTween>& Tween) {
    if (!Tween) return nullptr;
    Tween->active = false;
    Tween->destroy();
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i] != Tween) continue;
        _tweens[i] = _tweens.back();
        _tweens.pop_back();
        break;
    }
    return Tween;
}

void TweenManager::clear() {
    while (!_tweens.empty()) {
        const Ref<FlxTween> tween = _tweens.front();
        remove(tween);
    }
}

void TweenManager::update() {
    // Made only when a tween finishes: a quiet step allocates nothing.
    std::vector<Ref<FlxTween>> finished;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const Ref<FlxTween> tween = _tweens[i];
        if (!tween || !tween->active) continue;
        tween->update();
        if (tween->finished) finished.push_back(tween);
    }
    for (const Ref<FlxTween>& tween : finished) tween->finish();
}

} // namespace flixkit
