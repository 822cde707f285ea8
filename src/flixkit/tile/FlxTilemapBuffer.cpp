#include "flixkit/tile/FlxTilemapBuffer.h"

#include <algorithm>
#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "platform/Std.h"

namespace flixkit {

namespace {

// ceil(view / tile) + 1, capped by the map's count; a view or tile that gives no finite count
// (a zero or non-finite scale) takes the whole map.
std::int32_t tilesFor(double view, double tile, std::int32_t inTiles) {
    inTiles = std::max(inTiles, 0);
    const double needed = std::ceil(view / tile) + 1;
    if (!(needed >= 0) || !std::isfinite(needed)) return inTiles;
    return std::min(platform::Std::toInt(needed), inTiles);
}

} // namespace

FlxTilemapBuffer::FlxTilemapBuffer(std::int32_t TileWidth, std::int32_t TileHeight, std::int32_t WidthInTiles,
                                   std::int32_t HeightInTiles, const Ref<FlxCamera>& Camera, double ScaleX,
                                   double ScaleY) {
    updateColumns(TileWidth, WidthInTiles, ScaleX, Camera);
    updateRows(TileHeight, HeightInTiles, ScaleY, Camera);
    dirty = true;
}

void FlxTilemapBuffer::updateColumns(std::int32_t TileWidth, std::int32_t WidthInTiles, double ScaleX,
                                     const Ref<FlxCamera>& Camera) {
    const Ref<FlxCamera> camera = Camera ? Camera : FlxG::camera;
    const double view = camera ? camera->width : 0;
    columns = tilesFor(view, TileWidth * ScaleX, WidthInTiles);
    // In 64 bits: a count of tiles times a tile size may pass the 32-bit range.
    width = platform::Std::toInt(static_cast<double>(std::int64_t{columns} * TileWidth) * ScaleX);
}

void FlxTilemapBuffer::updateRows(std::int32_t TileHeight, std::int32_t HeightInTiles, double ScaleY,
                                  const Ref<FlxCamera>& Camera) {
    const Ref<FlxCamera> camera = Camera ? Camera : FlxG::camera;
    const double view = camera ? camera->height : 0;
    rows = tilesFor(view, TileHeight * ScaleY, HeightInTiles);
    height = platform::Std::toInt(static_cast<double>(std::int64_t{rows} * TileHeight) * ScaleY);
}

} // namespace flixkit
