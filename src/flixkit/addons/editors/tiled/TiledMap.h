#pragma once
// A Tiled TMX map read into memory: its header, properties, tile sets, tile layers and object
// groups. The document is read whole at construction; only the layers' cells are decoded later,
// on request.
//
// Hostile maps are refused with an error before anything large is allocated: map and layer sizes
// are capped (MAX_CELLS cells), the map's and its tile sets' tile sizes too (0 … MAX_TILE_SIZE
// pixels), the map's size in pixels must fit fullWidth and fullHeight, and a tile set's image must
// lie inside the asset folder the map is read from. A number is refused, its text quoted, when it
// does not fit the 32-bit field it sets. A tile set kept in a separate file is refused with a
// message that says so, and a document that is not well-formed with one that names the map.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/addons/editors/tiled/TiledLayer.h"
#include "flixkit/addons/editors/tiled/TiledObjectGroup.h"
#include "flixkit/addons/editors/tiled/TiledPropertySet.h"
#include "flixkit/addons/editors/tiled/TiledTileSet.h"
#include "platform/xml/Xml.h"

namespace flixkit {

class TiledMap : public Reflectable {
    FLX_CLASS_NAME(TiledMap)

public:
    // The most cells a map or layer may have (width × height), and the most cells all layers of
    // one map may decode together (each decoded cell keeps a tile record).
    static constexpr std::int64_t MAX_CELLS = std::int64_t{1} << 20;
    // The largest tile side in pixels, of the map and of its tile sets.
    static constexpr std::int32_t MAX_TILE_SIZE = 4096;

    // An asset path: its text is read through the asset library.
    explicit TiledMap(const std::string& assetPath);
    explicit TiledMap(const char* assetPath) : TiledMap(std::string(assetPath ? assetPath : "")) {}
    // An already parsed document (null is an unknown format). Tile-set images are then taken as
    // relative to "assets/data/".
    explicit TiledMap(const std::shared_ptr<platform::XmlDocument>& document);
    // Layers and groups that outlive the map lose their back-reference (their cells then resolve
    // against no tile set).
    ~TiledMap() override;
    TiledMap(const TiledMap&) = delete;
    TiledMap& operator=(const TiledMap&) = delete;

    std::string version;
    std::string orientation;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t fullWidth = 0;
    std::int32_t fullHeight = 0;
    Ref<TiledPropertySet> properties;
    std::map<std::string, bool> noLoadHash;
    // By name, in the dictionary's own (sorted) order, which is also the order of gid look-ups.
    std::map<std::string, Ref<TiledTileSet>> tilesets;
    std::vector<Ref<TiledLayer>> layers;
    std::vector<Ref<TiledObjectGroup>> objectGroups;

    virtual Ref<TiledTileSet> getTileSet(const std::string& name) const;
    // The last layer of that name in document order, or null.
    virtual Ref<TiledLayer> getLayer(const std::string& name) const;
    virtual Ref<TiledObjectGroup> getObjectGroup(const std::string& name) const;
    // The first tile set (in tilesets order) that owns the gid as given, or null.
    virtual Ref<TiledTileSet> getGidOwner(std::int32_t gid) const;

    // Throws "<what> size W x H is out of range" unless 0 <= W, H and W × H <= MAX_CELLS.
    static void checkSize(const std::string& what, std::int32_t w, std::int32_t h);
    // Whether a tile-set image path, taken relative to the folder `base`, stays inside the first
    // folder of base (the asset folder). Absolute paths never do.
    static bool staysInside(const std::string& base, const std::string& path);
    // Counts cells a layer is about to decode against the map's budget of MAX_CELLS; throws
    // when the layers together would pass it.
    void claimCells(std::int64_t count, const std::string& layerName);

private:
    void read(const platform::XmlElement& document);

    // The folder tile-set image paths are relative to.
    std::string _folder = "assets/data";
    std::int64_t _decodedCells = 0;
};

} // namespace flixkit
