/*
 * Checks how TiledMap reads a map document: its header, its tile sets and the gids each owns,
 * properties and the noload list, and the many ways a document is refused with its own error text
 * or read with a single trace warning. Documents are built as strings: mapText() wraps children in
 * a 4 × 2 map of 16-pixel tiles, load() parses and constructs it, and errorOf() runs a constructor
 * or call and returns the FlxError text, or an empty string when nothing is thrown. The number and
 * inner-data helpers in tiledxml, the asset-folder path check and loading from a file through
 * platform::Assets are tested on their own.
 */
#include "flixkit/addons/editors/tiled/TiledMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxError.h"
#include "flixkit/addons/editors/tiled/TiledObject.h"
#include "flixkit/addons/editors/tiled/TiledXml.h"
#include "platform/assets/Assets.h"
#include "platform/utils/ByteArray.h"
#include "platform/xml/Xml.h"
#include "support/TestPaths.h"
#include "support/TraceCapture.h"

using namespace flixkit;

namespace tiledtest {

std::shared_ptr<platform::XmlDocument> doc(const std::string& text) {
    return platform::XmlDocument::parse(text);
}

// A map document around the given children.
std::string mapText(const std::string& children, const std::string& attributes = "") {
    // attributes is pasted right after the tileheight quote, so callers start it with a space.
    return "<map width=\"4\" height=\"2\" tilewidth=\"16\" tileheight=\"16\"" + attributes + ">" + children +
           "</map>";
}

// 32-pixel tiles on a 100 × 64 image: 3 whole columns, the last 4 pixels dropped, and 2 rows, 6
// tiles.
const std::string kTileset = "<tileset firstgid=\"1\" name=\"street\" tilewidth=\"32\" tileheight=\"32\">"
                             "<image source=\"../images/s.png\" width=\"100\" height=\"64\"/></tileset>";

Ref<TiledMap> load(const std::string& children, const std::string& attributes = "") {
    return std::make_shared<TiledMap>(doc(mapText(children, attributes)));
}

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FlxError& e) {
        return e.what();
    }
    return "";
}

} // namespace tiledtest

using namespace tiledtest;

TEST(TiledMap, HeaderDefaultsAndTileSetCounts) {
    auto map = load(kTileset + "<tileset name=\"open\" firstgid=\"7\"><image source=\"a.png\" width=\"8\" "
                               "height=\"8\"/></tileset>",
                    " orientation=\"isometric\"");
    // With no version attribute the map reports "unknown".
    EXPECT_EQ(map->version, "unknown");
    EXPECT_EQ(map->orientation, "isometric");
    // The pixel size is cells times tile size: 4 × 16 = 64 across and 2 × 16 = 32 down.
    EXPECT_EQ(map->fullWidth, 64);
    EXPECT_EQ(map->fullHeight, 32);
    auto street = map->getTileSet("street");
    ASSERT_TRUE(street);
    EXPECT_EQ(street->numCols, 3);
    EXPECT_EQ(street->numRows, 2);
    EXPECT_EQ(street->numTiles, 6);
    EXPECT_EQ(street->fromGid(1), 1);
    EXPECT_EQ(street->toGid(0), 1);
    // Without a tile size the set claims every gid from its first on.
    auto open = map->getTileSet("open");
    // That is 2^24 − 1 tiles.
    EXPECT_EQ(open->numTiles, 16777215);
    EXPECT_EQ(map->getGidOwner(6), street);
    EXPECT_EQ(map->getGidOwner(7), open);
    // gid 100000 still falls to "open" as it has no end; gid 0 belongs to no set.
    EXPECT_EQ(map->getGidOwner(100000), open);
    EXPECT_EQ(map->getGidOwner(0), nullptr);

    TiledTileSet sixteen(doc("<tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"x.png\" "
                             "width=\"64\" height=\"64\"/></tileset>")
                             ->root()
                             .firstElement("tileset")
                             .value());
    // A 64-wide image of 16-pixel tiles has 4 columns, so id 5 is column 5 % 4 = 1 and row 5 / 4 =
    // 1: x = 16 and y = 16.
    const auto rect = sixteen.getRect(5);
    EXPECT_EQ(rect.x, 16);
    EXPECT_EQ(rect.y, 16);
    EXPECT_EQ(rect.width, 0);
}

