/*
 * Loads a wave's TMX map with pugixml and turns it into a flat Map: the map's size attributes, the
 * tile set's name and image, and for each layer its properties and its cells as 32-bit tile ids.
 * Layer data goes through fromBase64, then through inflate when the layer says zlib, then is
 * packed four bytes per cell. When the file does not parse or a layer does not inflate, error is
 * set and the Map is returned as far as it was filled. tileSheet then loads the picture that the
 * tile set names.
 */
#include "MapSupport.h"

#include <zlib.h>

#include <filesystem>
#include <pugixml.hpp>

#include "support/TestPaths.h"

namespace maptest {

namespace {

// Decodes layer data the way the game's map reader does: white space (space, line feed, carriage
// return) is skipped only between groups of four characters, a group is taken as it stands, and
// characters left over at the end are ignored. Data that the strict rule would garble (a line
// broken inside a group, a tab) therefore fails here too.
std::vector<std::uint8_t> fromBase64(const std::string& text) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    auto value = [](char c) {
        const auto p = chars.find(c);
        // A character outside the alphabet counts as 0, the same as 'A', so stray characters are
        // decoded rather than rejected.
        return p == std::string::npos ? 0 : static_cast<int>(p);
    };
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    // A group needs four characters left; with fewer, even leading white space stops the loop.
    while (i + 3 < text.size()) {
        if (text[i] == ' ' || text[i] == '\n' || text[i] == '\r') {
            ++i;
            continue;
        }
        const int a0 = value(text[i]), a1 = value(text[i + 1]), a2 = value(text[i + 2]),
                  a3 = value(text[i + 3]);
        // '=' sits at index 64, so padding drops the bytes it stands for. For example, "QQ=="
        // gives a0 = 16 and a1 = 16, then one byte 16 * 4 + 1 = 65, and nothing more.
        if (a1 < 64) out.push_back(static_cast<std::uint8_t>((a0 * 4 + a1 / 16 % 4) % 256));
        if (a2 < 64) out.push_back(static_cast<std::uint8_t>((a1 % 16 * 16 + a2 / 4 % 16) % 256));
        if (a3 < 64) out.push_back(static_cast<std::uint8_t>((a2 % 4 * 64 + a3) % 256));
        i += 4;
    }
    return out;
}

// expected is the capacity of the output; uncompress fails when the data inflates to more than
// that. bytes is replaced only on success, trimmed to the length actually produced.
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
    // A missing file fails here too, and the Map comes back with only error set.
    if (!doc.load_file(path.c_str())) {
        m.error = "cannot parse " + path.string();
        return m;
    }
    // A document without a map element gives null nodes, whose attributes read as 0 and empty
    // strings.
    const pugi::xml_node map = doc.child("map");
    m.width = map.attribute("width").as_int();
    m.height = map.attribute("height").as_int();
    m.tileWidth = map.attribute("tilewidth").as_int();
    m.tileHeight = map.attribute("tileheight").as_int();
    // Each tile set overwrites the fields, so the last one wins; tilesets counts them so a caller
    // can detect more than one.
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
        // Four bytes per cell. This size bounds only the inflate; plain layers are not checked
        // against it.
        const std::size_t expected = static_cast<std::size_t>(m.width) * m.height * 4;
        if (l.compressed && !inflate(bytes, expected)) {
            m.error = "layer " + l.name + " does not inflate";
            return m;
        }
        // Little-endian cells; one to three trailing bytes are dropped.
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            l.cells.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                              (static_cast<std::uint32_t>(bytes[i + 3]) << 24));
        m.layers.push_back(std::move(l));
    }
    return m;
}

std::shared_ptr<platform::BitmapData> tileSheet(const Map& map) {
    // Only the file name is kept, so whatever directories the map gives for the image are ignored.
    const std::string file = std::filesystem::path(map.imageSource).filename().string();
    return platform::BitmapData::fromFile((testsupport::sourceDir() / "assets/images" / file).string());
}

} // namespace maptest
