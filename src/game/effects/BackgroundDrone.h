#pragma once
// A small drone drifting along the sky as scenery, wrapping from one end of the world to the other.
#include "flixkit/FlxSprite.h"

namespace skorvex {

class BackgroundDrone : public flixkit::FlxSprite {
    FLX_CLASS_NAME(BackgroundDrone)

public:
    BackgroundDrone();

    // Drawn once, 75 to 100 px/s.
    double speed = 0;

    void update() override;
};

} // namespace skorvex
