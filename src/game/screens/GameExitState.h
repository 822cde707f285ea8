#pragma once
// STAND-IN until the screens arrive: the "EXIT GAME?" dialog: here ESC again leaves the game, any other key closes it
// and resumes.
#include "flixkit/FlxSubState.h"

namespace skorvex {

class GameExitState : public flixkit::FlxSubState {
    FLX_CLASS_NAME(GameExitState)

public:
    GameExitState() : flixkit::FlxSubState(0) {}

    void update() override;
    void close() override;

private:
    double _time = 0;
};

} // namespace skorvex
