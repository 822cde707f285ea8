// Weapons as they fly when dropped, the cases, and the projectiles.
#include <algorithm>
#include <cmath>

#include "Figure.h"
#include "Generators.h"
#include "Rng.h"

namespace assetgen {

namespace {

// A weapon drawn in its own image space (the shapes are authored there), centred in w × h. Drawn
// a touch smaller where its outline would not fit, so that no end of it is cut off.
Canvas weaponImage(Weapon kind, int w, int h) {
    // Up to four tries: draw large, measure the drawn outline, and shrink the scale if it does not
    // fit in w × h.
    double scale = 1.0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        Canvas big(w * 3, h * 3);
        // The canvas is three times the target size and the weapon is placed at (1.3 w, 1.5 h), so
        // an oversized outline still lands whole inside it and can be measured.
        drawParts(big, placedWeapon(kind, {w * 1.3, h * 1.5}, 0, false, scale));
        // These start as empty-box sentinels; if no pixel has alpha, x1 stays −1 and an empty
        // canvas is returned.
        int x0 = big.width(), y0 = big.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                if (alphaOf(big.get(x, y))) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        Canvas out(w, h);
        if (x1 < 0) return out;
        const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
        if ((bw > w || bh > h) && attempt < 3) {
            // The shrink aims one pixel short of the target so rounding cannot overflow: a
            // 50-pixel-wide outline in w = 44 scales by 43/50 = 0.86. On the fourth try it is
            // copied whatever its size.
            scale *= std::min(static_cast<double>(w - 1) / bw, static_cast<double>(h - 1) / bh);
            continue;
        }
        // Centred by integer division, so an odd spare pixel ends up on the right or bottom.
        out.blitRegion(big, x0, y0, bw, bh, (w - bw) / 2, (h - bh) / 2);
        return out;
    }
    return Canvas(w, h);
}

Canvas briefcase() {
    Canvas c(48, 28);
    Part body;
    body.ramp = ramp(hex(0x6A3A1E));
    body.prims = {box({24, 16.5}, 22, 10, 0, 3)};
    Part handle;
    handle.ramp = ramp(hex(0x2A1A10));
    handle.prims = {capsule({17, 4}, {31, 4}, 1.6), capsule({17, 4}, {17, 7}, 1.4),
                    capsule({31, 4}, {31, 7}, 1.4)};
    Part trim;
    trim.ramp = ramp(hex(0xD8B040));
    trim.glossy = true;
    trim.prims = {box({14, 9.5}, 2.5, 1.8, 0, 0.6), box({34, 9.5}, 2.5, 1.8, 0, 0.6)};
    // Drawn in this order, so the body covers the lower ends of the handle's legs and the clasps
    // sit on top.
    drawParts(c, {handle, body, trim});
    // A seam across the case in the body colour darkened to 60 %.
    c.hline(4, 43, 13, scale(hex(0x6A3A1E), 0.6));
    return c;
}

Canvas tracer(int w, int h, Argb head, Argb tail) {
    Canvas c(w, h);
    for (int x = 0; x < w; ++x) {
        // t runs from 0 at the tail (left) to 1 at the head (right), and the colour blends from
        // tail to head along it.
        const double t = static_cast<double>(x) / (w - 1);
        const Argb col = mix(tail, head, t);
        // The head is fully opaque: some hit tests count only pixels that are.
        const int a = x >= w - 4 ? 255 : clamp255(40 + 215 * std::pow(t, 0.7));
        for (int y = 0; y < h; ++y) {
            // Only tracers taller than two rows get edges: the top and bottom rows are pulled
            // toward the tail colour and drawn at two-thirds alpha, which softens the 4-row player
            // bullet but not the 2-row enemy one.
            const bool edge = h > 2 && (y == 0 || y == h - 1);
            c.set(x, y, withAlpha(edge ? mix(col, tail, 0.4) : col, edge ? a * 2 / 3 : a));
        }
    }
    return c;
}

// A rocket or missile pointing right, with its exhaust on the left; `flame` picks the flicker.
Canvas projectile(int w, int h, int flame, bool missile) {
    Canvas c(w, h);
    const double cy = h / 2.0;
    const double bodyR = missile ? 5.5 : 3.2;
    const double tailX = missile ? 24 : 12;
    const double noseX = w - 2.0;
    // Exhaust: a flickering cone of fire.
    Rng rng(static_cast<std::uint64_t>(flame * 31 + (missile ? 7 : 3)));
    // The flame shortens with the frame: the rocket's is 11, 9 and 7 pixels, the missile's 23 and
    // 19.
    const double flameLen = tailX - 1 - (flame % 3) * (missile ? 4 : 2);
    for (int x = 0; x < static_cast<int>(tailX); ++x)
        for (int y = 0; y < h; ++y) {
            // Columns past the flame's tip (t > 1) are skipped, so the space left of a short flame
            // stays clear.
            const double t = (tailX - x) / std::max(flameLen, 1.0); // 0 at the nozzle, 1 at the tip
            if (t > 1) continue;
            // The cone narrows to 15 % of the body radius at the tip, and ±0.6 pixels of jitter
            // per pixel ragged its edge.
            const double r = bodyR * (1.0 - t * 0.85) + rng.range(-0.6, 0.6);
            const double d = std::abs(y + 0.5 - cy);
            if (d > r) continue;
            // Distance from the axis and distance down the flame together pick the colour: white
            // core, yellow middle, orange rim and tip.
            const double k = d / std::max(r, 0.5) * 0.6 + t * 0.6;
            const Argb col = k < 0.35 ? hex(0xFFFBE0) : (k < 0.7 ? hex(0xFFD040) : hex(0xF06018));
            // Alpha is 255 × (1.2 − t), clamped: full near the nozzle and about 51 at the tip.
            c.set(x, y, withAlpha(col, clamp255(255 * (1.2 - t))));
        }
    Part body;
    body.ramp = ramp(missile ? hex(0xC8CCD4) : hex(0x6B7A3E));
    body.glossy = true;
    // The body stops where the nose starts, 1.6 body radii before the tip, and the nose triangle
    // spans the last two radii.
    body.prims = {capsule({tailX, cy}, {noseX - bodyR * 1.6, cy}, bodyR)};
    Part nose;
    nose.ramp = ramp(missile ? hex(0xD03030) : hex(0xC83A28));
    nose.glossy = true;
    nose.prims = {
        polygon({{noseX - bodyR * 2.0, cy - bodyR}, {noseX, cy}, {noseX - bodyR * 2.0, cy + bodyR}}, 1.2)};
    Part fins;
    fins.ramp = ramp(missile ? hex(0x5A6070) : hex(0x3E4A26));
    const double fx = tailX + 1;
    fins.prims = {polygon({{fx, cy - bodyR}, {fx + bodyR * 2.2, cy - bodyR}, {fx, cy - bodyR * 2.1}}, 0.8),
                  polygon({{fx, cy + bodyR}, {fx + bodyR * 2.2, cy + bodyR}, {fx, cy + bodyR * 2.1}}, 0.8)};
    if (missile)
        fins.prims.push_back(
            polygon({{w * 0.55, cy - bodyR}, {w * 0.65, cy - bodyR}, {w * 0.58, cy - bodyR * 1.7}}, 0.8));
    // Fins first, so the body covers their roots, and all parts go over the flame drawn above.
    drawParts(c, {fins, body, nose});
    if (missile) {
        // Band and a stencil stripe.
        for (int y = static_cast<int>(cy - bodyR + 1); y < static_cast<int>(cy + bodyR); ++y) {
            c.set(static_cast<int>(w * 0.42), y, hex(0xE8C030));
            c.set(static_cast<int>(w * 0.42) + 1, y, hex(0xE8C030));
        }
    }
    return c;
}

} // namespace

