/*
 * Builds the collision object of one tile value as immovable and motionless at the origin; destroy
 * drops its callback and map pointer before the base cleanup.
 */
#include "flixkit/tile/FlxTile.h"

namespace flixkit {

FlxTile::FlxTile(FlxTilemap* Tilemap, std::int32_t Index, double Width, double Height, bool Visible,
                 std::int32_t AllowCollisions)
    : FlxObject(0, 0, Width, Height), tilemap(Tilemap), index(Index) {
    set_immovable(true);
    set_moves(false);
    set_visible(Visible);
    allowCollisions = AllowCollisions;
}

void FlxTile::destroy() {
    callbackFunction = nullptr;
    tilemap = nullptr;
    FlxObject::destroy();
}

} // namespace flixkit
