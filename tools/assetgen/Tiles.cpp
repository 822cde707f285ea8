/*
 * Generates a street tile atlas. build() registers named tiles and multi-tile stamps in a
 * TileBook, each with a drawing callback, and TileBook::render runs every callback with a Painter
 * carrying one MapLook, then copies the pixels into a sheet in id order, kTilesPerRow ids per row.
 * Painter::grade recolours ordinary colours for the look, while glow-flagged colours (lit glass,
 * neon, lamps) skip grading so they stay bright after dark. Ids follow registration order, so
 * inserting or moving an add call in build() shifts the id of every later tile. streetTiles()
 * builds the book once on first use and every render call reuses it.
 */
#include "Tiles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "PixelFont.h"
#include "Rng.h"
#include "Shapes.h"

namespace assetgen {

// Computes a luma l with weights 0.3/0.59/0.11 and keeps the alpha channel in every branch.
// Overcast moves each channel halfway toward l before scaling it, Dusk and Sunset scale and offset
// each channel separately, and Day returns the colour unchanged. For example, pure red (255,0,0)
// at Dusk gives r = 255*0.55+14 = 154.25, g = 8 and b = 30 before clamp255.
Argb Painter::grade(Argb c) const {
    const double r = redOf(c), g = greenOf(c), b = blueOf(c);
    const double l = 0.3 * r + 0.59 * g + 0.11 * b;
    switch (look) {
    case MapLook::Day:
        return c;
    case MapLook::Overcast:
        return argb(alphaOf(c), clamp255((r * 0.5 + l * 0.5) * 0.88), clamp255((g * 0.5 + l * 0.5) * 0.9),
                    clamp255((b * 0.5 + l * 0.5) * 0.96 + 6));
    case MapLook::Dusk:
        return argb(alphaOf(c), clamp255(r * 0.55 + 14), clamp255(g * 0.46 + 8), clamp255(b * 0.7 + 30));
    case MapLook::Sunset:
        return argb(alphaOf(c), clamp255(r * 0.98 + 10), clamp255(g * 0.72), clamp255(b * 0.58));
    }
    // Reached only for a MapLook value that none of the cases handle; the colour passes through
    // ungraded.
    return c;
}

// A 1×1 stamp; addStamp registers its single cell under the bare name with no "@x,y" suffix.
void TileBook::add(const std::string& name, Draw draw) {
    addStamp(name, 1, 1, std::move(draw));
}

// Reserves w*h consecutive ids starting at count(), named row by row as "name@x,y". For example, a
// 2×1 "bench" registered when count() is n gives "bench@0,0" = n and "bench@1,0" = n+1. render
// depends on this row-major order to place each cell.
void TileBook::addStamp(const std::string& name, int w, int h, Draw draw) {
    Entry e;
    e.first = count();
    e.w = w;
    e.h = h;
    e.draw = std::move(draw);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::string n =
                (w == 1 && h == 1) ? name : name + "@" + std::to_string(x) + "," + std::to_string(y);
            // Names must be unique across the whole book; a clash throws std::runtime_error.
            if (_index.count(n)) throw std::runtime_error("duplicate tile " + n);
            _index[n] = count();
            _names.push_back(n);
        }
    // One Entry per stamp, pushed after all its cell names; render uses its first, w and h to map
    // the drawn picture back onto those ids.
    _entries.push_back(std::move(e));
}

// Stamp cells can only be found by their suffixed names (e.g. "tree@1,3"); a missing name throws
// instead of returning a default id.
int TileBook::id(const std::string& name) const {
    auto it = _index.find(name);
    if (it == _index.end()) throw std::runtime_error("unknown tile " + name);
    return it->second;
}

// Sheet height is the tile count rounded up to whole rows. For example, with 16 tiles per row, 45
// tiles need (45+15)/16 = 3 rows, and an empty book gives a sheet with zero rows.
Canvas TileBook::render(MapLook look) const {
    const int rows = (count() + kTilesPerRow - 1) / kTilesPerRow;
    Canvas sheet(kTilesPerRow * kTile, rows * kTile);
    // One Painter is shared by every draw call, so all tiles in a sheet are graded for the same
    // look.
    Painter p;
    p.look = look;
    for (const Entry& e : _entries) {
        // Each stamp draws once into its own canvas covering all its cells; the canvas is then cut
        // into tile cells.
        Canvas pic(e.w * kTile, e.h * kTile);
        e.draw(pic, p);
        for (int ty = 0; ty < e.h; ++ty)
            for (int tx = 0; tx < e.w; ++tx) {
                // Cell (tx,ty) gets id first + ty*w + tx, the same order in which addStamp named
                // it. Each cell is placed on its own, so a stamp may wrap across sheet rows.
                const int idx = e.first + ty * e.w + tx;
                // For example, with 16 tiles per row, id 19 lands in column 3 of row 1, at pixel
                // (3*kTile, kTile).
                const int sx = (idx % kTilesPerRow) * kTile, sy = (idx / kTilesPerRow) * kTile;
                for (int y = 0; y < kTile; ++y)
                    for (int x = 0; x < kTile; ++x)
                        sheet.set(sx + x, sy + y, pic.get(tx * kTile + x, ty * kTile + y));
            }
    }
    return sheet;
}

std::string tileImageName(MapLook look) {
    // The file number is the enum's underlying value plus one, so the look with value 0 writes
    // "StreetTiles1.png". Reordering MapLook renames the output files.
    return "StreetTiles" + std::to_string(static_cast<int>(look) + 1) + ".png";
}

const std::vector<std::string>& shopSigns() {
    // Built once on first call. Its order fixes each sign's colours in build() (index mod 6) and
    // whether it is neon (even index).
    static const std::vector<std::string> signs = {
        "CAFE",    "DELI",    "BOOKS",   "PIZZA",  "HOTEL", "DINER",  "BAKERY", "TOYS",   "SHOES",
        "FLOWERS", "RECORDS", "LAUNDRY", "MARKET", "GYM",   "TAILOR", "ARCADE", "CINEMA", "NOODLES"};
    return signs;
}

int signWidth(const std::string& sign) {
    // Text is drawn at scale 2, hence the doubling, plus a 14-pixel margin (7 px per side). The
    // result is rounded up to whole tiles with a floor of 2. For example, with 32-pixel tiles, 60
    // px gives 2 tiles and 70 px gives 3.
    const int px = PixelFont::textWidth(sign) * 2 + 14;
    return std::max(2, (px + kTile - 1) / kTile);
}

