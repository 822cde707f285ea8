#pragma once
// STAND-IN until the screens arrive: game over: here it waits a moment and starts a new game.
#include "flixkit/FlxSubState.h"

namespace skorvex {

class GameOverState : public flixkit::FlxSubState {
    FLX_CLASS_NAME(GameOverState)

public:
    GameOverState() : flixkit::FlxSubState(0) {}

    void update() override;
    void close() override;

private:
    double _time = 0;
};

} // namespace skorvex
