/*
 * A scenery drone that flies at a random speed fixed at construction, in the direction it faces,
 * across the street's width. Each update sets the velocity from facing, wraps the drone, then lets
 * the sprite move.
 */
#include "game/effects/BackgroundDrone.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "game/core/StreetBounds.h"

namespace skorvex {

BackgroundDrone::BackgroundDrone() : flixkit::FlxSprite(0, 0) {
    loadGraphic(std::string("assets/images/SmallDrone.png"), true, 92, 24);
    animation->add("default", {0, 1}, 4, true);
    animation->play("default");
    speed = flixkit::FlxRandom::floatRanged(75, 100);
    // The picture points left.
    setFacingFlip(RIGHT, true, false);
    setFacingFlip(LEFT, false, false);
}

void BackgroundDrone::update() {
    velocity->x = facing == LEFT ? -speed : facing == RIGHT ? speed : velocity->x;
    const double worldWidth = streetBounds().width;
    // Wrapping sets x just past the far edge: with 92 px frames, x = -93 puts the right edge at
    // -1, so the next update sets x to worldWidth.
    if (x > worldWidth) x = -frameWidth;
    if (x + frameWidth < 0) x = worldWidth;
    flixkit::FlxSprite::update();
}

} // namespace skorvex
