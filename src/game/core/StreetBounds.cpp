/*
 * Returns the street's width and height from the camera's bounds when they exist, else Globals'
 * fixed world size.
 */
#include "game/core/StreetBounds.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRect.h"
#include "game/core/Globals.h"

namespace skorvex {

StreetBounds streetBounds() {
    const auto& camera = flixkit::FlxG::camera;
    if (camera && camera->bounds) return {camera->bounds->width, camera->bounds->height};
    return {Globals::WORLD_WIDTH, Globals::WORLD_HEIGHT};
}

} // namespace skorvex
