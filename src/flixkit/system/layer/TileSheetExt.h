#pragma once
// The platform tile sheet of one bitmap, registering every distinct rectangle-and-centre pair only
// once. Tile IDs are dense from 0, follow the order of first registration, equal the platform's own
// tile numbers, and are never freed or reused: a sheet only grows. rebuildFromOld moves the tiles of
// another sheet onto this one (a new bitmap after context loss) under the same IDs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

// The record of one registered tile: its rectangle in bitmap pixels, its centre point as given (none
// when registered without one) and its ID.
class RectPointTileID : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(RectPointTileID)

public:
    RectPointTileID(std::int32_t id, const platform::Rectangle& rect, std::optional<platform::Point> point);

    platform::Rectangle rect;
    std::optional<platform::Point> point;
    std::int32_t id = 0;

    // Clears the rectangle and the point.
    void destroy() override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

class TileSheetExt : public platform::Tilesheet, public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(TileSheetExt)

public:
    // Tile-draw calls issued in the current frame: zeroed by the game's draw, counted by the cameras.
    static std::int32_t _DRAWCALLS;

    explicit TileSheetExt(std::shared_ptr<platform::BitmapData> bitmap);

    // Tiles registered so far; the next tile's ID.
    std::int32_t numTiles = 0;
    // Tile key -> record.
    std::unordered_map<std::string, Ref<RectPointTileID>> tileIDs;
    // Tile key by tile ID.
    std::vector<std::string> tileOrder;

    // Takes over the tiles of `old` (same rectangles under the same numbers, the same records), then
    // destroys `old`, which is left with no tiles of its own.
    virtual void rebuildFromOld(TileSheetExt& old);
    // "x_y_width_height_" followed by "px_py" when a centre point is given (all numbers "%.15g").
    virtual std::string getKey(const platform::Rectangle& rect,
                               const std::optional<platform::Point>& point = std::nullopt) const;
    // The ID of that rectangle and centre, registering it when new. -1 on a destroyed sheet.
    virtual std::int32_t addTileRectID(const platform::Rectangle& rect,
                                       const std::optional<platform::Point>& point = std::nullopt);
    // Destroys the records and empties tileIDs and tileOrder; numTiles and the platform tiles stay.
    void destroy() override;

    bool destroyed() const { return _destroyed; }

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    bool _destroyed = false;
};

} // namespace flixkit
