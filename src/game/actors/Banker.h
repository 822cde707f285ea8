#pragma once
// The Banker: calls out as he wanders, flees his SuperPanther (or an enemy shot) sideways along
// the street shedding banknotes, can be shot dead by enemy bullets, and is rescued by touch.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "game/core/Entity.h"

namespace skorvex {

class Banker : public Entity {
    FLX_CLASS_NAME(Banker)

public:
    static double WALK_SPEED;
    static double RUN_SPEED;

    Banker(double X = 0, double Y = 0, double Z = 0, std::int32_t Facing = flixkit::FlxObject::RIGHT);

    double moneyTimer = 0;
    double panicTimer = 0;
    double panicThreshold = 2.0;
    double wanderTimer = 0;
    double wanderThreshold = 6.0;

    // A Banker that has left the street back as a new one.
    void respawn(double X, double Y, double Z, std::int32_t Facing);

    void update() override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;

private:
    void wandering();
    void evading();
};

} // namespace skorvex
