#pragma once
// The plugin that runs the tweens: every step it updates each active tween, then finishes those whose
// run ended, in the order found; a state switch destroys them all. It keeps its tweens alive.
#include <typeinfo>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/plugin/FlxPlugin.h"
#include "flixkit/tweens/FlxTween.h"

namespace flixkit {

class TweenManager : public FlxPlugin {
    FLX_CLASS_NAME(TweenManager)

public:
    // Never drawn.
    TweenManager() {
        visible = false;
        _spares.reserve(MAX_SPARES);
        _finished.reserve(MAX_SPARES);
    }

    // In the order added; a removal moves the last tween into the freed slot.
    std::vector<Ref<FlxTween>> _tweens;
    // Tweens taken out of the list (destroyed), at most MAX_SPARES, each once; when full, one that is
    // held outside the manager makes way for a newly removed one.
    std::vector<Ref<FlxTween>> _spares;
    static constexpr std::size_t MAX_SPARES = 32;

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
    // Room for Count tweens more than run now, all finishing in one step, with no new memory.
    void reserve(std::size_t Count) {
        _tweens.reserve(_tweens.size() + Count);
        _finished.reserve(_tweens.capacity());
    }

    // Every active tween is updated before the first complete callback of the step runs.
    void update() override;
    void onStateSwitch() override { clear(); }

    // Makes new spares of exactly class T, each readied by Prepare(T&), until Count of them that nothing
    // else holds wait (as far as MAX_SPARES allows): the factories then hand those out.
    template <class T, class Prepare> void fillSpares(std::size_t Count, Prepare prepare) {
        std::size_t free = 0;
        for (const Ref<FlxTween>& spare : _spares) {
            const FlxTween& tween = *spare;
            if (spare.use_count() == 1 && typeid(tween) == typeid(T)) ++free;
        }
        for (; free < Count && _spares.size() < MAX_SPARES; ++free) {
            auto spare = std::make_shared<T>();
            prepare(*spare);
            spare->active = false;
            _spares.push_back(std::move(spare));
        }
    }

    // A spare of exactly class T that nothing outside the manager holds any more, taken out of the
    // spares; null when there is none. The caller makes it new again before use.
    template <class T> Ref<T> takeSpare() {
        for (std::size_t i = 0; i < _spares.size(); ++i) {
            const Ref<FlxTween>& spare = _spares[i];
            if (spare.use_count() != 1) continue;
            const FlxTween& tween = *spare;
            if (typeid(tween) != typeid(T)) continue;
            Ref<T> taken = std::static_pointer_cast<T>(spare);
            _spares[i] = _spares.back();
            _spares.pop_back();
            return taken;
        }
        return nullptr;
    }

private:
    // Adds a removed tween to the spares: while there is room, or in place of one held elsewhere.
    void keepSpare(const Ref<FlxTween>& Tween);
    // Tweens that finished in the current update; kept for its storage.
    std::vector<Ref<FlxTween>> _finished;
};

} // namespace flixkit
