#pragma once
// STAND-IN until the engine services are built: one sound or music track as the sound front end
// handles it. It plays nothing yet.
#include "flixkit/FlxBasic.h"

namespace flixkit {

class FlxSound : public FlxBasic {
    FLX_CLASS_NAME(FlxSound)

public:
    FlxSound() = default;

    // Survives the sound front end's destroy at a state switch.
    bool persist = false;

    // Resumes what a focus loss paused.
    virtual void onFocus() {}
    // Pauses while the window has no focus.
    virtual void onFocusLost() {}
};

} // namespace flixkit
