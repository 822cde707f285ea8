#pragma once
// STAND-IN until the engine's replay extras are built: the replay front end, FlxG::vcr. The frame loop
// reads `paused` and `stepRequested` (and clears `stepRequested` when it takes the step).
#include "flixkit/Reflectable.h"

namespace flixkit {

class VCRFrontEnd : public Reflectable {
    FLX_CLASS_NAME(VCRFrontEnd)

public:
    VCRFrontEnd() = default;

    // While set, frames run no step unless one is requested or a state switch is pending.
    bool paused = false;
    // One step is wanted while paused.
    bool stepRequested = false;
};

} // namespace flixkit