namespace {

// Colour set for one building style: wall is the texture base, trim is used for sills, parapets,
// piers and sign bands, and frame is used for glazing bars and shopfront surrounds. texture
// selects the pattern branch in wallTexture.
struct Facade {
    Argb wall, trim, frame, accent;
    int texture; // 0 brick, 1 concrete, 2 stone blocks, 3 glass grid, 4 stucco
};

// The index s of each style becomes the "f<s>." and "sf<s>." name prefix and feeds the texture and
// shelf seeds in build().
const Facade kFacades[kFacadeStyles] = {
    {hex(0x9A4634), hex(0xE6D6B4), hex(0x3A2A24), hex(0x7A3428), 0},
    {hex(0x9C9EA6), hex(0xCDCFD4), hex(0x4A4E58), hex(0x7E828C), 1},
    {hex(0xC4A472), hex(0xEADAB2), hex(0x5A4630), hex(0xA88A5C), 2},
    {hex(0x3E5C7C), hex(0x2A3A4C), hex(0x1E2A38), hex(0x5A7A9C), 3},
    {hex(0x5E8C86), hex(0xE4ECE2), hex(0x2E4442), hex(0x46706A), 4},
};

// Fills a rectangle, grading the colour unless glow is set, in which case the raw colour is kept
// for light sources.
void rectP(Canvas& c, const Painter& p, int x, int y, int w, int h, Argb col, bool glow = false) {
    c.fillRect(x, y, w, h, glow ? col : p.grade(col));
}

// Patterns are computed from absolute coordinates X = ox+x and Y = oy+y, so a partial fill
// continues the same grid as a full tile. The top tiles start at oy 12 for this reason. The
// colours are graded once up front, and the seed only affects the stucco branch.
void wallTexture(Canvas& c, const Painter& p, const Facade& f, int ox, int oy, int w, int h, int seed) {
    Rng rng(static_cast<std::uint64_t>(seed));
    const Argb base = p.grade(f.wall), dark = p.grade(shadeOf(f.wall, -0.25)),
               light = p.grade(shadeOf(f.wall, 0.15));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int X = ox + x, Y = oy + y;
            Argb col = base;
            switch (f.texture) {
            // Eight-pixel bricks in four-pixel courses, with every odd course shifted by 4. For
            // example, at Y=5 (course 1) bx = (X+4)%8, so vertical mortar falls at X = 3, 11,
            // 19..., and the row where Y%4==3 is the horizontal mortar.
            case 0: { // bricks 8 × 4 with mortar
                const int row = Y / 4;
                const int bx = (X + (row % 2) * 4) % 8;
                if (Y % 4 == 3 || bx == 7)
                    col = p.grade(hex(0xB8A890));
                else if ((X / 8 + row * 3) % 5 == 0)
                    col = dark;
                else if ((X / 8 + row * 7) % 7 == 0)
                    col = light;
                break;
            }
            // Panels 32 wide and 16 high, with a dark joint on each panel's last row and column
            // and sparse light specks where 7X+13Y is a multiple of 23.
            case 1: // concrete panels
                if (Y % 16 == 15 || X % 32 == 31)
                    col = dark;
                else if ((X * 7 + Y * 13) % 23 == 0)
                    col = light;
                break;
            // Stones 16×8 with alternate rows offset by 8. Bottom and right edges are dark and top
            // and left edges light, which gives each block a bevel.
            case 2: { // stone blocks 16 × 8
                const int row = Y / 8;
                const int bx = (X + (row % 2) * 8) % 16;
                if (Y % 8 == 7 || bx == 15)
                    col = dark;
                else if (Y % 8 == 0 || bx == 0)
                    col = light;
                break;
            }
            // Frame lines every 16 px. Inside each pane the colour shades from light at the top to
            // dark at the bottom, with a two-pixel diagonal highlight where the in-pane x+y is 9
            // or 10.
            case 3: // glass curtain wall
                if (X % 16 == 0 || Y % 16 == 0)
                    col = p.grade(f.frame);
                else {
                    const double t = (Y % 16) / 16.0;
                    col = p.grade(mix(shadeOf(f.wall, 0.25), shadeOf(f.wall, -0.2), t));
                    if ((X % 16) + (Y % 16) == 9 || (X % 16) + (Y % 16) == 10)
                        col = p.grade(shadeOf(f.wall, 0.45));
                }
                break;
            // Speckles consume the Rng once or twice per pixel in row-major order. The same seed
            // and size reproduce the same speckles, but changing w or h shifts them.
            default: // stucco speckle
                if (rng.chance(0.08))
                    col = dark;
                else if (rng.chance(0.05))
                    col = light;
                break;
            }
            c.set(X, Y, col);
        }
}

// Window glass by style: reflective by day, lit or dark at dusk.
Argb glassColor(const Painter& p, int variant, int y, int h, bool& glow) {
    // t runs from 0 on the top row to 1 on the bottom row; max(1, h-1) avoids dividing by zero
    // when h is 1. glow is set only for Dusk variants other than 1 and for Sunset variant 1, and
    // callers then skip grading.
    glow = false;
    const double t = static_cast<double>(y) / std::max(1, h - 1);
    switch (p.look) {
    case MapLook::Day:
        return mix(hex(0xB8DCF4), hex(0x3E6E9E), t);
    case MapLook::Overcast:
        return mix(hex(0xA4AEB8), hex(0x4E5A68), t);
    case MapLook::Dusk:
        if (variant != 1) {
            glow = true;
            return variant == 2 ? mix(hex(0xF8C060), hex(0xD88A40), t) : mix(hex(0xFFE8A0), hex(0xF0B050), t);
        }
        return mix(hex(0x3A3A66), hex(0x1E1E3A), t);
    case MapLook::Sunset:
        if (variant == 1) {
            glow = true;
            return mix(hex(0xFFE0A0), hex(0xF0A050), t);
        }
        return mix(hex(0xF8B070), hex(0x8A4A50), t);
    }
    // Fallback for a MapLook the switch does not cover.
    return 0;
}

