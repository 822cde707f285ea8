#include "game/effects/SpinnerEffect.h"

#include "game/core/ColorCycler.h"

namespace skorvex {

using flixkit::FlxTween;

SpinnerEffect::SpinnerEffect(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/Spinner.png"), false, 84, 82);
    set_alpha(0.1);
    scale->set(0.25, 0.25);
    angularVelocity = 1080;
}

flixkit::Ref<SpinnerEffect> SpinnerEffect::create(double X, double Y, double Z) {
    auto spinner = std::make_shared<SpinnerEffect>(X, Y, Z);
    const std::weak_ptr<SpinnerEffect> weak = spinner;
    FlxTween::tween(spinner->scale, {{"x", 4}, {"y", 4}}, 3.0, {.type = FlxTween::ONESHOT});
    FlxTween::tween(spinner, {{"alpha", 0.8}}, 1.5,
                    {.type = FlxTween::ONESHOT, .complete = [weak](FlxTween& t) {
                         if (auto s = weak.lock()) s->fadeOut(t);
                     }});
    return spinner;
}

void SpinnerEffect::fadeOut(FlxTween&) {
    const std::weak_ptr<SpinnerEffect> weak = std::dynamic_pointer_cast<SpinnerEffect>(shared_from_this());
    FlxTween::tween(std::dynamic_pointer_cast<SpinnerEffect>(shared_from_this()), {{"alpha", 0}}, 1.0,
                    {.type = FlxTween::ONESHOT, .complete = [weak](FlxTween& t) {
                         if (auto s = weak.lock()) s->onFadeOut(t);
                     }});
}

void SpinnerEffect::onFadeOut(FlxTween&) { kill(); }

void SpinnerEffect::update() {
    set_color(ColorCycler::ValdromeUltraFlash);
    Entity::update();
}

} // namespace skorvex
