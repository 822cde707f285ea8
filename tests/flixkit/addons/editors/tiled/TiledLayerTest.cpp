/*
 * Checks TiledLayer's reading of cell data: base64 text with or without zlib, CSV text, the flag
 * bits in each gid, the errors for bad data and the cap on how many cells one map's layers may
 * decode together, plus the object groups and the points read with them. The helpers build the
 * inputs: cells() packs 32-bit gids, base64() encodes bytes, deflate() compresses them with zlib,
 * mapWith() wraps layers in a map with one tile set, and layer() returns that map's first layer
 * while keptMaps() holds the map alive. errorOf() turns a thrown FlxError into its text, or an
 * empty string when nothing is thrown.
 */
#include "flixkit/addons/editors/tiled/TiledLayer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxError.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/addons/editors/tiled/TiledObject.h"
#include "flixkit/util/FlxPoint.h"
#include "platform/xml/Xml.h"

using namespace flixkit;

namespace tiledlayertest {

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of 3 bytes becomes 4 characters of 6 bits each; a short last group is padded with
    // '=': one byte left gives two characters and '==', two bytes give three characters and '='.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += chars[(n >> 18) & 63];
        out += chars[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? chars[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? chars[n & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> cells(const std::vector<std::uint32_t>& values) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t v : values)
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    return bytes;
}

std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& bytes) {
    // compressBound gives room for the worst case; compress writes the real length back into size,
    // and the vector is cut to it.
    uLongf size = compressBound(bytes.size());
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, bytes.data(), bytes.size());
    out.resize(size);
    return out;
}

// A map with one tile set owning gids 1 … 10 and the given layers and groups.
Ref<TiledMap> mapWith(const std::string& children) {
    return std::make_shared<TiledMap>(platform::XmlDocument::parse(
        "<map width=\"4\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\" width=\"80\" "
        "height=\"8\"/><tile id=\"4\"><properties><property name=\"kind\" value=\"lamp\"/></properties></tile>"
        "</tileset>" +
        children + "</map>"));
}

// The maps made by layer() stay alive for the test's run: a layer resolves against its map.
std::vector<Ref<TiledMap>>& keptMaps() {
    // A function-local static: the maps pile up over the whole run and are released only when the
    // program ends.
    static std::vector<Ref<TiledMap>> maps;
    return maps;
}

Ref<TiledLayer> layer(const std::string& data, const std::string& attributes = "width=\"4\" height=\"1\"") {
    auto map = mapWith("<layer name=\"L\" " + attributes + ">" + data + "</layer>");
    keptMaps().push_back(map);
    // at(0) throws if the XML produced no layer.
    return map->layers.at(0);
}

// Only FlxError is caught; any other exception escapes and fails the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FlxError& e) {
        return e.what();
    }
    return "";
}

} // namespace tiledlayertest

using namespace tiledlayertest;

TEST(TiledLayer, Base64CellsResolveAgainstTheTileSets) {
    // 01 00 00 00 is eight characters with two of padding.
    auto one = layer("<data encoding=\"base64\">AQAAAA==</data>", "width=\"1\" height=\"1\"");
    EXPECT_EQ(one->get_tileArray(), std::vector<std::int32_t>{1});
    ASSERT_EQ(one->tiles.size(), 1u);
    EXPECT_EQ(one->tiles[0]->tilesetID, 1);

    // Flag bits, an unowned gid and the empty cell.
    const std::string text = base64(cells({5u | 0x80000000u, 99, 0, 5u | 0xA0000000u}));
    // The newline and spaces around the text show that whitespace around the data is skipped.
    auto l = layer("<data encoding=\"base64\">\n   " + text + "\n  </data>");
    const auto& values = l->get_tileArray();
    EXPECT_EQ(values, (std::vector<std::int32_t>{5, 0, 0, 5}));
    ASSERT_EQ(l->tiles.size(), 4u);
    EXPECT_TRUE(l->tiles[0]->isFlipHorizontally);
    // A gid no tile set owns leaves a null tile in its slot.
    EXPECT_EQ(l->tiles[1], nullptr);
    // Bits 0xA0000000 read as a 90° turn, as in the FlipAndRotationTable test below.
    EXPECT_EQ(l->tiles[3]->rotate, TiledTile::ROTATE_90);
    // The list is decoded once.
    EXPECT_EQ(&l->get_tileArray(), &values);
    // Reading again does not append tiles a second time: still 4.
    EXPECT_EQ(l->tiles.size(), 4u);

    // The same cells compressed decode alike.
    auto z = layer("<data encoding=\"base64\" compression=\"zlib\">" +
                   base64(deflate(cells({5u | 0x80000000u, 99, 0, 5u | 0xA0000000u}))) + "</data>");
    EXPECT_EQ(z->get_tileArray(), values);
}