void window(Canvas& c, const Painter& p, const Facade& f, int ox, int oy, int variant) {
    // Fixed geometry inside one tile: an 18×21 pane at (ox+7, oy+5), a 2-pixel trim ring, then a
    // 1-pixel frame ring. The sill and shadow below reach row oy+30, so the window fits a 32-pixel
    // tile.
    const int x = ox + 7, y = oy + 5, w = 18, h = 21;
    rectP(c, p, x - 2, y - 2, w + 4, h + 4, f.trim);
    rectP(c, p, x - 1, y - 1, w + 2, h + 2, f.frame);
    for (int yy = 0; yy < h; ++yy) {
        bool glow;
        const Argb g = glassColor(p, variant, yy, h, glow);
        // Each row's colour comes from glassColor. Lit rows are written raw so they are not
        // darkened by the dusk grade.
        for (int xx = 0; xx < w; ++xx) c.set(x + xx, y + yy, glow ? g : p.grade(g));
    }
    // Mullion and a glint.
    rectP(c, p, x + w / 2, y, 1, h, f.frame);
    rectP(c, p, x, y + h / 2, w, 1, f.frame);
    // The specular glint is drawn only in the two daylight looks, where the glass is reflective
    // rather than lit.
    if (p.look == MapLook::Day || p.look == MapLook::Overcast) {
        c.set(x + 2, y + 2, p.grade(hex(0xFFFFFF)));
        c.set(x + 3, y + 2, p.grade(hex(0xFFFFFF)));
        c.set(x + 2, y + 3, p.grade(hex(0xFFFFFF)));
    }
    if (variant == 2) { // curtains
        // At Dusk the curtains skip grading so they stay as bright as the lit glass behind them.
        rectP(c, p, x, y, 4, h, hex(0xB04848), p.look == MapLook::Dusk);
        rectP(c, p, x + w - 4, y, 4, h, hex(0xB04848), p.look == MapLook::Dusk);
    }
    // Sill with its shadow.
    rectP(c, p, x - 3, y + h + 1, w + 6, 3, f.trim);
    // The sill sits at rows y+h+1 to y+h+3, and its shadow is a darker wall shade one row below.
    rectP(c, p, x - 2, y + h + 4, w + 4, 1, shadeOf(f.wall, -0.4));
}

void awning(Canvas& c, const Painter& p, int ox, int w, Argb a, Argb b, bool leftEnd, bool rightEnd) {
    // A striped canvas awning over the top of a shopfront, scalloped along its edge.
    for (int x = 0; x < w; ++x) {
        // Stripes and scallops use the absolute X, so awning tiles placed side by side continue
        // the same 8-pixel stripe pattern.
        const int X = ox + x;
        const bool stripe = (X / 8) % 2 == 0;
        const Argb col = stripe ? a : b;
        // Depth alternates every 4 px between 18 and 16 rows, which forms the scalloped edge. For
        // example, X=5 has X%8 = 5, which is at least 4, so the depth is 16; it lies in stripe a,
        // with a highlight on rows 0–2 and shade on rows 13–15.
        const int depth = 16 + ((X % 8) < 4 ? 2 : 0);
        for (int y = 0; y < depth; ++y) {
            Argb cc = col;
            if (y < 3)
                cc = shadeOf(col, 0.25);
            else if (y > depth - 4)
                cc = shadeOf(col, -0.3);
            c.set(X, y, p.grade(cc));
        }
        c.set(X, depth, p.grade(hex(0x201820)));
        // A dark hem row, then three rows of translucent black blended over whatever lies below,
        // as a soft shadow.
        for (int y = depth + 1; y < depth + 4; ++y) c.blend(X, y, argb(70, 0, 0, 0));
    }
    // End posts are drawn only on the L and R variants; the M piece repeats with no posts.
    if (leftEnd) rectP(c, p, ox, 0, 2, 18, hex(0x302028));
    if (rightEnd) rectP(c, p, ox + w - 2, 0, 2, 18, hex(0x302028));
}

// Draws a framed board at rows 5–27 across the full canvas width, then centred scale-2 text with a
// 1-pixel dark drop shadow. The halo canvas is 32 rows high, which matches a one-tile-high sign.
void shopSign(Canvas& c, const Painter& p, const std::string& text, Argb board, Argb ink, bool neon) {
    const int w = c.width();
    // Only neon signs glow, and only in the Dusk and Sunset looks. Otherwise the ink is graded
    // like any other colour.
    const bool glowing = neon && (p.look == MapLook::Dusk || p.look == MapLook::Sunset);
    rectP(c, p, 2, 5, w - 4, 23, hex(0x201A18));
    rectP(c, p, 3, 6, w - 6, 21, board);
    rectP(c, p, 3, 6, w - 6, 2, shadeOf(board, 0.3));
    rectP(c, p, 3, 25, w - 6, 2, shadeOf(board, -0.3));
    // The width at scale 2 must use the same doubling as signWidth, or the centred text would
    // overrun the margin that signWidth reserved.
    const int tw = PixelFont::textWidth(text) * 2;
    const Argb col = glowing ? ink : p.grade(ink);
    // The halo is drawn as translucent text plus an outline with lower alpha on a separate canvas,
    // then blitted so it sits under the shadow and the crisp text.
    if (glowing) {
        Canvas halo(w, 32);
        PixelFont::draw(halo, (w - tw) / 2, 9, text, withAlpha(ink, 110), 2);
        halo.outline(withAlpha(ink, 70), true);
        c.blit(halo, 0, 0);
    }
    PixelFont::draw(c, (w - tw) / 2 + 1, 10, text, p.grade(hex(0x141010)), 2);
    PixelFont::draw(c, (w - tw) / 2, 9, text, col, 2);
}

// Joints fall on the first column and row. Because Y%32 equals y%32, row only changes the diagonal
// speckles (7x+5Y divisible by 29) and whether the top shadow is added.
void sidewalkSlab(Canvas& c, const Painter& p, int row) {
    const Argb base = hex(0xB4AEA4), joint = hex(0x8E887E), light = hex(0xC8C2B8);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Argb col = base;
            const int Y = y + row * 32;
            if (x % 32 == 0 || Y % 32 == 0)
                col = joint;
            else if (x % 32 == 1 || Y % 32 == 1)
                col = light;
            else if (((x * 7 + Y * 5) % 29) == 0)
                col = joint;
            c.set(x, y, p.grade(col));
        }
    // Only the far row (row 0) gets the three-row shadow along the building line.
    if (row == 0) {
        // The building line: a shadow at the top of the far sidewalk.
        for (int x = 0; x < 32; ++x) {
            c.set(x, 0, p.grade(hex(0x3A3430)));
            c.set(x, 1, p.grade(hex(0x6E6860)));
            c.set(x, 2, p.grade(hex(0x8E887E)));
        }
    }
}

// Each pixel draws one uniform value: below 0.08 gives the dark speck, 0.08 to 0.13 the light
// speck, and anything else the base. A fixed seed makes a tile look the same in every render and
// every MapLook.
void asphalt(Canvas& c, const Painter& p, int seed, int y0 = 0) {
    Rng rng(static_cast<std::uint64_t>(seed));
    for (int y = y0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Argb col = hex(0x4A4C52);
            const double r = rng.uniform();
            if (r < 0.08)
                col = hex(0x3C3E44);
            else if (r < 0.13)
                col = hex(0x5A5C62);
            c.set(x, y, p.grade(col));
        }
}

