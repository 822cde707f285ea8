#pragma once
// The take-off: the helicopter climbs out of the top of the view with the player aboard, the
// screen fades to black, and the chain between waves goes on.
#include "flixkit/FlxSubState.h"

namespace skorvex {

class ExitState : public flixkit::FlxSubState {
    FLX_CLASS_NAME(ExitState)

public:
    explicit ExitState(std::uint32_t BGColor = 0);

    double elapsedTime = 0;

    void update() override;
    void close() override;
    virtual void fadeOut();
};

} // namespace skorvex