TEST(TiledLayer, FlipAndRotationTable) {
    struct Case {
        std::uint32_t bits;
        bool h, v;
        std::int32_t rotate;
    };
    // Each row pairs the three high flag bits with the flips and turn TiledTile reports, while the
    // low bits, 5 here, always come out as tilesetID; a turn absorbs some flips, so 0xA0000000
    // reports no flip at all and 0xE0000000 keeps only the horizontal one.
    for (const Case& c : std::vector<Case>{{0x80000000u, true, false, TiledTile::ROTATE_0},
                                           {0x40000000u, false, true, TiledTile::ROTATE_0},
                                           {0xA0000000u, false, false, TiledTile::ROTATE_90},
                                           {0x20000000u, false, true, TiledTile::ROTATE_270},
                                           {0x60000000u, false, false, TiledTile::ROTATE_270},
                                           {0xE0000000u, true, false, TiledTile::ROTATE_270}}) {
        TiledTile tile(static_cast<std::int32_t>(5u | c.bits));
        EXPECT_EQ(tile.tilesetID, 5);
        EXPECT_EQ(tile.isFlipHorizontally, c.h) << std::hex << c.bits;
        EXPECT_EQ(tile.isFlipVertically, c.v) << std::hex << c.bits;
        EXPECT_EQ(tile.rotate, c.rotate) << std::hex << c.bits;
    }
}

TEST(TiledLayer, Base64Quirks) {
    auto bytes = [](const std::string& text) {
        auto b = TiledLayer::base64ToByteArray(text);
        return std::vector<std::uint8_t>(b->bytes().begin(), b->bytes().end());
    };
    EXPECT_EQ(bytes("AQID"), (std::vector<std::uint8_t>{1, 2, 3}));
    // Newlines, carriage returns and spaces around the text are skipped.
    EXPECT_EQ(bytes("\n  AQID\r\n"), (std::vector<std::uint8_t>{1, 2, 3}));
    // A tab is not skipped: it counts as "A".
    EXPECT_NE(bytes("\tAQID"), (std::vector<std::uint8_t>{1, 2, 3}));
    // A trailing partial group is ignored.
    EXPECT_EQ(bytes("AQIDBA"), (std::vector<std::uint8_t>{1, 2, 3}));
    // The second argument caps the output: 8 characters decode to 6 bytes, more than 4, so the
    // call throws.
    EXPECT_EQ(errorOf([] { TiledLayer::base64ToByteArray("AQIDAQID", 4); }), "TiledLayer - data is larger than 4 bytes");
}

TEST(TiledLayer, CsvDataAndResolution) {
    auto l = layer("<data encoding=\"csv\">1,2,\n3,4,</data>");
    // get_csvData returns the text exactly as written.
    EXPECT_EQ(l->get_csvData(), "1,2,\n3,4,");
    // resolveCsvTiles writes the cells back row by row, ending every row, the last too, with a
    // newline.
    EXPECT_EQ(l->resolveCsvTiles(l->get_csvData()), "1,2,\n3,4,\n");
    // A lone carriage return reads as one row holding a single cell 0.
    EXPECT_EQ(l->resolveCsvTiles("\r"), "0,\n");
    // The 4 cells of the first call and the 1 of the second leave 5 tiles, so each call adds to
    // tiles.
    EXPECT_EQ(l->tiles.size(), 5u);
    // A CSV layer refuses get_tileArray.
    EXPECT_EQ(errorOf([&] { l->get_tileArray(); }),
              "Must use Base64 encoding (with or without zlip compression) in order to get 1D Array.");
}

