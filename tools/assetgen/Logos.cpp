// Title lettering: the game logo with its shine, the makers' marks and the screen headings.
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Logos.h"
#include "PixelFont.h"
#include "Shapes.h"

namespace assetgen {

// Fields go top, bottom, side, outline, then a 6-pixel extrusion depth; the title logo and the
// HALL OF FAME heading both use it.
LogoStyle goldStyle() {
    return {hex(0xFFF4A0), hex(0xF0A020), hex(0xB83A18), hex(0x24120C), 6};
}

namespace {

// Glyph rows for block lettering. The small font's V drops straight and only turns in its last
// two rows; on wide blocks that reads as a U with a notch (or a W), so block letters take a V whose
// strokes close in steadily.
const std::vector<std::string>& blockLetter(char ch) {
    // Static, so the returned reference stays valid. It has seven rows of five columns: the
    // strokes step in one column at row 3 and meet at row 5.
    static const std::vector<std::string> v = {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."};
    // Only V, in either case, is replaced; every other character comes straight from
    // PixelFont::glyph.
    if (ch == 'V' || ch == 'v') return v;
    return PixelFont::glyph(ch);
}

// Counts font columns: each glyph's first-row width, plus spacing between letters but not after
// the last. For example, two five-column letters with spacing 1 give 5 + 1 + 5 = 11.
int blockTextWidth(const std::string& text, int spacing) {
    int w = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        w += static_cast<int>(blockLetter(text[i])[0].size()) + (i + 1 < text.size() ? spacing : 0);
    return w;
}

} // namespace

// Works in three passes over a mask with one pixel per font block: first the extruded side, then
// the shaded face cells, then the outline.
Canvas logoText(const std::string& text, int cellW, int cellH, const LogoStyle& st, double shine,
                int spacing) {
    const int cols = blockTextWidth(text, spacing);
    // Each side gets a 2-pixel margin for the outline, and the right and bottom also get depth
    // pixels for the extrusion. With 22 × 12 cells and depth 6, the height is kHeight·12 + 10.
    const int w = cols * cellW + st.depth + 4, h = PixelFont::kHeight * cellH + st.depth + 4;
    // Mask of the letters, one pixel per block.
    Canvas mask(w, h);
    // mx is the mask column of the current letter's left edge. It advances by the same width plus
    // spacing as blockTextWidth, so the letters fill columns 0 to cols − 1.
    int mx = 0;
    for (char ch : text) {
        const auto& g = blockLetter(ch);
        for (int row = 0; row < PixelFont::kHeight; ++row)
            for (int col = 0; col < static_cast<int>(g[row].size()); ++col)
                if (g[row][col] == '#') mask.set(mx + col, row, 0xFFFFFFFF);
        mx += static_cast<int>(g[0].size()) + spacing;
    }
    // Extrusion layers are drawn from the deepest up, each shifted d pixels right and down, so
    // shallower layers cover deeper ones. Their colour runs from side toward outline by
    // 0.35·d/depth, which puts the deepest layer 35% of the way to the outline.
    Canvas out(w, h);
    // Out-of-range blocks count as empty, so the neighbour checks for bevels work at the word's
    // edges.
    auto on = [&](int gx, int gy) {
        return gx >= 0 && gy >= 0 && gx < cols && gy < PixelFont::kHeight && alphaOf(mask.get(gx, gy));
    };
    // Extruded side.
    for (int d = st.depth; d >= 1; --d)
        for (int gy = 0; gy < PixelFont::kHeight; ++gy)
            for (int gx = 0; gx < cols; ++gx)
                if (on(gx, gy))
                    out.fillRect(2 + gx * cellW + d, 2 + gy * cellH + d, cellW, cellH,
                                 mix(st.side, st.outline, 0.35 * d / st.depth));
    // Face with a vertical gradient, bevels, and the shine band.
    for (int gy = 0; gy < PixelFont::kHeight; ++gy)
        for (int gx = 0; gx < cols; ++gx) {
            if (!on(gx, gy)) continue;
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) {
                    const int px = 2 + gx * cellW + x, py = 2 + gy * cellH + y;
                    // t runs over the whole word's height rather than per cell, from 0 at the top
                    // pixel row to 1 at the bottom one.
                    const double t = static_cast<double>(gy * cellH + y) / (PixelFont::kHeight * cellH - 1);
                    // The gradient is cut into five bands, k 0 to 4. Where Canvas::bayer accepts
                    // the fraction, k is bumped up one: at t = 0.6, steps is 2.4 and k becomes 2
                    // or 3. The k < 4 check keeps t = 1 at band 4.
                    const double steps = t * 4;
                    int k = static_cast<int>(steps);
                    if (Canvas::bayer(px, py, steps - k) && k < 4) ++k;
                    Argb col = mix(st.top, st.bottom, k / 4.0);
                    // Bevels appear only on edges with no block beside them: the top two rows are
                    // lightened most, the left two columns less, and the bottom two rows are
                    // darkened.
                    if (y < 2 && !on(gx, gy - 1)) col = shadeOf(col, 0.5);
                    if (x < 2 && !on(gx - 1, gy)) col = shadeOf(col, 0.3);
                    if (y >= cellH - 2 && !on(gx, gy + 1)) col = shadeOf(col, -0.35);
                    if (shine >= 0) {
                        // The glint is a diagonal stripe where px + 0.6·py lies within 18 below
                        // shine·(w + h). For example, with w + h = 1000 and shine 0.5, it covers
                        // 482 to 500, solid white over its top 8.
                        const double band = px + py * 0.6 - shine * (w + h);
                        if (band > -18 && band < 0)
                            col = band > -8 ? hex(0xFFFFFF) : mix(col, hex(0xFFFFFF), 0.6);
                    }
                    out.set(px, py, col);
                }
        }
    out.outline(st.outline, true);
    return out;
}

namespace {

Canvas centred(int w, int h, const Canvas& pic, int dy = 0) {
    Canvas c(w, h);
    c.blit(pic, (w - pic.width()) / 2, (h - pic.height()) / 2 + dy);
    return c;
}

// The liquid is drawn over the flask body and the cork over its neck. The bubbles follow as
// separate glossy parts; each table row holds x, y and radius.
Canvas fizzwick() {
    Canvas c(560, 240);
    // A round flask fizzing bubbles.
    Part flask;
    flask.ramp = ramp(hex(0x8ADCE8));
    flask.glossy = true;
    flask.prims = {ellipse({86, 140}, 52, 50), box({86, 76}, 14, 22, 0, 3)};
    Part liquid;
    liquid.ramp = ramp(hex(0xB040C8));
    liquid.prims = {ellipse({86, 152}, 44, 36)};
    Part cork;
    cork.ramp = ramp(hex(0xA87040));
    cork.prims = {box({86, 52}, 16, 8, 0, 2)};
    drawParts(c, {flask, liquid, cork});
    const double bubbles[6][3] = {{70, 140, 7}, {98, 128, 5}, {82, 110, 4},
                                  {108, 90, 4}, {64, 40, 6},  {112, 26, 5}};
    for (const auto& b : bubbles) {
        Part p;
        p.ramp = ramp(hex(0xE8F8FF));
        p.glossy = true;
        p.prims = {ellipse({b[0], b[1]}, b[2], b[2])};
        drawPart(c, p);
    }
    const Canvas word =
        logoText("FIZZWICK", 9, 10, {hex(0xE8B0F8), hex(0x9A38C8), hex(0x4A1A6A), hex(0x1E0A2A), 5});
    c.blit(word, 160, 60);
    PixelFont::draw(c, 240, 150, "GAMES", hex(0x4A1A6A), 5);
    return c;
}

Canvas gorvane() {
    Canvas c(520, 240);
    Part ring;
    ring.ramp = ramp(hex(0x2A9A8A));
    ring.glossy = true;
    ring.prims = {ellipse({100, 120}, 84, 84)};
    Part inner;
    inner.ramp = ramp(hex(0xF4F8F4));
    inner.prims = {ellipse({100, 120}, 66, 66)};
    drawParts(c, {ring, inner});
    // Centred on the roundel's centre at (100, 120), inside the white disc, which leaves an
    // 18-pixel teal rim.
    const Canvas gv = logoText("GV", 11, 10, {hex(0x7AE8D8), hex(0x1E7A6E), hex(0x0E3A34), hex(0x062420), 4});
    c.blit(gv, 100 - gv.width() / 2, 120 - gv.height() / 2);
    const Canvas word =
        logoText("GORVANE", 7, 8, {hex(0x7AE8D8), hex(0x1E7A6E), hex(0x0E3A34), hex(0x062420), 4});
    c.blit(word, 205, 78);
    PixelFont::draw(c, 212, 150, "INTERACTIVE", hex(0x1E5A52), 3);
    return c;
}

} // namespace

void generateLogos(Output& out) {
    {
        Sheet s(983, 96, 13);
        for (int i = 0; i < 13; ++i) {
            // Frame 0 passes −1 for no glint. Later frames step by 0.1 from −0.05 up to 1.05 at
            // frame 12, so frame 6 gets 0.45.
            const Canvas t =
                logoText("SKORVEX", 22, 12, goldStyle(), i == 0 ? -1.0 : (i - 1) / 11.0 * 1.1 - 0.05, 1);
            s.put(i, centred(983, 96, t));
        }
        out.sheet("images/TitleLogo.png", s,
                  "the SKORVEX logo in gold blocks; frame 0 plain, 1-12 a shine sweeping across");
    }
    out.png("images/FizzwickLogo.png", fizzwick(),
            "maker's mark: a fizzing flask and FIZZWICK GAMES (shown on white)");
    out.png("images/GVLogo.png", gorvane(),
            "co-maker's mark: a GV roundel and GORVANE INTERACTIVE (shown on white)");
    out.png("images/MostWantedLogo.png",
            logoText("MOST WANTED", 10, 12, {hex(0xFF9080), hex(0xD02020), hex(0x6A0A0A), hex(0x1A0404), 6}),
            "MOST WANTED heading in red blocks");
    out.png("images/DidaDorudereLogo.png", logoText("HALL OF FAME", 10, 12, goldStyle()),
            "high-score heading: HALL OF FAME in gold blocks");
    out.png("images/EnterInitialsLogo.png",
            logoText("ENTER YOUR INITIALS", 8, 12,
                     {hex(0xA0E8FF), hex(0x2070D0), hex(0x0A2A6A), hex(0x040A1E), 6}),
            "initials-entry heading in blue blocks");
}

} // namespace assetgen
