// Bits that fly when an actor is blown apart: hats, cloth, limbs, shoes, drawn in the outfit's
// colours with cartoon-red ends.
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Rng.h"
#include "Shapes.h"

namespace assetgen {

namespace {

enum class Bit { Hat, Cloth, Arm, Leg, Shoe, Hand, Head, Gear };

// Outfit colours for one character; a zero entry means the item is absent, so a zero hat turns the
// Hat frame into a head and a zero jacket makes cloth and sleeves use the shirt colour.
struct Kit {
    Argb skin, hair, shirt, jacket, pants, shoes, hat, gear;
};

Part mk(const Ramp& r, std::vector<Prim> p) {
    Part part;
    part.ramp = r;
    part.prims = std::move(p);
    return part;
}

// Draws one flying piece centred in a w by h canvas. The seeded Rng supplies the tilt first, then
// cloth radii and drop positions, so the same seed always gives the same image as long as the
// order of rng calls is kept.
Canvas chunk(int w, int h, const Kit& k, Bit bit, int seed) {
    Canvas c(w, h);
    // Shapes are laid out for a 64-pixel square; a 32x42 canvas gives s = 0.5 and halves every
    // offset and radius.
    const double s = std::min(w, h) / 64.0; // scale of the drawing
    const Vec2 m{w / 2.0, h / 2.0};
    Rng rng(static_cast<std::uint64_t>(seed));
    // One random tilt of up to about 46 degrees either way, applied to every offset and ellipse so
    // the whole piece turns together.
    const double a = rng.range(-0.8, 0.8);
    const Ramp blood = ramp(hex(0xB81820));
    std::vector<Part> ps;
    // The red ellipse marks the torn end; it is pushed after the piece's own parts.
    auto stump = [&](Vec2 p, double r) { ps.push_back(mk(blood, {ellipse(p, r, r * 0.8, a)})); };
    switch (bit) {
    case Bit::Hat:
        // Only a non-zero hat colour draws a hat; otherwise control falls into the Head case.
        if (k.hat) {
            ps.push_back(mk(ramp(k.hat), {ellipse(m + Vec2{0, -4 * s}, 16 * s, 12 * s, a),
                                          capsule(m + rotated({-24 * s, 6 * s}, a),
                                                  m + rotated({24 * s, 6 * s}, a), 3.5 * s)}));
            break;
        }
        [[fallthrough]];
    case Bit::Head:
        ps.push_back(mk(ramp(k.skin, 0.8), {ellipse(m, 16 * s, 18 * s, a)}));
        ps.push_back(mk(ramp(k.hair), {ellipse(m + rotated({-3 * s, -8 * s}, a), 16 * s, 11 * s, a)}));
        stump(m + rotated({0, 16 * s}, a), 7 * s);
        break;
    case Bit::Cloth: {
        std::vector<Vec2> pts;
        // Nine points alternate between outer (22) and inner (14) radii, each jittered by 0.8 to
        // 1.1, for a ragged scrap. With an odd count, points 8 and 0 are both outer and sit side
        // by side.
        for (int i = 0; i < 9; ++i) {
            const double t = i * 2 * kPi / 9;
            const double r = (i % 2 ? 14 : 22) * s * rng.range(0.8, 1.1);
            pts.push_back(m + polar(t + a, r));
        }
        ps.push_back(mk(ramp(k.jacket ? k.jacket : k.shirt), {polygon(pts, 4 * s)}));
        stump(m + polar(a + 2.0, 12 * s), 5 * s);
        break;
    }
    case Bit::Arm: {
        // The arm runs from p0 at -20s to p1 at 16s. The sleeve covers 0 to 65% and the skin
        // starts at 60%, so the two capsules overlap and leave no gap at the cuff.
        const Vec2 p0 = m + rotated({-20 * s, 0}, a), p1 = m + rotated({16 * s, 0}, a);
        ps.push_back(
            mk(ramp(k.jacket ? k.jacket : k.shirt), {capsule(p0, lerp(p0, p1, 0.65), 6.5 * s, 5.5 * s)}));
        ps.push_back(mk(ramp(k.skin, 0.8), {capsule(lerp(p0, p1, 0.6), p1, 5 * s, 4.5 * s),
                                            ellipse(p1 + rotated({4 * s, 0}, a), 5.5 * s, 5 * s)}));
        stump(p0, 5.5 * s);
        break;
    }
    case Bit::Leg: {
        const Vec2 p0 = m + rotated({-18 * s, -4 * s}, a), p1 = m + rotated({14 * s, 4 * s}, a);
        ps.push_back(mk(ramp(k.pants), {capsule(p0, p1, 7.5 * s, 6 * s)}));
        ps.push_back(mk(ramp(k.shoes), {capsule(p1, p1 + rotated({10 * s, -6 * s}, a), 5.5 * s)}));
        stump(p0, 6.5 * s);
        break;
    }
    case Bit::Shoe:
        ps.push_back(mk(ramp(k.shoes), {capsule(m + rotated({-12 * s, 2 * s}, a),
                                                m + rotated({14 * s, 4 * s}, a), 7 * s, 6 * s),
                                        ellipse(m + rotated({-6 * s, -4 * s}, a), 9 * s, 8 * s)}));
        break;
    case Bit::Hand:
        ps.push_back(mk(ramp(k.skin, 0.8), {ellipse(m, 9 * s, 8 * s, a),
                                            capsule(m, m + rotated({12 * s, -3 * s}, a), 2.5 * s)}));
        stump(m + rotated({-8 * s, 0}, a), 4 * s);
        break;
    case Bit::Gear:
        ps.push_back(mk(ramp(k.gear), {box(m, 14 * s, 6 * s, a, 2 * s),
                                       box(m + rotated({0, 8 * s}, a), 8 * s, 3 * s, a, 1 * s)}));
        // Marks only the gear part, the last one pushed, as glossy.
        ps.back().glossy = true;
        break;
    }
    drawParts(c, ps);
    // A couple of flying drops.
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = m + polar(rng.range(0, 2 * kPi), rng.range(18, 26) * s);
        c.fillCircle(p.x, p.y, std::max(1.0, 2 * s), hex(0xB81820));
    }
    return c;
}

// Builds an eight-frame sheet in a fixed order that uses Cloth twice. Seeds are i*13 plus the file
// name's length, so "PantherChunks.png" (17 characters) gets 17, 30, 43 and so on, and each sheet
// differs from the others.
void chunkSheet(Output& out, const std::string& file, int w, int h, const Kit& k, const std::string& shows) {
    const Bit order[8] = {Bit::Hat,  Bit::Cloth, Bit::Arm,   Bit::Leg,
                          Bit::Shoe, Bit::Hand,  Bit::Cloth, Bit::Gear};
    Sheet s(w, h, 8);
    for (int i = 0; i < 8; ++i) s.put(i, chunk(w, h, k, order[i], i * 13 + static_cast<int>(file.size())));
    out.sheet("images/" + file, s, shows);
}

} // namespace

