/*
 * Keeps a sheet's tiles in one TileTable held through a shared pointer, which drawTiles and
 * drawTilesExchanging pass to Graphics with each batch, so the batch and the sheet share that
 * table.
 */
#include "platform/display/Tilesheet.h"

#include <algorithm>

#include "platform/display/Graphics.h"

namespace platform {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> image) : _table(std::make_shared<TileTable>()) {
    _table->bitmap = std::move(image);
}

int Tilesheet::addTileRect(const Rectangle& rectangle, const Point* centerPoint) {
    _table->tiles.push_back({rectangle, centerPoint ? *centerPoint : Point(0, 0)});
    // The new tile's number is its index after push_back, so the first tile added gets 0.
    return static_cast<int>(_table->tiles.size()) - 1;
}

Rectangle Tilesheet::getTileRect(int id) const {
    // A number outside the list gives an empty rectangle: with 3 tiles, both 3 and −1 do.
    if (id < 0 || id >= numTiles()) return {};
    return _table->tiles[static_cast<std::size_t>(id)].rect;
}

Point Tilesheet::getTileCenter(int id) const {
    if (id < 0 || id >= numTiles()) return {};
    return _table->tiles[static_cast<std::size_t>(id)].center;
}

void Tilesheet::drawTiles(Graphics& graphics, std::span<const double> data, bool smooth, int flags,
                          int count) const {
    std::size_t used = data.size();
    // A negative count keeps every double; count 10 with 7 doubles still uses only 7.
    if (count >= 0) used = std::min(used, static_cast<std::size_t>(count));
    graphics.appendTiles(_table, data.first(used), smooth, flags);
}

void Tilesheet::drawTilesExchanging(Graphics& graphics, std::vector<double>& data, std::size_t count,
                                    bool smooth, int flags) const {
    graphics.exchangeTiles(_table, data, count, smooth, flags);
}

} // namespace platform
