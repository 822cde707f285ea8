// Street lamps, the helicopter and its bomb, drones, pick-ups, marker arrows and keycaps.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "Figure.h"
#include "Generators.h"
#include "PixelFont.h"
#include "Rng.h"

namespace assetgen {

namespace {

// Bundles a ramp and its primitives; glossy defaults to off and outline to on, so most callers
// pass only the ramp and shapes.
Part part(const Ramp& r, std::vector<Prim> prims, bool glossy = false, bool outline = true) {
    Part p;
    p.ramp = r;
    p.prims = std::move(prims);
    p.glossy = glossy;
    p.outline = outline;
    return p;
}

// An axis-aligned rectangle from corner (x0, y0) to (x1, y1), built as a four-point polygon with a
// default bevel of 2.
Prim rect(double x0, double y0, double x1, double y1, double bevel = 2) {
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, bevel);
}

// A cast-iron street lamp, 70 × 408: the pole stands at x 52 to 62, the lantern hangs to the left.
Canvas streetLamp(bool lit) {
    Canvas c(70, 408);
    const Ramp iron = ramp(hex(0x2E4A44));
    // The halo is drawn first, so the pole and lantern paint over it.
    if (lit) {
        // Soft halo round the lantern, quantised into rings. The lantern hangs near the picture's
        // left edge, so the halo dithers away towards that edge instead of ending in a straight cut.
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 70; ++x) {
                // Distance from the lantern centre (19, 44), squeezed horizontally by 1.1 and
                // divided by 34; a pixel at (19, 10) gives d about 1 and is skipped.
                const double d = std::hypot((x + 0.5 - 19) / 1.1, y + 0.5 - 44) / 34.0;
                if (d >= 1) continue;
                // Dither density is x / 14, rising from none at the left edge to every pixel from
                // x 14 on.
                if (!Canvas::bayer(x, y, std::min(1.0, x / 14.0))) continue;
                // ring is 0 at the rim and 3 near the centre; d 0.6 gives ring 1 and alpha 52, and
                // d 0 gives 4, which min caps to 3.
                const int ring = static_cast<int>((1 - d) * 4);
                const int a[4] = {28, 52, 84, 120};
                c.set(x, y, argb(a[std::min(ring, 3)], 255, 220, 130));
            }
    }
    std::vector<Part> ps;
    // Pole, fluted, widening to the base.
    ps.push_back(part(iron, {polygon({{53, 60}, {61, 60}, {63, 380}, {51, 380}}, 3)}));
    // The base plinth, a collar, and two thin decorative bands.
    ps.push_back(part(iron, {rect(46, 378, 68, 408, 3), rect(48, 368, 66, 380, 2),
                             rect(50, 300, 64, 306, 1.5), rect(50, 120, 64, 126, 1.5)}));
    // The cap block at the pole's top and a ball finial at (57, 44).
    ps.push_back(part(iron, {rect(52, 48, 62, 62, 2), ellipse({57, 44}, 6, 6)}));
    // The arm curling over to the lantern.
    std::vector<Prim> arm;
    // A half ellipse with radii 19 and 16 around (38, 46), built from ten capsules: angle 0 gives
    // (19, 46), π/2 the top at (38, 30), and π gives (57, 46).
    for (int i = 0; i < 10; ++i) {
        const double a0 = kPi * (i / 10.0), a1 = kPi * ((i + 1) / 10.0);
        arm.push_back(capsule({38 - std::cos(a0) * 19, 46 - std::sin(a0) * 16},
                              {38 - std::cos(a1) * 19, 46 - std::sin(a1) * 16}, 2.4));
    }
    // The hanger runs up from the arm's left end at (19, 46) to y 30, inside the lantern cap drawn
    // at y 28 to 34.
    arm.push_back(capsule({19, 46}, {19, 30}, 2));
    ps.push_back(part(iron, arm));
    // A brace from the pole down to under the arm.
    ps.push_back(part(iron, {capsule({26, 58}, {52, 80}, 1.5)}));
    // Lantern: cap, glass, bottom.
    ps.push_back(
        part(iron, {polygon({{9, 34}, {29, 34}, {24, 28}, {14, 28}}, 1.5), rect(10, 54, 28, 58, 1)}));
    // The glass is glossy. When lit, its ramp tones are replaced with a white-to-deep-yellow set.
    Part glass = part(lit ? ramp(hex(0xFFE080)) : ramp(hex(0xB8C8D0)),
                      {polygon({{11, 35}, {27, 35}, {25, 54}, {13, 54}}, 3)}, true);
    if (lit) {
        glass.ramp.light = hex(0xFFFFFF);
        glass.ramp.mid = hex(0xFFF0B0);
        glass.ramp.dark = hex(0xF0C050);
    }
    ps.push_back(glass);
    // Parts are drawn in push order, so later parts cover earlier ones.
    drawParts(c, ps);
    // A one-pixel highlight down the glass at x 19, drawn after the parts so it stays on top.
    c.vline(19, 36, 52, lit ? hex(0xFFFFFF) : hex(0xD8E4EC));
    return c;
}

