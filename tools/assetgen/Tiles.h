#pragma once
// The street tile set: 32 × 32 tiles for facades, shopfronts, sidewalks, the road, the helipad and
// the plaza, drawn once per sky style with the same layout, so every map can use any of them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Sky.h"

namespace assetgen {

constexpr int kTile = 32;
constexpr int kTilesPerRow = 16;

// Draws colours through the style's light: grade() tints ordinary surfaces, glow colours (lit
// windows, neon) pass unchanged.
struct Painter {
    MapLook look = MapLook::Day;
    Argb grade(Argb c) const;
};

class TileBook {
public:
    using Draw = std::function<void(Canvas&, const Painter&)>;
    // A single tile.
    void add(const std::string& name, Draw draw);
    // A block of w × h tiles drawn as one picture; its tiles are named name@x,y.
    void addStamp(const std::string& name, int w, int h, Draw draw);
    // 0-based tile index; throws for an unknown name.
    int id(const std::string& name) const;
    bool has(const std::string& name) const { return _index.count(name) != 0; }
    int count() const { return static_cast<int>(_names.size()); }
    Canvas render(MapLook look) const;

private:
    struct Entry {
        int first = 0; // first tile index
        int w = 1, h = 1;
        Draw draw;
    };
    std::vector<std::string> _names;
    std::map<std::string, int> _index;
    std::vector<Entry> _entries;
};

const TileBook& streetTiles();

// Facade styles and shop signs available to the maps.
constexpr int kFacadeStyles = 5;
const std::vector<std::string>& shopSigns();
int signWidth(const std::string& sign); // in tiles

// Name of the tile-set picture for a style ("StreetTiles1.png" …).
std::string tileImageName(MapLook look);

} // namespace assetgen
