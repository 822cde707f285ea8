// Skies, distant skylines and cloud layers. Skylines and clouds tile seamlessly across.
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Rng.h"
#include "Sky.h"

namespace assetgen {

namespace {

// A sky of colour bands, blended band to band with ordered dithering.
void bandedGradient(Canvas& c, const std::vector<Argb>& stops, int y0, int y1) {
    // Each row is placed on the stop list as t, running from 0 at y0 to n-1 at y1-1. The integer
    // part picks the pair of stops and the fraction says how far across it the row is. For
    // example, with four stops over rows 0..479, row 100 gives t ≈ 0.63, so i = 0 and f ≈ 0.63.
    // The last row gives t = 3, which i clamps to 2 with f = 1, so that row gets exactly the final
    // stop.
    const int n = static_cast<int>(stops.size());
    for (int y = y0; y < y1; ++y) {
        const double t = static_cast<double>(y - y0) / std::max(1, y1 - y0 - 1) * (n - 1);
        const int i = std::min(static_cast<int>(t), n - 2);
        const double f = t - i;
        // Four solid steps per band, dithered between steps.
        const double steps = f * 4;
        // With f ≈ 0.63 the band step is steps ≈ 2.5, so s = 2 and frac ≈ 0.5. The row then
        // dithers between mix amounts 2/4 and 3/4.
        const int s = static_cast<int>(steps);
        const double frac = steps - s;
        for (int x = 0; x < c.width(); ++x) {
            // For each pixel the ordered-dither test with frac picks step s or s+1. The min with 4
            // keeps k from going past the second stop when f is 1.
            const int k = s + (Canvas::bayer(x, y, frac) ? 1 : 0);
            c.set(x, y, mix(stops[i], stops[i + 1], std::min(k, 4) / 4.0));
        }
    }
}

// A fluffy cloud from overlapping circles, lit from above, drawn wrapping across the width.
void cloud(Canvas& c, Rng& rng, double cx, double cy, double w, double h, Argb light, Argb mid, Argb dark,
           bool wrap) {
    // The cloud is drawn into its own canvas with a 20-pixel margin on every side. It is then
    // blitted as one piece, so the wrapped copies below reuse the same pixels.
    Canvas tmp(static_cast<int>(w + 40), static_cast<int>(h + 40));
    struct Blob {
        double x, y, r;
    };
    std::vector<Blob> blobs;
    // One blob is made per 14 pixels of width, with at least four; a 140-wide cloud gets 10.
    // Because of the sine of t, blob radii are largest mid-cloud and taper at both ends.
    const int n = std::max(4, static_cast<int>(w / 14));
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        const double r = h * (0.35 + 0.45 * std::sin(t * kPi)) * rng.range(0.75, 1.1);
        // Each blob's centre sits 0.9 r above the base line at 20 + h, so the blobs rest on a
        // common flat bottom.
        blobs.push_back({20 + w * t + rng.range(-6, 6), 20 + h - r * 0.9 + rng.range(-3, 3), r});
    }
    for (int y = 0; y < tmp.height(); ++y)
        for (int x = 0; x < tmp.width(); ++x) {
            double best = 1e9;
            double lit = 0;
            for (const Blob& b : blobs) {
                // Distance is measured in units of each blob's own radius. The nearest blob in
                // that measure owns the pixel, and best ≤ 1 means the pixel lies inside some blob.
                const double d = std::hypot(x + 0.5 - b.x, y + 0.5 - b.y) / b.r;
                if (d < best) {
                    best = d;
                    // lit is positive above the owning blob's centre and, weighted by 0.3, to its
                    // left. This gives the top-left light, middle tone and dark underside chosen
                    // below.
                    lit = ((b.y - (y + 0.5)) / b.r + (b.x - (x + 0.5)) / b.r * 0.3);
                }
            }
            // Pixels below the base line are left untouched, which cuts the bottom of every blob
            // flat.
            if (best > 1 || y > 20 + h) continue;
            Argb col = lit > 0.25 ? light : (lit > -0.35 ? mid : dark);
            // The lowest three rows above the base always take the dark tone, as a shadowed
            // underside.
            if (y > 20 + h - 3) col = dark;
            tmp.set(x, y, col);
        }
    // The offset undoes the 20-pixel margin so the cloud's horizontal span is centred on cx and
    // its base line lands at cy.
    const int ox = static_cast<int>(cx - w / 2 - 20), oy = static_cast<int>(cy - h - 20);
    c.blit(tmp, ox, oy);
    if (wrap) {
        // The copies one canvas width to the left and to the right put whatever hangs off one edge
        // back in at the other, so the sky tiles across.
        c.blit(tmp, ox - c.width(), oy);
        c.blit(tmp, ox + c.width(), oy);
    }
}

} // namespace

