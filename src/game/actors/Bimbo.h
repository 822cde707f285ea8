#pragma once
// The Bimbo: wanders the street until a Cleric picks her, then flees it crying for help for as long
// as it lives; its tongue attack turns her into a Convert unless the player reaches her first.
// Rescued by touch; bullets and blasts pass her by.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/core/Entity.h"

namespace skorvex {

class Bimbo : public Entity {
    FLX_CLASS_NAME(Bimbo)

public:
    static double WALK_SPEED;
    static double RUN_SPEED;

    Bimbo(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    double panicTimer = 0;
    double panicThreshold = 2.0;
    double wanderTimer = 0;
    double wanderThreshold = 6.0;
    double transformTimer = 0;

    // A Bimbo that has left the street back as a new one.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    void update() override;
    void changeState(State NewState) override;

private:
    void wandering();
    void evading();
    void transforming();
};

} // namespace skorvex
