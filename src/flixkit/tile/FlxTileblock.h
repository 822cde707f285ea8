#pragma once
// A solid, immovable, inactive sprite of a given size whose picture can be filled with tiles
// picked at random from a tile sheet, with a chosen share of cells left empty.
#include <cstdint>

#include "flixkit/FlxSprite.h"
#include "flixkit/util/loaders/GraphicSource.h"

namespace flixkit {

class FlxTileblock : public FlxSprite {
    FLX_CLASS_NAME(FlxTileblock)

public:
    // A fully transparent picture of Width × Height of its own.
    FlxTileblock(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height);

    // Fills the picture with random frames of the sheet; each cell stays empty with the chance
    // Empties / (frames + Empties). The size is first rounded up to whole tiles. A null graphic, or
    // one whose tiles have no size, leaves the block as it is.
    virtual FlxTileblock* loadTiles(const GraphicSource& TileGraphic, std::int32_t TileWidth = 0,
                                    std::int32_t TileHeight = 0, std::int32_t Empties = 0);
};

} // namespace flixkit
