#pragma once
// One tile layer of a TMX map. Its cells are decoded on first request: CSV text as written
// (csvData), or Base64 data, plain or zlib-compressed, as one resolved value per cell (tileArray):
// the gid without its flag bits when a tile set of the map owns it, else 0.
//
// Sizes are checked before anything is allocated: a layer larger than TiledMap::MAX_CELLS cells,
// data that decodes or inflates past its own cell count, or layers that together decode more
// than that many cells of one map, are refused with an error. A layer whose cells name tiles, none
// of which a tile set of the map owns, is reported once on the trace output: it holds no tile.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/addons/editors/tiled/TiledPropertySet.h"
#include "flixkit/addons/editors/tiled/TiledTile.h"
#include "platform/utils/ByteArray.h"
#include "platform/xml/Xml.h"

namespace flixkit {

class TiledMap;

class TiledLayer : public Reflectable {
    FLX_CLASS_NAME(TiledLayer)

public:
    // The standard Base64 alphabet followed by the padding character.
    static const std::string BASE64_CHARS;

    TiledLayer(const platform::XmlElement& source, TiledMap* parent);

    // The owning map (it owns this layer).
    TiledMap* map = nullptr;
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double opacity = 1;
    bool visible = true;
    Ref<TiledPropertySet> properties;
    // One entry per resolved cell: its tile, or null for a cell no tile set owns.
    std::vector<Ref<TiledTile>> tiles;
    std::optional<platform::XmlElement> _xmlData;
    std::optional<std::string> csvData;
    std::optional<std::vector<std::int32_t>> tileArray;

    // The decoded (and inflated) bytes of Base64 data, little-endian, position 0; null for any
    // other encoding.
    virtual std::shared_ptr<platform::ByteArray> getByteArrayData();
    // The resolved value of a raw cell; appends the cell's tile (or null) to tiles.
    virtual std::int32_t resolveTile(std::int32_t GlobalTileId);
    // Every cell of the CSV text replaced by its resolved value, each followed by ",", each line by
    // a line feed.
    virtual std::string resolveCsvTiles(const std::string& csv);
    // The CSV text as written.
    virtual const std::string& get_csvData();
    // The resolved cell values (decoded once).
    virtual const std::vector<std::int32_t>& get_tileArray();

    // Base64 text to bytes; spaces, line feeds and carriage returns between groups of four are
    // skipped, unknown characters count as 0 and a trailing partial group is ignored. Output
    // beyond maxBytes is refused with an error.
    static std::shared_ptr<platform::ByteArray> base64ToByteArray(const std::string& data,
                                                                  std::size_t maxBytes = SIZE_MAX);

private:
    // The most bytes this layer's data may decode or inflate to.
    std::size_t byteLimit() const;
    // Warns once when cells name tiles and none of those tiles has a tile set: such a layer is
    // left empty without any error.
    void checkTilesFound(std::int64_t named, std::int64_t owned, std::uint32_t firstUnowned);

    bool _warnedNoTiles = false;
};

} // namespace flixkit
