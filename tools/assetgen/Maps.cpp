// The street tile sheets and the 25 wave maps (Tiled TMX, Base64 layers, some zlib-compressed).
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generators.h"
#include "Maps.h"
#include "Rng.h"
#include "Tiles.h"

namespace assetgen {

namespace {

// Builds each wave's street as three 256x24 grids of tile ids and writes them as Tiled TMX text,
// and also renders the four lit variants of the street tile sheet. buildMap seeds an Rng from the
// wave number, lays the street surface, the fenced landing lot, then buildings (or, for wave 25, a
// plaza of halls and fountains), park gaps, street furniture and kerb trees, all through
// MapBuilder::put and stamp, which turn tile names into ids from the shared TileBook. Every random
// choice is drawn from that one Rng in a fixed order, so adding, removing or reordering a draw
// shifts every later choice on that wave. mapTmx then converts each layer to little-endian 32-bit
// cells, zlib-compresses the Buildings and Details layers, Base64-encodes all three and wraps them
// in the XML.
constexpr int kMapW = 256;
constexpr int kMapH = 24;
constexpr int kLotStart = 220; // first column of the landing lot

// Layer 0 is Buildings, 1 Street and 2 Details; cells are indexed row * kMapW + col and hold the
// tile id plus 1, so 0 means empty, matching the tileset's firstgid of 1 in mapTmx. A later write
// to a cell replaces the earlier one.
struct MapBuilder {
    std::vector<std::uint32_t> layers[3]; // Buildings, Street, Details
    const TileBook& book = streetTiles();

