/*
 * Builds a level from a Tiled map: each tile layer's "tileset" property names a tile set, whose
 * image is loaded from the tile sheet folder into its own tile map. Layers marked nocollide go to
 * the background group. The rest go to the foreground group and the collidable list, and
 * collideWithLevel tests only the first entry of that list. Both constructors set the camera
 * bounds to the map's full size before building layers. Static helpers give a wave's map path and
 * a map's tile sheets without building anything.
 */
#include "game/core/TiledLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/addons/editors/tiled/TiledLayer.h"
#include "flixkit/addons/editors/tiled/TiledObject.h"
#include "flixkit/addons/editors/tiled/TiledObjectGroup.h"
#include "flixkit/addons/editors/tiled/TiledPropertySet.h"
#include "flixkit/addons/editors/tiled/TiledTileSet.h"
#include "platform/Std.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

const std::string TiledLevel::PATH_LEVEL_TILESHEETS = "assets/images/";

// The groups must exist before buildLayers adds maps to them. The quoted Source names the map in
// the level's own error messages.
TiledLevel::TiledLevel(const std::string& Source) : flixkit::TiledMap(Source) {
    foregroundTiles = std::make_shared<flixkit::FlxGroup>();
    backgroundTiles = std::make_shared<flixkit::FlxGroup>();
    // These camera bounds are what streetBounds later reads; with no camera, the street falls back
    // to the world size.
    if (FlxG::camera) FlxG::camera->setBounds(0, 0, fullWidth, fullHeight, true);
    buildLayers("The map " + platform::Std::quoteToken(Source, 200));
}

TiledLevel::TiledLevel(const std::shared_ptr<platform::XmlDocument>& Source) : flixkit::TiledMap(Source) {
    foregroundTiles = std::make_shared<flixkit::FlxGroup>();
    backgroundTiles = std::make_shared<flixkit::FlxGroup>();
    if (FlxG::camera) FlxG::camera->setBounds(0, 0, fullWidth, fullHeight, true);
    buildLayers("The map document");
}

// For example, wave 3 gives "assets/data/Map3.tmx".
std::string TiledLevel::mapOf(std::int32_t Wave) {
    return "assets/data/Map" + std::to_string(Wave) + ".tmx";
}

std::string TiledLevel::tileSheetPath(const std::string& imageSource) {
    // The folders written in the map are dropped; the extension follows the last "." of the name.
    const auto slash = imageSource.find_last_of("/\\");
    // For example, "../tiles\street.png" gives file "street.png", stem "street", extension "png",
    // and the result "assets/images/street.png".
    const std::string file = slash == std::string::npos ? imageSource : imageSource.substr(slash + 1);
    // The last dot is searched in the file name only, so a dot in a folder name is ignored;
    // "a.b.png" keeps the stem "a.b".
    const auto dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    return PATH_LEVEL_TILESHEETS + stem + "." + extension;
}

Ref<flixkit::TiledTileSet> TiledLevel::tileSetOf(const flixkit::TiledMap& Map,
                                                 const flixkit::TiledLayer& Layer) {
    // A layer with no properties, or with no "tileset" entry, has no tile set.
    const auto tilesetName = Layer.properties ? Layer.properties->get("tileset") : std::nullopt;
    if (!tilesetName) return nullptr;
    // Tile sets are matched by their own name against the property; the first match in the map's
    // iteration order wins, and null sets are skipped.
    for (const auto& [name, set] : Map.tilesets)
        if (set && set->name == *tilesetName) return set;
    return nullptr;
}

// Uses the same tileSetOf and tileSheetPath as buildLayers, so the list names what building would
// load. Duplicates are found by linear search, keeping first-seen order.
std::vector<std::string> TiledLevel::tileSheetsOf(const flixkit::TiledMap& Map) {
    std::vector<std::string> sheets;
    for (const auto& layer : Map.layers)
        if (const auto tileSet = layer ? tileSetOf(Map, *layer) : nullptr) {
            std::string sheet = tileSheetPath(tileSet->imageSource);
            if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end())
                sheets.push_back(std::move(sheet));
        }
    return sheets;
}

