#pragma once
// STAND-IN until the screens arrive: the helicopter take-off: here it simply ends the wave and starts the next one (the
// wave chain's screens arrive with the screens).
#include "flixkit/FlxSubState.h"

namespace skorvex {

class ExitState : public flixkit::FlxSubState {
    FLX_CLASS_NAME(ExitState)

public:
    ExitState() : flixkit::FlxSubState(0) {}

    void update() override;
    void close() override;

private:
    double _time = 0;
};

} // namespace skorvex
