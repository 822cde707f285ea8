// Front pages of a made-up city paper, three for each zone, shown spinning in at twice their size.
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "PixelFont.h"
#include "Rng.h"
#include "Shapes.h"
#include "Sky.h"

namespace assetgen {

namespace {

// Every layout coordinate in page() is fixed against this 384 × 288 size; for example, the right
// text column ends at 302 + 72 = 374, leaving a 10-pixel margin before the border.
constexpr int kPageW = 384;
constexpr int kPageH = 288;

// One front page: the two headline lines, and which drawing picture() puts under them.
struct Story {
    const char* line1;
    const char* line2;
    int picture; // 0 skyline, 1 helicopter, 2 explosion, 3 crowd of figures, 4 hero, 5 plaza
};

// Headlines by zone (1..7) and page (1..3).
const Story kStories[7][3] = {
    {{"CHAOS", "DOWNTOWN", 0}, {"GUNMEN ROAM", "CITY STREETS", 3}, {"MAYOR CALLS", "FOR A HERO", 4}},
    {{"ZONE ONE", "CLEARED!", 1},
     {"DUSK PATROLS", "BEGIN TONIGHT", 0},
     {"WHO IS THE MAN", "IN THE HEADBAND?", 4}},
    {{"BIG BOOM", "ROCKS SKYLINE", 2}, {"STORM CLOUDS", "OVER ZONE 3", 0}, {"HYPNOTIST", "SPOTTED", 3}},
    {{"HERO BACK", "ON THE BEAT", 4},
     {"CHOPPER SEEN", "OVER ROOFTOPS", 1},
     {"RESIDENTS", "CHEER RESCUES", 3}},
    {{"NIGHT OF", "MAYHEM", 2}, {"ALLY JOINS", "THE FIGHT?", 4}, {"STREETS LIT", "BY FIREFIGHTS", 0}},
    {{"LAST ZONE", "BEFORE PLAZA", 0}, {"GREY SKIES,", "HOT LEAD", 3}, {"CITY HOLDS", "ITS BREATH", 1}},
    {{"SHOWDOWN AT", "KOLBO PLAZA", 5}, {"SUNSET", "STANDOFF", 5}, {"CAN ONE MAN", "SAVE THE CITY?", 4}},
};

// Draws into its own w × h canvas, then copies that to (x0, y0) and strokes a border one pixel
// outside it. Kinds 0 and 5 share the skyline, 1 to 3 have their own scene, and any other value
// draws the hero.
void picture(Canvas& c, int x0, int y0, int w, int h, int kind, int seed) {
    // Printed in two inks: black halftone over the paper.
    Canvas pic(w, h);
    // The seed comes from page(), so each page gets the same buildings and lit windows on every
    // run; zone 3, page 2 gives seed 32.
    Rng rng(static_cast<std::uint64_t>(seed));
    // Only three tones are drawn; mid is later replaced by a checkerboard of ink and light, so the
    // printed result uses two colours.
    const Argb ink = hex(0x2A2826), mid = hex(0x8A8478), light = hex(0xCEC6B4);
    pic.clear(light);
    // A solid ink block standing on the bottom edge, with 2 × 3 window slots every 5 pixels across
    // and 6 down, each lit with even odds.
    auto building = [&](int bx, int bw, int bh) {
        pic.fillRect(bx, h - bh, bw, bh, ink);
        for (int y = h - bh + 4; y < h - 4; y += 6)
            for (int x = bx + 3; x < bx + bw - 3; x += 5)
                if (rng.chance(0.5)) pic.fillRect(x, y, 2, 3, light);
    };
    switch (kind) {
    case 0:
    case 5:
        // x moves on by the building's width plus a 0 to 4 pixel gap, so buildings tile until x
        // reaches w; the last one may reach past the right edge.
        for (int x = 0; x < w;) {
            const int bw = rng.between(14, 30);
            // Heights run from a third of the picture to 8 pixels short of its top; with h 110
            // that is 36 to 102.
            building(x, bw, rng.between(h / 3, h - 8));
            x += bw + rng.between(0, 4);
        }
        // The plaza adds a mid-tone sun, a columned building front and a triangular pediment,
        // drawn after the skyline so they cover it.
        if (kind == 5) {
            pic.fillCircle(w * 0.7, h * 0.3, h * 0.18, mid);
            pic.fillRect(w / 4, h / 2, w / 2, h / 2, mid);
            for (int i = 0; i < 6; ++i)
                pic.fillRect(w / 4 + 6 + i * (w / 2 - 12) / 5, h / 2 + 6, 4, h / 2 - 6, ink);
            pic.fillPolygon({{w / 4.0 - 4, h / 2.0}, {w / 2.0, h / 4.0}, {w * 0.75 + 4, h / 2.0}}, ink);
        }
        break;
    case 1: {
        for (int x = 0; x < w; x += 24) building(x, 20, rng.between(h / 5, h / 2));
        const double cx = w / 2.0, cy = h / 2.5;
        pic.fillEllipse(cx, cy, w * 0.22, h * 0.16, ink);
        pic.fillRect(static_cast<int>(cx), static_cast<int>(cy - 3), static_cast<int>(w * 0.35), 6, ink);
        pic.fillRect(static_cast<int>(cx - w * 0.4), static_cast<int>(cy - h * 0.22),
                     static_cast<int>(w * 0.8), 2, ink);
        pic.fillEllipse(cx - w * 0.1, cy - 2, w * 0.06, h * 0.07, light);
        break;
    }
    case 2:
        for (int x = 0; x < w; x += 26) building(x, 22, rng.between(h / 4, h / 2));
        // Fourteen overlapping smoke circles scattered around a point near the centre; i % 3 is
        // zero for i 0, 3, 6, 9 and 12, so those five are ink and the rest mid.
        for (int i = 0; i < 14; ++i)
            pic.fillCircle(w / 2.0 + rng.range(-w * 0.25, w * 0.25), h * 0.45 + rng.range(-h * 0.25, h * 0.2),
                           rng.range(h * 0.08, h * 0.2), i % 3 ? mid : ink);
        // The light core is drawn last, so the middle of the blast stays bright over the smoke.
        pic.fillCircle(w / 2.0, h * 0.45, h * 0.12, light);
        break;
    case 3:
        // Nine figures spread evenly from x 8 to w - 8, each scaled by h / 60 with a random factor
        // of 0.8 to 1.1. Their feet sit up to 6 pixels above the bottom.
        for (int i = 0; i < 9; ++i) {
            const double fx = 8 + i * (w - 16) / 8.0, fy = h - 4 - rng.range(0, 6);
            const double s = rng.range(0.8, 1.1) * h / 60.0;
            pic.fillCircle(fx, fy - 30 * s, 5 * s, ink);
            pic.fillRect(static_cast<int>(fx - 5 * s), static_cast<int>(fy - 25 * s),
                         static_cast<int>(10 * s), static_cast<int>(25 * s), ink);
        }
        break;
    default: {
        // The hero in silhouette, headband tails flying, rifle up.
        const double cx = w / 2.0, s = h / 70.0;
        pic.fillCircle(cx, 16 * s, 8 * s, ink);
        pic.fillRect(static_cast<int>(cx - 10 * s), static_cast<int>(24 * s), static_cast<int>(20 * s),
                     static_cast<int>(30 * s), ink);
        // Each leg is h tall, starting at 54 s, so it always reaches past the picture's bottom.
        pic.fillRect(static_cast<int>(cx - 9 * s), static_cast<int>(54 * s), static_cast<int>(7 * s), h, ink);
        pic.fillRect(static_cast<int>(cx + 2 * s), static_cast<int>(54 * s), static_cast<int>(7 * s), h, ink);
        pic.fillPolygon(
            {{cx + 4 * s, 30 * s}, {cx + 30 * s, 8 * s}, {cx + 33 * s, 12 * s}, {cx + 8 * s, 36 * s}}, ink);
        pic.fillPolygon({{cx - 8 * s, 12 * s}, {cx - 22 * s, 8 * s}, {cx - 20 * s, 14 * s}}, ink);
        break;
    }
    }
    // Halftone the mid tones.
    pic.map([&](int x, int y, Argb p) { return p == mid ? ((x + y) % 2 ? ink : light) : p; });
    c.copyFrom(pic, x0, y0);
    c.strokeRect(x0 - 1, y0 - 1, w + 2, h + 2, ink);
}

// Body text shown as grey bars 2 pixels tall, one line every 5 pixels. Words are 4 to 14 wide with
// 2-pixel gaps, and the last word is trimmed to end exactly at end. The caller's rng is advanced,
// so the order of calls decides each column's content.
void textColumn(Canvas& c, int x, int y, int w, int h, Rng& rng) {
    for (int yy = y; yy < y + h; yy += 5) {
        int xx = x;
        // With 15% odds a line is cut short, like a paragraph end; for w 72 the cut is 6 to 36
        // pixels.
        const int end = x + w - (rng.chance(0.15) ? rng.between(6, w / 2) : 0);
        while (xx < end) {
            const int word = std::min(rng.between(4, 14), end - xx);
            c.fillRect(xx, yy, word, 2, hex(0x6A665E));
            xx += word + 2;
        }
    }
}

// Later drawing covers earlier, so the order is: paper and grain, fold, masthead, headline,
// picture and caption, text, then border.
Canvas page(int zone, int number) {
    Canvas c(kPageW, kPageH, hex(0xF0EAD8));
    // number is at most 3, below 31, so all 21 pages get different seeds, from 32 for zone 1 page
    // 1 up to 220 for zone 7 page 3.
    Rng rng(static_cast<std::uint64_t>(zone * 31 + number));
    // Paper grain and a fold.
    c.map([&](int x, int y, Argb p) { return ((x * 13 + y * 7) % 19 == 0) ? hex(0xE4DCC6) : p; });
    c.vline(kPageW / 2, 0, kPageH - 1, hex(0xDCD2BA));
    const Argb ink = hex(0x1E1C1A);
    // Masthead.
    PixelFont::drawCentered(c, kPageW / 2, 8, "THE SKORVEX COURIER", ink, 3);
    c.hline(8, kPageW - 9, 33, ink);
    c.hline(8, kPageW - 9, 35, ink);
    PixelFont::draw(c, 10, 39, "ZONE " + std::to_string(zone) + " EDITION", ink, 1);
    // Right-aligned by subtracting the text's scale-1 width from a 10-pixel right margin.
    PixelFont::draw(c, kPageW - 10 - PixelFont::textWidth("PRICE 1 CREDIT"), 39, "PRICE 1 CREDIT", ink, 1);
    c.hline(8, kPageW - 9, 48, ink);
    // Headline.
    const Story& s = kStories[zone - 1][number - 1];
    // At scale 4 the 7-pixel font is 28 pixels tall, so the line at 56 ends at 84, 6 pixels above
    // the second line at 90.
    PixelFont::drawCentered(c, kPageW / 2, 56, s.line1, ink, 4);
    PixelFont::drawCentered(c, kPageW / 2, 90, s.line2, ink, 4);
    // Picture on the left, columns of text.
    picture(c, 10, 126, 200, 110, s.picture, zone * 10 + number);
    PixelFont::draw(c, 10, 240, "PHOTO: STAFF", hex(0x5A564E), 1);
    // Two 72-wide columns on the right run from y 128 to 278, then a strip runs under the caption
    // from y 252 to 280, all drawing in turn from the page rng.
    textColumn(c, 222, 128, 72, 150, rng);
    textColumn(c, 302, 128, 72, 150, rng);
    textColumn(c, 10, 252, 200, 28, rng);
    c.strokeRect(0, 0, kPageW, kPageH, hex(0xB8AE96));
    return c;
}

} // namespace

// Writes 21 pages, one per zone and page number, with the headline joined into each file's
// description.
void generateNewspapers(Output& out) {
    for (int zone = 1; zone <= 7; ++zone)
        for (int n = 1; n <= 3; ++n) {
            const Story& s = kStories[zone - 1][n - 1];
            out.png("images/Newspaper" + std::to_string(zone) + "_" + std::to_string(n) + ".png",
                    page(zone, n),
                    std::string("front page of the made-up Skorvex Courier, zone ") + std::to_string(zone) +
                        ": " + s.line1 + " " + s.line2);
        }
}

} // namespace assetgen
