#pragma once
// A spinning, growing picture over a civilian being converted: brightens, then fades and ends.
#include "flixkit/tweens/FlxTween.h"
#include "game/actors/Entity.h"

namespace skorvex {

class SpinnerEffect : public Entity {
    FLX_CLASS_NAME(SpinnerEffect)

public:
    // Built and its tweens started (they need the shared object).
    static flixkit::Ref<SpinnerEffect> create(double X = 0, double Y = 0, double Z = 0);

    SpinnerEffect(double X = 0, double Y = 0, double Z = 0);

    void update() override;
    virtual void fadeOut(flixkit::FlxTween& Tween);
    virtual void onFadeOut(flixkit::FlxTween& Tween);
};

} // namespace skorvex
