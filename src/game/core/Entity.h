#pragma once
// The game's actor: a sprite with a depth z (the screen y of its ground line, which decides draw
// order and which actors can touch), a small state machine, a target, a score value and a world
// anchor point (a shooter's muzzle).
#include <cstdint>

#include "flixkit/FlxSprite.h"
#include "flixkit/Ref.h"
#include "game/core/State.h"

namespace skorvex {

class Entity : public flixkit::FlxSprite {
    FLX_CLASS_NAME(Entity)

public:
    explicit Entity(double X = 0, double Y = 0, double Z = 0);

    double z = 0;
    State currentState = State::IDLE;
    State previousState = State::IDLE;
    flixkit::Ref<Entity> target;
    std::int32_t scoreValue = 0;
    double offset_x = 0;
    double offset_y = 0;

    // Overrides run their entry actions first (currentState still holds the old state) and call
    // this last.
    virtual void changeState(State NewState);

    // Targets pair actors both ways; dropping them here breaks those cycles when a wave ends.
    void destroy() override;

    // Brings a killed actor back as its constructor leaves a new one at (X, Y) with depth Z: the
    // engine's object and sprite state, every animation wound back and none playing, no target, the
    // IDLE state. The graphic, the animations and the flips stay loaded, so no memory is needed.
    // Each class that is reused this way finishes with its own fields (see PlayState's spawning).
    void respawnEntity(double X, double Y, double Z);
};

// Whole-number distance between the two actors' frame centres (x + origin, y + origin); a distance
// past any street (or none, for a damaged position) reads as 1,000,000,000.
std::int32_t centreDistance(const Entity& a, const Entity& b);

// An actor riding on another at a fixed anchor offset, keeping z = depth + y.
class SubEntity : public Entity {
    FLX_CLASS_NAME(SubEntity)

public:
    SubEntity(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent, double AnchorX = 0,
              double AnchorY = 0);

    flixkit::Ref<Entity> parentReference;
    double depth = 0;
    double anchor_X = 0;
    double anchor_Y = 0;

    void update() override;
    void destroy() override;
};

} // namespace skorvex