// The transport helicopter, 958 × 270, nose to the left. Frame picks the rotor position.
Canvas chopper(int frame) {
    // The two frames differ only in the main and tail rotor blades; everything else is drawn the
    // same way.
    Canvas c(958, 270);
    const Ramp body = ramp(hex(0x4E5A36));
    const Ramp dark = ramp(hex(0x2E3424));
    const Ramp metal = ramp(hex(0x6A6E78));
    const Ramp glass = ramp(hex(0x6AA8D0));
    std::vector<Part> ps;
    // Skids and struts.
    ps.push_back(part(dark, {capsule({150, 244}, {620, 244}, 4.5), capsule({120, 236}, {150, 244}, 4),
                             capsule({230, 200}, {215, 244}, 4), capsule({520, 200}, {540, 244}, 4)}));
    // Tail boom and fins.
    ps.push_back(part(body, {polygon({{600, 92}, {900, 96}, {905, 118}, {600, 150}}, 6)}));
    ps.push_back(part(body, {polygon({{870, 40}, {905, 40}, {915, 120}, {880, 118}}, 4),
                             polygon({{780, 118}, {835, 116}, {850, 132}, {790, 134}}, 3)}));
    // Fuselage with the engine housing on top.
    std::vector<Vec2> hull = {{70, 120},  {95, 78},   {150, 56},  {260, 48},  {560, 50}, {630, 78},
                              {640, 140}, {600, 196}, {250, 200}, {120, 190}, {78, 160}};
    ps.push_back(part(body, {polygon(hull, 12)}));
    ps.push_back(part(body, {polygon({{300, 50}, {330, 26}, {540, 26}, {580, 50}}, 5)}));
    ps.push_back(part(metal, {rect(340, 32, 380, 46, 2), rect(480, 32, 520, 46, 2)}, true));
    // Cockpit glass.
    Part cockpit = part(glass, {polygon({{84, 118}, {104, 82}, {150, 64}, {200, 62}, {204, 112}}, 4)}, true);
    ps.push_back(cockpit);
    ps.push_back(part(dark, {capsule({150, 66}, {168, 112}, 1.8)}));
    // Stripe and a made-up squadron emblem.
    ps.push_back(part(ramp(hex(0xD8D0B0)), {polygon({{205, 150}, {600, 150}, {596, 160}, {205, 162}}, 1)},
                      false, false));
    ps.push_back(part(ramp(hex(0x1E1E1E)), {ellipse({580, 110}, 17, 17)}));
    ps.push_back(part(ramp(hex(0xF0C830)),
                      {polygon({{584, 96}, {574, 112}, {582, 112}, {576, 125}, {590, 106}, {582, 106}}, 1)},
                      true, false));
    drawParts(c, ps);
    // The open side door: see through the cabin (both doors are open), a strap and the floor.
    for (int y = 60; y < 171; ++y)
        for (int x = 226; x < 520; ++x) {
            // Rows 60 to 170 and columns 226 to 519 are overwritten: a 4-pixel frame on the left,
            // right and top in the outline colour, and 0 everywhere else, so the cabin is
            // see-through.
            const bool frame = x < 230 || x >= 516 || y < 64;
            c.set(x, y, frame ? body.outline : 0);
        }
    std::vector<Part> inside;
    inside.push_back(part(dark, {rect(230, 64, 516, 72, 1)}));
    inside.push_back(
        part(ramp(hex(0xB8A040)), {capsule({320, 72}, {320, 96}, 1.2), capsule({430, 72}, {430, 96}, 1.2)}));
    // Drawn after the cut, so the ceiling and straps sit over the transparent area.
    drawParts(c, inside);
    // Floor plate (the separate floor strip matches it).
    for (int y = 171; y < 195; ++y)
        for (int x = 226; x < 520; ++x) {
            // Studs fall every 8 pixels, with odd rows shifted by 4; rows 171 to 173 are light and
            // 192 to 194 are the outline colour.
            const bool stud = (x + (y % 2) * 4) % 8 == 0 && y > 173 && y < 192;
            Argb col = y < 174 ? metal.light : (y > 191 ? metal.outline : (stud ? metal.light : metal.mid));
            c.set(x, y, col);
        }
    // Volume: the belly falls into shadow, panel seams and rails break up the hull.
    for (int y = 140; y < 205; ++y)
        for (int x = 60; x < 660; ++x) {
            // Only body mid and light pixels can change, so outlines, glass, the door and the
            // stripe keep their colours. Density goes from 0 at y 140 to 1 at y 195.
            const Argb p = c.get(x, y);
            if ((p == body.mid || p == body.light) && Canvas::bayer(x, y, (y - 140) / 55.0))
                c.set(x, y, body.dark);
        }
    // Paints an outline-coloured line only over hull pixels, and lights the mid pixel to its
    // right, so the seam reads as a raised edge.
    auto seam = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) {
            const Argb p = c.get(x, y);
            if (p == body.mid || p == body.light || p == body.dark) {
                c.set(x, y, body.outline);
                if (c.get(x + 1, y) == body.mid) c.set(x + 1, y, body.light);
            }
        }
    };
    seam(214, 50, 198);
    seam(532, 50, 198);
    seam(606, 80, 150);
    seam(700, 94, 140);
    // Rails at y 54 and 55 and along y 198 are set whatever was under them.
    for (int x = 222; x < 526; ++x) {
        c.set(x, 54, body.outline);
        c.set(x, 55, metal.light);
        c.set(x, 198, body.outline);
    }
    // Engine exhaust on the housing and a cabin window behind the door.
    Part exhaust = part(dark, {ellipse({566, 40}, 12, 7)});
    Part window = part(glass, {box({572, 80}, 16, 11, 0, 3)}, true);
    drawParts(c, {exhaust, window});
    // Rivets along the hull.
    for (int x = 220; x < 600; x += 12) c.set(x, 58, body.light);
    for (int x = 110; x < 600; x += 14) c.set(x, 186, body.dark);
    // Main rotor: a blurred disc with the blades at two positions.
    for (int x = 40; x < 918; ++x) {
        // The disc is an ellipse centred at (479, 13) with half-axes 439 and 7, spanning x 40 to
        // 917 and y 6 to 20. Passing pixels get a translucent grey at 18% density.
        const double u = (x - 479) / 439.0;
        for (int y = 4; y < 22; ++y) {
            const double v = (y - 13) / 7.0;
            if (u * u + v * v > 1) continue;
            if (Canvas::bayer(x, y, 0.18)) c.blend(x, y, argb(150, 40, 44, 48));
        }
    }
    ps.clear();
    // Frame 0 shows one blade across the whole disc; frame 1 shows two shorter crossed blades.
    if (frame == 0) {
        ps.push_back(part(dark, {capsule({60, 12}, {898, 14}, 3)}));
    } else {
        ps.push_back(part(dark, {capsule({300, 9}, {658, 17}, 3.5), capsule({420, 20}, {540, 6}, 3)}));
    }
    // The hub and mast are drawn after the blades, so they cover the blades' middle.
    ps.push_back(part(metal, {rect(466, 8, 494, 28, 3), rect(474, 26, 486, 40, 2)}, true));
    // Tail rotor.
    if (frame == 0)
        ps.push_back(part(dark, {capsule({908, 46}, {908, 150}, 2.5)}));
    else
        ps.push_back(part(dark, {capsule({870, 96}, {946, 100}, 2.5)}));
    ps.push_back(part(metal, {ellipse({908, 98}, 7, 7)}, true));
    drawParts(c, ps);
    // The tail rotor blur fills only fully transparent pixels inside a 36 × 48 ellipse around the
    // hub (908, 98), so it never covers the boom or fins.
    for (int y = 50; y < 146; ++y)
        for (int x = 872; x < 944; ++x) {
            const double u = (x - 908) / 36.0, v = (y - 98) / 48.0;
            if (u * u + v * v <= 1 && alphaOf(c.get(x, y)) == 0 && Canvas::bayer(x, y, 0.15))
                c.set(x, y, argb(120, 40, 44, 48));
        }
    return c;
}

