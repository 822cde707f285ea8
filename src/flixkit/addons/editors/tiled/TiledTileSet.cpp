/*
 * Builds a tile set from a tileset element or from raw document bytes; both constructors end in
 * read(), which fills every field. The gid helpers then translate between map-wide gids and local
 * tile numbers, using firstGID as the base and numTiles as the range length. A reference to an
 * external set returns early from read(), so numTiles keeps its default and only firstGID is
 * meaningful.
 */
#include "flixkit/addons/editors/tiled/TiledTileSet.h"

#include <string_view>

#include "flixkit/FlxError.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/addons/editors/tiled/TiledXml.h"
#include "platform/PlatformError.h"
#include "platform/Std.h"

namespace flixkit {

using namespace tiledxml;

TiledTileSet::TiledTileSet(const platform::XmlElement& source) {
    // A document node or any element not named tileset is refused here, before read() looks at any
    // child.
    if (source.isDocument() || source.name() != "tileset") throw FlxError("Unknown TMX tileset format");
    read(source);
}

TiledTileSet::TiledTileSet(const std::shared_ptr<platform::ByteArray>& source) {
    if (!source) throw FlxError("Unknown TMX tileset format");
    const auto bytes = source->bytes();
    std::shared_ptr<platform::XmlDocument> document;
    try {
        document = platform::XmlDocument::parse(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const platform::PlatformError& e) {
        throw FlxError(e.what());
    }
    // element() throws if root() has no tileset child.
    read(element(document->root(), "tileset"));
}

void TiledTileSet::read(const platform::XmlElement& tileset) {
    // Defaults are reset first; they survive for an external set and, for the grid counts, when a
    // tile size is zero.
    numCols = 1;
    numRows = 1;
    numTiles = 0xFFFFFF;
    firstGID = intAttribute(tileset, "firstgid", 1);
    // A tile set kept in another file: only its first gid is known here.
    if (hasAttribute(tileset, "source")) return;

    // The image element and its width and height attributes are required: element() and
    // intAttribute() throw when any is missing.
    const platform::XmlElement image = element(tileset, "image");
    imageSource = attribute(image, "source");
    const std::int32_t imageWidth = intAttribute(image, "width");
    const std::int32_t imageHeight = intAttribute(image, "height");

    name = attribute(tileset, "name");
    // Each optional attribute keeps the field's current value when absent; present text outside 32
    // bits throws.
    tileWidth = intAttribute(tileset, "tilewidth", tileWidth);
    tileHeight = intAttribute(tileset, "tileheight", tileHeight);
    spacing = intAttribute(tileset, "spacing", spacing);
    margin = intAttribute(tileset, "margin", margin);
    // The tile maps built from the set take its tile size: bounded as the map's own.
    if (tileWidth < 0 || tileHeight < 0 || tileWidth > TiledMap::MAX_TILE_SIZE ||
        tileHeight > TiledMap::MAX_TILE_SIZE) {
        throw FlxError("Tileset '" + name + "' tile size " + std::to_string(tileWidth) + " x " +
                       std::to_string(tileHeight) + " is out of range");
    }

    properties = std::make_shared<TiledPropertySet>();
    // Every properties element is merged into one set, so a name repeated in a later element
    // overrides the earlier value.
    for (const platform::XmlElement& props : elements(tileset, "properties")) properties->extend(props);
    tileProps.clear();
    for (const platform::XmlElement& tile : elements(tileset, "tile")) {
        // Tile elements without an id or with a negative id are skipped. An id above MAX_TILE_ID
        // throws, which bounds the resize below.
        if (!hasAttribute(tile, "id")) continue;
        const std::int32_t id = intAttribute(tile, "id");
        if (id < 0) continue;
        if (id > MAX_TILE_ID) {
            throw FlxError("Tile id " + std::to_string(id) + " of tileset '" + name + "' is above " +
                           std::to_string(MAX_TILE_ID));
        }
        const auto index = static_cast<std::size_t>(id);
        // The list grows to the highest id seen. Ids 0 and 3 give size 4 with null at 1 and 2; a
        // repeated id replaces the earlier set.
        if (tileProps.size() <= index) tileProps.resize(index + 1);
        auto props = std::make_shared<TiledPropertySet>();
        for (const platform::XmlElement& p : elements(tile, "properties")) props->extend(p);
        tileProps[index] = std::move(props);
    }

    // Integer division drops partial tiles at the right and bottom edges: a 100 × 50 image of 32 ×
    // 32 tiles gives 3 columns, 1 row and 3 tiles.
    if (tileWidth > 0 && tileHeight > 0) {
        numCols = imageWidth / tileWidth;
        numRows = imageHeight / tileHeight;
        numTiles = platform::Std::wrapMul(numCols, numRows);
    }
}

bool TiledTileSet::hasGid(std::int32_t gid) const {
    // In 64 bits: firstGID + numTiles may pass the 32-bit range.
    return gid >= firstGID && static_cast<std::int64_t>(gid) < static_cast<std::int64_t>(firstGID) + numTiles;
}

std::int32_t TiledTileSet::fromGid(std::int32_t gid) const {
    // Example: with firstGID 10, gid 12 gives 3.
    return platform::Std::wrapAdd(platform::Std::wrapSub(gid, firstGID), 1);
}

std::int32_t TiledTileSet::toGid(std::int32_t id) const {
    // Example: with firstGID 10, id 2 gives 12, so toGid(fromGid(g) - 1) returns g.
    return platform::Std::wrapAdd(firstGID, id);
}

Ref<TiledPropertySet> TiledTileSet::getPropertiesByGid(std::int32_t gid) const {
    // Computed in 64 bits so a gid far below firstGID cannot wrap into range. Tiles with no tile
    // element, or in a hole, give null.
    const std::int64_t index = static_cast<std::int64_t>(gid) - firstGID;
    if (tileProps.empty() || index < 0 || index >= static_cast<std::int64_t>(tileProps.size()))
        return nullptr;
    return tileProps[static_cast<std::size_t>(index)];
}

Ref<TiledPropertySet> TiledTileSet::getProperties(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= tileProps.size()) return nullptr;
    return tileProps[static_cast<std::size_t>(id)];
}

platform::Rectangle TiledTileSet::getRect(std::int32_t id) const {
    // A set narrower than one tile has no columns: every tile sits at the origin.
    const std::int32_t column = platform::Std::imod(id, numCols);
    // Example: with numCols 3, id 4 is column 1, row 1, so the corner is (tileWidth, tileHeight).
    const std::int32_t row = platform::Std::idiv(id, numCols);
    return platform::Rectangle(static_cast<double>(column) * tileWidth, static_cast<double>(row) * tileHeight,
                               0, 0);
}

} // namespace flixkit
