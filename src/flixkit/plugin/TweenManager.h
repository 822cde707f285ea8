#pragma once
// The plugin that runs the tweens: every step it updates each active tween, then finishes those whose
// run ended, in the order found; a state switch destroys them all. It keeps its tweens alive.
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/plugin/FlxPlugin.h"
#include "flixkit/tweens/FlxTween.h"

namespace flixkit {

class TweenManager : public FlxPlugin {
    FLX_CLASS_NAME(TweenManager)

public:
    // Never drawn.
    TweenManager() { visible = false; }

    // In the order added; a removal moves the last tween into the freed slot.
    std::vector<Ref<FlxTween>> _tweens;

    // Appends the tween (a tween added twice runs twice per step) and starts it when asked.
    // Null gives null.
    virtual Ref<FlxTween> add(const Ref<FlxTween>& Tween, bool Start = false);
    template <class T> Ref<T> add(const Ref<T>& Tween, bool Start = false) {
        add(Ref<FlxTween>(Tween), Start);
        return Tween;
    }
    // Deactivates and destroys the tween and takes it out of the list (when there). Returns it.
    virtual Ref<FlxTween> remove(const Ref<FlxTween>& Tween);
    // Removes every tween, from the front.
    virtual void clear();

    // Every active tween is updated before the first complete callback of the step runs.
    void update() override;
    void onStateSwitch() override { clear(); }
};

} // namespace flixkit
