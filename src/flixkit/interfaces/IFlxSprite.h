#pragma once
#include <cstdint>

#include "flixkit/interfaces/IFlxBasic.h"

namespace flixkit {

// The sprite surface of particles. The properties x, y, alpha, angle, facing, moves, immovable and
// the points offset, origin, scale, velocity, maxVelocity, acceleration, drag and scrollFactor are
// the implementing class's fields; the scalar ones are written through the setters below.
class IFlxSprite : public IFlxBasic {
public:
    virtual double set_x(double value) = 0;
    virtual double set_y(double value) = 0;
    virtual double set_alpha(double value) = 0;
    virtual double set_angle(double value) = 0;
    virtual std::int32_t set_facing(std::int32_t value) = 0;
    virtual bool set_moves(bool value) = 0;
    virtual bool set_immovable(bool value) = 0;
    virtual void reset(double X, double Y) = 0;
    virtual void setPosition(double X = 0, double Y = 0) = 0;
};

} // namespace flixkit
