#pragma once
// How many tile columns and rows of a tile map one camera's view needs: the window of cells a
// draw visits for that camera.
#include <cstdint>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class FlxCamera;

class FlxTilemapBuffer : public Reflectable {
    FLX_CLASS_NAME(FlxTilemapBuffer)

public:
    // Everything 0 and false: the shared scratch record of FlxTilemap.
    FlxTilemapBuffer() = default;
    FlxTilemapBuffer(std::int32_t TileWidth, std::int32_t TileHeight, std::int32_t WidthInTiles,
                     std::int32_t HeightInTiles, const Ref<FlxCamera>& Camera = nullptr, double ScaleX = 1.0,
                     double ScaleY = 1.0);

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool dirty = false;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    bool pixelPerfectRender = true;

    virtual void destroy() {}
    // columns = ceil(camera width / scaled tile width) + 1, at most WidthInTiles (a negative count
    // is 0); a null camera is FlxG::camera.
    virtual void updateColumns(std::int32_t TileWidth, std::int32_t WidthInTiles, double ScaleX = 1.0,
                               const Ref<FlxCamera>& Camera = nullptr);
    virtual void updateRows(std::int32_t TileHeight, std::int32_t HeightInTiles, double ScaleY = 1.0,
                            const Ref<FlxCamera>& Camera = nullptr);
};

} // namespace flixkit