    MapBuilder() {
        for (auto& l : layers) l.assign(kMapW * kMapH, 0);
    }
    void put(int layer, int col, int row, const std::string& name) {
        // Writes outside the map are dropped, so stamps may hang past the edges.
        if (col < 0 || col >= kMapW || row < 0 || row >= kMapH) return;
        layers[layer][row * kMapW + col] = static_cast<std::uint32_t>(book.id(name) + 1);
    }
    // Each piece of a w by h tile is named name@x,y; e.g. a 2x1 "bench" at column c puts
    // "bench@0,0" at c and "bench@1,0" at c + 1.
    void stamp(int layer, int col, int row, const std::string& name, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(layer, col + x, row + y, name + "@" + std::to_string(x) + "," + std::to_string(y));
    }
    // Unlike put, there is no range check, so col and row must lie inside the map.
    bool empty(int layer, int col, int row) const { return layers[layer][row * kMapW + col] == 0; }
};

// Columns where a lamp post stands (the play state puts one every 512 pixels from x 150).
bool nearLamp(int col) {
    // A column counts when its 32-pixel span overlaps pixels x + 40 to x + 70 of a lamp; for the
    // lamp at x 150 that is pixels 190..220, so columns 5 and 6.
    for (int i = 0; i < 16; ++i) {
        const int x = 150 + 512 * i;
        if (col * 32 + 32 > x + 40 && col * 32 < x + 70) return true;
    }
    return false;
}

// c0 is the first column and w the width; the roof cap sits on row top, facade rows run from top +
// 1 to 12, the band is row 13 and the two-row ground floor rows 14 and 15.
void building(MapBuilder& m, Rng& rng, int c0, int w, int style, int top, bool shops) {
    const std::string f = "f" + std::to_string(style) + ".";
    for (int x = 0; x < w; ++x) {
        const int col = c0 + x;
        m.put(0, col, top, f + (x == 0 ? "topL" : (x == w - 1 ? "topR" : "top")));
        for (int row = top + 1; row <= 12; ++row) {
            std::string t;
            if (x == 0)
                t = "edgeL";
            else if (x == w - 1)
                t = "edgeR";
            else
                t = (x % 2 == 1 || w <= 4) ? "win" + std::to_string(rng.between(0, 2)) : "wall";
            m.put(0, col, row, f + t);
        }
        m.put(0, col, 13, f + "band");
    }
    // Ground floor: piers at the ends, shop windows and a door between.
    const std::string sf = "sf" + std::to_string(style) + ".";
    // The door falls on an interior column: for w 6 the draw is 0..3, giving c0 + 1 to c0 + 4.
    // Without shops no draw is made and -1 matches no column.
    const int door = shops ? c0 + 1 + rng.between(0, std::max(0, w - 3)) : -1;
    for (int x = 0; x < w; ++x) {
        const int col = c0 + x;
        std::string t = (x == 0 || x == w - 1) ? "pier" : (col == door ? "door" : "win");
        if (!shops && t != "pier") t = "win";
        m.stamp(0, col, 14, sf + t, 1, 2);
    }
    if (!shops) return;
    // Sign above and an awning over the windows.
    const auto& signs = shopSigns();
    const std::string sign =
        signs[static_cast<std::size_t>(rng.between(0, static_cast<int>(signs.size()) - 1))];
    const int sw = signWidth(sign);
    // The sign is centred and only placed if it fits between the piers; e.g. w 8 with a 3-wide
    // sign starts at c0 + 2.
    if (sw <= w - 2) m.stamp(2, c0 + (w - sw) / 2, 13, "sign." + sign, sw, 1);
    // The chance draw comes before the width test, so it is consumed even for buildings too narrow
    // for an awning.
    if (rng.chance(0.7) && w >= 4) {
        const std::string a = "awn" + std::to_string(rng.between(0, 3));
        for (int x = 1; x < w - 1; ++x)
            m.put(2, c0 + x, 14, a + (x == 1 ? ".L" : (x == w - 2 ? ".R" : ".M")));
    }
}

void furniture(MapBuilder& m, Rng& rng, int col) {
    // Rejected spots return before drawing, so they leave the Rng sequence untouched.
    if (nearLamp(col) || nearLamp(col + 1) || !m.empty(2, col, 16)) return;
    // Draw ranges give 20% hydrant, 20% trash, 10% mailbox, 10% newsbox, 15% planter, 15% bench
    // when the next cell is also free and lampless, and nothing otherwise.
    const double r = rng.uniform();
    if (r < 0.2)
        m.put(2, col, 16, "hydrant");
    else if (r < 0.4)
        m.put(2, col, 16, "trash");
    else if (r < 0.5)
        m.put(2, col, 16, "mailbox");
    else if (r < 0.6)
        m.put(2, col, 16, "newsbox");
    else if (r < 0.75)
        m.put(2, col, 16, "planter");
    else if (r < 0.9 && m.empty(2, col + 1, 16) && !nearLamp(col + 1))
        m.stamp(2, col, 16, "bench", 2, 1);
}

void street(MapBuilder& m, Rng& rng, bool plaza) {
    for (int col = 0; col < kMapW; ++col) {
        // Rows 16 and 17 are sidewalk everywhere; rows 18 to 23 depend on plaza, lot or road.
        m.put(1, col, 16, "sw.far");
        m.put(1, col, 17, "sw.mid");
        if (plaza && col < kLotStart) {
            for (int row = 18; row < 24; ++row)
                m.put(1, col, row, "plaza." + std::to_string((col + row) % 2));
            continue;
        }
        if (col >= kLotStart) {
            for (int row = 18; row < 24; ++row)
                m.put(1, col, row, (col * 7 + row * 3) % 11 == 0 ? "lot.ground2" : "lot.ground");
            continue;
        }
        // A drain every 11 columns, at columns 5, 16, 27 and so on.
        m.put(1, col, 18, col % 11 == 5 ? "road.drain" : "road.curb");
        for (int row = 19; row < 23; ++row) {
            // 8% road.1, 6% road.2, else road.0; row 20 still takes a draw even though the lane
            // marking below overwrites it.
            const double r = rng.uniform();
            m.put(1, col, row, r < 0.08 ? "road.1" : (r < 0.14 ? "road.2" : "road.0"));
        }
        m.put(1, col, 20, col % 2 ? "road.lane" : "road.lane2");
        m.put(1, col, 23, "road.near");
        // The second chance is drawn only when a manhole is placed.
        if (rng.chance(0.03)) m.put(1, col, rng.chance(0.5) ? 19 : 22, "road.manhole");
    }
    if (plaza) return;
    // Crosswalks.
    int col = rng.between(18, 40);
    while (col < kLotStart - 8) {
        for (int x = 0; x < 2; ++x)
            for (int r = 0; r < 6; ++r) m.put(1, col + x, 18 + r, "cross." + std::to_string(r));
        col += rng.between(40, 70);
    }
}

void landingLot(MapBuilder& m) {
    for (int col = kLotStart; col < kMapW; ++col) {
        // kLotStart 220 is a multiple of 4, so the fence starts and continues with a post every
        // fourth column.
        m.put(2, col, 13, col % 4 == 0 ? "fence.post" : "fence.top");
        m.put(2, col, 14, col % 4 == 0 ? "fence.post" : "fence.mid");
        m.put(2, col, 15, col % 4 == 0 ? "fence.post" : "fence.mid");
    }
    m.stamp(2, kLotStart + 2, 8, "floodlight", 1, 6);
    m.stamp(2, kMapW - 3, 8, "floodlight", 1, 6);
    m.stamp(1, 229, 18, "helipad", 10, 5);
    m.put(2, kLotStart, 16, "barrier");
    m.put(2, kLotStart + 1, 16, "barrier");
    m.put(2, kLotStart + 4, 16, "crate");
    m.put(2, kLotStart + 5, 16, "cones");
    m.put(2, kMapW - 6, 16, "crate");
    m.put(2, kMapW - 5, 16, "crate");
}

// Facade styles favoured by each zone, so zones differ while waves of a zone vary.
int pickStyle(Rng& rng, int wave) {
    // Row index is the zone; each row lists the three styles a wave in that zone may draw.
    static const int zoneStyles[7][3] = {{0, 2, 4}, {1, 3, 0}, {4, 0, 1}, {3, 1, 2},
                                         {2, 4, 3}, {0, 1, 3}, {2, 2, 2}};
    // Four waves per zone, capped at zone 6: waves 1..4 give zone 0, wave 10 gives (9 / 4) = 2, so
    // styles 4, 0 or 1.
    const int zone = std::min((wave - 1) / 4, 6);
    return zoneStyles[zone][rng.between(0, 2)];
}

MapBuilder buildMap(int wave) {
    MapBuilder m;
    // E.g. wave 1 seeds 8919.
    Rng rng(static_cast<std::uint64_t>(1000 + wave * 7919));
    const bool plaza = wave == 25;
    // The street is laid first, so its road-noise draws always precede the building draws.
    street(m, rng, plaza);
    landingLot(m);
    if (plaza) {
        int col = 2;
        while (col < kLotStart - 10) {
            // Each plaza block is an 8x10 hall on rows 6 to 15, then one column on a shopless
            // style-2 building 5 to 7 wide with a 4x3 fountain centred under it (offset 0 for
            // width 5, 1 for 6 or 7), then a two-column gap.
            m.stamp(0, col, 6, "hall", 8, 10);
            col += 8;
            const int w = rng.between(5, 7);
            building(m, rng, col + 1, w, 2, rng.between(7, 9), false);
            m.stamp(2, col + 1 + (w - 4) / 2, 14, "fountain", 4, 3);
            col += w + 2;
        }
        for (int c = 4; c < kLotStart - 2; c += rng.between(5, 9)) furniture(m, rng, c);
        return m;
    }
    int col = rng.between(0, 2);
    while (col < kLotStart - 6) {
        // Widths of 4 to 9 are clipped so a building ends by column 218, two short of the lot.
        const int w = std::min(rng.between(4, 9), kLotStart - 2 - col);
        if (w < 4) break;
        building(m, rng, col, w, pickStyle(rng, wave), rng.between(5, 10), rng.chance(0.85));
        col += w;
        // A gap: a little park with a tree, or just the skyline behind.
        if (rng.chance(0.45)) {
            // The gap width is drawn before the lamp test, so a gap is left even where no tree
            // fits.
            const int gap = rng.between(2, 3);
            if (!nearLamp(col) && !nearLamp(col + 1)) m.stamp(2, col, 13, "tree", 2, 4);
            col += gap;
        }
    }
    // Furniture is placed before the kerb trees, so a tree only goes where both cells of row 16
    // are still free (a tree's bottom row is 16).
    for (int c = 2; c < kLotStart - 2; c += rng.between(4, 9)) furniture(m, rng, c);
    // Trees along the kerb now and then.
    for (int c = 10; c < kLotStart - 4; c += rng.between(18, 30))
        if (m.empty(2, c, 16) && m.empty(2, c + 1, 16) && !nearLamp(c) && !nearLamp(c + 1))
            m.stamp(2, c, 13, "tree", 2, 4);
    return m;
}

// Standard Base64 alphabet with "=" padding, three bytes to four characters; e.g. bytes 01 00 00
// become "AQAA".
std::string base64(const std::vector<std::uint8_t>& in) {
    static const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += chars[(v >> 18) & 63];
        out += chars[(v >> 12) & 63];
        out += chars[(v >> 6) & 63];
        out += chars[v & 63];
    }
    // One leftover byte yields two characters and "==", two leftover bytes yield three and "=".
    if (i + 1 == in.size()) {
        const std::uint32_t v = in[i] << 16;
        out += chars[(v >> 18) & 63];
        out += chars[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        const std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8);
        out += chars[(v >> 18) & 63];
        out += chars[(v >> 12) & 63];
        out += chars[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& cells) {
    std::vector<std::uint8_t> b;
    b.reserve(cells.size() * 4);
    // Least significant byte first, e.g. 0x0102 becomes 02 01 00 00; a layer of 6144 cells gives
    // 24576 bytes.
    for (std::uint32_t v : cells)
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>((v >> (8 * k)) & 255));
    return b;
}

std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& raw) {
    // compressBound gives the worst-case size; the buffer is then shrunk to what compress2
    // actually wrote at level 9.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    out.resize(size);
    return out;
}

} // namespace