TEST(TiledMap, PropertiesTilePropsNoLoadAndDuplicates) {
    // Split on commas, semicolons and bars with spaces dropped, the noload text gives four names
    // plus the empty string from ";;", 5 entries; every element carrying one of those names is
    // skipped.
    auto map = load("<properties><property name=\"noload\" value=\"skipA, skipB;skipC|skipD;;\"/>"
                    "<property name=\"k\" value=\"1\"/><property name=\"k\" value=\"2\"/></properties>"
                    "<tileset name=\"street\" tilewidth=\"32\" tileheight=\"32\"><image source=\"s.png\" "
                    "width=\"64\" height=\"64\"/>"
                    "<tile id=\"2\"><properties><property name=\"p\" value=\"two\"/></properties></tile>"
                    "<tile id=\"5\"/><tile/></tileset>"
                    "<tileset name=\"skipA\"><image source=\"s.png\" width=\"1\" height=\"1\"/></tileset>"
                    "<layer name=\"skipB\" width=\"1\" height=\"1\"><data/></layer>"
                    "<layer name=\"L\" width=\"1\" height=\"1\"><data/></layer>"
                    "<layer name=\"L\" width=\"2\" height=\"1\"><data/></layer>"
                    "<objectgroup name=\"skipC\"/><objectgroup name=\"skipD\"/><objectgroup name=\"G\"/>");
    // A repeated property keeps the last value.
    EXPECT_EQ(map->properties->get("k"), "2");
    EXPECT_TRUE(map->noLoadHash.count(""));
    EXPECT_EQ(map->noLoadHash.size(), 5u);
    EXPECT_EQ(map->tilesets.size(), 1u);
    ASSERT_EQ(map->layers.size(), 2u);
    // Both layers named L are kept, and getLayer returns the later one, width 2.
    EXPECT_EQ(map->getLayer("L")->width, 2);
    EXPECT_EQ(map->getLayer("none"), nullptr);
    ASSERT_EQ(map->objectGroups.size(), 1u);

    auto set = map->getTileSet("street");
    // tileProps reaches id 5, the highest tile listed, so it has 6 slots; slots for ids with no
    // properties of their own, like 0 and 3, stay null.
    ASSERT_EQ(set->tileProps.size(), 6u);
    EXPECT_EQ(set->tileProps[0], nullptr);
    EXPECT_EQ(set->tileProps[3], nullptr);
    // With no firstgid the set starts at 1, so gid 3 is id 2, the tile whose property is "two".
    EXPECT_EQ(set->getPropertiesByGid(3)->get("p"), "two");
    EXPECT_EQ(set->getPropertiesByGid(0), nullptr);
    // Tile 5, listed with no properties, still gets a properties object, while id 6, past the end,
    // gets null.
    EXPECT_NE(set->getProperties(5), nullptr);
    EXPECT_EQ(set->getProperties(6), nullptr);
}