Canvas skyBackground(MapLook look) {
    Canvas c(1024, 480);
    // The seed depends only on the look, so each style's stars and clouds come out the same on
    // every run.
    Rng rng(100 + static_cast<int>(look));
    switch (look) {
    case MapLook::Day:
        bandedGradient(c, {hex(0x2C64C4), hex(0x4C8CDC), hex(0x86BEEC), hex(0xC4E6F6)}, 0, 480);
        c.fillCircle(820, 90, 30, hex(0xFFF8D0));
        c.fillCircle(820, 90, 24, hex(0xFFFFF0));
        for (int i = 0; i < 7; ++i)
            cloud(c, rng, rng.range(0, 1024), rng.range(60, 260), rng.range(90, 220), rng.range(26, 44),
                  hex(0xFFFFFF), hex(0xE4EEF8), hex(0xBCCCE0), true);
        break;
    case MapLook::Dusk:
        bandedGradient(c, {hex(0x1A1440), hex(0x3E2266), hex(0x8A3A80), hex(0xD8607A), hex(0xF4A066)}, 0,
                       480);
        for (int i = 0; i < 140; ++i) {
            // The 140 stars fall only in the top 200 rows; about one in five uses the first
            // colour.
            const int x = rng.between(0, 1023), y = rng.between(0, 200);
            c.set(x, y, rng.chance(0.2) ? hex(0xFFFFFF) : hex(0xB8B0E0));
        }
        c.fillCircle(210, 70, 14, hex(0xF0ECF8));
        // A second disc, offset by (6, -4) and slightly smaller, covers most of the first and
        // leaves a crescent.
        c.fillCircle(216, 66, 12, hex(0x2E1E58));
        for (int i = 0; i < 5; ++i)
            cloud(c, rng, rng.range(0, 1024), rng.range(180, 330), rng.range(120, 260), rng.range(16, 28),
                  hex(0xF8A090), hex(0xC0607E), hex(0x7A3A72), true);
        break;
    case MapLook::Overcast:
        bandedGradient(c, {hex(0x5A6270), hex(0x7A8290), hex(0x9CA2AC), hex(0xB8BCC2)}, 0, 480);
        for (int i = 0; i < 14; ++i)
            cloud(c, rng, rng.range(0, 1024), rng.range(40, 300), rng.range(160, 340), rng.range(34, 60),
                  hex(0xB4B8C0), hex(0x959BA6), hex(0x747A86), true);
        break;
    case MapLook::Sunset:
        bandedGradient(c, {hex(0x40205A), hex(0x9A3058), hex(0xE0603A), hex(0xF8A040), hex(0xFCD488)}, 0,
                       480);
        // Five translucent glow discs are drawn over the same centre, with radii 110, 96, 82, 68
        // and 54.
        for (int r = 70; r > 0; r -= 14) c.fillCircle(512, 380, r + 40, argb(40, 255, 230, 140));
        c.fillCircle(512, 380, 62, hex(0xFFE08A));
        c.fillCircle(512, 380, 54, hex(0xFFF2C0));
        // Horizontal bars cross the 144-pixel-wide sun every 9 rows from y = 330. Their thickness
        // grows with depth: 2 pixels at 330, 3 at 370 and 4 from 410 on.
        for (int y = 330; y < 450; y += 9) c.fillRect(440, y, 144, 2 + (y - 330) / 40, hex(0xF8A848));
        for (int i = 0; i < 5; ++i)
            cloud(c, rng, rng.range(0, 1024), rng.range(120, 300), rng.range(140, 300), rng.range(14, 24),
                  hex(0xFFC070), hex(0xE07048), hex(0x8A3450), true);
        break;
    }
    return c;
}

