#pragma once
// A spinning, growing picture over a civilian being converted: brightens, then fades and ends.
#include "flixkit/Dynamic.h"
#include "flixkit/tweens/FlxTween.h"
#include "game/core/Entity.h"

namespace flixkit {
class VarTween;
}

namespace skorvex {

class SpinnerEffect : public Entity {
    FLX_CLASS_NAME(SpinnerEffect)

public:
    // Built and its tweens started (they need the shared object).
    static flixkit::Ref<SpinnerEffect> create(double X = 0, double Y = 0, double Z = 0);

    // Not started: its tweens run from create() or launch().
    SpinnerEffect(double X = 0, double Y = 0, double Z = 0);

    // Shown again from the start as create(X, Y, Z) would make a new one (reuse once spent).
    void launch(double X, double Y, double Z);
    // Killed, and none of its tweens still running: nothing of its last showing can touch it.
    bool spent() const;

    void update() override;
    virtual void fadeOut(flixkit::FlxTween& Tween);
    virtual void onFadeOut(flixkit::FlxTween& Tween);

private:
    // The spinner's own tweens and their target values, restarted at every showing: a showing
    // needs no new tween, record or callback storage.
    flixkit::Ref<flixkit::VarTween> _grow, _brighten, _fade;
    flixkit::Dynamic _growTo, _brightenTo, _fadeTo;
    void startTweens();
    // Starts Tween again as a new one of the factories would be, and hands it to the manager.
    static void restart(const flixkit::Ref<flixkit::VarTween>& Tween,
                        const flixkit::Ref<flixkit::Reflectable>& Object, const flixkit::Dynamic& Values,
                        double Duration, flixkit::TweenCallback Complete);
};

} // namespace skorvex