TEST(TiledMap, ReadErrorsCarryTheirTexts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<notmap/>", "Document is missing element map"},
        {"<map height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "map is missing attribute width"},
        {mapText("<tileset firstgid=\"1\" source=\"street.tsx\"/>"),
         "tileset is missing attribute name: the tile set is kept in the separate file 'street.tsx', and "
         "external tile sets are not read; embed the tile set in the map"},
        {mapText("<tileset firstgid=\"1\"><image source=\"s.png\" width=\"1\" height=\"1\"/></tileset>"),
         "tileset is missing attribute name"},
        {mapText("<tileset name=\"a\"><image source=\"s.png\" height=\"1\"/></tileset>"),
         "image is missing attribute width"},
        {mapText("<tileset name=\"a\"/>"), "tileset is missing element image"},
        {mapText("<properties><property name=\"a\"/></properties>"), "property is missing attribute value"},
        {mapText("<layer name=\"a\" width=\"1\" height=\"1\"/>"), "Error loading TiledLayer level data"},
        {mapText("<objectgroup name=\"g\"><object y=\"1\"/></objectgroup>"), "object is missing attribute x"},
        {mapText("<objectgroup name=\"g\"><object x=\"1\" y=\"1\"><polygon/></object></objectgroup>"),
         "polygon is missing attribute points"},
        // Hostile sizes are refused before anything is made.
        {"<map width=\"100000\" height=\"100000\" tilewidth=\"1\" tileheight=\"1\"/>",
         "Map size 100000 x 100000 is out of range"},
        {"<map width=\"-1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>",
         "Map size -1 x 1 is out of range"},
        {"<map width=\"1\" height=\"1\" tilewidth=\"-32\" tileheight=\"1\"/>",
         "Map tile size -32 x 1 is out of range"},
        // Sizes within their limits whose product in pixels passes the 32-bit range.
        {"<map width=\"1048576\" height=\"1\" tilewidth=\"4096\" tileheight=\"1\"/>",
         "Map pixel size 4294967296 x 1 is out of range"},
        {"<map width=\"1\" height=\"524288\" tilewidth=\"1\" tileheight=\"4096\"/>",
         "Map pixel size 1 x 2147483648 is out of range"},
        {mapText("<layer name=\"big\" width=\"65536\" height=\"65536\"><data/></layer>"),
         "Layer 'big' size 65536 x 65536 is out of range"},
        {mapText("<tileset name=\"t\"><image source=\"s.png\" width=\"1\" height=\"1\"/><tile "
                 "id=\"99999999\"/></tileset>"),
         "Tile id 99999999 of tileset 't' is above 65535"},
        {mapText("<tileset name=\"t\"><image source=\"../../../etc/passwd\" width=\"1\" "
                 "height=\"1\"/></tileset>"),
         "Tileset 't' image '../../../etc/passwd' lies outside the asset folder"},
        {mapText("<tileset name=\"t\"><image source=\"/etc/passwd\" width=\"1\" height=\"1\"/></tileset>"),
         "Tileset 't' image '/etc/passwd' lies outside the asset folder"},
    };
    for (const auto& [text, error] : cases) {
        // clang 14 cannot capture a structured binding in a lambda; a plain reference it can.
        const std::string& mapSource = text;
        EXPECT_EQ(tiledtest::errorOf([&] { TiledMap map(doc(mapSource)); }), error) << text;
    }
    // The largest pixel size that fits is read.
    TiledMap widest(doc("<map width=\"524287\" height=\"2\" tilewidth=\"4096\" tileheight=\"4096\"/>"));
    EXPECT_EQ(widest.fullWidth, 2147479552);
    EXPECT_EQ(widest.fullHeight, 8192);
    // A null document, a null byte array or a tile-set node that is not a tileset each count as an
    // unknown format.
    EXPECT_EQ(tiledtest::errorOf([] { TiledMap map{std::shared_ptr<platform::XmlDocument>()}; }),
              "Unknown TMX map format");
    EXPECT_EQ(tiledtest::errorOf([] { TiledTileSet set{std::shared_ptr<platform::ByteArray>()}; }),
              "Unknown TMX tileset format");
    EXPECT_EQ(tiledtest::errorOf([] { TiledTileSet set(doc("<layer/>")->root().firstElement("layer").value()); }),
              "Unknown TMX tileset format");
}

