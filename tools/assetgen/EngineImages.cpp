// The engine's compiled-in pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Generators.h"

namespace assetgen {

namespace {

// The default sprite: a small rounded tile with a face, so an unset graphic is easy to spot.
Canvas defaultSprite() {
    Canvas c(16, 16);
    const Ramp r = ramp(hex(0x2F8FD8));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
            if (corner) continue;
            const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            Argb col = edge ? r.outline : r.mid;
            if (!edge && (x == 1 || y == 1)) col = r.light;
            if (!edge && (x == 14 || y == 14)) col = r.dark;
            c.set(x, y, col);
        }
    // Eyes and a smile.
    c.fillRect(4, 4, 2, 3, 0xFFFFFFFF);
    c.fillRect(10, 4, 2, 3, 0xFFFFFFFF);
    c.set(5, 5, r.outline);
    c.set(11, 5, r.outline);
    c.hline(5, 10, 11, r.outline);
    c.set(4, 10, r.outline);
    c.set(11, 10, r.outline);
    return c;
}

// Sixteen 8 × 8 tiles; tile k is drawn for the neighbour set k (up 1, right 2, down 4, left 8):
// a side with a neighbour continues the block, an open side gets an edge.
Canvas autoTiles(bool alt) {
    Canvas c(128, 8);
    const Ramp r = alt ? ramp(hex(0x6E9F3A)) : ramp(hex(0x8C8C9C));
    const Ramp soil = ramp(hex(0x8A5A34));
    for (int k = 0; k < 16; ++k) {
        const bool up = k & 1, right = k & 2, down = k & 4, left = k & 8;
        const int ox = k * 8;
        const Ramp& body = alt ? soil : r;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                Argb col = (x * 5 + y * 3) % 11 == 0 ? body.dark : body.mid; // texture speckle
                if (alt && !up && y < 3) col = y == 1 ? r.light : r.mid;     // grass on an open top
                // Open sides: a dark edge with a bevel just inside it.
                if (!up && y == 1 && !alt) col = body.light;
                if (!left && x == 1) col = body.light;
                if (!down && y == 6) col = body.dark;
                if (!right && x == 6) col = body.dark;
                if ((!up && y == 0) || (!down && y == 7) || (!left && x == 0) || (!right && x == 7))
                    col = body.outline;
                if ((!up && !left && x + y < 1) || (!up && !right && (7 - x) + y < 1) ||
                    (!down && !left && x + (7 - y) < 1) || (!down && !right && (7 - x) + (7 - y) < 1))
                    col = 0; // rounded outer corners
                c.set(ox + x, y, col);
            }
        if (alt && (k == 1 || k == 2 || k == 4 || k == 8)) {
            // In the alternative set these four also mean "surrounded, one diagonal open":
            // draw them as inner corners (down-left 1, up-left 2, up-right 4, down-right 8).
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) c.set(ox + x, y, (x + y * 3) % 7 == 0 ? soil.dark : soil.mid);
            const int cx = (k == 1 || k == 2) ? 0 : 6, cy = (k == 2 || k == 4) ? 0 : 6;
            c.fillRect(ox + cx, cy, 2, 2, 0);
            c.set(ox + (cx == 0 ? 2 : 5), cy + (cy == 0 ? 0 : 1), soil.outline);
            c.set(ox + cx + (cx == 0 ? 0 : 1), cy == 0 ? 2 : 5, soil.outline);
        }
    }
    return c;
}

// An arrow pointer with its hot spot at the top-left pixel.
Canvas cursor() {
    Canvas c(24, 32);
    const std::vector<Vec2> arrow = {{1, 1}, {1, 24}, {6.5, 19}, {10.5, 28}, {14, 26.5}, {10, 18}, {17, 18}};
    Canvas fill(24, 32);
    fill.fillPolygon(arrow, 0xFFFFFFFF);
    // Soft grey shading along the lower right of the body.
    fill.map([](int x, int y, Argb p) { return alphaOf(p) && x > 8 && y > 18 ? hex(0xD8D8E0) : p; });
    c.blit(fill, 0, 0);
    c.outline(0xFF000000, true);
    c.set(0, 0, 0xFF000000);
    return c;
}

// The debugger's resize grip: three diagonal dark lines with light edges in the lower-right half.
Canvas windowHandle() {
    Canvas c(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            if (x + y < 9) continue;
            const int m = (x + y) % 3;
            if (m == 0)
                c.set(x, y, argb(166, 0, 0, 0));
            else if (m == 1)
                c.set(x, y, argb(166, 255, 255, 255));
        }
    return c;
}

// The debugger's close button: a white anti-aliased diagonal cross.
Canvas closeButton() {
    static const int alpha[8][8] = {
        {91, 184, 8, 0, 0, 0, 132, 91},       {118, 255, 184, 7, 0, 141, 255, 177},
        {0, 127, 255, 179, 148, 255, 179, 7}, {0, 0, 133, 255, 255, 176, 5, 0},
        {0, 1, 155, 255, 255, 172, 3, 0},     {2, 159, 255, 167, 147, 255, 165, 2},
        {161, 255, 163, 3, 0, 150, 255, 158}, {127, 158, 2, 0, 0, 1, 154, 127},
    };
    Canvas c(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) c.set(x, y, argb(alpha[y][x], 255, 255, 255));
    return c;
}

} // namespace

void generateEngineImages(Output& out) {
    out.png("embedded/GraphicDefault.png", defaultSprite(),
            "engine: default sprite picture, a small blue face tile");
    out.grid("embedded/GraphicAuto.png", autoTiles(false), 8, 8, 16, 16, 0,
             "engine: auto-tile set, tile k for neighbour bits k (up 1, right 2, down 4, left 8)");
    out.grid("embedded/GraphicAutoAlt.png", autoTiles(true), 8, 8, 16, 16, 0,
             "engine: alternative auto-tile set (grass on soil; tiles 1, 2, 4, 8 double as inner corners)");
    out.png("embedded/GraphicCursor.png", cursor(), "engine: mouse arrow, hot spot top-left");
    out.png("embedded/GraphicWindowHandle.png", windowHandle(), "engine: debugger window resize grip");
    out.png("embedded/GraphicCloseButton.png", closeButton(), "engine: debugger close button, white cross");
}

} // namespace assetgen
