#pragma once
// The extraction helicopter: hovers in a figure of eight at the street's far end, its rotor heard
// louder the nearer the player; lifts off only by the velocity others give it.
#include "flixkit/system/FlxSound.h"
#include "game/core/Entity.h"

namespace skorvex {

class Chopper : public Entity {
    FLX_CLASS_NAME(Chopper)

public:
    Chopper(double X = 0, double Y = 0, double Z = 0);

    flixkit::Ref<flixkit::FlxSound> chopperBlades;
    double timeElapsed = 0;
    double y_offset = 0;
    double x_offset = 0;

    void update() override;
    virtual void hover();
    void destroy() override;
};

} // namespace skorvex
