#include "MapSupport.h"

#include <zlib.h>

#include <filesystem>
#include <pugixml.hpp>

#include "support/TestPaths.h"

namespace maptest {

namespace {

std::vector<std::uint8_t> fromBase64(const std::string& text) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const auto p = chars.find(c);
        if (p == std::string::npos) continue; // white space
        acc = (acc << 6) | static_cast<std::uint32_t>(p);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

bool inflate(std::vector<std::uint8_t>& bytes, std::size_t expected) {
    std::vector<std::uint8_t> out(expected);
    uLongf size = static_cast<uLongf>(expected);
    if (uncompress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) return false;
    out.resize(size);
    bytes = std::move(out);
    return true;
}

} // namespace

Map readMap(int wave) {
    Map m;
    const auto path = testsupport::sourceDir() / "assets/data" / ("Map" + std::to_string(wave) + ".tmx");
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        m.error = "cannot parse " + path.string();
        return m;
    }
    const pugi::xml_node map = doc.child("map");
    m.width = map.attribute("width").as_int();
    m.height = map.attribute("height").as_int();
    m.tileWidth = map.attribute("tilewidth").as_int();
    m.tileHeight = map.attribute("tileheight").as_int();
    for (pugi::xml_node ts : map.children("tileset")) {
        ++m.tilesets;
        m.firstGid = ts.attribute("firstgid").as_int();
        m.tilesetName = ts.attribute("name").as_string();
        const pugi::xml_node img = ts.child("image");
        m.imageSource = img.attribute("source").as_string();
        m.imageWidth = img.attribute("width").as_int();
        m.imageHeight = img.attribute("height").as_int();
    }
    for (pugi::xml_node ln : map.children("layer")) {
        Layer l;
        l.name = ln.attribute("name").as_string();
        for (pugi::xml_node p : ln.child("properties").children("property")) {
            const std::string name = p.attribute("name").as_string();
            if (name == "tileset") l.tileset = p.attribute("value").as_string();
            if (name == "nocollide") l.nocollide = true;
        }
        const pugi::xml_node data = ln.child("data");
        l.encoding = data.attribute("encoding").as_string();
        l.compressed = std::string(data.attribute("compression").as_string()) == "zlib";
        std::vector<std::uint8_t> bytes = fromBase64(data.text().as_string());
        const std::size_t expected = static_cast<std::size_t>(m.width) * m.height * 4;
        if (l.compressed && !inflate(bytes, expected)) {
            m.error = "layer " + l.name + " does not inflate";
            return m;
        }
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            l.cells.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                              (static_cast<std::uint32_t>(bytes[i + 3]) << 24));
        m.layers.push_back(std::move(l));
    }
    return m;
}

std::shared_ptr<platform::BitmapData> tileSheet(const Map& map) {
    const std::string file = std::filesystem::path(map.imageSource).filename().string();
    return platform::BitmapData::fromFile((testsupport::sourceDir() / "assets/images" / file).string());
}

} // namespace maptest