// A 184 × 22 strip using the same stud rule as the floor inside chopper(), with 3 light rows on
// top and 2 dark rows below.
Canvas chopperFloor() {
    Canvas c(184, 22);
    const Ramp metal = ramp(hex(0x6A6E78));
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 184; ++x) {
            const bool stud = (x + (y % 2) * 4) % 8 == 0 && y > 2 && y < 20;
            c.set(x, y, y < 3 ? metal.light : (y > 19 ? metal.outline : (stud ? metal.light : metal.mid)));
        }
    return c;
}

// Fins, then a glossy olive body (a capsule with unequal end radii plus a nose ellipse), two
// yellow bands, a lug and a fuse.
Canvas bomb() {
    Canvas c(224, 108);
    std::vector<Part> ps;
    const Ramp olive = ramp(hex(0x5A6236));
    ps.push_back(
        part(ramp(hex(0x3E4426)), {polygon({{14, 14}, {46, 40}, {46, 68}, {14, 94}, {4, 94}, {4, 14}}, 4)}));
    ps.push_back(part(olive, {capsule({60, 54}, {178, 54}, 40, 38), ellipse({186, 54}, 34, 36)}, true));
    ps.push_back(part(ramp(hex(0xE8C030)), {rect(88, 16, 96, 92, 1), rect(150, 18, 158, 90, 1)}, false));
    ps.push_back(part(ramp(hex(0x3A3E44)), {rect(116, 10, 126, 16, 1), ellipse({216, 54}, 4, 7)}, true));
    drawParts(c, ps);
    // The label is drawn after the parts, so it sits on the body.
    PixelFont::draw(c, 106, 46, "BIG-1", hex(0x1E2212), 2);
    return c;
}

