#pragma once
// What an emitter sets on any particle type it launches: the life, the floor friction and the
// linear fades of alpha, scale and colour over that life. A particle type is a FlxSprite that also
// derives from this.
namespace flixkit {

class IFlxParticle {
public:
    virtual ~IFlxParticle() = default;

    // Seconds of life left; 0 or less: no timed life.
    double lifespan = 0;
    // Horizontal drag while resting on the floor under gravity, px/s².
    double friction = 500;
    bool useFading = false;
    bool useScaling = false;
    bool useColoring = false;
    double maxLifespan = 0;
    double startAlpha = 0;
    double rangeAlpha = 0;
    double startScale = 0;
    double rangeScale = 0;
    double startRed = 0;
    double startGreen = 0;
    double startBlue = 0;
    double rangeRed = 0;
    double rangeGreen = 0;
    double rangeBlue = 0;

    // Called as the last step of every launch.
    virtual void onEmit() {}
};

} // namespace flixkit