// Any value of which other than 1 or 2 gets the grey style.
Canvas citySkyline(int which) {
    // 1: daylight blue-grey, 2: dusk silhouettes with lit windows, 3: overcast greys.
    constexpr int W = 1024, H = 400;
    Canvas c(W, H);
    Rng rng(300 + which);
    struct Layer {
        Argb body, edge, window, windowLit;
        double litChance;
        int minH, maxH;
    };
    // Layers are drawn in list order, so the second layer, whose height range is lower, stands in
    // front of the first.
    std::vector<Layer> layers;
    if (which == 1) {
        layers = {{hex(0x9CB4D0), hex(0xB4CAE0), hex(0x88A0C0), hex(0xC8DCEC), 0.1, 120, 300},
                  {hex(0x6E86A8), hex(0x88A0C0), hex(0x5A7296), hex(0xB8D0E8), 0.15, 80, 240}};
    } else if (which == 2) {
        layers = {{hex(0x4A2E66), hex(0x5E3A7A), hex(0x3E2656), hex(0xF0B060), 0.35, 120, 300},
                  {hex(0x2A1A40), hex(0x3A2656), hex(0x22153A), hex(0xFFD070), 0.45, 80, 240}};
    } else {
        layers = {{hex(0x8C929E), hex(0x9CA2AC), hex(0x7C828E), hex(0xA8AEB8), 0.05, 120, 300},
                  {hex(0x6A707C), hex(0x7A808C), hex(0x5C626E), hex(0x9098A4), 0.08, 80, 240}};
    }
    for (const Layer& L : layers) {
        // Buildings are laid left to right. The random gap of -10..20 after each one lets
        // neighbours overlap by up to 10 pixels.
        int x = rng.between(0, 40);
        while (x < W) {
            const int bw = rng.between(40, 110);
            const int bh = rng.between(L.minH, L.maxH);
            const int top = H - bh;
            const int style = rng.between(0, 4);
            // The lambda draws one building with its left edge at ox. It captures the building's
            // size and style by reference, so calling it twice draws the same building twice.
            auto draw = [&](int ox) {
                c.fillRect(ox, top, bw, bh, L.body);
                c.vline(ox, top, H - 1, L.edge);
                c.hline(ox, ox + bw - 1, top, L.edge);
                if (style == 0) { // stepped top
                    c.fillRect(ox + bw / 4, top - 18, bw / 2, 18, L.body);
                    c.hline(ox + bw / 4, ox + bw / 4 + bw / 2 - 1, top - 18, L.edge);
                } else if (style == 1) { // antenna
                    c.vline(ox + bw / 2, top - 40, top, L.edge);
                    c.set(ox + bw / 2, top - 41, which == 2 ? hex(0xFF4040) : L.edge);
                } else if (style == 2) { // pointed roof
                    c.fillPolygon({{double(ox), double(top)},
                                   {ox + bw / 2.0, top - bw * 0.4},
                                   {double(ox + bw), double(top)}},
                                  L.body);
                } else if (style == 3) { // dome
                    c.fillEllipse(ox + bw / 2.0, top, bw * 0.3, bw * 0.22, L.body);
                }
                // Windows on a grid.
                Rng wr(static_cast<std::uint64_t>(ox * 7 + top));
                for (int wy = top + 8; wy < H - 6; wy += 10)
                    for (int wx = ox + 5; wx < ox + bw - 6; wx += 8) {
                        const bool lit = wr.chance(L.litChance);
                        c.fillRect(wx, wy, 4, 5, lit ? L.windowLit : L.window);
                    }
            };
            draw(x);
            // A building that crosses the right edge is drawn again one width to the left, which
            // makes the skyline tile.
            if (x + bw > W) draw(x - W);
            x += bw + rng.between(-10, 20);
        }
    }
    // Haze at the foot of the skyline.
    for (int y = H - 60; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (Canvas::bayer(x, y, (y - (H - 60)) / 90.0) && alphaOf(c.get(x, y)))
                c.set(x, y,
                      mix(c.get(x, y),
                          which == 2 ? hex(0x8A3A80) : (which == 1 ? hex(0xC4E6F6) : hex(0xB8BCC2)), 0.35));
    return c;
}

Canvas cloudLayer(int which) {
    Canvas c(1024, 256);
    // Seeds far apart: the layers are seen together, and neighbouring seeds give the same draws.
    Rng rng(500 + which * 7919);
    // Layer 3 has 9 clouds instead of 6. They are 1.3 times wider and 1.4 times taller and sit
    // low, at y 170..250.
    const int count = which == 3 ? 9 : 6;
    for (int i = 0; i < count; ++i) {
        const double w = rng.range(140, 320) * (which == 3 ? 1.3 : 1.0);
        const double h = rng.range(30, 60) * (which == 3 ? 1.4 : 1.0);
        const double y = which == 3 ? rng.range(170, 250) : rng.range(70, 230);
        cloud(c, rng, rng.range(0, 1024), y, w, h, hex(0xFFFFFF), hex(0xE0E8F0), hex(0xB4C0D0), true);
    }
    if (which == 3) {
        // A bank of cloud along the bottom.
        for (int x = 0; x < 1024; ++x) {
            // The bank's top line is the sum of sines with periods of 256 and 128 pixels. Both
            // divide 1024, so the bank joins seamlessly, and its top stays within about 206..238.
            const int top = 222 + static_cast<int>(10 * std::sin(x * 2 * kPi / 256) +
                                                   6 * std::sin(x * 2 * kPi / 128 + 1));
            // The first three rows of the bank are drawn in the brighter tone as a lit rim.
            for (int y = top; y < 256; ++y) c.set(x, y, y < top + 3 ? hex(0xFFFFFF) : hex(0xE0E8F0));
        }
    }
    return c;
}

void generateSky(Output& out) {
    // The names are indexed in the same order as the MapLook enum because i is cast to a look.
    // File numbers 1..4 follow that order too.
    const char* names[4] = {"day", "dusk", "overcast", "sunset"};
    for (int i = 0; i < 4; ++i)
        out.png("images/SkyBackground" + std::to_string(i + 1) + ".png",
                skyBackground(static_cast<MapLook>(i)), std::string("sky, ") + names[i]);
    out.png("images/CitySkyline1.png", citySkyline(1), "distant skyline in daylight, tiles across");
    out.png("images/CitySkyline2.png", citySkyline(2),
            "distant skyline at dusk with lit windows, tiles across");
    out.png("images/CitySkyline3.png", citySkyline(3), "distant skyline under an overcast sky, tiles across");
    for (int i = 1; i <= 3; ++i)
        out.png("images/CloudLayer" + std::to_string(i) + ".png", cloudLayer(i),
                "bombing-run clouds, layer " + std::to_string(i) + ", tiles across");
}

} // namespace assetgen

namespace assetgen {

MapLook lookOfWave(int wave) {
    // Every wave from 25 up is Sunset.
    if (wave >= 25) return MapLook::Sunset;
    // Waves come in blocks of four that cycle through the three other looks. For example, wave 13
    // gives (12 / 4) % 3 = 0, so Day; wave 9 gives 2, so Overcast.
    switch (((wave - 1) / 4) % 3) {
    case 0:
        return MapLook::Day;
    case 1:
        return MapLook::Dusk;
    default:
        return MapLook::Overcast;
    }
}

} // namespace assetgen