// A large delta-wing drone pointing left.
Canvas megaDrone(int frame) {
    // frame only switches the exhaust glow and the top beacon between bright (non-zero) and dim
    // (0).
    Canvas c(370, 96);
    const Ramp grey = ramp(hex(0x7A808A));
    const Ramp dark = ramp(hex(0x40444C));
    std::vector<Part> ps;
    // The dark wings come first, so the grey fuselage overlaps their roots.
    ps.push_back(part(dark, {polygon({{150, 48}, {250, 6}, {286, 6}, {236, 48}}, 4),
                             polygon({{270, 40}, {330, 14}, {350, 14}, {320, 44}}, 3)}));
    ps.push_back(part(
        grey,
        {polygon({{4, 54}, {40, 40}, {180, 34}, {330, 40}, {362, 50}, {330, 62}, {180, 66}, {40, 62}}, 8)},
        true));
    ps.push_back(part(grey, {polygon({{140, 58}, {250, 90}, {290, 90}, {236, 58}}, 4)}, true));
    ps.push_back(part(ramp(hex(0x20242A)), {polygon({{40, 44}, {92, 38}, {110, 44}, {58, 50}}, 2)}, true));
    ps.push_back(part(dark, {ellipse({352, 51}, 8, 9)}));
    drawParts(c, ps);
    // Exhaust glow and a blinking light.
    const Argb glow = frame ? hex(0xFFD060) : hex(0xF07028);
    c.fillEllipse(364, 51, 5, 6, glow);
    c.fillEllipse(366, 51, 2, 3, hex(0xFFFFFF));
    c.fillCircle(260, 10, 2.5, frame ? hex(0xFF3030) : hex(0x601010));
    return c;
}

