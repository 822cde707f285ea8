/*
 * Extends the platform tilesheet so each distinct rectangle-and-point pair is added once and keeps
 * one tile ID. tileIDs maps a text key to a record of ID, rectangle and point, and tileOrder lists
 * the keys in ID order. rebuildFromOld uses that order to replay every tile onto a sheet for a new
 * bitmap, after which the old sheet is destroyed and returns -1 for every later add.
 */
#include "flixkit/system/layer/TileSheetExt.h"

#include "platform/Std.h"

namespace flixkit {

// ---- RectPointTileID ----------------------------------------------------------------------------

RectPointTileID::RectPointTileID(std::int32_t id, const platform::Rectangle& rect,
                                 std::optional<platform::Point> point)
    : rect(rect), point(point), id(id) {}

// Only the rectangle and point are cleared; the id stays readable through the property table.
void RectPointTileID::destroy() {
    rect = platform::Rectangle();
    point.reset();
}

const PropertyTable& RectPointTileID::properties() {
    static const PropertyTable table = PropertyTable::Builder<RectPointTileID>(Reflectable::properties())
                                           .field("id", &RectPointTileID::id)
                                           .build();
    return table;
}

// ---- TileSheetExt -------------------------------------------------------------------------------

std::int32_t TileSheetExt::_DRAWCALLS = 0;

TileSheetExt::TileSheetExt(std::shared_ptr<platform::BitmapData> bitmap)
    : platform::Tilesheet(std::move(bitmap)) {}

std::string TileSheetExt::getKey(const platform::Rectangle& rect,
                                 const std::optional<platform::Point>& point) const {
    using platform::Std::string;
    std::string key =
        string(rect.x) + "_" + string(rect.y) + "_" + string(rect.width) + "_" + string(rect.height) + "_";
    // With no point the key ends in "_", e.g. "0_0_16_16_", so it never equals a keyed-with-point
    // entry such as "0_0_16_16_8_8".
    if (point) key += string(point->x) + "_" + string(point->y);
    return key;
}

std::int32_t TileSheetExt::addTileRectID(const platform::Rectangle& rect,
                                         const std::optional<platform::Point>& point) {
    if (_destroyed) return -1;
    std::string key = getKey(rect, point);
    if (auto it = tileIDs.find(key); it != tileIDs.end()) return it->second->id;

    addTileRect(rect, point ? &*point : nullptr);
    // The new ID is the count before this add, so IDs run 0, 1, 2, … in insertion order and
    // tileOrder's index equals the ID.
    const std::int32_t id = numTiles;
    numTiles = platform::Std::wrapAdd(numTiles, 1);
    tileOrder.push_back(key);
    tileIDs.emplace(std::move(key), std::make_shared<RectPointTileID>(id, rect, point));
    return id;
}

void TileSheetExt::rebuildFromOld(TileSheetExt& old) {
    // Rebuilding from itself would move its own maps away, so it returns unchanged.
    if (&old == this) return;
    // The same rectangles under the same numbers, in ID order, straight to the platform sheet.
    for (const std::string& key : old.tileOrder) {
        auto it = old.tileIDs.find(key);
        // Keys without a record are skipped, so the ID numbering after them depends on none being
        // missing.
        if (it == old.tileIDs.end() || !it->second) continue;
        const RectPointTileID& record = *it->second;
        addTileRect(record.rect, record.point ? &*record.point : nullptr);
    }
    tileIDs = std::move(old.tileIDs);
    tileOrder = std::move(old.tileOrder);
    numTiles = old.numTiles;
    // Moved-from containers are valid but unspecified, so they are cleared to make old.destroy()
    // find nothing.
    old.tileIDs.clear();
    old.tileOrder.clear();
    // The old sheet has nothing left to destroy, so the records now held here survive.
    old.destroy();
}

void TileSheetExt::destroy() {
    tileOrder.clear();
    for (auto& [key, record] : tileIDs) {
        if (record) record->destroy();
    }
    tileIDs.clear();
    // From here on addTileRectID returns -1 instead of adding tiles.
    _destroyed = true;
}

const PropertyTable& TileSheetExt::properties() {
    static const PropertyTable table = PropertyTable::Builder<TileSheetExt>(Reflectable::properties())
                                           .field("numTiles", &TileSheetExt::numTiles)
                                           .method("destroy", &TileSheetExt::destroy)
                                           .build();
    return table;
}

} // namespace flixkit