void generateChunks(Output& out) {
    const Argb skin = hex(0xE2A676), skinB = hex(0xF0C49C), skinC = hex(0xC98A5A);
    chunkSheet(out, "PantherChunks.png", 64, 64,
               {skin, hex(0x1E1612), hex(0xE8E4DC), hex(0x2E2E38), hex(0x3A3E4A), hex(0x18181C),
                hex(0x18181C), hex(0x14141C)},
               "Panther bits: beret, jacket, arm, leg, boot, hand, jacket, shades");
    // The hat colour is zero here, so frame 0 shows a head, matching the "head" in the
    // description.
    chunkSheet(
        out, "IMFGoonChunks.png", 64, 64,
        {skinB, hex(0x2A2A2E), hex(0xEEF0F4), hex(0x54585E), hex(0x4C5056), hex(0x141416), 0, hex(0x14141C)},
        "agent bits: head, grey suit, arm, leg, shoe, hand, suit, shades");
    chunkSheet(out, "BanditoChunks.png", 64, 64,
               {skinC, hex(0x2A1A10), hex(0x6A3C8C), hex(0x6A4428), hex(0x3A4A6E), hex(0x4A2E1A),
                hex(0x5A4630), hex(0xB82828)},
               "outlaw bits: wide hat, vest, arm, leg, boot, hand, vest, bandana");
    chunkSheet(out, "ClericChunks.png", 64, 64,
               {skin, hex(0xD8D8E0), hex(0xE8E0F0), hex(0x5A2A7A), hex(0x2A2030), hex(0x18141C),
                hex(0x221A2A), hex(0x50E0A0)},
               "hypnotist bits: top hat, coat, arm, leg, shoe, hand, coat, goggles");
    // Jacket and hat are zero, so cloth and sleeves take the shirt colour and frame 0 is a head.
    // Skin and hair share one colour, which gives the masked look.
    chunkSheet(
        out, "NiqabiChunks.png", 32, 42,
        {hex(0x2E2E36), hex(0x2E2E36), hex(0x5A2E78), 0, hex(0x5A2E78), hex(0xE8E8E8), 0, hex(0xC83030)},
        "saboteur bits: masked head, tracksuit, arm, leg, sneaker, hand, tracksuit, charge");
    chunkSheet(out, "ConvertChunks.png", 32, 42,
               {skinB, hex(0xF0D070), hex(0x2E8A5A), 0, hex(0x2E8A5A), hex(0xE8E8E8), 0, hex(0x80D0F0)},
               "convert bits: blonde head, green tracksuit, arm, leg, sneaker, hand, tracksuit, goggles");
    chunkSheet(out, "LaborerChunks.png", 32, 32,
               {skinC, hex(0x2A1E16), hex(0x8A8E96), hex(0xF07A1A), hex(0x3A5A8A), hex(0x6A4426),
                hex(0xF0C820), hex(0x8A8E96)},
               "worker bits: hard hat, safety vest, arm, leg, boot, hand, vest, shirt scrap");
    {
        // Uses the same colours as the ClericChunks kit, but with its own frame order and seeds
        // 200 + i*7.
        const Kit k{skin,          hex(0xD8D8E0), hex(0xE8E0F0), hex(0x5A2A7A),
                    hex(0x2A2030), hex(0x18141C), hex(0x221A2A), hex(0x50E0A0)};
        const Bit order[8] = {Bit::Hat,   Bit::Gear, Bit::Head, Bit::Hand,
                              Bit::Cloth, Bit::Head, Bit::Gear, Bit::Cloth};
        // At 48x48 the drawing scale is 0.75.
        Sheet s(48, 48, 8);
        for (int i = 0; i < 8; ++i) s.put(i, chunk(48, 48, k, order[i], 200 + i * 7));
        out.sheet("images/HeadChunks.png", s, "the hypnotist's head coming apart: top hat, goggles, bits");
    }
}

} // namespace assetgen