Canvas smallDrone(int frame) {
    Canvas c(92, 24);
    const Ramp grey = ramp(hex(0x9096A0));
    std::vector<Part> ps;
    ps.push_back(
        part(grey,
             {capsule({10, 13}, {70, 12}, 5, 3.5), polygon({{34, 12}, {52, 2}, {58, 2}, {50, 12}}, 2),
              polygon({{34, 14}, {52, 22}, {58, 22}, {50, 14}}, 2)},
             true));
    ps.push_back(part(ramp(hex(0x2A2E36)), {ellipse({14, 12}, 4, 3)}, true));
    ps.push_back(part(ramp(hex(0x5A5E66)), {rect(70, 8, 76, 16, 1)}));
    drawParts(c, ps);
    // Pusher propeller at the tail.
    if (frame == 0)
        c.fillRect(78, 3, 3, 18, hex(0x30343A));
    else
        c.fillRect(77, 10, 12, 4, hex(0x30343A));
    c.set(60, 9, frame ? hex(0xFF4040) : hex(0x802020));
    return c;
}

// A roast leg of meat on the bone, bobbing, with a sparkle.
Canvas healthPickup(int frame) {
    Canvas c(42, 80);
    // bob = 5 sin(π frame / 7) is never negative, so the meat only drops, by up to about 4.9 at
    // frame 3 or 4, and frames 0 and 7 sit at the top.
    const double bob = std::sin(frame / 7.0 * kPi) * 5;
    const double y0 = 16 + bob;
    std::vector<Part> ps;
    ps.push_back(part(ramp(hex(0xF0E6D0)),
                      {capsule({21, y0 + 40}, {21, y0 + 56}, 3.2), ellipse({17.5, y0 + 58}, 4, 4),
                       ellipse({24.5, y0 + 58}, 4, 4)},
                      true));
    ps.push_back(
        part(ramp(hex(0x9A4A22)), {ellipse({21, y0 + 20}, 16, 22), ellipse({21, y0 + 36}, 9, 8)}, true));
    ps.push_back(part(ramp(hex(0xC87A3A)), {ellipse({16, y0 + 14}, 6, 8, -0.4)}, true, false));
    drawParts(c, ps);
    // Shadow on the street.
    for (int x = 10; x < 32; ++x)
        for (int y = 74; y < 78; ++y)
            if (std::hypot((x - 21) / 11.0, (y - 76) / 2.2) < 1)
                c.set(x, y, argb(90 - static_cast<int>(bob * 6), 0, 0, 0));
    // A twinkle that travels round.
    const Vec2 tw = Vec2{21, y0 + 20} + polar(frame * kPi / 4, 13);
    c.set(static_cast<int>(tw.x), static_cast<int>(tw.y), hex(0xFFFFFF));
    c.set(static_cast<int>(tw.x) + 1, static_cast<int>(tw.y), hex(0xFFF0C0));
    c.set(static_cast<int>(tw.x) - 1, static_cast<int>(tw.y), hex(0xFFF0C0));
    c.set(static_cast<int>(tw.x), static_cast<int>(tw.y) + 1, hex(0xFFF0C0));
    c.set(static_cast<int>(tw.x), static_cast<int>(tw.y) - 1, hex(0xFFF0C0));
    return c;
}

