#include "flixkit/system/layer/Region.h"

#include <cstdint>

#include "platform/Std.h"

namespace flixkit {

namespace {

// Tiles along one axis: 1 without a tile size; otherwise (size + spacing) / (tile + spacing)
// truncated, which counts a last tile that has no spacing after it. A step of 0 or less cannot
// make a grid, and a negative count means no tiles: both give 0 so no caller loops forever.
std::int32_t tilesAlong(std::int32_t size, std::int32_t tile, std::int32_t spacing) {
    if (tile == 0) return 1;
    const std::int64_t step = static_cast<std::int64_t>(tile) + spacing;
    if (step <= 0) return 0;
    const double count =
        static_cast<double>(static_cast<std::int64_t>(size) + spacing) / static_cast<double>(step);
    const std::int32_t n = platform::Std::toInt(count);
    return n < 0 ? 0 : n;
}

} // namespace

Region::Region(std::int32_t startX, std::int32_t startY, std::int32_t tileWidth, std::int32_t tileHeight,
               std::int32_t spacingX, std::int32_t spacingY, std::int32_t width, std::int32_t height)
    : startX(startX), startY(startY), width(width), height(height), tileWidth(tileWidth),
      tileHeight(tileHeight), spacingX(spacingX), spacingY(spacingY) {}

std::int32_t Region::get_numTiles() const {
    return platform::Std::wrapMul(get_numRows(), get_numCols());
}

std::int32_t Region::get_numRows() const {
    return tilesAlong(height, tileHeight, spacingY);
}

std::int32_t Region::get_numCols() const {
    return tilesAlong(width, tileWidth, spacingX);
}

Ref<Region> Region::clone() const {
    return std::make_shared<Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height);
}

const PropertyTable& Region::properties() {
    static const PropertyTable table = PropertyTable::Builder<Region>(Reflectable::properties())
                                           .field("startX", &Region::startX)
                                           .field("startY", &Region::startY)
                                           .field("width", &Region::width)
                                           .field("height", &Region::height)
                                           .field("tileWidth", &Region::tileWidth)
                                           .field("tileHeight", &Region::tileHeight)
                                           .field("spacingX", &Region::spacingX)
                                           .field("spacingY", &Region::spacingY)
                                           .readOnly("numTiles", &Region::get_numTiles)
                                           .readOnly("numRows", &Region::get_numRows)
                                           .readOnly("numCols", &Region::get_numCols)
                                           .build();
    return table;
}

} // namespace flixkit
