#pragma once
// A solid block: a sprite with a blank graphic of its own size that does not update and is not
// moved by collisions, so separation treats it as a fixed wall (camera walls are made of four).
#include <cstdint>

#include "flixkit/FlxSprite.h"

namespace flixkit {

class FlxTileblock : public FlxSprite {
    FLX_CLASS_NAME(FlxTileblock)

public:
    FlxTileblock(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height);
};

} // namespace flixkit
