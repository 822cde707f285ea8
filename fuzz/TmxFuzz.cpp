// libFuzzer target over the TMX map reader: any bytes are parsed as a map document, every layer's
// cells are decoded, and the decoded layers are loaded into tile maps with the tile size of the
// layer's tile set, as the level does (the map's when it names none). Anything may be refused with
// an error; nothing may crash, hang or exhaust memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "flixkit/FlxG.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/tile/FlxTilemap.h"
#include "platform/display/BitmapData.h"
#include "platform/xml/Xml.h"

namespace tmxfuzz {

void run(std::string_view text) {
    auto document = platform::XmlDocument::parse(text);
    auto map = std::make_shared<flixkit::TiledMap>(document);
    static const auto sheet = std::make_shared<platform::BitmapData>(64, 32, true, 0xFFFFFFFFu);
    for (const auto& layer : map->layers) {
        try {
            (void)layer->get_csvData();
        } catch (const std::exception&) {
        }
        try {
            const auto& cells = layer->get_tileArray();
            const auto set = map->getTileSet(layer->properties->get("tileset").value_or(""));
            auto tiles = std::make_shared<flixkit::FlxTilemap>();
            tiles->widthInTiles = map->width;
            tiles->heightInTiles = map->height;
            tiles->loadMap(cells, sheet, set ? set->tileWidth : map->tileWidth,
                           set ? set->tileHeight : map->tileHeight, flixkit::FlxTilemap::OFF, 1, 1, 1);
            (void)tiles->getData(true);
            tiles->destroy();
        } catch (const std::exception&) {
        }
    }
    for (const auto& group : map->objectGroups) (void)group->objects.size();
}

} // namespace tmxfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        flixkit::FlxG::resetStatics();
        return true;
    }();
    (void)ready;
    try {
        tmxfuzz::run(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        // A refused map is a correct outcome.
    }
    return 0;
}
