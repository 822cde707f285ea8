/*
 * Reads a TMX document into a TiledMap. A constructor gets the text or parsed document and calls
 * read. read checks the header sizes, then clears and refills the properties, tile sets, layers
 * and object groups. Each layer and group gets a pointer back to the map, and the destructor
 * clears those pointers. claimCells keeps a running cell count across the layers' later decodes.
 * staysInside limits tile-set image paths to the asset folder.
 */
#include "flixkit/addons/editors/tiled/TiledMap.h"

#include <cstdint>

#include "flixkit/FlxError.h"
#include "flixkit/addons/editors/tiled/TiledXml.h"
#include "platform/PlatformError.h"
#include "platform/Std.h"
#include "platform/assets/Assets.h"
#include "platform/utils/Path.h"
#include "platform/utils/StringSplit.h"

namespace flixkit {

using namespace tiledxml;

namespace {

std::shared_ptr<platform::XmlDocument> parseDocument(const std::string& text, const std::string& path) {
    try {
        return platform::XmlDocument::parse(text);
    } catch (const platform::PlatformError& e) {
        // Parse errors are rethrown with the quoted map path prepended, so the failing asset is
        // named.
        throw FlxError("The map " + platform::Std::quoteToken(path, 200) + " could not be read: " + e.what());
    }
}

} // namespace

TiledMap::TiledMap(const std::string& assetPath) {
    properties = std::make_shared<TiledPropertySet>();
    platform::Path path(assetPath);
    // The asset's own directory replaces the default folder; a bare file name gives an empty
    // folder.
    _folder = path.dir.value_or("");
    // A path that names no asset (the asset library reports it) reads as a document without a map.
    std::optional<std::string> text = platform::Assets::getText(assetPath);
    if (!text) throw FlxError("Document is missing element map");
    auto document = parseDocument(*text, assetPath);
    read(document->root());
}

// _folder keeps its default, so tile-set images are checked against "assets/data".
TiledMap::TiledMap(const std::shared_ptr<platform::XmlDocument>& document) {
    properties = std::make_shared<TiledPropertySet>();
    if (!document) throw FlxError("Unknown TMX map format");
    read(document->root());
}

TiledMap::~TiledMap() {
    // Layers and groups are shared pointers that may outlive the map; clearing their back-pointer
    // stops them from reaching a destroyed map.
    for (const Ref<TiledLayer>& layer : layers)
        if (layer) layer->map = nullptr;
    for (const Ref<TiledObjectGroup>& group : objectGroups)
        if (group) group->map = nullptr;
}

void TiledMap::checkSize(const std::string& what, std::int32_t w, std::int32_t h) {
    // The separate side checks matter when the other side is 0. Example: 2,000,000 x 0 has product
    // 0 but is still refused.
    if (w < 0 || h < 0 || w > MAX_CELLS || h > MAX_CELLS || static_cast<std::int64_t>(w) * h > MAX_CELLS) {
        throw FlxError(what + " size " + std::to_string(w) + " x " + std::to_string(h) + " is out of range");
    }
}

void TiledMap::claimCells(std::int64_t count, const std::string& layerName) {
    // The budget is compared as MAX_CELLS minus the cells used so far, which avoids adding first.
    // Example: with 1,000,000 used, a layer of 100,000 passes 1,048,576 and throws.
    if (count > MAX_CELLS - _decodedCells)
        throw FlxError("Layer '" + layerName + "' would take the map's layers past " +
                       std::to_string(MAX_CELLS) + " cells");
    _decodedCells += count;
}

bool TiledMap::staysInside(const std::string& base, const std::string& path) {
    if (path.empty()) return true;
    // A leading separator or any colon (a drive or scheme) counts as absolute.
    if (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
    auto components = [](const std::string& text) {
        std::vector<std::string> parts;
        std::string part;
        for (char c : text) {
            if (c == '/' || c == '\\') {
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        parts.push_back(part);
        return parts;
    };
    std::vector<std::string> stack;
    for (const std::string& part : components(base))
        if (!part.empty() && part != ".") stack.push_back(part);
    // The asset folder itself is the floor: ".." may climb back to it but not past it.
    const std::size_t floor = stack.empty() ? 0 : 1;
    for (const std::string& part : components(path)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (stack.size() <= floor) return false;
            stack.pop_back();
        } else {
            stack.push_back(part);
        }
    }
    return true;
}

void TiledMap::read(const platform::XmlElement& document) {
    const platform::XmlElement source = element(document, "map");
    version = source.attribute("version").value_or("unknown");
    orientation = source.attribute("orientation").value_or("orthogonal");
    width = intAttribute(source, "width");
    height = intAttribute(source, "height");
    tileWidth = intAttribute(source, "tilewidth");
    tileHeight = intAttribute(source, "tileheight");
    checkSize("Map", width, height);
    if (tileWidth < 0 || tileHeight < 0 || tileWidth > MAX_TILE_SIZE || tileHeight > MAX_TILE_SIZE) {
        throw FlxError("Map tile size " + std::to_string(tileWidth) + " x " + std::to_string(tileHeight) +
                       " is out of range");
    }
    // Both factors are within their limits, yet their product may not fit the 32-bit fields.
    const std::int64_t pixelWidth = std::int64_t{width} * tileWidth;
    const std::int64_t pixelHeight = std::int64_t{height} * tileHeight;
    if (pixelWidth > INT32_MAX || pixelHeight > INT32_MAX) {
        throw FlxError("Map pixel size " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
                       " is out of range");
    }
    fullWidth = static_cast<std::int32_t>(pixelWidth);
    fullHeight = static_cast<std::int32_t>(pixelHeight);

    // The collections are cleared so the read begins from empty containers.
    noLoadHash.clear();
    tilesets.clear();
    layers.clear();
    objectGroups.clear();

    for (const platform::XmlElement& props : elements(source, "properties")) properties->extend(props);
    if (std::optional<std::string> noLoad = properties->get("noload")) {
        // Any of ',', ';' or '|' separates the names of tile sets, layers and groups to skip.
        for (const std::string& name : platform::splitAndTrim(*noLoad, ",;|")) noLoadHash[name] = true;
    }

    for (const platform::XmlElement& node : elements(source, "tileset")) {
        // This is checked before the name is read, so an external tile set gets its own message
        // instead of a missing-name error.
        if (!hasAttribute(node, "name") && hasAttribute(node, "source")) {
            throw FlxError("tileset is missing attribute name: the tile set is kept in the separate file '" +
                           attribute(node, "source") +
                           "', and external tile sets are not read; embed the tile set in the map");
        }
        const std::string name = attribute(node, "name");
        if (noLoadHash.count(name)) continue;
        auto tileset = std::make_shared<TiledTileSet>(node);
        // The image path is checked before the tile set is stored, so a rejected set never becomes
        // visible through tilesets.
        if (!staysInside(_folder, tileset->imageSource)) {
            throw FlxError("Tileset '" + name + "' image '" + tileset->imageSource +
                           "' lies outside the asset folder");
        }
        tilesets[name] = std::move(tileset);
    }
    for (const platform::XmlElement& node : elements(source, "layer")) {
        const std::string name = attribute(node, "name");
        if (noLoadHash.count(name)) continue;
        layers.push_back(std::make_shared<TiledLayer>(node, this));
    }
    // Object groups are read after the tile sets because each tile object looks up its shared
    // properties in map->tilesets while it is built.
    for (const platform::XmlElement& node : elements(source, "objectgroup")) {
        const std::string name = attribute(node, "name");
        if (noLoadHash.count(name)) continue;
        objectGroups.push_back(std::make_shared<TiledObjectGroup>(node, this));
    }
}

Ref<TiledTileSet> TiledMap::getTileSet(const std::string& name) const {
    auto it = tilesets.find(name);
    return it == tilesets.end() ? nullptr : it->second;
}

Ref<TiledLayer> TiledMap::getLayer(const std::string& name) const {
    // The search runs backwards, so of two layers with the same name the later one is returned.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if ((*it)->name == name) return *it;
    return nullptr;
}

Ref<TiledObjectGroup> TiledMap::getObjectGroup(const std::string& name) const {
    for (auto it = objectGroups.rbegin(); it != objectGroups.rend(); ++it)
        if ((*it)->name == name) return *it;
    return nullptr;
}

Ref<TiledTileSet> TiledMap::getGidOwner(std::int32_t gid) const {
    // The gid is used as given, flag bits included.
    for (const auto& entry : tilesets)
        if (entry.second && entry.second->hasGid(gid)) return entry.second;
    return nullptr;
}

} // namespace flixkit