// The top row and left column are darker slab joints; elsewhere about 6% of pixels are speckled.
void concrete(Canvas& c, const Painter& p, int seed) {
    Rng rng(static_cast<std::uint64_t>(seed));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Argb col = hex(0x8A8C90);
            if (x == 0 || y == 0)
                col = hex(0x6E7074);
            else if (rng.chance(0.06))
                col = hex(0x7C7E82);
            c.set(x, y, p.grade(col));
        }
}

// Registration order here defines every tile id. Every Rng below is constructed from a fixed seed
// inside the draw callback, so each look renders the same layout and only the colours change.
TileBook build() {
    TileBook t;
    // --- facades -----------------------------------------------------------------------------------
    for (int s = 0; s < kFacadeStyles; ++s) {
        const Facade f = kFacades[s];
        // Prefix "f<s>." (e.g. "f2.wall"). Seeds of the form s*10+k give each style and tile its
        // own stucco pattern.
        const std::string n = "f" + std::to_string(s) + ".";
        t.add(n + "wall",
              [f, s](Canvas& c, const Painter& p) { wallTexture(c, p, f, 0, 0, 32, 32, s * 10 + 1); });
        for (int v = 0; v < 3; ++v)
            t.add(n + "win" + std::to_string(v), [f, s, v](Canvas& c, const Painter& p) {
                wallTexture(c, p, f, 0, 0, 32, 32, s * 10 + 2 + v);
                // The glass-curtain style (texture 3) gets no framed window. Instead it lights
                // some of its four 15×15 panes.
                if (f.texture != 3)
                    window(c, p, f, 0, 0, v);
                else {
                    // Curtain wall: a few panes lit at dusk, scattered.
                    for (int yy = 1; yy < 32; yy += 16)
                        for (int xx = 1; xx < 32; xx += 16) {
                            // Chooses which pane lights up. For example, with s=3 and v=1 the pane
                            // at (1,1) gives (5+0+0+3)%4 = 0, so it is lit. glassColor glows for
                            // variant 0 only at Dusk, so these panes light up only in that look.
                            const int pick = (v * 5 + xx / 16 * 3 + yy / 16 * 7 + s) % 4;
                            bool glow;
                            const Argb g = glassColor(p, pick == 0 ? 0 : 1, 8, 16, glow);
                            if (glow && pick == 0) c.fillRect(xx, yy, 15, 15, g);
                        }
                }
            });
        // Left pilaster: a 6-pixel trim strip with a dark outer line and a softer line on its
        // inner edge.
        t.add(n + "edgeL", [f, s](Canvas& c, const Painter& p) {
            wallTexture(c, p, f, 0, 0, 32, 32, s * 10 + 6);
            rectP(c, p, 0, 0, 6, 32, f.trim);
            rectP(c, p, 0, 0, 1, 32, shadeOf(f.trim, -0.5));
            rectP(c, p, 5, 0, 1, 32, shadeOf(f.trim, -0.3));
        });
        // Mirror of edgeL, with a highlight instead of a shadow on the inner edge.
        t.add(n + "edgeR", [f, s](Canvas& c, const Painter& p) {
            wallTexture(c, p, f, 0, 0, 32, 32, s * 10 + 7);
            rectP(c, p, 26, 0, 6, 32, f.trim);
            rectP(c, p, 31, 0, 1, 32, shadeOf(f.trim, -0.5));
            rectP(c, p, 26, 0, 1, 32, shadeOf(f.trim, 0.2));
        });
        for (int k = 0; k < 3; ++k)
            t.add(n + (k == 0 ? "topL" : (k == 1 ? "top" : "topR")), [f, s, k](Canvas& c, const Painter& p) {
                // The wall fills only rows 12–31 and continues the texture grid from oy 12. Rows
                // 2–11 are the parapet and cornice, and k adds a left or right corner post.
                wallTexture(c, p, f, 0, 12, 32, 20, s * 10 + 8);
                // Parapet and cornice.
                rectP(c, p, 0, 2, 32, 8, f.trim);
                rectP(c, p, 0, 2, 32, 1, shadeOf(f.trim, 0.3));
                rectP(c, p, 0, 10, 32, 2, shadeOf(f.trim, -0.35));
                rectP(c, p, 0, 12, 32, 2, shadeOf(f.wall, -0.45));
                // Dentils every 6 px from x=2 (at 2, 8, 14, 20 and 26), so the last one ends at
                // x=28, inside the tile.
                for (int x = 2; x < 32; x += 6) rectP(c, p, x, 9, 3, 2, shadeOf(f.trim, -0.2));
                if (k == 0) {
                    rectP(c, p, 0, 0, 7, 32, f.trim);
                    rectP(c, p, 0, 0, 1, 32, shadeOf(f.trim, -0.5));
                }
                if (k == 2) {
                    rectP(c, p, 25, 0, 7, 32, f.trim);
                    rectP(c, p, 31, 0, 1, 32, shadeOf(f.trim, -0.5));
                }
                c.hline(0, 31, 0, 0);
                // A dark line on row 1, just above the parapet, marking the roof edge.
                c.hline(0, 31, 1, p.grade(shadeOf(f.trim, -0.55)));
            });
        // Sign band above the shops.
        t.add(n + "band", [f](Canvas& c, const Painter& p) {
            // The sign band is trim with a dark top edge, a highlight on row 2 and a shaded bottom
            // four rows.
            rectP(c, p, 0, 0, 32, 32, f.trim);
            rectP(c, p, 0, 0, 32, 2, shadeOf(f.trim, -0.4));
            rectP(c, p, 0, 28, 32, 4, shadeOf(f.trim, -0.3));
            rectP(c, p, 0, 2, 32, 1, shadeOf(f.trim, 0.3));
        });
        // Shopfront: display window, door and pier, each two tiles high.
        auto shopGlass = [f](Canvas& c, const Painter& p, int x0, int x1, int y0, int y1, int seed) {
            Rng rng(static_cast<std::uint64_t>(seed));
            const bool lit = p.look == MapLook::Dusk || p.look == MapLook::Sunset;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const double t = static_cast<double>(y - y0) / (y1 - y0);
                    Argb g =
                        lit ? mix(hex(0xFFE6A8), hex(0xE8A860), t) : mix(hex(0x9CC4DC), hex(0x3E5E78), t);
                    c.set(x, y, lit ? g : p.grade(g));
                }
            // Goods on shelves behind the glass.
            for (int sy = y0 + 14; sy < y1 - 4; sy += 14) {
                rectP(c, p, x0, sy, x1 - x0, 2, hex(0x5A4636), lit);
                // Item spacing and size come from the seeded Rng. The seed passed by each caller
                // keeps the shelf contents fixed across renders.
                for (int x = x0 + 2; x < x1 - 4; x += rng.between(4, 7))
                    rectP(c, p, x, sy - rng.between(3, 7), 3, 3 + rng.between(0, 4),
                          rng.chance(0.5) ? hex(0xD86A4A) : hex(0x5A8ACA), lit);
            }
            // The reflection streak is drawn only when the window is not lit.
            if (!lit) c.line(x0 + 3, y1 - 6, x0 + 14, y0 + 5, p.grade(hex(0xE4F2FA)));
            (void)f;
        };
        // A 1×2 stamp on a 32×64 canvas, registered as "sf<s>.win@0,0" and "sf<s>.win@0,1". Glass
        // covers rows 3–49 and the trim kick plate covers rows 52–63.
        t.addStamp("sf" + std::to_string(s) + ".win", 1, 2, [f, shopGlass, s](Canvas& c, const Painter& p) {
            rectP(c, p, 0, 0, 32, 64, f.frame);
            shopGlass(c, p, 2, 30, 3, 50, s * 7 + 1);
            rectP(c, p, 0, 52, 32, 12, f.trim);
            rectP(c, p, 0, 52, 32, 1, shadeOf(f.trim, 0.3));
            rectP(c, p, 0, 62, 32, 2, shadeOf(f.trim, -0.45));
        });
        // The door glass spans x 8–23 and y 8–43. It is a flat warm colour when lit and a graded
        // gradient otherwise, with the handle and threshold drawn after it.
        t.addStamp("sf" + std::to_string(s) + ".door", 1, 2, [f](Canvas& c, const Painter& p) {
            rectP(c, p, 0, 0, 32, 64, f.frame);
            rectP(c, p, 4, 4, 24, 60, shadeOf(f.frame, 0.2));
            const bool lit = p.look == MapLook::Dusk || p.look == MapLook::Sunset;
            for (int y = 8; y < 44; ++y)
                for (int x = 8; x < 24; ++x) {
                    const Argb g = lit ? hex(0xF8D890) : mix(hex(0x9CC4DC), hex(0x3E5E78), (y - 8) / 36.0);
                    c.set(x, y, lit ? g : p.grade(g));
                }
            rectP(c, p, 21, 46, 3, 6, hex(0xD8B040));
            rectP(c, p, 2, 62, 28, 2, hex(0x3A3430));
        });
        // The pier runs the wall texture through both tiles (64 rows) under a 16-pixel trim
        // column.
        t.addStamp("sf" + std::to_string(s) + ".pier", 1, 2, [f, s](Canvas& c, const Painter& p) {
            wallTexture(c, p, f, 0, 0, 32, 64, s * 10 + 9);
            rectP(c, p, 8, 0, 16, 64, f.trim);
            rectP(c, p, 8, 0, 2, 64, shadeOf(f.trim, 0.3));
            rectP(c, p, 22, 0, 2, 64, shadeOf(f.trim, -0.3));
        });
    }
    // --- awnings (overlay on the top of the shopfront) --------------------------------------------
    const std::pair<Argb, Argb> awnings[4] = {{hex(0xC83838), hex(0xF0ECE0)},
                                              {hex(0x2E8A4A), hex(0xF0ECE0)},
                                              {hex(0x2E5AA8), hex(0xF0ECE0)},
                                              {hex(0xE0A020), hex(0x5A3A20)}};
    // Four colour pairs times L/M/R give 12 tiles named "awn<a>.L" and so on. Each draws with ox
    // 0, and 32 is a multiple of the 16-pixel stripe period, so the stripes line up across tiles.
    for (int a = 0; a < 4; ++a)
        for (int k = 0; k < 3; ++k) {
            const auto col = awnings[a];
            t.add("awn" + std::to_string(a) + (k == 0 ? ".L" : (k == 1 ? ".M" : ".R")),
                  [col, k](Canvas& c, const Painter& p) {
                      awning(c, p, 0, 32, col.first, col.second, k == 0, k == 2);
                  });
        }
    // --- shop signs --------------------------------------------------------------------------------
    const Argb boards[6] = {hex(0x2A2E6A), hex(0x7A1E2A), hex(0x1E5A3A),
                            hex(0x3A2A1E), hex(0xE8D8A0), hex(0x202024)};
    const Argb inks[6] = {hex(0xFFD040), hex(0xFFF0D0), hex(0xF0F0F0),
                          hex(0xF8C060), hex(0xA02020), hex(0x40F0F0)};
    // Board and ink repeat every 6 signs and neon alternates with the index. The stamp width comes
    // from signWidth, so each sign's cells run from "sign.<name>@0,0" to "@w-1,0".
    for (std::size_t i = 0; i < shopSigns().size(); ++i) {
        const std::string name = shopSigns()[i];
        const int w = signWidth(name);
        const Argb board = boards[i % 6], ink = inks[i % 6];
        const bool neon = i % 2 == 0;
        t.addStamp("sign." + name, w, 1, [name, board, ink, neon](Canvas& c, const Painter& p) {
            shopSign(c, p, name, board, ink, neon);
        });
    }
    // --- sidewalk and road ---------------------------------------------------------------------------
    t.add("sw.far", [](Canvas& c, const Painter& p) { sidewalkSlab(c, p, 0); });
    t.add("sw.mid", [](Canvas& c, const Painter& p) { sidewalkSlab(c, p, 1); });
    // Kerb band on rows 0–5 with a top highlight, gutter shade on rows 5–6, and a translucent
    // shadow blended on row 7 over the asphalt.
    t.add("road.curb", [](Canvas& c, const Painter& p) {
        asphalt(c, p, 11);
        rectP(c, p, 0, 0, 32, 6, hex(0xC8C4BC));
        rectP(c, p, 0, 0, 32, 1, hex(0xE0DCD4));
        rectP(c, p, 0, 5, 32, 2, hex(0x6E6A64));
        for (int x = 0; x < 32; ++x) c.blend(x, 7, argb(80, 0, 0, 0));
    });
    t.add("road.drain", [](Canvas& c, const Painter& p) {
        asphalt(c, p, 12);
        rectP(c, p, 0, 0, 32, 6, hex(0xC8C4BC));
        rectP(c, p, 0, 0, 32, 1, hex(0xE0DCD4));
        rectP(c, p, 0, 5, 32, 2, hex(0x6E6A64));
        // The grate sits just below the gutter, with bars every 3 px from x=8.
        rectP(c, p, 6, 7, 20, 8, hex(0x2A2A2E));
        for (int x = 8; x < 26; x += 3) rectP(c, p, x, 8, 1, 6, hex(0x6A6A70));
    });
    // Three road fills, each with its own asphalt seed (20+v). Variant 1 adds a crack and variant
    // 2 a patch.
    for (int v = 0; v < 3; ++v)
        t.add("road." + std::to_string(v), [v](Canvas& c, const Painter& p) {
            asphalt(c, p, 20 + v);
            if (v == 1) { // a crack
                // The crack is a random walk seeded with 5: it starts at (6,4) and moves down one
                // row per step to row 29, drifting x by rng.between(-1, 1) each step.
                int x = 6, y = 4;
                Rng rng(5);
                while (y < 30) {
                    c.set(x, y, p.grade(hex(0x2A2C30)));
                    x += rng.between(-1, 1);
                    ++y;
                }
            }
            if (v == 2) { // a patch
                rectP(c, p, 8, 10, 16, 12, hex(0x3E4046));
                c.strokeRect(8, 10, 16, 12, p.grade(hex(0x36383C)));
            }
        });
    t.add("road.lane", [](Canvas& c, const Painter& p) {
        asphalt(c, p, 30);
        // Lane marking across x 0–19 on the bottom three rows. road.lane2 covers x 12–31 on the
        // same rows.
        rectP(c, p, 0, 29, 20, 3, hex(0xF0E8C8));
    });
    t.add("road.lane2", [](Canvas& c, const Painter& p) {
        asphalt(c, p, 31);
        rectP(c, p, 12, 29, 20, 3, hex(0xF0E8C8));
    });
    t.add("road.manhole", [](Canvas& c, const Painter& p) {
        asphalt(c, p, 32);
        // A flat iron lid set in the road: flat tones, a rim and a lid, so it does not read as a
        // rounded stone lying on the street.
        Part m;
        m.ramp = ramp(p.grade(hex(0x4A4640)));
        m.prims = {ellipse({16, 16}, 13, 9)};
        m.prims[0].flat = true;
        drawPart(c, m);
        Part lid;
        lid.ramp = ramp(p.grade(hex(0x5E5A54)));
        lid.outline = false;
        lid.prims = {ellipse({16, 16.5}, 10.5, 6.5)};
        lid.prims[0].flat = true;
        drawPart(c, lid);
        // Vent slots 2 px wide across the lid's middle row, at x 8, 12, 16, 20 and 24.
        for (int x = 8; x < 25; x += 4) c.hline(x, x + 1, 16, p.grade(hex(0x3E3A36)));
    });
    t.add("road.near", [](Canvas& c, const Painter& p) {
        asphalt(c, p, 33);
        // The near kerb fills rows 20–31, with the gutter shade on its top two rows and a
        // highlight line below them.
        rectP(c, p, 0, 20, 32, 12, hex(0xC8C4BC));
        rectP(c, p, 0, 20, 32, 2, hex(0x6E6A64));
        rectP(c, p, 0, 22, 32, 1, hex(0xE0DCD4));
    });
    // Six stacked crosswalk rows. Row 0 starts its stripes at y 8 below the far kerb and row 5
    // stops them at y 20 above the near kerb. Stripes are 6 px wide at x 2, 12 and 22.
    for (int r = 0; r < 6; ++r)
        t.add("cross." + std::to_string(r), [r](Canvas& c, const Painter& p) {
            asphalt(c, p, 40 + r);
            const int y0 = r == 0 ? 8 : 0, y1 = r == 5 ? 20 : 32;
            for (int x = 2; x < 32; x += 10) rectP(c, p, x, y0, 6, y1 - y0, hex(0xEEEAE0));
            if (r == 0) {
                rectP(c, p, 0, 0, 32, 6, hex(0xC8C4BC));
                rectP(c, p, 0, 5, 32, 2, hex(0x6E6A64));
            }
            if (r == 5) {
                rectP(c, p, 0, 20, 32, 12, hex(0xC8C4BC));
                rectP(c, p, 0, 20, 32, 2, hex(0x6E6A64));
            }
        });
    // --- street furniture (details layer) ---------------------------------------------------------
    t.add("hydrant", [](Canvas& c, const Painter& p) {
        Part h;
        h.ramp = ramp(p.grade(hex(0xC8302A)));
        h.glossy = true;
        h.prims = {capsule({16, 14}, {16, 28}, 5), ellipse({16, 12}, 5, 4), capsule({10, 19}, {22, 19}, 2.2),
                   box({16, 29}, 7, 2, 0, 1)};
        drawPart(c, h);
    });
    t.add("trash", [](Canvas& c, const Painter& p) {
        Part b;
        b.ramp = ramp(p.grade(hex(0x3A5A3A)));
        b.prims = {polygon({{8, 10}, {24, 10}, {22, 30}, {10, 30}}, 3)};
        Part lid;
        lid.ramp = ramp(p.grade(hex(0x2A3A2A)));
        lid.prims = {box({16, 9}, 9, 2, 0, 1)};
        drawParts(c, {b, lid});
        for (int y = 13; y < 29; y += 4) c.hline(11, 21, y, p.grade(hex(0x2E4A2E)));
    });
    t.add("mailbox", [](Canvas& c, const Painter& p) {
        Part b;
        b.ramp = ramp(p.grade(hex(0x2E58A8)));
        b.prims = {box({16, 16}, 8, 9, 0, 2.5), ellipse({16, 8}, 8, 4)};
        Part leg;
        leg.ramp = ramp(p.grade(hex(0x2A2A30)));
        leg.prims = {box({16, 28}, 6, 3, 0, 1)};
        drawParts(c, {leg, b});
        c.fillRect(11, 12, 10, 2, p.grade(hex(0x1A2A4A)));
    });
    t.add("newsbox", [](Canvas& c, const Painter& p) {
        Part b;
        b.ramp = ramp(p.grade(hex(0xE0B020)));
        b.prims = {box({16, 19}, 9, 11, 0, 2)};
        drawPart(c, b);
        c.fillRect(10, 12, 12, 8, p.grade(hex(0x9CB8C8)));
        c.fillRect(11, 14, 10, 1, p.grade(hex(0x404040)));
        c.fillRect(11, 16, 8, 1, p.grade(hex(0x404040)));
    });
    // A 2×1 stamp, so the coordinates span a 64×32 canvas; the legs sit near each end.
    t.addStamp("bench", 2, 1, [](Canvas& c, const Painter& p) {
        Part legs;
        legs.ramp = ramp(p.grade(hex(0x2A2A2E)));
        legs.prims = {box({10, 26}, 2, 5, 0, 0.5), box({54, 26}, 2, 5, 0, 0.5)};
        Part wood;
        wood.ramp = ramp(p.grade(hex(0x8A5A30)));
        wood.prims = {box({32, 20}, 28, 2.5, 0, 1), box({32, 10}, 28, 2.5, 0, 1),
                      box({32, 4}, 28, 2.2, 0, 1)};
        drawParts(c, {legs, wood});
    });
    // A 2×4 stamp (64×128). The leaf clusters come from an Rng seeded with 8, so the crown shape
    // is the same in every render.
    t.addStamp("tree", 2, 4, [](Canvas& c, const Painter& p) {
        Part trunk;
        trunk.ramp = ramp(p.grade(hex(0x6A4428)));
        trunk.prims = {capsule({32, 126}, {32, 70}, 4.5, 3.5), capsule({32, 84}, {22, 64}, 2.2),
                       capsule({32, 80}, {42, 62}, 2.2)};
        Part leaves;
        leaves.ramp = ramp(p.grade(hex(0x3E8A3A)));
        Rng rng(8);
        leaves.prims.push_back(ellipse({32, 44}, 26, 30));
        for (int i = 0; i < 9; ++i)
            leaves.prims.push_back(ellipse({32 + rng.range(-18, 18), 44 + rng.range(-24, 20)},
                                           rng.range(9, 14), rng.range(8, 12)));
        Part grate;
        grate.ramp = ramp(p.grade(hex(0x3A3A3E)));
        grate.prims = {box({32, 127}, 14, 1.5, 0, 0.5)};
        drawParts(c, {trunk, leaves, grate});
    });
    t.add("planter", [](Canvas& c, const Painter& p) {
        Part pot;
        // The pot is a tapered four-point polygon. The two single pixels drawn after the parts are
        // flowers.
        pot.ramp = ramp(p.grade(hex(0x9A6A4A)));
        pot.prims = {polygon({{6, 18}, {26, 18}, {24, 31}, {8, 31}}, 3)};
        Part bush;
        bush.ramp = ramp(p.grade(hex(0x4A9A48)));
        bush.prims = {ellipse({16, 14}, 11, 8), ellipse({10, 12}, 6, 6), ellipse({22, 12}, 6, 6)};
        drawParts(c, {bush, pot});
        c.set(12, 10, p.grade(hex(0xF06080)));
        c.set(20, 12, p.grade(hex(0xF0E060)));
    });
    // --- the landing lot -----------------------------------------------------------------------------
    t.add("lot.ground", [](Canvas& c, const Painter& p) { concrete(c, p, 60); });
    t.add("lot.ground2", [](Canvas& c, const Painter& p) {
        concrete(c, p, 61);
        c.line(4, 30, 20, 18, p.grade(hex(0x6E7074)));
    });
    t.add("fence.top", [](Canvas& c, const Painter& p) {
        // The diagonal mesh sets pixels where x+y or x-y is a multiple of 8. The +64 keeps x-y
        // non-negative (it can be as low as -31) before %, so both diagonals share the same grid.
        // The top tile starts the mesh at row 4, below its rail.
        for (int y = 4; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x + y) % 8 == 0 || (x - y + 64) % 8 == 0) c.set(x, y, p.grade(hex(0x9AA0A8)));
        rectP(c, p, 0, 2, 32, 3, hex(0x70767E));
        rectP(c, p, 0, 0, 32, 1, hex(0x5A5E66));
        for (int x = 2; x < 32; x += 6) c.set(x, 1, p.grade(hex(0xB0B4BC)));
    });
    t.add("fence.mid", [](Canvas& c, const Painter& p) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x + y) % 8 == 0 || (x - y + 64) % 8 == 0) c.set(x, y, p.grade(hex(0x9AA0A8)));
        rectP(c, p, 0, 29, 32, 3, hex(0x70767E));
    });
    // The same mesh with a 4-pixel post at x 14–17 and a light edge on its left side.
    t.add("fence.post", [](Canvas& c, const Painter& p) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x + y) % 8 == 0 || (x - y + 64) % 8 == 0) c.set(x, y, p.grade(hex(0x9AA0A8)));
        rectP(c, p, 14, 0, 4, 32, hex(0x70767E));
        rectP(c, p, 14, 0, 1, 32, hex(0xA0A6AE));
    });
    // A 1×6 stamp (32×192) with the lamp head near the top. Its three lamps use an ungraded warm
    // colour at Dusk and Sunset.
    t.addStamp("floodlight", 1, 6, [](Canvas& c, const Painter& p) {
        const bool lit = p.look == MapLook::Dusk || p.look == MapLook::Sunset;
        Part pole;
        pole.ramp = ramp(p.grade(hex(0x5A5E66)));
        pole.prims = {box({16, 110}, 2.5, 82, 0, 1), box({16, 190}, 6, 2, 0, 1), box({16, 20}, 12, 2, 0, 1)};
        drawPart(c, pole);
        for (int i = 0; i < 3; ++i) {
            c.fillRect(5 + i * 8, 8, 6, 8, p.grade(hex(0x2A2E36)));
            c.fillRect(6 + i * 8, 9, 4, 5, lit ? hex(0xFFF6D0) : p.grade(hex(0xD8E0E8)));
        }
    });
    // A 10×5 stamp. Painting runs in three passes: a 3-pixel border with 4-pixel checks confined
    // to the outer 8-pixel bands on the left and right, an elliptical ring, then the H. With
    // 32-pixel tiles the canvas is 320×160, so the centre is (160,80) and hx,hy = 120,44, the H
    // bars sit at x 120–135 and 184–199, and the crossbar covers rows 72–87.
    t.addStamp("helipad", 10, 5, [](Canvas& c, const Painter& p) {
        const int w = c.width(), h = c.height();
        // Painted concrete pad with a yellow ring and a white H.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Argb col = hex(0x7E8086);
                if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3)
                    col = hex(0xE8D040);
                else if (((x / 4) + (y / 4)) % 2 == 0 && (x < 8 || x >= w - 8))
                    col = hex(0x2A2A2E);
                c.set(x, y, p.grade(col));
            }
        const double cx = w / 2.0, cy = h / 2.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // d is the normalised elliptical distance with radii 120 and 62 px. The ring is
                // the band 0.86 < d < 1.
                const double d = std::hypot((x + 0.5 - cx) / 120.0, (y + 0.5 - cy) / 62.0);
                if (d < 1 && d > 0.86) c.set(x, y, p.grade(hex(0xF0D848)));
            }
        const int hx = static_cast<int>(cx) - 40, hy = static_cast<int>(cy) - 36;
        c.fillRect(hx, hy, 16, 72, p.grade(hex(0xF4F4F0)));
        c.fillRect(hx + 64, hy, 16, 72, p.grade(hex(0xF4F4F0)));
        c.fillRect(hx, hy + 28, 80, 16, p.grade(hex(0xF4F4F0)));
    });
    t.add("barrier", [](Canvas& c, const Painter& p) {
        Part b;
        b.ramp = ramp(p.grade(hex(0xC8C4BC)));
        b.prims = {polygon({{2, 31}, {30, 31}, {26, 20}, {22, 10}, {10, 10}, {6, 20}}, 3)};
        drawPart(c, b);
        // Three red reflector squares at x 4, 12 and 20 on rows 22–25.
        for (int x = 4; x < 28; x += 8) c.fillRect(x, 22, 4, 4, p.grade(hex(0xE04030)));
    });
    t.add("crate", [](Canvas& c, const Painter& p) {
        Part b;
        b.ramp = ramp(p.grade(hex(0x9A7040)));
        b.prims = {box({16, 18}, 13, 13, 0, 2.5)};
        drawPart(c, b);
        c.line(5, 7, 27, 29, p.grade(hex(0x6A4A28)));
        c.line(27, 7, 5, 29, p.grade(hex(0x6A4A28)));
    });
    t.add("cones", [](Canvas& c, const Painter& p) {
        // Two cones centred at x 9 and x 23, each with a pale band drawn on rows 20–21.
        for (int i = 0; i < 2; ++i) {
            Part cone;
            cone.ramp = ramp(p.grade(hex(0xF07020)));
            const double x = 9 + i * 14;
            cone.prims = {polygon({{x - 6, 30}, {x + 6, 30}, {x + 1.5, 12}, {x - 1.5, 12}}, 2)};
            drawPart(c, cone);
            c.fillRect(static_cast<int>(x) - 3, 20, 6, 2, p.grade(hex(0xF8F8F0)));
        }
    });
    // --- the plaza (the last wave) -------------------------------------------------------------------
    for (int v = 0; v < 2; ++v)
        t.add("plaza." + std::to_string(v), [v](Canvas& c, const Painter& p) {
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const bool joint = (y % 16 == 0) || ((x + (y / 16) * 8 + v * 16) % 16 == 0);
                    Argb col = ((x / 16 + y / 16 + v) % 2) ? hex(0xC8B496) : hex(0xB8A484);
                    if (joint) col = hex(0x8A7860);
                    c.set(x, y, p.grade(col));
                }
        });
    // A 4×3 stamp (128×96): basin, water and column parts, then five falling jets.
    t.addStamp("fountain", 4, 3, [](Canvas& c, const Painter& p) {
        Part basin;
        basin.ramp = ramp(p.grade(hex(0xC8C0B0)));
        basin.prims = {ellipse({64, 80}, 60, 14), box({64, 70}, 60, 10, 0, 3)};
        Part water;
        water.ramp = ramp(p.grade(hex(0x5AA8D8)));
        water.glossy = true;
        water.prims = {ellipse({64, 64}, 54, 8)};
        Part column;
        column.ramp = ramp(p.grade(hex(0xD8D0C0)));
        column.prims = {box({64, 46}, 6, 20, 0, 2), ellipse({64, 26}, 22, 6), ellipse({64, 20}, 8, 5)};
        drawParts(c, {basin, water, column});
        // Falling water.
        for (int i = -2; i <= 2; ++i) {
            const double x0 = 64 + i * 3;
            for (int y = 4; y < 60; ++y) {
                // Each jet spreads outward with y, both linearly and quadratically. For example,
                // i=2 at y=14 gives x = 70 + 7 + 3.2 = 80.2, drawn at column 80 on row 32. The
                // centre jet is lifted 4 rows and the others are dropped 18 rows. Every fifth row
                // is skipped, so each jet reads as dashes.
                const double x = x0 + i * (y - 4) * 0.35 + (i == 0 ? 0 : (y - 4) * (y - 4) * 0.004 * i * 4);
                if (y % 5 != 0) c.set(static_cast<int>(x), y + (i == 0 ? -4 : 18), p.grade(hex(0xA8DCF8)));
            }
        }
    });
    // An 8×10 stamp (256×320): pediment triangles, an entablature on rows 70–85 carrying centred
    // text, seven columns spaced 38 px apart from x 14, steps on the last 24 rows, and six
    // doorways that fall between the columns.
    t.addStamp("hall", 8, 10, [](Canvas& c, const Painter& p) {
        // A grand hall with columns and a pediment.
        const int w = c.width(), h = c.height();
        const Argb stone = hex(0xE0D4BC);
        c.fillPolygon({{4, 70}, {w / 2.0, 16}, {w - 4.0, 70}}, p.grade(stone));
        c.fillPolygon({{24, 64}, {w / 2.0, 28}, {w - 24.0, 64}}, p.grade(shadeOf(stone, -0.15)));
        c.fillRect(0, 70, w, 12, p.grade(shadeOf(stone, 0.1)));
        c.fillRect(0, 82, w, 4, p.grade(shadeOf(stone, -0.35)));
        c.fillRect(8, 86, w - 16, h - 86 - 24, p.grade(shadeOf(stone, -0.45)));
        for (int i = 0; i < 7; ++i) {
            const int x = 14 + i * 38;
            Part col;
            col.ramp = ramp(p.grade(stone));
            col.prims = {box({x + 8.0, (86 + h - 24) / 2.0}, 8, (h - 24 - 86) / 2.0, 0, 3),
                         box({x + 8.0, 90}, 11, 4, 0, 1), box({x + 8.0, h - 28.0}, 11, 4, 0, 1)};
            drawPart(c, col);
        }
        c.fillRect(0, h - 24, w, 24, p.grade(stone));
        for (int y = h - 24; y < h; y += 6) c.fillRect(0, y, w, 1, p.grade(shadeOf(stone, -0.25)));
        PixelFont::drawCentered(c, w / 2, 73, "KOLBO PLAZA", p.grade(hex(0x6A5A40)), 1);
        const bool lit = p.look == MapLook::Dusk || p.look == MapLook::Sunset;
        for (int i = 0; i < 6; ++i) {
            // Each doorway starts 14 px after a column's left edge (x 36, 74, ...) and runs from
            // row 120 to h-41. It is a lit gradient at Dusk and Sunset and a dark graded fill
            // otherwise.
            const int x = 36 + i * 38;
            for (int y = 120; y < h - 40; ++y)
                for (int xx = x; xx < x + 14; ++xx)
                    c.set(xx, y,
                          lit ? mix(hex(0xFFE0A0), hex(0xE09040), (y - 120.0) / (h - 160.0))
                              : p.grade(hex(0x2A2630)));
        }
    });
    return t;
}

} // namespace

// Built on first call as a function-local static, whose initialisation C++ performs once even with
// concurrent callers. The returned reference stays valid for the rest of the program. If build
// throws (e.g. a duplicate name), the exception leaves this call and the next call tries again.
const TileBook& streetTiles() {
    static const TileBook book = build();
    return book;
}

} // namespace assetgen
