#pragma once
// One bitmap cut into numbered tiles, drawn in batches into a Graphics.
//
// addTileRect numbers the tiles 0, 1, 2, … in call order. A tile's centre point (its pivot) is
// given in pixels from the rectangle's top-left corner; without one the pivot is (0, 0), the
// top-left corner.
//
// drawTiles reads the data array quad by quad:
//   x, y, id, [scale if TILE_SCALE], [rotation if TILE_ROTATION],
//   [a, b, c, d if TILE_TRANS_2x2 — then scale and rotation are not read],
//   [red, green, blue if TILE_RGB], [alpha if TILE_ALPHA]
// A tile point (u, v), measured from the tile's pivot, lands at
//   (x + a·u + c·v, y + b·u + d·v)
// (with TILE_SCALE s and TILE_ROTATION r radians instead: a = s·cos r, b = s·sin r, c = −s·sin r,
// d = s·cos r, so a positive rotation turns clockwise on screen). Colours multiply the tile's
// pixels (0 … 1); alpha multiplies their opacity. The blend bits choose how the quads combine
// with what is below: TILE_BLEND_ADD, TILE_BLEND_MULTIPLY, TILE_BLEND_SCREEN, else normal.
// A quad naming a tile that does not exist is skipped; an incomplete last quad is ignored.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class Graphics;

// The tiles of one sheet; shared with the Graphics batches drawn from it.
struct TileTable {
    struct Tile {
        Rectangle rect;
        Point center;
    };
    std::shared_ptr<BitmapData> bitmap;
    std::vector<Tile> tiles;
};

// One decoded quad: the tile rectangle's corners (top-left, top-right, bottom-right,
// bottom-left) in the drawing's coordinates, the source rectangle in the bitmap, and the colour.
struct TileQuad {
    Point corners[4];
    Rectangle source;
    double red = 1, green = 1, blue = 1, alpha = 1;
};

class Tilesheet {
public:
    static constexpr int TILE_SCALE = 0x0001;
    static constexpr int TILE_ROTATION = 0x0002;
    static constexpr int TILE_RGB = 0x0004;
    static constexpr int TILE_ALPHA = 0x0008;
    static constexpr int TILE_TRANS_2x2 = 0x0010;
    static constexpr int TILE_BLEND_NORMAL = 0x00000000;
    static constexpr int TILE_BLEND_ADD = 0x00010000;
    static constexpr int TILE_BLEND_MULTIPLY = 0x00020000;
    static constexpr int TILE_BLEND_SCREEN = 0x00040000;
    static constexpr int TILE_BLEND_MASK = 0x000F0000;

    explicit Tilesheet(std::shared_ptr<BitmapData> image);
    virtual ~Tilesheet() = default;
    Tilesheet(const Tilesheet&) = delete;
    Tilesheet& operator=(const Tilesheet&) = delete;

    // Appends a tile and returns its number.
    int addTileRect(const Rectangle& rectangle, const Point* centerPoint = nullptr);
    int numTiles() const { return static_cast<int>(_table->tiles.size()); }
    // The tile's rectangle and pivot; (0, 0, 0, 0) and (0, 0) for a number that is not a tile.
    Rectangle getTileRect(int id) const;
    Point getTileCenter(int id) const;
    const std::shared_ptr<BitmapData>& bitmap() const { return _table->bitmap; }

    // Appends one batch of quads to graphics (see the layout above). count is the number of
    // doubles of data to use; −1 (or more than there are) uses all of them.
    void drawTiles(Graphics& graphics, std::span<const double> data, bool smooth = false, int flags = 0,
                   int count = -1) const;
    // As drawTiles with the first `count` doubles of data, taken over without a copy: data gets back
    // a buffer of at least its former size whose contents are unspecified. A caller that rewrites
    // its quads every frame trades the same two buffers back and forth.
    void drawTilesExchanging(Graphics& graphics, std::vector<double>& data, std::size_t count, bool smooth,
                             int flags) const;

    // Doubles per quad for the given flags.
    static int stride(int flags);

    // Calls f(const TileQuad&) for each complete quad of data that names an existing tile.
    template <class F>
    static void forEachQuad(const TileTable& table, std::span<const double> data, int flags, F&& f);

    std::shared_ptr<const TileTable> table() const { return _table; }

private:
    std::shared_ptr<TileTable> _table;
};

inline int Tilesheet::stride(int flags) {
    int n = 3;
    if (flags & TILE_TRANS_2x2) {
        n += 4;
    } else {
        if (flags & TILE_SCALE) n += 1;
        if (flags & TILE_ROTATION) n += 1;
    }
    if (flags & TILE_RGB) n += 3;
    if (flags & TILE_ALPHA) n += 1;
    return n;
}

template <class F>
void Tilesheet::forEachQuad(const TileTable& table, std::span<const double> data, int flags, F&& f) {
    const int n = stride(flags);
    const std::size_t quads = data.size() / static_cast<std::size_t>(n);
    const double tileCount = static_cast<double>(table.tiles.size());
    TileQuad q;
    for (std::size_t i = 0; i < quads; ++i) {
        const double* p = data.data() + i * static_cast<std::size_t>(n);
        const double x = p[0], y = p[1], idValue = p[2];
        if (!(idValue >= 0.0 && idValue < tileCount)) continue; // also rejects NaN
        const auto& tile = table.tiles[static_cast<std::size_t>(idValue)];
        int k = 3;
        double a = 1, b = 0, c = 0, d = 1;
        if (flags & TILE_TRANS_2x2) {
            a = p[k];
            b = p[k + 1];
            c = p[k + 2];
            d = p[k + 3];
            k += 4;
        } else {
            double s = 1, r = 0;
            if (flags & TILE_SCALE) s = p[k++];
            if (flags & TILE_ROTATION) r = p[k++];
            const double cr = std::cos(r), sr = std::sin(r);
            a = s * cr;
            b = s * sr;
            c = -s * sr;
            d = s * cr;
        }
        if (flags & TILE_RGB) {
            q.red = p[k];
            q.green = p[k + 1];
            q.blue = p[k + 2];
            k += 3;
        } else {
            q.red = q.green = q.blue = 1.0;
        }
        q.alpha = (flags & TILE_ALPHA) ? p[k] : 1.0;
        const double u0 = -tile.center.x, v0 = -tile.center.y;
        const double u1 = u0 + tile.rect.width, v1 = v0 + tile.rect.height;
        auto map = [&](double u, double v) { return Point(x + a * u + c * v, y + b * u + d * v); };
        q.corners[0] = map(u0, v0);
        q.corners[1] = map(u1, v0);
        q.corners[2] = map(u1, v1);
        q.corners[3] = map(u0, v1);
        q.source = tile.rect;
        f(static_cast<const TileQuad&>(q));
    }
}

} // namespace platform