std::string mapTmx(int wave) {
    const MapBuilder m = buildMap(wave);
    const MapLook look = lookOfWave(wave);
    const TileBook& book = streetTiles();
    // Rows of kTilesPerRow tiles rounded up, times kTile pixels; e.g. 100 tiles at 16 per row need
    // 7 rows.
    const int sheetH = (book.count() + kTilesPerRow - 1) / kTilesPerRow * kTile;
    std::string x;
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x += "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
         std::to_string(kMapW) + "\" height=\"" + std::to_string(kMapH) +
         "\" tilewidth=\"32\" tileheight=\"32\">\n";
    x +=
        " <properties>\n  <property name=\"wave\" value=\"" + std::to_string(wave) + "\"/>\n </properties>\n";
    x += " <tileset firstgid=\"1\" name=\"street\" tilewidth=\"32\" tileheight=\"32\">\n";
    // The path climbs out of data/ because generateMaps writes maps there and generateTiles writes
    // sheets under images/.
    x += "  <image source=\"../images/" + tileImageName(look) + "\" width=\"" +
         std::to_string(kTilesPerRow * kTile) + "\" height=\"" + std::to_string(sheetH) + "\"/>\n";
    x += " </tileset>\n";
    const char* names[3] = {"Buildings", "Street", "Details"};
    for (int l = 0; l < 3; ++l) {
        // The street layer is stored plain, the other two zlib-compressed.
        const bool zipped = l != 1;
        const std::vector<std::uint8_t> raw = littleEndian(m.layers[l]);
        // The Street layer's bytes are Base64-encoded directly; the other two are compressed first
        // and marked compression="zlib".
        const std::string data = base64(zipped ? zlibCompress(raw) : raw);
        x += " <layer name=\"" + std::string(names[l]) + "\" width=\"" + std::to_string(kMapW) +
             "\" height=\"" + std::to_string(kMapH) + "\">\n";
        x += "  <properties>\n   <property name=\"tileset\" value=\"street\"/>\n   <property "
             "name=\"nocollide\" value=\"true\"/>\n  </properties>\n";
        x += std::string("  <data encoding=\"base64\"") + (zipped ? " compression=\"zlib\"" : "") + ">\n   " +
             data + "\n  </data>\n";
        x += " </layer>\n";
    }
    x += "</map>\n";
    return x;
}

void generateTiles(Output& out) {
    const char* names[4] = {"day", "dusk", "overcast", "sunset"};
    for (int i = 0; i < 4; ++i) {
        // names[i] only feeds the description; the sheet and file name come from MapLook value i.
        const Canvas sheet = streetTiles().render(static_cast<MapLook>(i));
        out.grid("images/" + tileImageName(static_cast<MapLook>(i)), sheet, kTile, kTile,
                 streetTiles().count(), kTilesPerRow, 0,
                 std::string("street tile set, ") + names[i] +
                     " light: facades, shopfronts, signs, sidewalk, road, helipad, plaza");
    }
}

void generateMaps(Output& out) {
    for (int wave = 1; wave <= 25; ++wave) {
        // Each wave is rebuilt from its own seed, so waves do not depend on each other or on run
        // order.
        const std::string tmx = mapTmx(wave);
        out.file("data/Map" + std::to_string(wave) + ".tmx",
                 std::vector<std::uint8_t>(tmx.begin(), tmx.end()),
                 std::string("wave ") + std::to_string(wave) + " street, 256x24 tiles of 32, tiles " +
                     tileImageName(lookOfWave(wave)));
    }
}

} // namespace assetgen
