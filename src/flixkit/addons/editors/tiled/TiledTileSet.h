#pragma once
// One tile set of a TMX map: its gid range, tile size, image and per-tile properties. Made from a
// tileset element of a map document, or from the text of a separate tile-set document.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/addons/editors/tiled/TiledPropertySet.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/ByteArray.h"
#include "platform/xml/Xml.h"

namespace flixkit {

class TiledTileSet : public Reflectable {
    FLX_CLASS_NAME(TiledTileSet)

public:
    // The highest local tile id a tile element may carry; a larger one would make the per-tile
    // list allocate without bound.
    static constexpr std::int32_t MAX_TILE_ID = 65535;

    // A tileset element (a different element is an unknown format).
    explicit TiledTileSet(const platform::XmlElement& source);
    // The text of a separate tile-set document; its first tileset element is read. Null is an
    // unknown format.
    explicit TiledTileSet(const std::shared_ptr<platform::ByteArray>& source);

    std::int32_t firstGID = 1;
    std::string name;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t spacing = 0;
    std::int32_t margin = 0;
    std::string imageSource;
    std::int32_t numTiles = 0xFFFFFF;
    std::int32_t numRows = 1;
    std::int32_t numCols = 1;
    Ref<TiledPropertySet> properties;
    // Indexed by local tile number; a hole holds null.
    std::vector<Ref<TiledPropertySet>> tileProps;

    // firstGID <= gid < firstGID + numTiles.
    virtual bool hasGid(std::int32_t gid) const;
    // The local tile number counted from 1.
    virtual std::int32_t fromGid(std::int32_t gid) const;
    // The gid of a local tile number counted from 0.
    virtual std::int32_t toGid(std::int32_t id) const;
    virtual Ref<TiledPropertySet> getPropertiesByGid(std::int32_t gid) const;
    virtual Ref<TiledPropertySet> getProperties(std::int32_t id) const;
    // The tile's top-left corner in the image (spacing and margin not applied), size 0 × 0.
    virtual platform::Rectangle getRect(std::int32_t id) const;

private:
    void read(const platform::XmlElement& tileset);
};

} // namespace flixkit
