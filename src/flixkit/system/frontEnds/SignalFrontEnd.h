#pragma once
// The engine's global signals, FlxG::signals. The game object dispatches them at fixed points of its
// life and of every frame; the engine never clears their listeners.
#include <cstdint>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/util/FlxSignal.h"

namespace flixkit {

class SignalFrontEnd : public Reflectable {
    FLX_CLASS_NAME(SignalFrontEnd)

public:
    SignalFrontEnd() = default;

    // During a state switch, after the plugins heard of it and before the old state is destroyed
    // and the new one created.
    Ref<FlxSignal0> stateSwitched = std::make_shared<FlxSignal0>();
    // On a window resize, with the new stage width and height, before the game re-scales itself.
    Ref<FlxSignal2<std::int32_t, std::int32_t>> gameResized =
        std::make_shared<FlxSignal2<std::int32_t, std::int32_t>>();
    // First thing in a game reset.
    Ref<FlxSignal0> gameReset = std::make_shared<FlxSignal0>();
    // Once after a (re)started game has switched to its first state.
    Ref<FlxSignal0> gameStarted = std::make_shared<FlxSignal0>();
    // Around every update step while the current state exists and is active.
    Ref<FlxSignal0> preUpdate = std::make_shared<FlxSignal0>();
    Ref<FlxSignal0> postUpdate = std::make_shared<FlxSignal0>();
    // Around every draw while the current state exists and is visible.
    Ref<FlxSignal0> preDraw = std::make_shared<FlxSignal0>();
    Ref<FlxSignal0> postDraw = std::make_shared<FlxSignal0>();
    // Window focus changes; the first focus gain after start-up is not dispatched.
    Ref<FlxSignal0> focusGained = std::make_shared<FlxSignal0>();
    Ref<FlxSignal0> focusLost = std::make_shared<FlxSignal0>();
};

} // namespace flixkit
