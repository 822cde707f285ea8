#pragma once
// STAND-IN until the screens are built: the game's first state. It switches auto-pause off (the game
// handles focus in its own states) and installs the pixel-perfect scale mode in place of the
// engine's default. Until the title and attract screens exist it starts a new game on wave 1.
#include "flixkit/FlxState.h"

namespace skorvex {

class SplashState : public flixkit::FlxState {
    FLX_CLASS_NAME(SplashState)

public:
    SplashState() = default;

    void create() override;
};

} // namespace skorvex
