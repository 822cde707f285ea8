#pragma once
// A wave's street built from its TMX map: every tile layer becomes a tile map, in the background
// group when the layer is marked "nocollide", else in the foreground group and the collidable list.
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/group/FlxGroup.h"
#include "game/core/EngineParts.h"

#ifdef SKORVEX_HAS_TILEMAP
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/tile/FlxTilemap.h"
#endif

namespace skorvex {

#ifdef SKORVEX_HAS_TILEMAP
using TiledLevelBase = flixkit::TiledMap;
#else
// Until the engine reads TMX maps the street has no tiles.
struct TiledLevelBase : flixkit::Reflectable {
    explicit TiledLevelBase(const std::string&) {}
};
#endif

class TiledLevel : public TiledLevelBase {
public:
    static const std::string PATH_LEVEL_TILESHEETS;

    explicit TiledLevel(const std::string& Source);

    flixkit::Ref<flixkit::FlxGroup> foregroundTiles;
    flixkit::Ref<flixkit::FlxGroup> backgroundTiles;
#ifdef SKORVEX_HAS_TILEMAP
    std::optional<std::vector<flixkit::Ref<flixkit::FlxTilemap>>> collidableTileLayers;
#endif
};

} // namespace skorvex
