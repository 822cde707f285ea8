#pragma once
// The replay front end, FlxG::vcr. The frame loop reads `paused` and `stepRequested` (and clears
// `stepRequested` when it takes the step); pause and resume show and hide the system cursor unless
// the game uses it anyway.
#include "flixkit/PropertyTable.h"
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

    virtual void pause();
    virtual void resume();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
