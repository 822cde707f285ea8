#include "flixkit/plugin/TweenManager.h"

#include <algorithm>
#include <typeinfo>

#include "flixkit/tweens/misc/AngleTween.h"
#include "flixkit/tweens/misc/ColorTween.h"
#include "flixkit/tweens/misc/NumTween.h"
#include "flixkit/tweens/misc/VarTween.h"

namespace flixkit {

namespace {

// The classes the tween factories hand out again; others would only take up spare places.
bool renewable(const FlxTween& tween) {
    const std::type_info& type = typeid(tween);
    return type == typeid(VarTween) || type == typeid(NumTween) || type == typeid(ColorTween) ||
           type == typeid(AngleTween);
}

} // namespace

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
        if (renewable(*Tween) && std::find(_spares.begin(), _spares.end(), Tween) == _spares.end())
            keepSpare(Tween);
        break;
    }
    return Tween;
}

void TweenManager::keepSpare(const Ref<FlxTween>& Tween) {
    if (_spares.size() < MAX_SPARES) {
        _spares.push_back(Tween);
        return;
    }
    // A spare its owner still holds (one it restarts itself) can never be handed out: a tween that
    // can be gives it its place.
    for (Ref<FlxTween>& spare : _spares)
        if (spare.use_count() != 1) {
            spare = Tween;
            return;
        }
}

void TweenManager::clear() {
    while (!_tweens.empty()) {
        const Ref<FlxTween> tween = _tweens.front();
        remove(tween);
    }
}

void TweenManager::update() {
    // The list of this step's finished tweens reuses its storage; an update run from inside a
    // complete callback gets a list of its own.
    std::vector<Ref<FlxTween>> finished;
    finished.swap(_finished);
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const Ref<FlxTween> tween = _tweens[i];
        if (!tween || !tween->active) continue;
        tween->update();
        if (tween->finished) finished.push_back(tween);
    }
    for (const Ref<FlxTween>& tween : finished) tween->finish();
    finished.clear();
    if (_finished.capacity() < finished.capacity()) _finished.swap(finished);
}

} // namespace flixkit
