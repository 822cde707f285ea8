// Flashes, fire, blood, smoke, sparks and the other short-lived effects.
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Rng.h"
#include "Shapes.h"

namespace assetgen {

namespace {

// Smooth value noise in [0, 1] from integer lattice hashes.
double hash2(int x, int y, int seed) {
    // Multiplies each input by its own fixed constant and adds them in unsigned 32-bit arithmetic,
    // so wraparound is defined and negative lattice coordinates hash like any others; the same (x,
    // y, seed) always gives the same value.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    // The shift-xor steps carry high bits into the low ones; only the low 16 bits are kept and
    // divided by 65535, so the result spans 0.0 to 1.0 inclusive.
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double noise(double x, double y, int seed) {
    // floor rather than truncation keeps negative coordinates in the right cell: x = -0.3 gives xi
    // = -1 and fx = 0.7.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    // Smoothstep weights 3f² − 2f³ have zero slope at the cell edges, so neighbouring cells join
    // without creases; fx = 0.25 gives sx = 0.15625.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hash2(xi, yi, seed), b = hash2(xi + 1, yi, seed);
    const double c = hash2(xi, yi + 1, seed), d = hash2(xi + 1, yi + 1, seed);
    // Expanded bilinear blend of the four corner hashes: it equals a at (sx, sy) = (0, 0), b at
    // (1, 0), c at (0, 1) and d at (1, 1), and as a weighted average of them it stays in [0, 1].
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Three octaves at growing, non-integer frequencies with weights 0.55 + 0.3 + 0.15 = 1, so the sum
// also stays in [0, 1]; seed, seed + 1 and seed + 2 give each octave its own lattice.
double fbm(double x, double y, int seed) {
    return noise(x, y, seed) * 0.55 + noise(x * 2.1, y * 2.1, seed + 1) * 0.3 +
           noise(x * 4.3, y * 4.3, seed + 2) * 0.15;
}

// One expanding blob of the fireball: speed and radius are fractions of scaleR, heat scales the
// palette choice, and delay is the share of t that passes before the puff appears.
struct Puff {
    Vec2 dir;
    double speed;
    double radius;
    double heat;
    double delay;
};

// A fireball: puffs fly out and rise; heat picks the palette colour and density the coverage.
// With `grey`, the palette is greys only (pictures the game tints).
Canvas fireball(int w, int h, double t, int seed, int puffs, double scaleR, Vec2 centre, bool grey,
                double rise) {
    // All puffs come from this seed, so the frames of one explosion, which pass the same seed and
    // differ only in t, show the same puffs at different moments.
    Rng rng(static_cast<std::uint64_t>(seed));
    std::vector<Puff> ps;
    for (int i = 0; i < puffs; ++i) {
        Puff p;
        const double a = rng.range(0, 2 * kPi);
        // The vertical part is squashed and shifted upwards (negative y is up): straight down
        // gives y = 0.5, straight up gives −1.0, so the cloud grows mostly upwards.
        p.dir = {std::cos(a), std::sin(a) * 0.75 - 0.25};
        p.speed = rng.range(0.15, 1.0);
        p.radius = rng.range(0.3, 1.0);
        p.heat = rng.range(0.75, 1.15);
        p.delay = rng.range(0, 0.18);
        ps.push_back(p);
    }
    Canvas c(w, h);
    const Argb fire[] = {hex(0x5A2A26), hex(0x9A2A1A), hex(0xD84A1C),
                         hex(0xF48A28), hex(0xFFD24A), hex(0xFFF8D8)};
    const Argb smoke[] = {hex(0x3A3236), hex(0x5A5054), hex(0x7E7476), hex(0xA89E9C)};
    const Argb greys[] = {hex(0x9A9AA0), hex(0xB8B8BE), hex(0xD0D0D6),
                          hex(0xE4E4EA), hex(0xF2F2F6), hex(0xFFFFFF)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double density = 0, heat = 0, lightSum = 0;
            const double n = fbm(x * 0.09 + seed, y * 0.09, seed) * 0.5;
            for (const Puff& p : ps) {
                // Local time of this puff, stretched over what is left after its delay: delay 0.1
                // at t = 0.55 gives tt = 0.5. A puff whose delay has not yet passed is skipped.
                const double tt = std::clamp((t - p.delay) / (1 - p.delay), 0.0, 1.0);
                if (t < p.delay) continue;
                // A power below one makes the puff fly out fast and then slow down: at tt = 0.5 it
                // has already covered about 73% of its distance.
                const double travel = std::pow(tt, 0.45);
                const Vec2 pos =
                    centre + p.dir * (p.speed * scaleR * 1.1 * travel) + Vec2{0, -rise * tt * tt};
                const double r = p.radius * scaleR * (0.35 + 0.75 * std::sqrt(tt));
                const Vec2 d = Vec2{x + 0.5, y + 0.5} - pos;
                const double q = length(d) / r;
                // Coverage falls off linearly from the centre, and the noise (0 to 0.5 here) moves
                // the edge pixel by pixel. A pixel counts while q < 0.85 + n, so the rim is
                // ragged.
                const double cov = 1.0 - q + n - 0.15;
                if (cov <= 0) continue;
                // Taking the maximum rather than a sum stops overlapping puffs from becoming
                // denser or hotter than the strongest one alone. The first heat term dies out once
                // tt passes about 0.87; the second adds a hot core that fades with tt.
                density = std::max(density, cov);
                heat = std::max(heat, p.heat * (1.0 - tt * 1.15) * std::min(1.0, cov * 2.2) +
                                          (1 - q) * 0.25 * (1 - tt));
                // Positive when the pixel lies up and to the left of the puff centre; this is the
                // upper-left light that the palette indices add in below.
                lightSum = std::max(lightSum, -(d.x + d.y) / (r * 1.4) + 0.3);
            }
            // Late smoke thins out: it breaks into patches and then through the dither. Near the
            // frame's edges the cloud rounds off instead of being cut flat.
            const double fadeT = std::clamp((t - 0.6) / 0.4, 0.0, 1.0);
            const double edge = std::min({x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5});
            // Within 8 pixels of any frame edge the required density rises linearly, up to 1.6 at
            // the edge itself: 4 pixels in gives a cut of 0.8.
            const double edgeCut = edge < 8 ? (8 - edge) / 8 * 1.6 : 0.0;
            if (density - edgeCut <= 0.08 + fadeT * 0.4) continue;
            // Only cool, smoky pixels are dithered away, with a level that rises to 0.6 at the
            // end; hot fire pixels are never removed here.
            if (heat < 0.28 && Canvas::bayer(x, y, fadeT * 0.6)) continue;
            Argb col;
            if (grey) {
                const int idx = std::clamp(static_cast<int>(heat * 5.5 + lightSum * 1.5), 0, 5);
                col = greys[idx];
            } else if (heat >= 0.28) {
                const double hv = heat * 5.0 + lightSum * 0.6;
                // The minus one sends hv below 2 to the darkest red. Heat 0.6 with lightSum 0.5
                // gives hv = 3.3, entry 2, and the dither lifts some of those pixels to entry 3 by
                // the fraction 0.3; the idx < 5 check keeps the lift inside the six colours.
                int idx = std::clamp(static_cast<int>(hv) - 1, 0, 5);
                if (Canvas::bayer(x, y, hv - std::floor(hv)) && idx < 5) ++idx;
                col = fire[idx];
            } else {
                // Smoke: lit from the upper left, mottled by the noise.
                const double sv = 1.2 + lightSum * 1.6 + (n - 0.25) * 3.0 + std::min(density, 0.6);
                int idx = std::clamp(static_cast<int>(sv), 0, 3);
                if (Canvas::bayer(x, y, sv - std::floor(sv)) && idx < 3) ++idx;
                col = smoke[idx];
            }
            c.set(x, y, col);
        }
    c.outline(grey ? hex(0x8A8A92) : hex(0x2A1A1C));
    if (!grey && t < 0.55) {
        // Embers thrown out ahead of the fire.
        Rng er(static_cast<std::uint64_t>(seed) * 3 + 1);
        for (int i = 0; i < 18; ++i) {
            const double a = er.range(0, 2 * kPi), sp = er.range(0.9, 1.6);
            const Vec2 p =
                centre + Vec2{std::cos(a), std::sin(a) * 0.8 - 0.2} * (scaleR * sp * (0.3 + t * 1.4));
            const Argb col = i % 3 ? hex(0xFFD24A) : hex(0xFFF8D8);
            // Each ember is a 2 × 2 dot with one orange trail pixel two pixels back along its
            // flight line; every third ember (i % 3 == 0) is the paler colour.
            c.fillRect(static_cast<int>(p.x), static_cast<int>(p.y), 2, 2, col);
            c.set(static_cast<int>(p.x - std::cos(a) * 2), static_cast<int>(p.y - std::sin(a) * 2),
                  hex(0xF48A28));
        }
    }
    return c;
}

// Red droplets and a splash.
Canvas bloodSpray(int w, int h, double t, int seed, Vec2 origin, Vec2 bias, int count, double spread,
                  double size) {
    Canvas c(w, h);
    Rng rng(static_cast<std::uint64_t>(seed));
    const Ramp red = ramp(hex(0xB8161C));
    for (int i = 0; i < count; ++i) {
        const double a = rng.range(0, 2 * kPi);
        const double sp = rng.range(0.3, 1.0) * spread;
        const double r0 = rng.range(0.5, 1.0) * size;
        // The random part is squashed to 0.8 vertically, and bias is scaled by spread too, so a
        // bias of {0, -0.3} always lifts the spray by 30% of its spread.
        const Vec2 v = Vec2{std::cos(a) * sp, std::sin(a) * sp * 0.8} + bias * spread;
        // Straight flight plus a fall of 40·t²·spread/60: with spread 60 a droplet has dropped 40
        // pixels by t = 1.
        const Vec2 p = origin + v * t + Vec2{0, 40.0 * t * t * (spread / 60.0)};
        // Droplets shrink to 45% of their size by t = 1, and any under half a pixel is dropped;
        // with size 7 none are, since the smallest ends at 3.5 × 0.45 ≈ 1.6.
        const double r = r0 * (1.0 - 0.55 * t);
        if (r < 0.5) continue;
        // A droplet with a short trail behind it.
        const Vec2 tail = p - normalized(v) * (r * 1.8 * (1 - t));
        Part d;
        d.ramp = red;
        d.prims = {capsule(tail, p, r * 0.55, r)};
        drawPart(c, d);
    }
    return c;
}

Canvas muzzleFlash(int w, int h, int frame) {
    Canvas c(w, h);
    const double cy = h / 2.0;
    // Frame 0 fills the width; each later frame is 20% shorter and 18% narrower, so frame 3
    // reaches only 40% of the width.
    const double len = w * (1.0 - frame * 0.2);
    const double wid = h * 0.5 * (1.0 - frame * 0.18);
    // A bright cone with side spikes.
    std::vector<Vec2> star = {
        {0, cy - wid * 0.35},          {len * 0.35, cy - wid}, {len * 0.55, cy - wid * 0.35}, {len, cy},
        {len * 0.55, cy + wid * 0.35}, {len * 0.35, cy + wid}, {0, cy + wid * 0.35}};
    c.fillPolygon(star, hex(0xF89828));
    std::vector<Vec2> inner;
    // The inner shape is the star pulled towards x = 0 and the centre line, so it shares the base
    // at the gun end and sits inside the outer cone.
    for (const Vec2& v : star) inner.push_back({v.x * 0.75, cy + (v.y - cy) * 0.6});
    c.fillPolygon(inner, hex(0xFFE070));
    c.fillEllipse(len * 0.22, cy, len * 0.22, wid * 0.35, hex(0xFFFFF0));
    if (frame == 3) c.fade(0.6);
    return c;
}

Canvas star16(Argb base) {
    Canvas c(16, 16);
    std::vector<Vec2> pts;
    // Ten points every 36°, starting straight up and alternating radius 7.6 and 3.2, make a
    // five-pointed star centred a little below the middle.
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? 3.2 : 7.6;
        pts.push_back({8 + std::cos(a) * r, 8.3 + std::sin(a) * r});
    }
    Part p;
    p.ramp = ramp(base);
    p.ramp.outline = mix(p.ramp.outline, base, 0.3);
    p.glossy = true;
    p.prims = {polygon(pts, 2.2)};
    drawPart(c, p);
    return c;
}

Canvas heart(double cx, double cy, double s, Argb base, int w, int h) {
    Canvas c(w, h);
    Part p;
    p.ramp = ramp(base);
    p.glossy = true;
    // Two overlapping lobes above a downward triangle whose tip lies 1.05·s below cy; every size
    // scales with s.
    p.prims = {ellipse({cx - s * 0.5, cy - s * 0.25}, s * 0.55, s * 0.5),
               ellipse({cx + s * 0.5, cy - s * 0.25}, s * 0.55, s * 0.5),
               polygon({{cx - s * 1.02, cy - s * 0.1}, {cx + s * 1.02, cy - s * 0.1}, {cx, cy + s * 1.05}},
                       s * 0.4)};
    drawPart(c, p);
    return c;
}

// The bombing run's blast: a towering cloud of round billows, lit from above, in light greys so
// the game's colour cycle shows through. Only its top 270 pixels ever rise into view.
Canvas megaBlast() {
    constexpr int W = 1024, H = 600;
    struct Billow {
        double x, y, r;
    };
    std::vector<Billow> bs;
    Rng rng(919);
    // The column and the dome: rings of billows, biggest in the middle.
    for (int i = 0; i < 60; ++i) {
        // Angles between 1.02π and 1.98π have a negative sine, so these billows all sit above y =
        // 360 and trace a dome; d pulls some of them inwards.
        const double a = rng.range(kPi * 1.02, kPi * 1.98);
        const double d = rng.range(0.55, 1.0);
        const double y = 360 + std::sin(a) * 300 * d;
        // The dome's top billows stay inside the picture: its top edge is what rises into view.
        bs.push_back({512 + std::cos(a) * 440 * d, y, std::min(rng.range(60, 120), y - 6)});
    }
    for (int i = 0; i < 30; ++i) bs.push_back({rng.range(80, 944), rng.range(300, 600), rng.range(90, 150)});
    const Argb tones[5] = {hex(0x9C9CA6), hex(0xBCBCC6), hex(0xD8D8E0), hex(0xEEEEF4), hex(0xFFFFFF)};
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // best = 2 marks a pixel that no billow covers; any covering billow scores below 1,
            // because d < 1 and b.y / 4000 is not negative.
            double best = 2, lit = 0;
            for (const Billow& b : bs) {
                const double dx = x + 0.5 - b.x, dy = y + 0.5 - b.y;
                const double d = std::sqrt(dx * dx + dy * dy) / b.r;
                // The billow in front is the one whose surface is nearest the viewer here.
                if (d < 1 && d - b.y / 4000.0 < best) {
                    best = d - b.y / 4000.0;
                    const double nz = std::sqrt(std::max(0.0, 1 - d * d));
                    // Treats the billow as a sphere: nz is how much the surface faces the viewer,
                    // and the light comes mostly from above, a little from the left and from the
                    // front.
                    lit = (-dy / b.r) * 0.55 + (-dx / b.r) * 0.2 + nz * 0.55;
                }
            }
            if (best >= 2) continue;
            const double core = 1.0 - std::hypot((x - 512.0) / 420.0, (y - 420.0) / 300.0);
            const double v = lit * 2.6 + std::max(0.0, core) * 1.8 + 0.4;
            // Flooring plus a dither by the fraction blends neighbouring tones. lit 0.5 outside
            // the core gives v = 1.7, so tone 1 with some pixels lifted to 2; the clamp keeps k
            // within the five tones.
            int k = static_cast<int>(std::floor(v));
            if (Canvas::bayer(x, y, v - k)) ++k;
            c.set(x, y, tones[std::clamp(k, 0, 4)]);
        }
    c.outline(hex(0x8A8A94));
    return c;
}

} // namespace

void generateEffects(Output& out) {
    {
        Sheet s(22, 14, 4);
        for (int i = 0; i < 4; ++i) s.put(i, muzzleFlash(22, 14, i));
        out.sheet("images/PlayerMuzzleFlash.png", s,
                  "player's muzzle flash opening to the right, fading over 4 frames");
    }
    {
        Sheet s(18, 10, 4);
        for (int i = 0; i < 4; ++i) s.put(i, muzzleFlash(18, 10, i));
        out.sheet("images/EnemyMuzzleFlash.png", s, "enemy muzzle flash, 4 frames");
    }
    {
        Sheet s(302, 220, 4);
        for (int i = 0; i < 4; ++i) {
            Canvas c(302, 220);
            const double grow = 0.7 + i * 0.12;
            // The widest ring stays inside the frame rather than being cut at its sides.
            const double rx = std::min(150 * grow, 150.0), ry = 118 * grow;
            const double cx = 151, cy = 150;
            for (int y = 0; y < 220; ++y)
                for (int x = 0; x < 302; ++x) {
                    const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                    const double d = std::sqrt(u * u + v * v);
                    if (d >= 1) continue;
                    // Quantised rings of light, brighter and hotter towards the middle.
                    const int ring = static_cast<int>((1 - d) * 5);
                    const Argb cols[5] = {hex(0xF07830), hex(0xF8A040), hex(0xFFD060), hex(0xFFF0A0),
                                          hex(0xFFFFF0)};
                    const int alphas[5] = {50, 90, 140, 190, 235};
                    // Alpha loses a quarter per frame in integer arithmetic, on top of a floor of
                    // 20: the rim is 70 in frame 0 and 32 in frame 3, the middle 255 and 78.
                    c.set(x, y,
                          withAlpha(cols[std::min(ring, 4)], alphas[std::min(ring, 4)] * (4 - i) / 4 + 20));
                }
            s.put(i, c);
        }
        out.sheet("images/ExplosionFlash.png", s,
                  "the glow behind an explosion, widening and fading, 4 frames");
    }
    {
        Sheet s(128, 128, 15);
        for (int i = 0; i < 15; ++i)
            s.put(i, fireball(128, 128, (i + 0.6) / 15.0, 11, 14, 40, {64, 70}, false, 22));
        out.sheet("images/Explosion.png", s, "fireball: white core, orange fire, rolling smoke, 15 frames");
    }
    {
        Sheet s(128, 128, 10);
        for (int i = 0; i < 10; ++i) {
            const double t = (i + 1) / 10.0;
            Canvas c = bloodSpray(128, 128, t, 21, {64, 64}, {0, -0.3}, 40, 60, 7);
            if (i < 3) {
                // The first instants: a spiky splash at the centre.
                Part core;
                core.ramp = ramp(hex(0xC81820));
                std::vector<Vec2> spikes;
                for (int k = 0; k < 16; ++k) {
                    // Sixteen points alternating radius 24 and 9, flattened to 0.85 vertically;
                    // each frame shrinks them by 28% and turns them by 0.2 radians.
                    const double a = k * kPi / 8 + i * 0.2;
                    const double r = (k % 2 ? 9.0 : 24.0) * (1.0 - i * 0.28);
                    spikes.push_back({64 + std::cos(a) * r, 64 + std::sin(a) * r * 0.85});
                }
                core.prims = {polygon(spikes, 4)};
                drawPart(c, core);
            }
            s.put(i, c);
        }
        out.sheet("images/BloodBurst.png", s, "a burst of red droplets, 10 frames");
    }
    {
        Sheet s(192, 94, 4);
        for (int i = 0; i < 4; ++i) {
            // t runs 0.25, 0.47, 0.69, 0.91; the spiky pop grows with i but is drawn only in the
            // first three frames.
            Canvas c = bloodSpray(192, 94, 0.25 + i * 0.22, 33, {96, 50}, {0, -0.4}, 46, 95, 6);
            Part pop;
            pop.ramp = ramp(hex(0xD02028));
            std::vector<Vec2> spikes;
            for (int k = 0; k < 14; ++k) {
                const double a = k * kPi / 7;
                const double r = (k % 2 ? 10 : 26) * (0.6 + i * 0.25);
                spikes.push_back({96 + std::cos(a) * r * 1.4, 48 + std::sin(a) * r * 0.8});
            }
            pop.prims = {polygon(spikes, 5)};
            if (i < 3) drawPart(c, pop);
            s.put(i, c);
        }
        out.sheet("images/HeadBurst.png", s, "a head bursting into a red splash, 4 frames");
    }
    {
        Sheet s(22, 18, 2);
        for (int i = 0; i < 2; ++i) {
            Canvas c(22, 18);
            Rng rng(5 + i);
            for (int k = 0; k < 9; ++k) {
                // Directions within 1.3 radians of π, so the sparks fly left from (18, 9); the
                // second frame's lines are 30% shorter and its core smaller.
                const double a = rng.range(-1.3, 1.3) + kPi;
                const double len = rng.range(5, 11) * (i ? 0.7 : 1.0);
                const Vec2 o{18, 9}, e = o + polar(a, len);
                c.line(static_cast<int>(o.x), static_cast<int>(o.y), static_cast<int>(e.x),
                       static_cast<int>(e.y), k % 3 ? hex(0xFFD860) : hex(0xFFFFFF));
            }
            c.fillCircle(18, 9, i ? 2.0 : 3.2, hex(0xFFFFF0));
            s.put(i, c);
        }
        out.sheet("images/BulletSpark.png", s, "sparks off a lamp post, 2 frames");
    }
    {
        Sheet s(20, 20, 10);
        for (int i = 0; i < 10; ++i) {
            Canvas c(20, 20);
            std::vector<Vec2> shard = {{-7, -2}, {-2, -5}, {6, -3}, {8, 1}, {2, 3}, {-4, 5}};
            // At π/5 per frame the ten frames make one full turn, and the hot-edge pixel turns
            // with the shard.
            for (Vec2& v : shard) v = Vec2{10, 10} + rotated(v, i * kPi / 5);
            Part p;
            p.ramp = ramp(hex(0x7A7E86));
            p.glossy = true;
            p.prims = {polygon(shard, 2.2)};
            drawPart(c, p);
            // A glowing hot edge.
            const Vec2 e = Vec2{10, 10} + rotated({7, -1}, i * kPi / 5);
            c.set(static_cast<int>(e.x), static_cast<int>(e.y), hex(0xFFA040));
            s.put(i, c);
        }
        out.sheet("images/Shrapnel.png", s, "a spinning jagged shard of metal, 10 frames");
    }
    {
        // A hypnotic swirl, white so the game can colour it.
        Canvas c(84, 82);
        for (int y = 0; y < 82; ++y)
            for (int x = 0; x < 84; ++x) {
                const double dx = x + 0.5 - 42, dy = y + 0.5 - 41;
                const double r = std::sqrt(dx * dx + dy * dy);
                if (r > 40) continue;
                const double a = std::atan2(dy, dx);
                // The angle term gives three spiral arms and the radius term one band per 13
                // pixels; keeping only band ≤ 0.5 draws half of each stripe, and alpha falls to
                // about 23 at r = 40.
                const double f = a / (2 * kPi) * 3 + r / 13.0;
                const double band = f - std::floor(f);
                if (band > 0.5) continue;
                const int alpha = clamp255(255 * (1.0 - r / 44.0));
                c.set(x, y, withAlpha(band < 0.15 ? hex(0xFFFFFF) : hex(0xE6E6EE), alpha));
            }
        out.png("images/Spinner.png", c, "a white hypnotic spiral (tinted and spun by the game)");
    }
    {
        Sheet s(64, 48, 10);
        // Cells 0–6 spray from the left edge with t from 1/7 to 1; cells 7–9 splash from the
        // middle with t from 1/3.5 to 3/3.5, never reaching 1.
        for (int i = 0; i < 7; ++i)
            s.put(i, bloodSpray(64, 48, (i + 1) / 7.0, 41, {6, 24}, {1.1, -0.15}, 16, 48, 3.5));
        for (int i = 0; i < 3; ++i)
            s.put(7 + i, bloodSpray(64, 48, (i + 1) / 3.5, 43, {32, 24}, {0, -0.2}, 18, 26, 4));
        out.sheet("images/BloodSplatter.png", s,
                  "blood: a spray to the right 0-6, a splash from the middle 7-9");
    }
    {
        Sheet s(32, 32, 8);
        for (int i = 0; i < 8; ++i) {
            Canvas c(32, 32);
            if (i < 5) {
                // The main heart grows by 1.6 and rises 1.5 pixels per frame; the small side
                // hearts join from frames 2 and 3.
                const double sz = 4 + i * 1.6;
                c.blit(heart(16, 20 - i * 1.5, sz, hex(0xE83050), 32, 32), 0, 0);
                if (i > 1) c.blit(heart(6, 12 - i, 2.5, hex(0xF070A0), 32, 32), 0, 0);
                if (i > 2) c.blit(heart(26, 10 - i, 2.2, hex(0xF070A0), 32, 32), 0, 0);
            } else {
                // Popping into sparkles.
                const double r = 6 + (i - 5) * 5;
                for (int k = 0; k < 8; ++k) {
                    const Vec2 p = Vec2{16, 14} + polar(k * kPi / 4, r);
                    c.fillCircle(p.x, p.y, 2.2 - (i - 5) * 0.5, k % 2 ? hex(0xF070A0) : hex(0xFFE0F0));
                }
            }
            s.put(i, c);
        }
        out.sheet("images/Hearts.png", s, "hearts rising over the player, then popping, 8 frames");
    }
    {
        Canvas c(15, 15);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) {
                const double d = std::hypot(x - 7.0, y - 7.0) / 7.5;
                if (d >= 1) continue;
                const int level = static_cast<int>((1 - d) * 4);
                const int alpha[4] = {70, 140, 200, 240};
                c.set(x, y, withAlpha(level >= 2 ? hex(0xFFFFFF) : hex(0xE8E8EC), alpha[std::min(level, 3)]));
            }
        out.png("images/SmokeParticle.png", c, "a white puff of smoke (tinted and scaled by the game)");
    }
    {
        Sheet s(16, 16, 25);
        Rng rng(77);
        const Ramp red = ramp(hex(0xB01820));
        for (int i = 0; i < 25; ++i) {
            Canvas c(16, 16);
            Part d;
            d.ramp = red;
            const int blobs = rng.between(1, 3);
            for (int b = 0; b < blobs; ++b)
                d.prims.push_back(ellipse({8 + rng.range(-3, 3), 8 + rng.range(-3, 3)}, rng.range(1.5, 4.5),
                                          rng.range(1.5, 4), rng.range(0, kPi)));
            drawPart(c, d);
            s.put(i, c);
        }
        out.sheet("images/BloodParticles.png", s, "25 different drops of blood");
    }
    out.png("images/MegaBlast.png", megaBlast(),
            "a vast billowing blast cloud in light greys (tinted by the game)");
    {
        Sheet s(14, 10, 10);
        for (int i = 0; i < 10; ++i) {
            Canvas c(14, 10);
            // A little ring of hypnotic energy that turns as it flies.
            for (int k = 0; k < 12; ++k) {
                // Twelve points 30° apart, turned π/10 per frame, with a radius wobble of ±0.6 and
                // x stretched by 1.3 to fit the 14 × 10 cell.
                const double a = k * kPi / 6 + i * kPi / 10;
                const double rr = 4.2 + std::sin(a * 2 + i) * 0.6;
                const int x = static_cast<int>(7 + std::cos(a) * rr * 1.3),
                          y = static_cast<int>(5 + std::sin(a) * rr);
                c.set(x, y, (k + i) % 3 ? hex(0xE050E0) : hex(0xFFC0FF));
            }
            c.set(7, 5, hex(0xFFFFFF));
            s.put(i, c);
        }
        out.sheet("images/ClericTongue.png", s, "a spinning ring of hypnotic energy, 10 frames");
    }
    out.png("images/WhiteStar.png", star16(hex(0xF4F4F8)), "title fountain star, white");
    out.png("images/RedStar.png", star16(hex(0xE03030)), "title fountain star, red");
    out.png("images/BlueStar.png", star16(hex(0x3060E0)), "title fountain star, blue");
    {
        Sheet s(12, 12, 3);
        const Ramp g = ramp(hex(0x58A050));
        for (int i = 0; i < 3; ++i) {
            Canvas c(12, 12);
            Part note;
            note.ramp = g;
            // Half-widths 5, 3.5 and 1.2 give the flat, tilted and edge-on views; the edge-on
            // frame gets no light centre pixel.
            const double hw = i == 0 ? 5 : (i == 1 ? 3.5 : 1.2);
            note.prims = {box({6, 6}, hw, 3.2, i == 1 ? 0.5 : 0.15, 0.8)};
            drawPart(c, note);
            if (i < 2) c.set(6, 6, hex(0xD8F0C0));
            s.put(i, c);
        }
        out.sheet("images/Cash.png", s, "a banknote fluttering: flat, tilted, edge on");
    }
}

} // namespace assetgen
