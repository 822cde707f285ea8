#pragma once
// Reading the committed wave maps in tests: the TMX document, its tile set and decoded layers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace maptest {

struct Layer {
    std::string name;
    std::string tileset;     // the "tileset" property
    bool nocollide = false;  // has the "nocollide" property
    bool compressed = false; // zlib
    std::string encoding;
    std::vector<std::uint32_t> cells;
};

struct Map {
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    int tilesets = 0;
    int firstGid = 0;
    std::string tilesetName;
    std::string imageSource;
    int imageWidth = 0, imageHeight = 0;
    std::vector<Layer> layers;
    std::string error; // empty when the map was read
};

// Reads assets/data/Map<wave>.tmx of the source tree.
Map readMap(int wave);
// The tile sheet picture the map names, looked up in assets/images/ like the game does.
std::shared_ptr<platform::BitmapData> tileSheet(const Map& map);

} // namespace maptest