TEST(TiledLayer, DataErrors) {
    // An empty expected text means some error must be thrown but its words are not checked: here
    // plain base64 marked as zlib is not valid compressed data. Eight characters give 6 bytes, one
    // and a half cells, hence the end-of-file error.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<data>AQAAAA==</data>", "data is missing attribute encoding"},
        {"<data encoding=\"base64\"/>", "data does not have data"},
        {"<data encoding=\"base64\" compression=\"gzip\">AQAAAA==</data>",
         "TiledLayer - data compression type not supported!"},
        {"<data encoding=\"base64\">AQAAAAIA</data>", "End of file was encountered"},
        {"<data encoding=\"base64\" compression=\"zlib\">AQAAAA==</data>", ""},
    };
    for (const auto& [data, error] : cases) {
        auto l = layer(data);
        const std::string got = errorOf([&] { l->get_tileArray(); });
        if (error.empty())
            EXPECT_FALSE(got.empty()) << data;
        else
            EXPECT_EQ(got, error) << data;
    }
    EXPECT_EQ(errorOf([] { layer("<data encoding=\"base64\">AQAAAA==</data>")->get_csvData(); }),
              "Must use CSV encoding in order to get CSV data.");
}

TEST(TiledLayer, ZlibBombIsRefused) {
    // 4 MB of zeros squeezed into a few kilobytes, on a layer of four cells.
    const std::string bomb = base64(deflate(std::vector<std::uint8_t>(std::size_t{4} << 20, 0)));
    auto l = layer("<data encoding=\"base64\" compression=\"zlib\">" + bomb + "</data>");
    EXPECT_NE(errorOf([&] { l->get_tileArray(); }).find("exceeds the limit of 16"), std::string::npos);
}

TEST(TiledLayer, ALayerOutlivingItsMapResolvesNothing) {
    // The map is a temporary destroyed at the end of this statement, so only the layer is left.
    Ref<TiledLayer> orphan = mapWith("<layer name=\"L\" width=\"1\" height=\"1\"><data encoding=\"base64\">"
                                     "AQAAAA==</data></layer>")
                                 ->layers.at(0);
    EXPECT_EQ(orphan->map, nullptr);
    // With no map, no tile set owns gid 1, and the cell reads as 0.
    EXPECT_EQ(orphan->get_tileArray(), std::vector<std::int32_t>{0});
}

TEST(TiledLayer, LayersShareOneCellBudgetPerMap) {
    // Two layers of 1024 × 600 empty cells: each fits alone, together they pass the budget.
    const std::string zeros = base64(deflate(std::vector<std::uint8_t>(std::size_t{1024} * 600 * 4, 0)));
    const std::string big = "width=\"1024\" height=\"600\"><data encoding=\"base64\" compression=\"zlib\">" + zeros +
                            "</data></layer>";
    auto map = mapWith("<layer name=\"A\" " + big + "<layer name=\"B\" " + big);
    EXPECT_EQ(map->layers[0]->get_tileArray().size(), 1024u * 600u);
    // The first layer's share is counted against the map, so the second is refused by name.
    EXPECT_EQ(errorOf([&] { map->layers[1]->get_tileArray(); }),
              "Layer 'B' would take the map's layers past 1048576 cells");
}

