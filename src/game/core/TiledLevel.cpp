#include "game/core/TiledLevel.h"

namespace skorvex {

const std::string TiledLevel::PATH_LEVEL_TILESHEETS = "assets/images/";

TiledLevel::TiledLevel(const std::string& Source) : TiledLevelBase(Source) {
    foregroundTiles = std::make_shared<flixkit::FlxGroup>();
    backgroundTiles = std::make_shared<flixkit::FlxGroup>();
}

} // namespace skorvex
