/*
 * A spinning sprite that grows from quarter scale to four times its size over 3 seconds while its
 * alpha rises from 0.1 to 0.8 over 1.5 seconds; its alpha then falls to 0 over 1 second, after
 * which it kills itself. Its three VarTweens and their target records are made once and restarted
 * for each showing. Each completion callback finds the spinner again through the tween's weak
 * object, so a destroyed spinner simply ends the chain. spent() tells a pool when launch() may
 * reuse it.
 */
#include "game/effects/SpinnerEffect.h"

#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/misc/VarTween.h"
#include "game/core/ColorCycler.h"

namespace skorvex {

using flixkit::Dynamic;
using flixkit::FlxTween;
using flixkit::Ref;
using flixkit::VarTween;

namespace {

// Packs name/value pairs into one record, the form that VarTween::tween takes as its targets.
Dynamic valuesOf(std::initializer_list<std::pair<const char*, double>> Values) {
    Dynamic record = Dynamic::record();
    for (const auto& [name, value] : Values) record.set(name, value);
    return record;
}

// A new tween of its own, idle until its first start; room for the two names it will tween.
Ref<VarTween> ownTween() {
    auto tween = std::make_shared<VarTween>();
    tween->active = false;
    tween->_vars.reserve(2);
    tween->_startValues.reserve(2);
    tween->_range.reserve(2);
    return tween;
}

// The spinner whose alpha the tween runs; the tween holds it weakly, so the callbacks need no
// captured owner of their own.
Ref<SpinnerEffect> spinnerOf(FlxTween& Tween) {
    // Null when the tween is not a VarTween or when its object has already gone.
    auto* tween = dynamic_cast<VarTween*>(&Tween);
    return tween ? std::dynamic_pointer_cast<SpinnerEffect>(tween->_object.lock()) : nullptr;
}

void brightened(FlxTween& Tween) {
    if (const auto spinner = spinnerOf(Tween)) spinner->fadeOut(Tween);
}

void fadedOut(FlxTween& Tween) {
    if (const auto spinner = spinnerOf(Tween)) spinner->onFadeOut(Tween);
}

} // namespace

SpinnerEffect::SpinnerEffect(double X, double Y, double Z)
    : Entity(X, Y, Z), _grow(ownTween()), _brighten(ownTween()), _fade(ownTween()),
      _growTo(valuesOf({{"x", 4}, {"y", 4}})), _brightenTo(valuesOf({{"alpha", 0.8}})),
      _fadeTo(valuesOf({{"alpha", 0}})) {
    loadGraphic(std::string("assets/images/Spinner.png"), false, 84, 82);
    set_alpha(0.1);
    scale->set(0.25, 0.25);
    angularVelocity = 1080;
}

Ref<SpinnerEffect> SpinnerEffect::create(double X, double Y, double Z) {
    auto spinner = std::make_shared<SpinnerEffect>(X, Y, Z);
    // Started only after make_shared: weak_from_this() is still empty inside the constructor, so
    // the brighten tween would get a null object.
    spinner->startTweens();
    return spinner;
}

void SpinnerEffect::launch(double X, double Y, double Z) {
    respawnEntity(X, Y, Z);
    set_alpha(0.1);
    scale->set(0.25, 0.25);
    angularVelocity = 1080;
    startTweens();
}

bool SpinnerEffect::spent() const {
    // All three tweens must be idle as well: a fade still running after the kill would set the
    // alpha again.
    return !alive && !_grow->active && !_brighten->active && !_fade->active;
}

void SpinnerEffect::restart(const Ref<VarTween>& Tween, const Ref<flixkit::Reflectable>& Object,
                            const Dynamic& Values, double Duration, flixkit::TweenCallback Complete) {
    Tween->renew({.type = FlxTween::ONESHOT, .complete = std::move(Complete)});
    Tween->tween(Object, Values, Duration);
    if (FlxTween::manager) FlxTween::manager->add(Tween);
}

void SpinnerEffect::startTweens() {
    restart(_grow, scale, _growTo, 3.0, nullptr);
    restart(_brighten, weak_from_this().lock(), _brightenTo, 1.5, &brightened);
}

void SpinnerEffect::fadeOut(FlxTween&) {
    restart(_fade, weak_from_this().lock(), _fadeTo, 1.0, &fadedOut);
}

void SpinnerEffect::onFadeOut(FlxTween&) {
    kill();
}

void SpinnerEffect::update() {
    set_color(ColorCycler::ValdromeUltraFlash);
    Entity::update();
}

} // namespace skorvex
