#pragma once
// The labourer: wanders the street, flees the player when near, runs when shot at, and is
// captured by touch, flying off to the labour tally.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "flixkit/system/FlxSound.h"
#include "game/core/Entity.h"

namespace skorvex {

class Laborer : public Entity {
    FLX_CLASS_NAME(Laborer)

public:
    static double WALK_SPEED;
    static double RUN_SPEED;

    Laborer(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    std::int32_t panicRange = 200;
    double wanderTimer = 0;
    double wanderThreshold = 6.0;
    flixkit::Ref<flixkit::FlxSound> noMeGusta;
    flixkit::Ref<flixkit::FlxSound> ayeYaYey;
    flixkit::Ref<flixkit::FlxSound> noEsBueno;

    // A Laborer that has left the street back as a new one, his voices silent.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    void update() override;
    void hurt(double Damage) override;
    void kill() override;
    void changeState(State NewState) override;
    void destroy() override;

private:
    void wandering();
    // EVADING and RUNNING_AWAY: away from the target until `range` lies between them.
    void fleeing(std::int32_t range);
    void dying();
    // A voice line with the bubble over the head.
    void cry(const flixkit::Ref<flixkit::FlxSound>& line);
    void stopVoices();
};

} // namespace skorvex