Canvas launcherPickup(int frame) {
    Canvas c(78, 112);
    // Four-pixel bob over a six-frame period; the ring's glowA follows a cosine, 100 at frame 0
    // and 20 at frame 3.
    const double bob = std::sin(frame / 6.0 * 2 * kPi) * 4;
    // A glowing ring on the ground.
    const int glowA = 60 + static_cast<int>(40 * std::cos(frame / 6.0 * 2 * kPi));
    for (int y = 96; y < 110; ++y)
        for (int x = 4; x < 74; ++x) {
            // An ellipse centred at (39, 103) with radii 34 and 6.5; the band where d is 0.55 to 1
            // is 60 alpha brighter than the inner disc.
            const double d = std::hypot((x + 0.5 - 39) / 34.0, (y + 0.5 - 103) / 6.5);
            if (d < 1 && d > 0.55)
                c.set(x, y, argb(glowA + 60, 255, 200, 60));
            else if (d <= 0.55)
                c.set(x, y, argb(glowA, 255, 220, 120));
        }
    // The tube's middle, not its grip, lands at (39, 56 + bob), tilted by -1.05 radians. It is
    // drawn on its own canvas, then blitted over the ring.
    std::vector<Part> tube = placedWeaponParts(Weapon::Launcher, {39, 56 + bob}, -1.05);
    Canvas t(78, 112);
    drawParts(t, tube);
    c.blit(t, 0, 0);
    // Twinkles.
    const Vec2 p = Vec2{39, 56 + bob} + polar(-kPi / 2 + frame * kPi / 3, 30);
    c.fillRect(static_cast<int>(p.x) - 1, static_cast<int>(p.y), 3, 1, hex(0xFFFFFF));
    c.fillRect(static_cast<int>(p.x), static_cast<int>(p.y) - 1, 1, 3, hex(0xFFFFFF));
    return c;
}

Canvas markerArrow(const std::string& label, Argb base, int frame) {
    Canvas c(56, 86);
    // The body moves down 3 pixels per frame, the tip only 0.6 as far and the label half as far,
    // so the arrow shortens as it drops.
    const double bob = frame * 3.0;
    const Ramp r = ramp(base);
    Part a = part(r,
                  {polygon({{16, 24 + bob},
                            {40, 24 + bob},
                            {40, 52 + bob},
                            {52, 52 + bob},
                            {28, 80 + bob * 0.6},
                            {4, 52 + bob},
                            {16, 52 + bob}},
                           4)},
                  true);
    drawPart(c, a);
    // The label is centred at scale 1 and outlined on its own 56 × 12 canvas before the blit, so
    // the outline covers only the text.
    const int w = PixelFont::textWidth(label);
    Canvas t(56, 12);
    PixelFont::draw(t, (56 - w) / 2, 2, label, hex(0xFFFFFF));
    t.outline(hex(0x101018), true);
    c.blit(t, 0, static_cast<int>(6 + bob * 0.5));
    return c;
}

// The exit marker, 60 × 102. The game boards the helicopter when the player's feet are within 10
// pixels of the frame's bottom edge, so the arrow's foot and the ring it stands on fill the frame's
// last ten rows: feet on the ring board. The arrow bobs upwards only, its foot staying on the ring.
Canvas upArrow(int frame) {
    Canvas c(60, 102);
    // Three nested ellipses centred at y 97; the outer one spans rows 92 to 101, the frame's last
    // ten rows.
    c.fillEllipse(30, 97, 29.5, 5, hex(0x102010));
    c.fillEllipse(30, 97, 28.5, 4, hex(0x40E060));
    c.fillEllipse(30, 97, 22, 2.2, hex(0x1E7A32));
    // lift = 3(1 - cos(2π frame / 6)) is 0 at frame 0 and 6 at frame 3, so the foot at 98 - lift
    // stays between rows 92 and 98.
    const double lift = (1 - std::cos(frame / 6.0 * 2 * kPi)) * 3;
    const Ramp r = ramp(hex(0x40E060));
    drawPart(c, part(r,
                     {polygon({{30, 22 - lift},
                               {56, 50 - lift},
                               {42, 50 - lift},
                               {42, 98 - lift},
                               {18, 98 - lift},
                               {18, 50 - lift},
                               {4, 50 - lift}},
                              5)},
                     true));
    Canvas t(60, 12);
    PixelFont::draw(t, (60 - PixelFont::textWidth("EXIT")) / 2, 2, "EXIT", hex(0xFFFFFF));
    t.outline(hex(0x102010), true);
    c.blit(t, 0, 1);
    return c;
}