// Hostile maps, each refused with its error or read with its one warning, and never silently read
// as something else. Every layer's cells are decoded, twice: a warning comes once.
TEST(TiledMap, HostileMapsAreRefusedOrReportedOnce) {
    struct Case {
        std::string text;
        std::string error;   // empty: the map reads
        std::string warning; // empty: nothing is traced
    };
    // Defaults: 8 × 8 tiles on a 32 × 32 image, 16 tiles, owning gids from 1 on; each argument
    // overrides one of these.
    const auto tileset = [](const std::string& attributes, const std::string& imageSize = "32",
                            const std::string& tileWidth = "8") {
        return "<tileset name=\"t\" tilewidth=\"" + tileWidth + "\" tileheight=\"8\" " + attributes +
               "><image source=\"t.png\" width=\"" + imageSize + "\" height=\"" + imageSize +
               "\"/></tileset>";
    };
    // A layer of 2 × 1 cells, so cell data must hold exactly two gids.
    const auto layer = [](const std::string& data, const std::string& encoding = "base64") {
        return "<layer name=\"L\" width=\"2\" height=\"1\"><data encoding=\"" + encoding + "\">" + data +
               "</data></layer>";
    };
    // A bare header with no children, so only the size checks run.
    const auto header = [](const std::string& w, const std::string& h, const std::string& tw) {
        return "<map width=\"" + w + "\" height=\"" + h + "\" tilewidth=\"" + tw + "\" tileheight=\"1\"/>";
    };
    const std::string cells12 = "AQAAAAIAAAA="; // gids 1, 2
    const std::string noTile =
        "TiledLayer: layer 'L' names a tile in 2 cells, but no tile set of the map owns "
        "any of them (the first is gid ";
    const std::string outside = " is outside the 32-bit integer range";
    // 4294967297 is 2^32 + 1 and 4294967296 is 2^32, each beyond 32 bits; 2147483649 is 2^31 + 1,
    // too large for a signed int but read as a gid. A firstgid of 2147483647 leaves the cells'
    // gids 1 and 2 below the set, so they go unowned.
    const std::vector<Case> cases = {
        // Numbers past what they set are refused as written, not wrapped (4294967552 is 2^32 + 256).
        {header("4294967552", "1", "1"), "map attribute width \"4294967552\"" + outside, ""},
        {header("1", "-2147483649", "1"), "map attribute height \"-2147483649\"" + outside, ""},
        {header("1", "1", "0x100000010"), "map attribute tilewidth \"0x100000010\"" + outside, ""},
        {mapText("<layer name=\"L\" width=\"4294967297\" height=\"1\"><data/></layer>"),
         "layer attribute width \"4294967297\"" + outside, ""},
        {mapText("<layer name=\"L\" x=\"99999999999999999999999\" width=\"1\" height=\"1\"><data/></layer>"),
         "layer attribute x \"99999999999999999999999\"" + outside, ""},
        {mapText(tileset("firstgid=\"4294967297\"")), "tileset attribute firstgid \"4294967297\"" + outside,
         ""},
        {mapText(tileset("", "4294967328")), "image attribute width \"4294967328\"" + outside, ""},
        {mapText("<tileset name=\"t\"><image source=\"t.png\" width=\"8\" height=\"8\"/><tile "
                 "id=\"4294967297\"/></tileset>"),
         "tile attribute id \"4294967297\"" + outside, ""},
        {mapText("<objectgroup name=\"g\"><object x=\"4294967296\" y=\"0\"/></objectgroup>"),
         "object attribute x \"4294967296\"" + outside, ""},
        // A gid is unsigned with flags in its high bits; only past 32 bits is it refused.
        {mapText("<objectgroup name=\"g\"><object x=\"0\" y=\"0\" gid=\"2147483649\"/></objectgroup>"), "",
         ""},
        {mapText("<objectgroup name=\"g\"><object x=\"0\" y=\"0\" gid=\"4294967297\"/></objectgroup>"),
         "object attribute gid \"4294967297\" is outside the 32-bit gid range", ""},
        {mapText(tileset("") + layer("1,4294967553", "csv")),
         "layer 'L' cell \"4294967553\" is outside the 32-bit gid range", ""},
        // A tile set's own tile size is bounded as the map's.
        {mapText(tileset("", "32", "2147483647")), "Tileset 't' tile size 2147483647 x 8 is out of range",
         ""},
        {mapText(tileset("", "32", "-8")), "Tileset 't' tile size -8 x 8 is out of range", ""},
        {mapText(tileset("", "32", "4096")), "", ""},
        // Cells that name tiles no tile set owns: the layer would be empty without a word.
        {mapText(tileset("firstgid=\"2147483647\"") + layer(cells12)), "",
         noTile + "1); the layer holds no tile"},
        {mapText(tileset("") + layer("//////////8=")), "", noTile + "536870911); the layer holds no tile"},
        // An image of 2^31 - 1 pixels both ways: its tile count wraps below 0.
        {mapText(tileset("", "2147483647") + layer(cells12)), "", noTile + "1); the layer holds no tile"},
        {mapText(tileset("") + layer("4294967295,4294967295", "csv")), "",
         noTile + "536870911); the layer holds no tile"},
        // Empty cells, or some cells owned, are no reason to warn.
        {mapText(tileset("") + layer("AAAAAAAAAAA=")), "", ""},
        {mapText(tileset("") + layer("AQAAAGMAAAA=")), "", ""},
        {mapText(tileset("") + layer("1,0", "csv")), "", ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own TraceCapture, so a warning from one map cannot show up under the
        // next.
        testsupport::TraceCapture trace;
        const std::string error = tiledtest::errorOf([&] {
            auto map = std::make_shared<TiledMap>(doc(c.text));
            for (int pass = 0; pass < 2; ++pass)
                for (const auto& l : map->layers) {
                    // CSV layers go through resolveCsvTiles, since get_tileArray refuses them;
                    // every other layer through get_tileArray.
                    if (l->_xmlData->attribute("encoding") == "csv")
                        l->resolveCsvTiles(l->get_csvData());
                    else
                        l->get_tileArray();
                }
        });
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(trace.lines,
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
            << c.text;
    }
    // The flags of a gid written unsigned are kept.
    auto flipped = load("<objectgroup name=\"g\"><object x=\"0\" y=\"0\" gid=\"2147483649\"/></objectgroup>");
    const auto object = flipped->objectGroups.at(0)->objects.at(0);
    // 2147483649 is 0x80000001: the top flag bit over gid 1, held as a negative int32.
    EXPECT_EQ(object->gid, static_cast<std::int32_t>(0x80000001u));
    EXPECT_TRUE(object->get_flippedHorizontally());
}

TEST(TiledMap, NumbersFollowTheAttributeRules) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Hex with 0x or 0X, a leading space skipped, reading stopping at the first non-digit, 0 when
    // there are no digits, and 3221225477 = 0xC0000005 wrapping to −1073741819 in 32 bits.
    for (const Case& c : std::vector<Case>{{"0x1F", 31},
                                           {"0X10", 16},
                                           {" 12", 12},
                                           {"12abc", 12},
                                           {"-7", -7},
                                           {"x", 0},
                                           {"", 0},
                                           {"3221225477", -1073741819}}) {
        EXPECT_EQ(tiledxml::parseInt(c.text), c.value) << c.text;
    }
    // −1.5e2 is −150 with the trailing x ignored; text with no digits gives NaN rather than 0.
    EXPECT_DOUBLE_EQ(tiledxml::parseFloat(" -1.5e2x"), -150);
    EXPECT_TRUE(std::isnan(tiledxml::parseFloat("abc")));
    // A tile width that is no number reads 0: no error.
    auto map = std::make_shared<TiledMap>(
        doc("<map width=\"3\" height=\"1\" tilewidth=\"wide\" tileheight=\"8\"/>"));
    // tilewidth "wide" reads 0, so fullWidth is 3 × 0 = 0.
    EXPECT_EQ(map->tileWidth, 0);
    EXPECT_EQ(map->fullWidth, 0);
}

TEST(TiledMap, InnerDataRules) {
    auto data = [](const std::string& inner) {
        return doc("<data>" + inner + "</data>")->root().firstElement("data").value();
    };
    // Plain text comes back untouched, whitespace included, while CDATA comes back without the
    // whitespace around it.
    EXPECT_EQ(tiledxml::innerData(data(" AQID\n")), " AQID\n");
    EXPECT_EQ(tiledxml::innerData(data("\n  <![CDATA[1,2]]>\n")), "1,2");
    // No text, or only an element, counts as having no data; text mixed with an element is a
    // separate error.
    EXPECT_EQ(tiledtest::errorOf([&] { tiledxml::innerData(data("")); }), "data does not have data");
    EXPECT_EQ(tiledtest::errorOf([&] { tiledxml::innerData(data("<x/>")); }), "data does not have data");
    EXPECT_EQ(tiledtest::errorOf([&] { tiledxml::innerData(data("a<x/>b")); }), "data does not only have data");
    // Asking for a missing attribute throws rather than returning an empty value.
    EXPECT_EQ(tiledtest::errorOf([&] { tiledxml::attribute(doc("<a/>")->root(), "w"); }),
              "Cannot access document attribute w");
}

TEST(TiledMap, SeparateTileSetDocument) {
    const std::string text = "<?xml version=\"1.0\"?><tileset name=\"ext\" tilewidth=\"8\" tileheight=\"8\">"
                             "<image source=\"ext.png\" width=\"32\" height=\"8\"/></tileset>";
    auto bytes = std::make_shared<platform::ByteArray>(std::vector<std::uint8_t>(text.begin(), text.end()));
    // A tile set can be read from the raw bytes of its own document, XML declaration included.
    TiledTileSet set(bytes);
    EXPECT_EQ(set.name, "ext");
    // 32 / 8 = 4 columns and 8 / 8 = 1 row, 4 tiles.
    EXPECT_EQ(set.numTiles, 4);
    EXPECT_EQ(set.imageSource, "ext.png");
}

TEST(TiledMap, ImagePathsStayInTheAssetFolder) {
    // A path may climb to the assets folder but not above it, even if it comes back down:
    // "./../../assets/images" goes above and is refused. Backslashes count as separators, and
    // drive letters or a leading slash are refused.
    EXPECT_TRUE(TiledMap::staysInside("assets/data", "../images/StreetTiles1.png"));
    EXPECT_TRUE(TiledMap::staysInside("assets/data", "folder/sub/name.png"));
    EXPECT_FALSE(TiledMap::staysInside("assets/data", "./../../assets/images/x.png"));
    EXPECT_FALSE(TiledMap::staysInside("assets/data", "../../x.png"));
    EXPECT_FALSE(TiledMap::staysInside("assets/data", "..\\..\\x.png"));
    EXPECT_FALSE(TiledMap::staysInside("assets/data", "C:/x.png"));
    EXPECT_FALSE(TiledMap::staysInside("assets/data", "/x.png"));
}

TEST(TiledMap, AMapThatIsNotWellFormedIsReportedWithItsPath) {
    const std::filesystem::path root = testsupport::freshTempDir("broken-map");
    std::filesystem::create_directories(root / "assets/data");
    std::ofstream(root / "assets/data/Broken.tmx") << "<map width=\"1\">\n<layer></map>";
    {
        testsupport::TraceCapture quiet; // the folder has no manifest
        platform::Assets::init(root / "assets/manifest.json");
    }
    const std::string error = tiledtest::errorOf([] { TiledMap map("assets/data/Broken.tmx"); });
    // Assets is reset right after the read, so later tests do not resolve paths against the
    // temporary folder.
    platform::Assets::reset();
    // rfind(…, 0) == 0 checks only that the message starts with this text, so the column number
    // can be anything.
    EXPECT_EQ(
        error.rfind("The map \"assets/data/Broken.tmx\" could not be read: XML parse error at line 2, column",
                    0),
        0u)
        << error;
}

TEST(TiledMap, MissingAssetReadsAsADocumentWithoutMap) {
    platform::Assets::init();
    // A missing asset reads as an empty document, giving the same error as a document without a
    // map element.
    EXPECT_EQ(tiledtest::errorOf([] { TiledMap map("assets/data/NoSuchMap.tmx"); }), "Document is missing element map");
}