void generateWeapons(Output& out) {
    out.png("images/Pistol.png", weaponImage(Weapon::Pistol, 44, 22), "dropped pistol");
    out.png("images/Uzi.png", weaponImage(Weapon::Uzi, 38, 24), "dropped compact machine pistol");
    out.png("images/AK.png", weaponImage(Weapon::AK, 80, 28), "dropped rifle with wooden stock");
    out.png("images/G3.png", weaponImage(Weapon::G3, 86, 34), "Dorsy's dropped battle rifle");
    out.png("images/AssaultRifle.png", weaponImage(Weapon::Rifle, 92, 32), "Kolbo's dropped assault rifle");
    out.png("images/RocketLauncher.png", weaponImage(Weapon::Launcher, 78, 28),
            "the empty rocket tube, thrown away");
    out.png("images/Briefcase.png", briefcase(), "a dropped leather briefcase");
    out.png("images/GunBullet.png", tracer(38, 4, hex(0xFFFFFF), hex(0xC8C8D0)),
            "player's bullet: a white tracer streak (tinted by the game)");
    out.png("images/EnemyBullet.png", tracer(38, 2, hex(0xFFF0A0), hex(0xF07820)),
            "enemy bullet: an orange tracer");
    {
        Sheet s(46, 12, 3);
        // Each frame index doubles as the flame argument, which picks that frame's flicker length
        // and noise.
        for (int i = 0; i < 3; ++i) s.put(i, projectile(46, 12, i, false));
        out.sheet("images/Rocket.png", s, "player's rocket pointing right, three flickers of its exhaust");
    }
    {
        Sheet s(112, 22, 2);
        for (int i = 0; i < 2; ++i) s.put(i, projectile(112, 22, i, true));
        out.sheet("images/Missile.png", s,
                  "drone strike missile pointing right, two flickers of its exhaust");
    }
}

} // namespace assetgen