TEST(TiledLayer, VisibilityAndObjects) {
    auto map = mapWith(
        "<layer name=\"A\" width=\"1\" height=\"1\" visible=\"false\" opacity=\"0.5\"><data/></layer>"
        "<layer name=\"B\" width=\"1\" height=\"1\" visible=\"0\"><data/></layer>"
        "<objectgroup name=\"enemies\" color=\"#ff8000\" visible=\"true\">"
        "<object x=\"1\" y=\"2\" gid=\"\"/>"
        "<object name=\"lamp\" x=\"3\" y=\"4\" gid=\"5\" rotation=\"45\"/>"
        "<object x=\"0\" y=\"0\"><ellipse/><polygon points=\"0,0 1,1\"/></object>"
        "<object x=\"0\" y=\"0\"><polyline points=\"0,0 32,0 32,32\"/></object>"
        "<object x=\"0\" y=\"0\"><polygon points=\"1  2,x\"/></object>"
        "</objectgroup><objectgroup name=\"shown\" visible=\"1\"/>");
    // For a layer the text "false" does not hide it, while "0" does.
    EXPECT_TRUE(map->layers[0]->visible);
    EXPECT_DOUBLE_EQ(map->layers[0]->opacity, 0.5);
    EXPECT_FALSE(map->layers[1]->visible);
    auto group = map->getObjectGroup("enemies");
    // Object groups read the other way round: "true" gives false and "1" gives true.
    EXPECT_FALSE(group->visible);
    EXPECT_TRUE(map->getObjectGroup("shown")->visible);
    EXPECT_EQ(group->color, 0xff8000);
    ASSERT_EQ(group->objects.size(), 5u);
    const auto& plain = group->objects[0];
    // A nameless object gets "[object]", takes its group's name as its type, and an empty gid
    // reads as −1, whose set high bit makes it report a horizontal flip.
    EXPECT_EQ(plain->name, "[object]");
    EXPECT_EQ(plain->type, "enemies");
    EXPECT_EQ(plain->objectType, TiledObject::RECTANGLE);
    EXPECT_EQ(plain->gid, -1);
    EXPECT_TRUE(plain->get_flippedHorizontally());
    const auto& lamp = group->objects[1];
    EXPECT_EQ(lamp->objectType, TiledObject::TILE);
    EXPECT_DOUBLE_EQ(lamp->angle, 45);
    // gid 5 is tile id 4 of the set starting at gid 1, so the object shares that tile's
    // properties.
    ASSERT_TRUE(lamp->shared);
    EXPECT_EQ(lamp->shared->get("kind"), "lamp");
    // With both an ellipse and a polygon child the object counts as an ellipse, and no points are
    // read.
    EXPECT_EQ(group->objects[2]->objectType, TiledObject::ELLIPSE);
    EXPECT_TRUE(group->objects[2]->points.empty());
    const auto& line = group->objects[3];
    EXPECT_EQ(line->objectType, TiledObject::POLYLINE);
    ASSERT_EQ(line->points.size(), 3u);
    EXPECT_DOUBLE_EQ(line->points[2]->x, 32);
    EXPECT_DOUBLE_EQ(line->points[2]->y, 32);
    const auto& odd = group->objects[4]->points;
    // A point that lacks a readable number in one of its parts reads NaN there.
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_TRUE(std::isnan(odd[0]->y));
    EXPECT_TRUE(std::isnan(odd[1]->x));
    EXPECT_TRUE(std::isnan(odd[2]->y));
}

TEST(TiledLayer, ObjectPointsGoBackToThePool) {
    // The pool is shared by the whole process, so only the change from this starting count is
    // checked.
    const auto before = FlxPoint::_pool.length();
    {
        auto map = mapWith("<objectgroup name=\"g\"><object x=\"0\" y=\"0\"><polygon points=\"0,0 1,1 2,2\"/>"
                           "</object></objectgroup>");
        auto object = map->objectGroups[0]->objects[0];
        // Three polygon points are taken from the pool while the object lives.
        EXPECT_EQ(FlxPoint::_pool.length(), before - 3);
        // Reading the points again returns the earlier ones first.
        object->getPoints(object->xmlData.firstElement("polygon").value());
        EXPECT_EQ(object->points.size(), 3u);
        EXPECT_EQ(FlxPoint::_pool.length(), before - 3);
    }
    // Taken from the pool and all given back (twice read, then the object went away).
    EXPECT_EQ(FlxPoint::_pool.length(), before);
}
