#pragma once
// STAND-IN until the engine's debugging extras are built: the engine's own splash state. The game
// object shows it first unless the splash is skipped (this game always skips it) and then goes on
// to nextState.
#include "flixkit/FlxState.h"

namespace flixkit {

class FlxSplash : public FlxState {
    FLX_CLASS_NAME(FlxSplash)

public:
    // The state shown after the splash; none while no splash is running.
    static inline FlxStateClass nextState;

    FlxSplash() = default;
};

} // namespace flixkit
