// The heads-up display, the radar and its blips, speech bubbles and the block fonts.
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "PixelFont.h"
#include "Shapes.h"

namespace assetgen {

namespace {

// A bevelled metal panel.
void panel(Canvas& c, int x, int y, int w, int h, Argb base, bool sunken = false) {
    const Ramp r = ramp(base);
    c.fillRect(x, y, w, h, r.mid);
    const Argb hi = sunken ? r.dark : r.light, lo = sunken ? r.light : r.dark;
    c.hline(x, x + w - 1, y, hi);
    c.vline(x, y, y + h - 1, hi);
    c.hline(x, x + w - 1, y + h - 1, lo);
    c.vline(x + w - 1, y, y + h - 1, lo);
    c.strokeRect(x - 1, y - 1, w + 2, h + 2, r.outline);
}

void screw(Canvas& c, int x, int y) {
    c.fillRect(x - 1, y - 1, 3, 3, hex(0x8A92A0));
    c.set(x - 1, y - 1, hex(0xC8D0DC));
    c.set(x + 1, y + 1, hex(0x3A3E48));
    c.set(x - 1, y + 1, hex(0x5A6070));
    c.set(x + 1, y - 1, hex(0x5A6070));
}

// Small icons for the tallies, lives and rockets, drawn from shapes.
Canvas icon(int kind) {
    Canvas c(20, 20);
    std::vector<Part> ps;
    Part p;
    switch (kind) {
    case 0: // captured workers: a hard hat
        p.ramp = ramp(hex(0xF0C820));
        p.glossy = true;
        p.prims = {ellipse({10, 12}, 7, 6), capsule({2, 14}, {18, 14}, 1.6)};
        ps.push_back(p);
        break;
    case 1: { // kills: a crosshair
        Canvas t(20, 20);
        t.fillCircle(10, 10, 8, hex(0xE03030));
        t.fillCircle(10, 10, 6, 0);
        t.map([](int x, int y, Argb px) { return (x >= 8 && x <= 11) || (y >= 8 && y <= 11) ? 0 : px; });
        t.fillRect(9, 2, 2, 16, hex(0xE03030));
        t.fillRect(2, 9, 16, 2, hex(0xE03030));
        t.fillRect(9, 9, 2, 2, hex(0xFFFFFF));
        t.outline(hex(0x1A1014));
        return t;
    }
    case 2: // saved: a heart
        p.ramp = ramp(hex(0xF04878));
        p.glossy = true;
        p.prims = {ellipse({7, 8}, 4.5, 4), ellipse({13, 8}, 4.5, 4),
                   polygon({{2.5, 9}, {17.5, 9}, {10, 17.5}}, 3)};
        ps.push_back(p);
        break;
    case 3: { // lives: Kolbo's head with his red headband and shades
        Part head;
        head.ramp = ramp(hex(0xE2A676), 0.8);
        head.prims = {ellipse({10, 11}, 7, 8)};
        Part hair;
        hair.ramp = ramp(hex(0x2A1C16));
        hair.prims = {ellipse({9, 5.5}, 7, 4)};
        Part band;
        band.ramp = ramp(hex(0xC8262C));
        band.prims = {box({10, 7.5}, 7.5, 1.4, 0, 0.5), capsule({3, 8}, {1, 12}, 1.2)};
        Part shades;
        shades.ramp = ramp(hex(0x14141C));
        shades.glossy = true;
        shades.prims = {box({12.5, 11}, 4.5, 1.6, 0, 0.5)};
        ps = {hair, head, band, shades};
        break;
    }
    default: { // rockets
        Part body;
        body.ramp = ramp(hex(0x6B7A3E));
        body.prims = {capsule({3, 10}, {15, 10}, 2.6)};
        Part nose;
        nose.ramp = ramp(hex(0xC83A28));
        nose.prims = {polygon({{14, 7.4}, {19, 10}, {14, 12.6}}, 1)};
        Part fins;
        fins.ramp = ramp(hex(0x3E4A26));
        fins.prims = {polygon({{2, 7.5}, {6, 7.5}, {2, 4.5}}, 0.5),
                      polygon({{2, 12.5}, {6, 12.5}, {2, 15.5}}, 0.5)};
        ps = {fins, body, nose};
        break;
    }
    }
    drawParts(c, ps);
    return c;
}

Canvas hud() {
    Canvas c(1024, 96);
    // Dark steel band with a lighter top edge and a shadow falling on the sky.
    for (int y = 0; y < 91; ++y) {
        const double t = y / 90.0;
        const Argb col = mix(hex(0x3A4050), hex(0x1A1E28), t);
        c.hline(0, 1023, y, col);
    }
    c.hline(0, 1023, 0, hex(0x6A7488));
    c.hline(0, 1023, 88, hex(0x5A6478));
    c.hline(0, 1023, 89, hex(0x0E1018));
    c.hline(0, 1023, 90, hex(0x0E1018));
    for (int y = 91; y < 96; ++y) c.hline(0, 1023, y, argb(140 - (y - 91) * 28, 0, 0, 0));
    // Diagonal hazard stripes along the bottom edge.
    for (int x = 0; x < 1024; ++x)
        for (int y = 84; y < 88; ++y)
            if (((x + y) / 6) % 2 == 0) c.set(x, y, hex(0x2A2E38));

    // Left panel: score, life blocks, stamina and approval. The windows are drawn around the ink of
    // the game's counters: the score, right-aligned in its 214-pixel field at x 32, ends at x 244,
    // so its window (and the panel) reach under the radar frame's edge at x 247; the approval
    // digits (rows 67 to 78) sit in a window that shares its top edge with the stamina slot's.
    panel(c, 8, 6, 239, 78, hex(0x2C3240));
    panel(c, 30, 10, 217, 32, hex(0x121620), true); // score window
    for (int i = 0; i < 5; ++i) panel(c, 17 + 45 * i, 42, 42, 14, hex(0x10141C), true);
    panel(c, 16, 56, 225, 8, hex(0x10141C), true);
    PixelFont::draw(c, 18, 70, "APPROVAL RATING", hex(0xD8DCE8), 1);
    panel(c, 190, 65, 56, 16, hex(0x121620), true);
    screw(c, 12, 10);
    screw(c, 242, 10);

    // Middle: the well the radar frame sits in.
    panel(c, 250, 2, 526, 86, hex(0x181C26), true);

    // Right panel: tallies, lives and rockets. The tally windows hold a row of 12-pixel digits
    // each on the game's 21-pixel pitch (texts at y 18, 39, 60); the lives and rockets windows
    // hold the 24 rows of the score face's digits at y 18 and 50, two pixels clear on each side.
    panel(c, 782, 6, 234, 78, hex(0x2C3240));
    const char* labels[3] = {"LABOR", "KILLS", "SAVED"};
    for (int i = 0; i < 3; ++i) {
        c.blit(icon(i), 790, 14 + i * 21);
        PixelFont::draw(c, 812, 20 + i * 21, labels[i], hex(0xAEB6C8), 1);
        panel(c, 852, 16 + i * 21, 56, 20, hex(0x121620), true);
    }
    c.blit(icon(3), 926, 22);
    c.blit(icon(4), 926, 54);
    panel(c, 952, 18, 58, 30, hex(0x121620), true);
    panel(c, 952, 50, 58, 30, hex(0x121620), true);
    screw(c, 786, 10);
    screw(c, 1011, 10);
    screw(c, 786, 80);
    screw(c, 1011, 80);
    return c;
}

Canvas radarFrame() {
    Canvas c(532, 99);
    const Ramp m = ramp(hex(0x4A5468));
    c.fillRect(0, 0, 532, 99, m.mid);
    // Bevels.
    c.hline(0, 531, 0, m.light);
    c.vline(0, 0, 98, m.light);
    c.hline(0, 531, 98, m.dark);
    c.vline(531, 0, 98, m.dark);
    c.strokeRect(9, 25, 514, 65, m.outline);
    c.hline(9, 522, 24, m.dark);
    c.hline(9, 522, 90, m.light);
    // The window the radar shows through.
    c.fillRect(10, 26, 512, 63, 0);
    // Title plate and lamps.
    c.fillRect(200, 4, 132, 17, hex(0x1A1E28));
    c.strokeRect(199, 3, 134, 19, m.outline);
    PixelFont::draw(c, 225, 7, "RADAR", hex(0x58F078), 2);
    for (int i = 0; i < 6; ++i) {
        const Argb lamp = i < 3 ? hex(0x40E060) : hex(0xE0C040);
        c.fillCircle(24 + i * 14, 12.5, 3.5, scale(lamp, 0.5));
        c.fillCircle(24 + i * 14, 12.5, 2.5, lamp);
        c.set(23 + i * 14, 11, hex(0xFFFFFF));
        c.fillCircle(508 - i * 14, 12.5, 3.5, scale(lamp, 0.5));
        c.fillCircle(508 - i * 14, 12.5, 2.5, lamp);
    }
    screw(c, 4, 4);
    screw(c, 527, 4);
    screw(c, 4, 94);
    screw(c, 527, 94);
    // Tick marks along the bottom: the street in sixteen screens.
    for (int i = 0; i <= 16; ++i) c.vline(10 + i * 32, 91, i % 4 ? 93 : 95, hex(0x1A1E28));
    return c;
}

// Speech bubble with its tail at the bottom middle; the body is white so the game's tint shows.
Canvas bubble(int w, int h, const std::string& line1, const std::string& line2, int wobble) {
    Canvas c(w, h);
    const double bodyH = h - 8;
    const double cx = w / 2.0 + (wobble ? 0.5 : 0), cy = bodyH / 2.0 + 0.5;
    const Argb ink = hex(0x24202C);
    Canvas fill(w, h);
    fill.fillEllipse(cx, cy, w / 2.0 - 1.5 - wobble * 0.5, bodyH / 2.0 - 1 + wobble * 0.3, hex(0xFFFFFF));
    fill.fillPolygon({{cx - 6, bodyH - 4}, {cx + 4, bodyH - 4}, {cx - 4 + wobble * 2, h - 1.5}},
                     hex(0xFFFFFF));
    // A light grey shade on the lower right keeps some form under the tint.
    fill.map([&](int x, int y, Argb p) {
        if (!alphaOf(p)) return p;
        return (x - cx) / w + (y - cy) / bodyH > 0.42 ? hex(0xDCDCE6) : p;
    });
    c.blit(fill, 0, 0);
    c.outline(ink);
    const int lines = line2.empty() ? 1 : 2;
    const int ty = static_cast<int>(cy) - (lines == 1 ? 3 : 7);
    PixelFont::drawCentered(c, static_cast<int>(cx) + 1, ty, line1, ink);
    if (lines == 2) PixelFont::drawCentered(c, static_cast<int>(cx) + 1, ty + 8, line2, ink);
    return c;
}

// A block-font glyph, 62 × 64: chunky bevelled letters. Light for the tinted main font, dark for
// the shadow font.
Canvas blockGlyph(char ch, bool shadow) {
    Canvas c(62, 64);
    const auto& g = PixelFont::glyph(ch);
    const int cols = static_cast<int>(g[0].size());
    const int cw = 10, chh = 8;
    const int gw = cols * cw;
    const int ox = (62 - gw) / 2, oy = (64 - 7 * chh) / 2;
    auto on = [&](int r, int col) { return r >= 0 && r < 7 && col >= 0 && col < cols && g[r][col] == '#'; };
    for (int r = 0; r < 7; ++r)
        for (int col = 0; col < cols; ++col) {
            if (!on(r, col)) continue;
            const int x = ox + col * cw, y = oy + r * chh;
            if (shadow) {
                c.fillRect(x, y, cw, chh, argb(200, 10, 8, 24));
                continue;
            }
            c.fillRect(x, y, cw, chh, hex(0xE8E8F0));
            if (!on(r - 1, col)) c.fillRect(x, y, cw, 2, hex(0xFFFFFF));
            if (!on(r, col - 1)) c.fillRect(x, y, 2, chh, hex(0xFFFFFF));
            if (!on(r + 1, col)) c.fillRect(x, y + chh - 2, cw, 2, hex(0xB4B4C4));
            if (!on(r, col + 1)) c.fillRect(x + cw - 2, y, 2, chh, hex(0xC4C4D2));
        }
    if (!shadow) c.outline(hex(0x7A7A8C));
    return c;
}

} // namespace

void generateHud(Output& out) {
    out.png("images/HUD.png", hud(),
            "heads-up display band: score, life block slots, stamina slot, approval, tally icons");
    {
        Canvas line(512, 2);
        for (int x = 0; x < 512; ++x) {
            line.set(x, 0, argb(200, 120, 255, 150));
            line.set(x, 1, argb(110, 60, 200, 90));
        }
        out.png("images/RadarLine.png", line, "radar sweep line, translucent green");
    }
    out.png("images/RadarFrame.png", radarFrame(),
            "radar frame with its transparent 512x63 window at (10, 26)");
    {
        // Drawn in the picture's top left, 12 x 10 with its outline: placed at (230, 69) it stands on the approval
        // digits' baseline (row 78), inside their window.
        Canvas c(16, 18);
        c.fillCircle(3, 2.3, 2.3, hex(0xFFFFFF));
        c.fillCircle(3, 2.3, 0.8, 0);
        c.fillCircle(9, 6.7, 2.3, hex(0xFFFFFF));
        c.fillCircle(9, 6.7, 0.8, 0);
        c.fillPolygon({{8.5, 0}, {11, 0}, {3.5, 9}, {1, 9}}, hex(0xF0F0F4));
        c.outline(hex(0x9A9AA8));
        out.png("images/PercentSign.png", c, "white percent sign (tinted by the game)");
    }
    {
        Canvas c(24, 28);
        Part pin;
        pin.ramp.outline = hex(0x8A8A96);
        pin.ramp.dark = hex(0xC8C8D2);
        pin.ramp.mid = hex(0xEEEEF4);
        pin.ramp.light = hex(0xFFFFFF);
        pin.prims = {ellipse({12, 10}, 9.5, 9.5), polygon({{4, 14}, {20, 14}, {12, 27}}, 2)};
        drawPart(c, pin);
        PixelFont::draw(c, 9, 7, "H", hex(0x6A6A78), 1);
        out.png("images/MapObjectiveMarker.png", c,
                "map pin marking the helicopter on the radar (white, tinted)");
    }
    {
        Canvas c(40, 12);
        c.fillRect(0, 0, 40, 12, hex(0xE4E4EC));
        c.hline(0, 39, 0, hex(0xFFFFFF));
        c.hline(0, 39, 1, hex(0xFFFFFF));
        c.vline(0, 0, 11, hex(0xFFFFFF));
        c.hline(0, 39, 11, hex(0xB0B0BE));
        c.vline(39, 0, 11, hex(0xB0B0BE));
        for (int x = 4; x < 40; x += 8) c.vline(x, 3, 8, hex(0xD0D0DA));
        out.png("images/LifeBlock.png", c, "one life block, light grey (tinted green by the game)");
    }
    const std::pair<const char*, Argb> blips[] = {
        {"BimboBlip", hex(0xFF70C0)},   {"ClericBlip", hex(0xB060FF)},  {"LaborerBlip", hex(0xFFD020)},
        {"BankerBlip", hex(0x40E0FF)},  {"NiqabiBlip", hex(0xFF40FF)},  {"ConvertBlip", hex(0xA0FF40)},
        {"BanditoBlip", hex(0xFF8020)}, {"PantherBlip", hex(0xFF2828)},
    };
    for (const auto& [name, col] : blips) {
        Canvas c(4, 4, col);
        c.set(0, 0, shadeOf(col, 0.6));
        c.set(3, 3, shadeOf(col, -0.4));
        c.set(3, 0, shadeOf(col, -0.2));
        c.set(0, 3, shadeOf(col, -0.2));
        out.png(std::string("images/") + name + ".png", c, std::string("radar blip, ") + name);
    }
}

void generateBubbles(Output& out) {
    struct Say {
        const char* a;
        const char* b;
        int wobble;
    };
    const Say says[15] = {
        {"HELP", "ME!", 0}, {"HELP", "ME!", 1}, {"OVER", "HERE!", 0}, {"OVER", "HERE!", 1},
        {"SAVE", "ME!", 0}, {"SAVE", "ME!", 1}, {"HELP!", "", 0},     {"!?#@", "", 0},
        {"OH", "NO!", 0},   {"OH", "NO!", 1},   {"THANK", "YOU!", 0}, {"THANK", "YOU!", 1},
        {"MY", "HERO!", 0}, {"MY", "HERO!", 1}, {"EEEK!", "", 1},
    };
    Sheet s(52, 34, 15);
    for (int i = 0; i < 15; ++i) s.put(i, bubble(52, 34, says[i].a, says[i].b, says[i].wobble));
    out.sheet(
        "images/Exclaimations.png", s,
        "white speech bubbles (tinted): HELP ME 0-1, OVER HERE 2-3, SAVE ME 4-5, HELP 6, grawlix 7, OH NO "
        "8-9, THANK YOU 10-11, MY HERO 12-13, EEEK 14");
    Sheet h(60, 34, 2);
    h.put(0, bubble(60, 34, "OBEY", "ME!", 0));
    h.put(1, bubble(60, 34, "OBEY", "ME!", 1));
    out.sheet("images/ClericExclaimation.png", h, "the hypnotist's wider bubble: OBEY ME!, 2 frames");
}

void generateFonts(Output& out) {
    const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";
    for (bool shadow : {false, true}) {
        Canvas c(10 * 62 + 9 * 2, 4 * 64 + 3 * 2);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const int col = static_cast<int>(i % 10), row = static_cast<int>(i / 10);
            c.copyFrom(blockGlyph(glyphs[i], shadow), col * 64, row * 66);
        }
        out.grid(shadow ? "fonts/BlockFontShadow.png" : "fonts/BlockFont.png", c, 62, 64,
                 static_cast<int>(glyphs.size()), 10, 2,
                 shadow ? "block font shadow: dark translucent glyphs A-Z 0-9 ."
                        : "block font: light bevelled glyphs A-Z 0-9 . (tinted)");
    }
}

} // namespace assetgen