// The lighter top face sits 5 pixels above the base face's centre; the letter at scale 5 is 35
// pixels tall, centred on x 37.
Canvas keycap(char letter) {
    Canvas c(72, 66);
    Part base = part(ramp(hex(0xB8BCC8)), {box({36, 34}, 33, 30, 0, 6)});
    Part top = part(ramp(hex(0xE8EAF0)), {box({36, 29}, 26, 22, 0, 5)});
    drawParts(c, {base, top});
    const std::string s(1, letter);
    PixelFont::drawCentered(c, 37, 13, s, hex(0x202028), 5);
    return c;
}

} // namespace

// mid is half the muzzle offset, moved back by a tenth of the weapon's length. Rotating it by
// angle and subtracting it from centre puts that point at centre.
std::vector<Part> placedWeaponParts(Weapon w, Vec2 centre, double angle) {
    // Centred on the weapon's middle rather than its grip.
    const WeaponShape s = weaponShape(w);
    const Vec2 mid = s.muzzle * 0.5 + Vec2{-s.length * 0.1, 0};
    return placedWeapon(w, centre - rotated(mid, angle), angle);
}

void generateProps(Output& out) {
    out.png("images/StreetLamp.png", streetLamp(false), "cast-iron street lamp, unlit; pole at x 51-63");
    out.png("images/StreetLampLit.png", streetLamp(true), "the street lamp lit, with a soft halo");
    {
        Sheet s(958, 270, 2);
        for (int i = 0; i < 2; ++i) s.put(i, chopper(i));
        out.sheet("images/Chopper.png", s,
                  "transport helicopter, nose left, open side door at x 226-520 with its floor at y 171-195; "
                  "two rotor "
                  "positions");
    }
    out.png("images/ChopperFloor.png", chopperFloor(), "the helicopter's floor plate");
    out.png("images/DaisyCutter.png", bomb(), "the big bomb, fins to the left");
    {
        Sheet s(370, 96, 2);
        for (int i = 0; i < 2; ++i) s.put(i, megaDrone(i));
        out.sheet("images/MegaDrone.png", s, "strike drone pointing left, engine glow and beacon blinking");
    }
    {
        Sheet s(92, 24, 2);
        for (int i = 0; i < 2; ++i) s.put(i, smallDrone(i));
        out.sheet("images/SmallDrone.png", s, "small surveillance drone pointing left, propeller turning");
    }
    {
        Sheet s(42, 80, 8);
        for (int i = 0; i < 8; ++i) s.put(i, healthPickup(i));
        out.sheet("images/HealthPickup.png", s, "a roast leg of meat bobbing with a twinkle, 8 frames");
    }
    {
        Sheet s(78, 112, 6);
        for (int i = 0; i < 6; ++i) s.put(i, launcherPickup(i));
        out.sheet("images/RocketLauncherPickup.png", s,
                  "a rocket tube hovering over a glowing ring, 6 frames");
    }
    {
        Sheet s(60, 102, 6);
        for (int i = 0; i < 6; ++i) s.put(i, upArrow(i));
        out.sheet("images/UpArrow.png", s,
                  "green EXIT arrow bobbing over the boarding ring in the last 10 rows, 6 frames");
    }
    // Each entry gives a file, its label and the base colour for markerArrow.
    const std::tuple<const char*, const char*, Argb> arrows[] = {
        {"images/RescueArrow.png", "RESCUE", hex(0x40D060)},
        {"images/CaptureArrow.png", "CAPTURE", hex(0xF09020)},
        {"images/AssistArrow.png", "ASSIST", hex(0x40A0F0)},
    };
    for (const auto& [file, label, col] : arrows) {
        Sheet s(56, 86, 4);
        for (int i = 0; i < 4; ++i) s.put(i, markerArrow(label, col, i));
        out.sheet(file, s, std::string("down arrow labelled ") + label + ", bobbing over 4 frames");
    }
    out.png("images/Key_Y.png", keycap('Y'), "keycap Y");
    out.png("images/Key_N.png", keycap('N'), "keycap N");
    // A plain 32 × 24 canvas filled with black at alpha 224, with nothing drawn on it.
    out.png("images/BlackBox.png", Canvas(32, 24, argb(224, 0, 0, 0)),
            "a small translucent black box the exit dialog scales over the screen");
}

} // namespace assetgen
