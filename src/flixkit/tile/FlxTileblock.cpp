/*
 * Builds a block's picture from a tile sheet: loadTiles loads the sheet into a throwaway sprite,
 * rounds the block up to whole tiles, remakes or clears the picture, stamps a random frame into
 * each cell that survives the empty roll and destroys the helper sprite.
 */
#include "flixkit/tile/FlxTileblock.h"

#include <cmath>

#include "flixkit/util/FlxRandom.h"
#include "platform/Std.h"

namespace flixkit {

FlxTileblock::FlxTileblock(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height)
    : FlxSprite(X, Y) {
    makeGraphic(Width, Height, 0x00000000u, true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

FlxTileblock* FlxTileblock::loadTiles(const GraphicSource& TileGraphic, std::int32_t TileWidth,
                                      std::int32_t TileHeight, std::int32_t Empties) {
    if (!TileGraphic) return this;
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    sprite->loadGraphic(TileGraphic, true, TileWidth, TileHeight, false, "");
    const std::int32_t tw = platform::Std::toInt(sprite->get_width());
    const std::int32_t th = platform::Std::toInt(sprite->get_height());
    // The rounding below divides by the tile size.
    if (tw <= 0 || th <= 0) {
        sprite->destroy();
        return this;
    }
    const double total = static_cast<double>(sprite->frames) + Empties;

    const double oldWidth = width;
    const double oldHeight = height;
    double newWidth = width;
    double newHeight = height;
    // Rounds up to the next whole tile: a width of 50 with 16-pixel tiles becomes 64.
    if (std::fmod(newWidth, tw) != 0) newWidth = platform::Std::toInt(newWidth / tw + 1) * static_cast<double>(tw);
    if (std::fmod(newHeight, th) != 0) newHeight = platform::Std::toInt(newHeight / th + 1) * static_cast<double>(th);
    // A new size needs a new picture; an unchanged size is cleared in place so earlier stamps
    // vanish.
    if (newWidth != oldWidth || newHeight != oldHeight) {
        makeGraphic(platform::Std::toInt(newWidth), platform::Std::toInt(newHeight), 0x00000000u, true);
    } else if (const auto pixels = get_pixels()) {
        pixels->fillRect(platform::Rectangle(0, 0, pixels->width(), pixels->height()), 0x00000000u);
        dirty = true;
        resetFrameBitmapDatas();
    }

    const std::int32_t columns = platform::Std::toInt(newWidth / tw);
    const std::int32_t rows = platform::Std::toInt(newHeight / th);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            // A cell is filled when the roll times frames + Empties exceeds Empties: with 3 frames
            // and Empties 1, the cell stays empty for rolls up to 0.25.
            if (FlxRandom::float_() * total > Empties) {
                if (sprite->animation) sprite->animation->randomFrame();
                sprite->calcFrame(true);
                stamp(sprite, column * tw, row * th);
            }
        }
    }
    sprite->destroy();
    dirty = true;
    return this;
}

} // namespace flixkit
