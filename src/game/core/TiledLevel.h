#pragma once
// A wave's street built from its TMX map: every tile layer becomes a tile map, in the background
// group when the layer is marked "nocollide", else in the foreground group and the collidable list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/Ref.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/tile/FlxTilemap.h"
#include "platform/xml/Xml.h"

namespace flixkit {
class TiledLayer;
class TiledObject;
class TiledObjectGroup;
class TiledTileSet;
} // namespace flixkit

namespace skorvex {

class PlayState;

class TiledLevel : public flixkit::TiledMap {
public:
    static const std::string PATH_LEVEL_TILESHEETS;
    // The largest scroll factor a layer may have, either way (2^31).
    static constexpr double MAX_SCROLL_FACTOR = 2147483648.0;

    // Reads the map and builds every layer; the map reader's errors and the layer errors
    // ("'tileset' property not defined …", "Tileset '… not found.", a scroll factor that is not a
    // finite number) escape to the caller.
    explicit TiledLevel(const std::string& Source);
    explicit TiledLevel(const std::shared_ptr<platform::XmlDocument>& Source);

    flixkit::Ref<flixkit::FlxGroup> foregroundTiles;
    flixkit::Ref<flixkit::FlxGroup> backgroundTiles;
    std::optional<std::vector<flixkit::Ref<flixkit::FlxTilemap>>> collidableTileLayers;

    virtual void loadObjects(PlayState* State);
    virtual void loadObject(const flixkit::Ref<flixkit::TiledObject>& Object,
                            const flixkit::Ref<flixkit::TiledObjectGroup>& Group, PlayState* State);
    // Overlap of the object with the first collidable layer, separating by default.
    virtual bool collideWithLevel(const flixkit::Ref<flixkit::FlxObject>& Object,
                                  const flixkit::FlxG::NotifyCallback& NotifyCallback = nullptr,
                                  const flixkit::FlxG::ProcessCallback& ProcessCallback = nullptr);

    // The map of a wave.
    static std::string mapOf(std::int32_t Wave);
    // The tile sheet of a tile set's image: its file name in the tile sheet folder.
    static std::string tileSheetPath(const std::string& imageSource);
    // The tile sheets the map's layers draw from, each once, in layer order: what building the
    // level loads. A layer the level would refuse adds none.
    static std::vector<std::string> tileSheetsOf(const flixkit::TiledMap& Map);

private:
    // The tile set the layer names in its "tileset" property; null when it names none or one the
    // map lacks.
    static flixkit::Ref<flixkit::TiledTileSet> tileSetOf(const flixkit::TiledMap& Map,
                                                         const flixkit::TiledLayer& Layer);
    // mapName starts the messages of the level's own refusals ("The map \"…\"").
    void buildLayers(const std::string& mapName);
};

} // namespace skorvex
