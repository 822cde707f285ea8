#include "flixkit/tile/FlxTileblock.h"

namespace flixkit {

FlxTileblock::FlxTileblock(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height)
    : FlxSprite(X, Y) {
    // Blank and shared: every block of one size shows the same transparent graphic.
    makeGraphic(Width, Height, 0);
    active = false;
    immovable = true;
    moves = false;
}

} // namespace flixkit