void TiledLevel::buildLayers(const std::string& mapName) {
    for (const auto& layer : layers) {
        const Ref<flixkit::TiledTileSet> tileSet = tileSetOf(*this, *layer);
        // Tells the two refusals apart for the message: no "tileset" property at all, or a name
        // that no tile set of the map carries.
        if (!tileSet) {
            const auto tilesetName = layer->properties ? layer->properties->get("tileset") : std::nullopt;
            if (!tilesetName)
                throw flixkit::FlxError("'tileset' property not defined for the '" + layer->name +
                                        "' layer. Please add the property to the layer.");
            throw flixkit::FlxError("Tileset '" + *tilesetName + " not found.");
        }

        auto map = std::make_shared<flixkit::FlxTilemap>();
        map->tileScaleHack = 1.0;
        // Each tile map takes the map's overall size in tiles.
        map->widthInTiles = width;
        map->heightInTiles = height;
        map->loadMap(layer->get_tileArray(), flixkit::GraphicSource(tileSheetPath(tileSet->imageSource)),
                     tileSet->tileWidth, tileSet->tileHeight, flixkit::FlxTilemap::OFF, 1, 1, 1);
        // properties is non-null here, because the tile set was found through the layer's own
        // properties.
        if (const auto factor = layer->properties->get("scrollfactor")) {
            // A factor that is no number would leave the layer nowhere, and one past 2^31 moves it
            // beyond the 32-bit pixel range at the first pixel of scroll: neither can be meant.
            const double f = platform::Std::parseFloat(*factor);
            // Written as a negated <= so that NaN, which fails every comparison, is refused along
            // with infinities and anything past ±2^31. For example, "0.5" passes and "1e10"
            // throws.
            if (!(std::abs(f) <= MAX_SCROLL_FACTOR)) {
                // Printed as an integer so the message reads 2147483648 rather than
                // std::to_string's six-decimal form of a double.
                const std::string bound = std::to_string(static_cast<std::int64_t>(MAX_SCROLL_FACTOR));
                throw flixkit::FlxError(mapName + " gives the layer '" + layer->name +
                                        "' the scroll factor " + platform::Std::quoteToken(*factor) +
                                        ", which is not a number from -" + bound + " to " + bound);
            }
            // The same factor is applied to both axes.
            map->scrollFactor->set(f, f);
        }
        // The property's presence alone decides this, whatever its value.
        if (layer->properties->contains("nocollide")) {
            backgroundTiles->add(map);
        } else {
            // The optional stays empty until the first collidable layer, so a map of only
            // nocollide layers leaves it unset.
            if (!collidableTileLayers) collidableTileLayers.emplace();
            foregroundTiles->add(map);
            collidableTileLayers->push_back(map);
        }
    }
}

// Visits every object of every non-null group in map order. loadObject is virtual, so an override
// decides what each object becomes.
void TiledLevel::loadObjects(PlayState* State) {
    for (const auto& group : objectGroups)
        if (group)
            for (const auto& object : group->objects) loadObject(object, group, State);
}

void TiledLevel::loadObject(const Ref<flixkit::TiledObject>& Object, const Ref<flixkit::TiledObjectGroup>&,
                            PlayState*) {
    // Objects are looked at and nothing is made of them; the street's actors come from the wave
    // table.
    if (Object && Object->gid != -1) (void)getGidOwner(Object->gid);
}

bool TiledLevel::collideWithLevel(const Ref<flixkit::FlxObject>& Object,
                                  const flixkit::FlxG::NotifyCallback& NotifyCallback,
                                  const flixkit::FlxG::ProcessCallback& ProcessCallback) {
    // An unset or empty list means there is nothing to hit, so the result is false.
    if (!collidableTileLayers || collidableTileLayers->empty()) return false;
    // With no process callback given, FlxObject::separate is used, so overlapping objects are
    // pushed apart. The result is whether any overlap was found.
    return FlxG::overlap(collidableTileLayers->front(), Object, NotifyCallback,
                         ProcessCallback ? ProcessCallback : flixkit::FlxG::ProcessCallback(flixkit::FlxObject::separate));
}

} // namespace skorvex
