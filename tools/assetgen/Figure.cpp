/*
 * Builds side-view figures as ordered lists of Parts, later parts covering earlier ones. makeBody
 * turns a height and build into limb lengths and radii, footAt gives the ankle position and shoe
 * pitch for a walk phase, and solveJoint with solveLimb bends two-segment limbs towards their
 * targets. buildFigure combines a Body, a Look (clothes, hair, hats, wear) and a Pose (hip, feet,
 * hands, lean, weapon) into parts. They run from long hair through the far leg and arm, torso,
 * clothes, head and weapon to the near arm. Weapons are drawn in picture coordinates, re-based on
 * the rear grip by weaponShape, then scaled, flipped and turned into place by placedWeapon.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Body makeBody(double height, double build, bool female) {
    const double s = height / 144.0;
    const double hs = std::pow(s, 0.75); // heads shrink less than bodies: smaller figures look chunkier
    Body b;
    b.footH = 6 * s;
    b.footLen = 18 * s;
    b.shin = 32 * s;
    b.thigh = 34 * s;
    b.hipY = 70 * s;
    b.neck = 5 * s;
    b.headRy = 14.5 * hs;
    b.headRx = 12.5 * hs;
    // The torso takes whatever height is left, so foot to crown always adds up to height: at 144,
    // that is 144 − 70 − 5 − 29 = 40.
    b.torso = height - b.hipY - b.neck - 2 * b.headRy;
    b.upperArm = 28 * s;
    b.forearm = 27 * s;
    const double w = build;
    // build widens the flesh but leaves the lengths alone. Knees and wrists grow only by its
    // square root, so build 1.44 gives thighs ×1.44 but knees ×1.2.
    b.thighR = 8 * s * w;
    b.kneeR = 6 * s * std::sqrt(w);
    b.ankleR = 4.5 * s;
    b.chestR = 14 * s * w;
    b.waistR = 11 * s * w;
    b.hipR = 11 * s * w;
    b.armR = 6 * s * w;
    b.wristR = 4.5 * s * std::sqrt(w);
    b.handR = 4.5 * s;
    if (female) {
        b.chestR *= 0.82;
        b.waistR *= 0.72;
        b.hipR *= 1.02;
        b.armR *= 0.78;
        b.wristR *= 0.85;
        b.thighR *= 0.9;
        b.headRx *= 0.95;
        // Only female bodies set bust here; buildFigure adds the bust shape only when it is
        // positive.
        b.bust = 5.5 * s;
    }
    return b;
}

// Two-segment inverse kinematics: returns the middle joint and, through end when it is given, the
// point where the second segment ends.
Vec2 solveJoint(Vec2 root, Vec2 target, double l1, double l2, double bend, Vec2* end) {
    Vec2 d = target - root;
    double dist = length(d);
    // Targets are clamped into the reachable ring, with 0.01 to spare so the cosine below stays
    // off ±1; l1 = 34 and l2 = 32 allow distances from 2.01 to 65.99.
    const double maxD = l1 + l2 - 0.01, minD = std::abs(l1 - l2) + 0.01;
    // A target on the root gives no direction, so the limb points straight down (positive y) at
    // the shortest allowed distance.
    if (dist < 1e-6) d = {0, 1}, dist = minD;
    const double cd = std::clamp(dist, minD, maxD);
    const double base = std::atan2(d.y, d.x);
    // Law of cosines for the angle at the root between the target line and the first segment; the
    // clamp only absorbs rounding.
    const double c = std::clamp((l1 * l1 + cd * cd - l2 * l2) / (2 * l1 * cd), -1.0, 1.0);
    const double a = std::acos(c);
    // The sign of bend picks which side of the root–target line the joint bulges to; zero lays the
    // first segment along that line.
    const Vec2 joint = root + polar(base + bend * a, l1);
    // end lies on the target line at the clamped distance, so a target out of reach leaves the
    // limb stretched and short of it.
    if (end) *end = root + polar(base, cd);
    return joint;
}

// Walk cycle for one foot: the first g.stance of the phase is on the ground and the rest swings
// forward; the shoe's pitch is returned through pitch.
Vec2 footAt(const Gait& g, const Body& b, double p, double& pitch) {
    // Wraps any phase into [0, 1), so callers can offset the two feet freely: −0.25 becomes 0.75.
    p = p - std::floor(p);
    const double ankleY = g.ground - b.footH;
    // How far a shoe turned by `pitch` about the ankle would reach below the sole line (the toe
    // when it points down, the heel when it points up); the ankle rises by that much so that the
    // shoe rolls on the ground instead of sinking into it.
    auto sink = [&](double a) {
        // These are the offsets of the shoe's toe and heel in buildFigure, turned by a; the zero
        // in the max keeps the ankle from ever dropping below its resting height.
        const double toe = b.footLen * 0.74 * std::sin(a) + b.footH * 0.5 * (std::cos(a) - 1);
        const double heel = -b.footLen * 0.22 * std::sin(a) + b.footH * 0.45 * (std::cos(a) - 1);
        return std::max({toe, heel, 0.0});
    };
    if (p < g.stance) {
        const double t = p / g.stance;
        // On the ground the foot slides back at a steady rate over one stride. The heel lifts in
        // the last quarter (pitch up to 0.5), and from t = 0.8 the ankle rises too, by up to 1.6
        // pixels.
        pitch = t > 0.75 ? 0.5 * (t - 0.75) / 0.25 : 0.0;
        return {g.hipX + g.stride * 0.5 - g.stride * t,
                ankleY - std::max(t > 0.8 ? (t - 0.8) * 8 : 0, sink(pitch))};
    }
    const double q = (p - g.stance) / (1 - g.stance);
    // The swing eases the foot forward with smoothstep while it rises in a sine arc of height
    // g.lift; at q = 0.5 it is over the hip with pitch 0.45 − 0.075 = 0.375.
    const double sm = q * q * (3 - 2 * q);
    pitch = 0.45 * std::sin(kPi * q) - 0.15 * q;
    return {g.hipX - g.stride * 0.5 + g.stride * sm,
            ankleY - std::max(g.lift * std::sin(kPi * q), sink(pitch))};
}

Canvas renderFrame(int w, int h, const std::vector<Part>& parts) {
    Canvas c(w, h);
    drawParts(c, parts);
    return c;
}

// --- weapons -----------------------------------------------------------------------------------

namespace {

// Function-local statics: each ramp is built once, on first use, and shared by every weapon.
const Ramp& gunMetal() {
    static const Ramp r = [] {
        Ramp m = ramp(hex(0x3C4048));
        m.light = hex(0x6E7686);
        m.shine = hex(0xA8B4C8);
        return m;
    }();
    return r;
}
const Ramp& gunBlack() {
    static const Ramp r = ramp(hex(0x26262C));
    return r;
}
const Ramp& gunWood() {
    static const Ramp r = ramp(hex(0x8A4E26));
    return r;
}
const Ramp& gunOlive() {
    static const Ramp r = ramp(hex(0x5E6B35));
    return r;
}

Part gunPart(const Ramp& r, std::vector<Prim> prims, bool glossy = true) {
    Part p;
    p.ramp = r;
    p.prims = std::move(prims);
    p.glossy = glossy;
    return p;
}

// Axis-aligned box from corner (x0, y0) to (x1, y1), built as a four-point polygon.
Prim rect(double x0, double y0, double x1, double y1, double bevel = 1.6) {
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, bevel);
}

WeaponShape makeRifle(bool withLauncher) {
    WeaponShape w;
    // Drawn in image space (92 × 32), then moved so the rear grip is the origin.
    w.parts.push_back(
        gunPart(gunBlack(), {polygon({{1, 8}, {24, 9}, {27, 12}, {27, 18}, {5, 22}, {1, 21}}, 2)}));
    w.parts.push_back(gunPart(gunBlack(), {polygon({{34, 15}, {42, 15}, {39, 27}, {31, 26}}, 1.5)}));
    w.parts.push_back(gunPart(gunMetal(), {polygon({{44, 15}, {52, 15}, {55, 29}, {47, 30}}, 1.5)}));
    w.parts.push_back(gunPart(gunMetal(), {rect(24, 6, 57, 16), rect(30, 2, 50, 6, 1)}));
    // The optional tube is added before the front pieces, so those are listed after it.
    if (withLauncher) {
        Part tube = gunPart(
            gunOlive(), {rect(16, 25, 92, 37, 3), rect(86, 23.5, 92, 38.5, 1.5), rect(46, 36, 52, 44, 1.5)});
        tube.prims.push_back(rect(18, 22, 24, 25, 1));
        w.parts.push_back(tube);
    }
    w.parts.push_back(gunPart(gunBlack(), {rect(56, 7, 77, 15, 2)}));
    w.parts.push_back(gunPart(
        gunMetal(), {rect(76, 9, 90, 12.5, 1), rect(80, 5, 82.5, 9, 1), rect(87, 7.5, 91.5, 13.5, 1)}));
    // Hand and muzzle points use the same picture coordinates; weaponShape then subtracts grip
    // from all of them.
    w.grip = {38, 17};
    w.fore = {66, 15.5};
    w.muzzle = {91.5, 10.8};
    w.length = 92;
    return w;
}

WeaponShape makeAK() {
    WeaponShape w;
    w.parts.push_back(
        gunPart(gunWood(), {polygon({{0, 9}, {20, 8}, {24, 11}, {24, 15}, {3, 21}, {0, 19}}, 2)}));
    w.parts.push_back(gunPart(gunWood(), {polygon({{28, 13}, {34, 13}, {32, 24}, {26, 23}}, 1.4)}));
    w.parts.push_back(
        gunPart(gunMetal(), {polygon({{38, 13}, {45, 13}, {50, 25}, {44, 27}, {39, 20}}, 1.5)}));
    w.parts.push_back(gunPart(gunMetal(), {rect(22, 7, 47, 14), rect(47, 5.5, 64, 7.8, 0.8)}));
    w.parts.push_back(gunPart(gunWood(), {rect(46, 8, 62, 13.5, 1.8)}));
    w.parts.push_back(gunPart(gunMetal(), {rect(61, 9, 79, 11.6, 0.8), rect(74, 5.5, 76, 9, 0.8)}));
    w.grip = {30, 15};
    w.fore = {54, 13};
    w.muzzle = {79, 10.3};
    w.length = 80;
    return w;
}

WeaponShape makeG3() {
    WeaponShape w;
    w.parts.push_back(
        gunPart(gunBlack(), {polygon({{1, 10}, {22, 11}, {25, 14}, {25, 20}, {5, 25}, {1, 24}}, 2)}));
    w.parts.push_back(gunPart(gunBlack(), {polygon({{31, 17}, {38, 17}, {36, 29}, {29, 28}}, 1.4)}));
    w.parts.push_back(gunPart(gunMetal(), {polygon({{41, 17}, {48, 17}, {49, 31}, {42, 31}}, 1.4)}));
    w.parts.push_back(gunPart(ramp(hex(0x3B4A2E)), {rect(22, 8, 56, 18)}));
    w.parts.push_back(gunPart(gunMetal(), {rect(30, 4, 40, 8, 1), rect(33, 2, 37, 4, 0.8)}));
    w.parts.push_back(gunPart(gunBlack(), {rect(55, 9.5, 74, 17, 2)}));
    w.parts.push_back(gunPart(
        gunMetal(), {rect(73, 11, 85, 14, 0.8), rect(78, 6, 80, 11, 0.8), rect(82, 10, 86, 15, 0.8)}));
    w.grip = {35, 19};
    w.fore = {63, 17};
    w.muzzle = {86, 12.5};
    w.length = 86;
    return w;
}

WeaponShape makeUzi() {
    WeaponShape w;
    w.parts.push_back(gunPart(gunMetal(), {rect(2, 5, 10, 8, 0.8)}));
    w.parts.push_back(gunPart(gunBlack(), {polygon({{15, 11}, {23, 11}, {22, 23}, {15, 23}}, 1.4)}));
    w.parts.push_back(gunPart(gunMetal(), {rect(7, 3, 33, 12, 1.6), rect(33, 6, 37.5, 9.5, 0.8)}));
    w.grip = {19, 13};
    w.fore = {28, 12};
    w.muzzle = {37.5, 7.7};
    w.length = 38;
    return w;
}

WeaponShape makePistol() {
    WeaponShape w;
    w.parts.push_back(gunPart(gunWood(), {polygon({{7, 9}, {17, 9}, {15, 21}, {5, 20}}, 1.6)}));
    w.parts.push_back(gunPart(gunMetal(), {rect(4, 3, 42, 10, 1.5), rect(38, 1.5, 40, 3, 0.6),
                                           polygon({{17, 10}, {22, 10}, {22, 14}, {17, 14}}, 0.8)}));
    w.grip = {11, 12};
    w.fore = {13, 16};
    w.muzzle = {42, 6.3};
    w.length = 44;
    return w;
}

WeaponShape makeLauncher() {
    WeaponShape w;
    w.parts.push_back(
        gunPart(gunOlive(), {rect(2, 7, 78, 19, 3), rect(0, 5.5, 6, 20.5, 1.5), rect(72, 5, 78, 21, 1.5),
                             rect(30, 18, 36, 27, 1.5), rect(46, 18, 51, 24, 1.2)}));
    w.parts.push_back(gunPart(gunMetal(), {rect(38, 1, 46, 7, 1)}));
    w.grip = {33, 22};
    w.fore = {48, 21};
    w.muzzle = {78, 13};
    w.length = 78;
    return w;
}

// Moves every part by d, using a transform with only an offset set.
void shiftParts(std::vector<Part>& parts, Vec2 d) {
    Xform xf;
    xf.offset = d;
    transformParts(parts, xf);
}

} // namespace

// Pistol and PistolPair share one drawing; Weapon::None returns the empty default shape before any
// re-basing.
WeaponShape weaponShape(Weapon kind) {
    WeaponShape w;
    switch (kind) {
    case Weapon::Rifle:
        w = makeRifle(false);
        break;
    case Weapon::RifleRocket:
        w = makeRifle(true);
        break;
    case Weapon::AK:
        w = makeAK();
        break;
    case Weapon::G3:
        w = makeG3();
        break;
    case Weapon::Uzi:
        w = makeUzi();
        break;
    case Weapon::Pistol:
    case Weapon::PistolPair:
        w = makePistol();
        break;
    case Weapon::Launcher:
        w = makeLauncher();
        break;
    case Weapon::None:
        return w;
    }
    // Re-base on the rear grip.
    const Vec2 g = w.grip;
    // After the shift the rear grip is the origin: the rifle's muzzle (91.5, 10.8) becomes (53.5,
    // −6.2).
    shiftParts(w.parts, g * -1.0);
    w.fore = w.fore - g;
    w.muzzle = w.muzzle - g;
    w.grip = {0, 0};
    return w;
}

std::vector<Part> placedWeapon(Weapon kind, Vec2 at, double angle, bool flipY, double scale) {
    WeaponShape w = weaponShape(kind);
    // Scales about the grip. a, b and pts scale, and so do ra and rb, except on Polygon and Box
    // prims, which keep theirs.
    if (scale != 1.0)
        for (Part& p : w.parts)
            for (Prim& pr : p.prims) {
                pr.a = pr.a * scale;
                pr.b = pr.b * scale;
                pr.ra *= pr.kind == PrimKind::Polygon || pr.kind == PrimKind::Box ? 1.0 : scale;
                pr.rb *= pr.kind == PrimKind::Polygon || pr.kind == PrimKind::Box ? 1.0 : scale;
                for (Vec2& v : pr.pts) v = v * scale;
            }
    Xform xf;
    xf.angle = angle;
    xf.offset = at;
    // Mirrors across the horizontal line through the grip before rotation, turning the weapon
    // upside down in its own frame; only a, b and pts change.
    if (flipY)
        for (Part& p : w.parts)
            for (Prim& pr : p.prims) {
                pr.a.y = -pr.a.y;
                pr.b.y = -pr.b.y;
                for (Vec2& v : pr.pts) v.y = -v.y;
            }
    // Rotation by angle and the move to at come after scaling and flipping, so both of those act
    // about the grip.
    transformParts(w.parts, xf);
    return w.parts;
}

Vec2 weaponMuzzle(Weapon kind, Vec2 at, double angle) {
    const WeaponShape w = weaponShape(kind);
    // Uses the grip-based muzzle with neither scale nor flip applied.
    return at + rotated(w.muzzle, angle);
}

// --- figures ----------------------------------------------------------------------------------

namespace {

Part makePart(const Ramp& r, std::vector<Prim> prims, bool outline = true, bool far = false) {
    Part p;
    p.ramp = r;
    p.prims = std::move(prims);
    p.outline = outline;
    p.far = far;
    return p;
}

// A flat-coloured rectangle with a tiny bevel, used for eyes, mouth, brows and glints.
Prim solidRect(Vec2 a, Vec2 b, Argb c) {
    Prim p = polygon({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, 0.1);
    p.solid = c;
    return p;
}

Prim solidDot(Vec2 c, double r, Argb col) {
    Prim p = ellipse(c, r, r);
    p.solid = col;
    return p;
}

struct Limb {
    Vec2 root, joint, end;
};

// Runs solveJoint, then sets the lower segment to exactly l2 along its own direction from the
// joint.
Limb solveLimb(Vec2 root, Vec2 target, double l1, double l2, double bend) {
    Limb l;
    l.root = root;
    l.joint = solveJoint(root, target, l1, l2, bend, &l.end);
    // Keep the lower segment's length exact.
    l.end = l.joint + normalized(l.end - l.joint) * l2;
    return l;
}

} // namespace

std::vector<Part> buildFigure(const Body& b, const Look& L, const Pose& P) {
    std::vector<Part> parts;
    // With y growing downwards, up is (0, −1) and forward is (1, 0), both turned by the pose's
    // lean.
    const Vec2 up = rotated({0, -1}, P.lean);
    const Vec2 fwd = rotated({1, 0}, P.lean);
    const Vec2 hip = P.hip;
    const Vec2 neckBase = hip + up * b.torso;
    // The near shoulder sits slightly forward of the neck line and the far one further back, each
    // dropped by a fraction of chestR.
    const Vec2 shoulderN = neckBase + up * (-b.chestR * 0.35) + fwd * (b.chestR * 0.12);
    const Vec2 shoulderF = neckBase + up * (-b.chestR * 0.28) + fwd * (-b.chestR * 0.28);
    const Vec2 headUp = rotated(up, P.headTilt);
    // The head centre sits the neck plus 0.82 of the head's half-height above the neck base, along
    // the tilted up direction, and is nudged forward.
    const Vec2 headC = neckBase + headUp * (b.neck + b.headRy * 0.82) + fwd * (b.headRx * 0.12);
    const Vec2 hipN = hip + fwd * (b.hipR * 0.18);
    const Vec2 hipF = hip - fwd * (b.hipR * 0.22);

    const Ramp skin = ramp(L.skin, 0.8);
    const Ramp shirt = ramp(L.shirt);
    const Ramp pants = ramp(L.pants);
    const Ramp shoes = ramp(L.shoes);
    const Ramp hair = ramp(L.hair);
    // Sleeve material: a coat comes first, then a vest worn with a jacket, then bare skin for a
    // dress without long sleeves, otherwise the shirt.
    const Ramp sleeveRamp = L.coat               ? ramp(L.coat)
                            : L.jacket && L.vest ? ramp(L.vest)
                                                 : (L.dress && L.sleeves != Sleeves::Long ? skin : shirt);
    // Shorts show bare legs; legParts adds the cloth over the thigh.
    const Ramp legRamp = L.shorts ? skin : pants;

    // Legs.
    const Limb legN = solveLimb(hipN, P.foot[0], b.thigh, b.shin, P.kneeBend);
    const Limb legF = solveLimb(hipF, P.foot[1], b.thigh, b.shin, P.kneeBend);

    // Arms.
    Vec2 handN = P.hand[0], handF = P.hand[1];
    WeaponShape gun;
    if (P.weapon != Weapon::None) {
        gun = weaponShape(P.weapon);
        // Grip and fore are placed the same way placedWeapon places the gun: scaled, turned by
        // gunAngle and moved to gunAt.
        const Vec2 grip = P.gunAt + rotated(gun.grip * P.gunScale, P.gunAngle);
        Vec2 fore = P.gunAt + rotated(gun.fore * P.gunScale, P.gunAngle);
        const double reach = (b.upperArm + b.forearm) * 0.97;
        // With two pistols the near hand holds the first one's grip and the far hand goes straight
        // to gunAt2.
        if (P.weapon == Weapon::PistolPair) {
            handN = grip;
            handF = P.gunAt2;
        } else if (P.weapon == Weapon::Pistol || P.weapon == Weapon::Uzi) {
            handN = grip;
            handF = fore;
        } else {
            // The near arm reaches along the barrel as far as it can towards the fore grip.
            for (int i = 0; i < 40 && length(fore - shoulderN) > reach; ++i) fore = lerp(fore, grip, 0.05);
            handN = fore;
            handF = grip;
        }
    }
    const Limb armN = solveLimb(shoulderN, handN, b.upperArm, b.forearm, P.elbowBend);
    const Limb armF = solveLimb(shoulderF, handF, b.upperArm, b.forearm, P.elbowBend);

    // Returns the leg, then any shorts cloth or trouser stripe, then the shoe, in that order.
    auto legParts = [&](const Limb& leg, double pitch, bool far) {
        std::vector<Part> out;
        Part l = makePart(
            legRamp,
            {capsule(leg.root, leg.joint, b.thighR, b.kneeR), capsule(leg.joint, leg.end, b.kneeR, b.ankleR)},
            true, far);
        // Every branch adds the leg itself. Only shorts add a cloth capsule over the upper three
        // quarters of the thigh; with a dress the skirt is added later.
        if (L.shorts || L.dress) {
            // Cloth covers the thigh.
            if (L.shorts) {
                Part cloth = makePart(
                    pants,
                    {capsule(leg.root, lerp(leg.root, leg.joint, 0.75), b.thighR + 1.2, b.thighR * 0.95)},
                    true, far);
                out.push_back(l);
                out.push_back(cloth);
            } else {
                out.push_back(l);
            }
        } else {
            out.push_back(l);
        }
        // The stripe follows the thigh and 90% of the shin, and is drawn only on full-length
        // trousers.
        if (L.stripe && !L.shorts && !L.dress) {
            Part s = makePart(ramp(L.stripe),
                              {capsule(leg.root + Vec2{0, 1}, leg.joint, 1.1),
                               capsule(leg.joint, lerp(leg.joint, leg.end, 0.9), 1.1)},
                              false, far);
            out.push_back(s);
        }
        // Shoe: heel under the ankle, toe forward, turned by pitch about the ankle.
        const double fl = b.footLen, fh = b.footH;
        // These heel and toe offsets match the ones footAt's sink uses, so the pitched shoe meets
        // the ground where footAt lifted the ankle for it.
        Vec2 heel{-fl * 0.22, fh * 0.45}, toe{fl * 0.74, fh * 0.5};
        heel = leg.end + rotated(heel, pitch);
        toe = leg.end + rotated(toe, pitch);
        Part shoe =
            makePart(shoes,
                     {capsule(heel, toe, fh * 0.62, fh * 0.55),
                      ellipse(lerp(heel, toe, 0.35) + Vec2{0, -fh * 0.2}, fl * 0.38, fh * 0.6, pitch)},
                     true, far);
        // Boots add a shaft from the ankle up 35% of the way to the knee.
        if (L.boots)
            shoe.prims.push_back(
                capsule(leg.end + Vec2{0, -fh * 0.2}, lerp(leg.end, leg.joint, 0.35), b.ankleR + 1.2));
        out.push_back(shoe);
        return out;
    };

    auto armParts = [&](const Limb& arm, bool far) {
        std::vector<Part> out;
        const Vec2 handDir = normalized(arm.end - arm.joint);
        const Vec2 handC = arm.end + handDir * (b.handR * 0.5);
        // Sleeves None bares both segments, Short only the forearm, Long neither.
        const bool bareUpper = L.sleeves == Sleeves::None;
        const bool bareLower = L.sleeves != Sleeves::Long;
        Part upper = makePart(bareUpper ? skin : sleeveRamp,
                              {capsule(arm.root, arm.joint, b.armR, b.armR * 0.85)}, true, far);
        if (bareUpper) // shoulder muscle
            upper.prims.push_back(ellipse(lerp(arm.root, arm.joint, 0.22), b.armR * 1.35, b.armR * 1.15,
                                          std::atan2(arm.joint.y - arm.root.y, arm.joint.x - arm.root.x)));
        Part lower = makePart(bareLower ? skin : sleeveRamp,
                              {capsule(arm.joint, arm.end, b.armR * 0.85, b.wristR)}, true, far);
        // Short sleeves swap in a slimmer bare upper arm and lay a sleeve over its top 55%.
        if (L.sleeves == Sleeves::Short) {
            upper = makePart(skin, {capsule(arm.root, arm.joint, b.armR * 0.9, b.armR * 0.8)}, true, far);
            Part sleeve = makePart(
                sleeveRamp, {capsule(arm.root, lerp(arm.root, arm.joint, 0.55), b.armR + 1, b.armR + 0.5)},
                true, far);
            out.push_back(upper);
            out.push_back(lower);
            out.push_back(sleeve);
        } else {
            // Upper and lower arm share one outline pass.
            Part whole = upper;
            // When both segments share a material (long sleeves or none), the forearm capsule
            // joins the upper arm's part, so the whole arm gets one outline.
            if (!bareLower || bareUpper) {
                whole.prims.push_back(lower.prims[0]);
                out.push_back(whole);
            } else {
                out.push_back(upper);
                out.push_back(lower);
            }
        }
        if (L.stripe && L.sleeves == Sleeves::Long)
            out.push_back(makePart(
                ramp(L.stripe),
                {capsule(arm.root, arm.joint, 1.1), capsule(arm.joint, lerp(arm.joint, arm.end, 0.85), 1.1)},
                false, far));
        out.push_back(
            makePart(L.gloves ? ramp(L.gloves) : skin, {ellipse(handC, b.handR, b.handR * 0.9)}, true, far));
        // The bandage goes only on the near arm, from wear level 3.
        if (L.wear >= 3 && !far) // bandage round the forearm
            out.push_back(makePart(
                ramp(hex(0xE8E4DA)),
                {capsule(lerp(arm.joint, arm.end, 0.35), lerp(arm.joint, arm.end, 0.6), b.armR * 0.95)},
                true));
        return out;
    };

    auto add = [&](std::vector<Part> ps) {
        for (Part& p : ps) parts.push_back(std::move(p));
    };

    // Long hair and ponytails hang behind everything.
    if (!P.headless && (L.hairStyle == Hair::Long || L.hairStyle == Hair::Ponytail)) {
        const Vec2 nape = headC + headUp * (-b.headRy * 0.1) - fwd * (b.headRx * 0.75);
        std::vector<Prim> hp;
        if (L.hairStyle == Hair::Long)
            hp.push_back(capsule(headC - fwd * (b.headRx * 0.35), nape + up * (-b.headRy * 1.9) - fwd * 2,
                                 b.headRx * 0.85, b.headRx * 0.6));
        else
            hp.push_back(capsule(nape + headUp * (b.headRy * 0.3),
                                 nape - fwd * (b.headRx * 0.9) + up * (-b.headRy * 1.4), b.headRx * 0.35,
                                 b.headRx * 0.22));
        parts.push_back(makePart(hair, hp));
    }

    // The far leg and arm come before the torso, which then covers their tops.
    add(legParts(legF, P.footPitch[1], true));
    add(armParts(armF, true));

    // Torso.
    {
        std::vector<Prim> tp;
        const Vec2 chest = lerp(hip, neckBase, 0.7);
        tp.push_back(capsule(hip + up * (b.waistR * 0.2), neckBase + up * (-b.chestR * 0.35), b.waistR,
                             b.chestR * 0.92));
        // The chest ellipse sits 70% of the way up from hip to neck and tilts with the lean.
        tp.push_back(ellipse(chest + fwd * (b.chestR * 0.05), b.chestR, b.torso * 0.34, P.lean));
        // A dress colour, when set, replaces the shirt on the torso.
        Argb torsoColor = L.dress ? L.dress : L.shirt;
        parts.push_back(makePart(ramp(torsoColor), tp));
        if (b.bust > 0) {
            const double r = b.bust;
            parts.push_back(makePart(
                ramp(torsoColor),
                {ellipse(chest + fwd * (b.chestR * 0.72) + up * (-b.chestR * 0.15), r, r * 0.9)}, true));
        }
    }
    // Pelvis joins the legs to the torso.
    if (!L.dress)
        parts.push_back(
            makePart(pants, {ellipse(hip + up * (b.hipR * 0.1), b.hipR * 1.05, b.hipR * 0.85, P.lean)}));

    // The near leg goes over the torso and pelvis.
    add(legParts(legN, P.footPitch[0], false));

    if (L.dress) {
        // A skirt flaring from the waist to just below the knees, following both legs.
        const Vec2 waist = hip + up * (b.torso * 0.28);
        // The skirt reaches 3 pixels past the outermost of the knee points and the hip, and its
        // hem lies 2 pixels below the lower knee point, taken 15% down each shin.
        const Vec2 kn = lerp(legN.joint, legN.end, 0.15), kf = lerp(legF.joint, legF.end, 0.15);
        const double minX = std::min({kn.x, kf.x, hip.x - b.hipR}) - 3,
                     maxX = std::max({kn.x, kf.x, hip.x + b.hipR}) + 3;
        const double hemY = std::max(kn.y, kf.y) + 2;
        parts.push_back(makePart(ramp(L.dress), {polygon({waist - fwd * (b.waistR * 0.95),
                                                          waist + fwd * (b.waistR * 0.95),
                                                          {maxX, hemY - 2},
                                                          {(minX + maxX) / 2, hemY + 1},
                                                          {minX, hemY - 2}},
                                                         3)}));
    }
    if (L.coat) {
        // A long tailcoat: fitted at the chest, flaring to just below the knees behind the legs.
        const Vec2 kn = lerp(legN.joint, legN.end, 0.3), kf = lerp(legF.joint, legF.end, 0.3);
        // Unlike the skirt, the coat reaches only 1 pixel past the knees in front but 3 pixels
        // behind.
        const double minX = std::min({kn.x, kf.x, hip.x - b.hipR}) - 3, maxX = std::max({kn.x, kf.x}) + 1;
        const double hemY = std::max(kn.y, kf.y);
        const Vec2 shB = neckBase - fwd * (b.chestR * 0.95) + up * (-1);
        const Vec2 shF = neckBase + fwd * (b.chestR * 0.75) + up * (-2);
        const Vec2 waistF = hip + up * (b.torso * 0.3) + fwd * (b.waistR * 1.05);
        const Vec2 waistB = hip + up * (b.torso * 0.3) - fwd * (b.waistR * 1.1);
        parts.push_back(makePart(
            ramp(L.coat),
            {polygon({shB, shF, waistF, hip + fwd * (b.hipR * 0.9), {maxX, hemY}, {minX, hemY + 2}, waistB},
                     3.5)}));
        // The shirt front and a lapel line.
        parts.push_back(makePart(ramp(L.shirt),
                                 {polygon({shF + fwd * (-b.chestR * 0.35), shF, lerp(shF, waistF, 0.6)}, 1)},
                                 false));
    }
    if (L.belt && !L.dress) {
        // The buckle sits 0.75·waistR forward on the belt, in a fixed colour and without an
        // outline.
        const Vec2 bc = hip + up * (b.hipR * 0.55);
        parts.push_back(makePart(ramp(L.belt), {box(bc, b.waistR * 1.05, b.hipR * 0.18, P.lean, 1)}, true));
        parts.push_back(makePart(ramp(hex(0xC8A040)),
                                 {box(bc + fwd * (b.waistR * 0.75), 1.5, b.hipR * 0.16, P.lean, 0.5)},
                                 false));
    }
    if (L.vest) {
        // Covers the back of the torso and leaves the front of the shirt showing.
        const Vec2 top = neckBase + up * (-b.chestR * 0.25),
                   bot = hip + up * (L.jacket ? -b.hipR * 0.6 : b.hipR * 0.35);
        std::vector<Prim> vp = {capsule(bot - fwd * (b.waistR * 0.18), top - fwd * (b.chestR * 0.2),
                                        b.waistR * 0.95, b.chestR * 0.78)};
        if (L.jacket)
            vp.push_back(polygon({bot - fwd * (b.waistR * 1.05), bot + fwd * (b.waistR * 0.85),
                                  bot + fwd * (b.waistR * 0.7) + up * (-b.hipR * 0.55),
                                  bot - fwd * (b.waistR * 1.1) + up * (-b.hipR * 0.6)},
                                 2));
        parts.push_back(makePart(ramp(L.vest), vp));
        if (!L.jacket) // pockets
            parts.push_back(makePart(ramp(L.vest),
                                     {box(lerp(bot, top, 0.35) + fwd * (b.waistR * 0.35), b.waistR * 0.35,
                                          b.waistR * 0.28, P.lean, 1.5)},
                                     true));
    }
    if (L.tie) {
        const Vec2 t0 = neckBase + up * (-b.chestR * 0.2) + fwd * (b.chestR * 0.78);
        const Vec2 t1 = lerp(neckBase, hip, 0.55) + fwd * (b.chestR * 0.9);
        parts.push_back(makePart(ramp(hex(0xF2F0EA)),
                                 {polygon({t0 - fwd * 3, t0 + fwd * 3, t1 + fwd * 1.5, t1 - fwd * 5}, 1)},
                                 false));
        parts.push_back(makePart(
            ramp(L.tie),
            {polygon({t0 + fwd * 0.5 + up * 1, t0 + fwd * 2.5, t1 + fwd * 0.5 + up * (-2), t1 - fwd * 1.5},
                     1)},
            false));
    }
    if (L.pack) {
        // Bundled sticks strapped across the chest with a curling fuse.
        const Vec2 c0 = lerp(hip, neckBase, 0.55) + fwd * (b.chestR * 0.35);
        std::vector<Prim> sticks;
        // Three sticks side by side, a third of chestR apart, with a dark strap across them and a
        // fuse from the top.
        for (int i = -1; i <= 1; ++i)
            sticks.push_back(capsule(c0 + fwd * (i * b.chestR * 0.33) + up * (b.torso * 0.13),
                                     c0 + fwd * (i * b.chestR * 0.33) + up * (-b.torso * 0.13),
                                     b.chestR * 0.17));
        parts.push_back(makePart(ramp(L.pack), sticks));
        parts.push_back(makePart(ramp(hex(0x3A3A3A)), {box(c0, b.chestR * 0.62, 1.3, P.lean, 0.5)}, false));
        Part fuse =
            makePart(ramp(hex(0xE8E0C8)),
                     {capsule(c0 + up * (b.torso * 0.13), c0 + up * (b.torso * 0.24) + fwd * 3, 0.7)}, false);
        parts.push_back(fuse);
    }
    if (L.bandolier) {
        const Vec2 s0 = shoulderN + fwd * (b.chestR * 0.55) + up * (-2),
                   s1 = hip - fwd * (b.waistR * 0.7) + up * (b.hipR * 0.5);
        parts.push_back(makePart(ramp(L.bandolier), {capsule(s0, s1, b.chestR * 0.2)}, true));
        std::vector<Prim> shells;
        for (int i = 1; i < 7; ++i) {
            // Six shells at sevenths along the strap, each box turned square to the strap's
            // direction.
            Prim d = box(lerp(s0, s1, i / 7.0), b.chestR * 0.09, b.chestR * 0.14,
                         std::atan2(s1.y - s0.y, s1.x - s0.x) + kPi / 2, 0.5);
            shells.push_back(d);
        }
        Part sp = makePart(ramp(hex(0xD8A838)), shells, false);
        sp.glossy = true;
        parts.push_back(sp);
    }
    // Wear adds damage in steps: level 1 a face cut, level 2 a blood spot that grows with the
    // level, level 3 bandages on forearm and forehead.
    if (L.wear >= 2) {
        const Vec2 spot = lerp(hip, neckBase, 0.5) + fwd * (b.chestR * 0.3);
        parts.push_back(
            makePart(ramp(hex(0x9A1C1C)), {ellipse(spot, 3 + L.wear, 2 + L.wear * 0.6, 0.5)}, false));
    }
    if (L.scarf) {
        const Vec2 n = neckBase + up * (b.neck * 0.3);
        parts.push_back(makePart(
            ramp(L.scarf),
            {capsule(n - fwd * (b.headRx * 0.6), n + fwd * (b.headRx * 0.5), b.neck * 0.9 + 1.5),
             capsule(n - fwd * (b.headRx * 0.6), n - fwd * (b.headRx * 1.5) + up * (-b.torso * 0.25), 2.2)}));
    }

    // Head.
    if (!P.headless) {
        // The neck goes in before the head, so the head covers its top.
        parts.push_back(
            makePart(skin, {capsule(neckBase + up * (-1), neckBase + up * (b.neck + 3), b.headRx * 0.42)}));
        const double rx = b.headRx, ry = b.headRy;
        const Vec2 hf = rotated({1, 0}, P.lean + P.headTilt);  // head forward
        const Vec2 hu = rotated({0, -1}, P.lean + P.headTilt); // head up
        // at: fy grows downwards (face features); atU: fy grows upwards (hair, hats).
        auto at = [&](double fx, double fy) { return headC + hf * (fx * rx) + hu * (-fy * ry); };
        auto atU = [&](double fx, double fy) { return at(fx, -fy); };
        std::vector<Prim> hp = {ellipse(headC, rx, ry, P.lean + P.headTilt),
                                ellipse(at(0.55, 0.45), rx * 0.45, ry * 0.45, 0), // jaw
                                ellipse(at(0.98, 0.12), rx * 0.16, ry * 0.14)};   // nose
        // A mask recolours the whole head; the eye band added below puts skin colour back around
        // the eyes.
        const Argb headSkin = L.mask ? L.mask : L.skin;
        parts.push_back(makePart(ramp(headSkin, 0.8), hp));
        const Ramp hs = ramp(headSkin, 0.8);
        std::vector<Prim> face;
        // Ear.
        if (!L.mask) face.push_back(ellipse(at(-0.12, 0.05), rx * 0.17, ry * 0.2));
        // The ear shades one step darker through toneBias −1; no ear is drawn under a mask.
        for (Prim& f : face) f.toneBias = -1;
        if (!face.empty()) parts.push_back(makePart(hs, face, false));

        std::vector<Prim> marks;
        // Eye size grows with head width but never drops below 1 pixel: rx 12.5 gives 1.79.
        const double es = std::max(1.0, rx / 7.0); // eye size
        const Vec2 eye = at(0.5, -0.12);
        if (L.mask) {
            marks.push_back(solidRect(at(0.12, -0.3), at(1.0, 0.05), L.skin));
        }
        if (P.eyesClosed) {
            marks.push_back(solidRect(eye + Vec2{-es, 0}, eye + Vec2{es, 1}, hex(0x2A1A14)));
        } else {
            marks.push_back(
                solidRect(eye + Vec2{-es * 0.9, -es * 1.1}, eye + Vec2{es * 0.9, es * 0.9}, hex(0xF4F0E8)));
            // The dark pupil covers the front half of the white, so the eye looks forward.
            marks.push_back(
                solidRect(eye + Vec2{0, -es * 1.1}, eye + Vec2{es * 0.9, es * 0.9}, hex(0x1E1A2A)));
        }
        // Brow.
        marks.push_back(solidRect(at(0.28, -0.38), at(0.8, -0.3) + Vec2{0, 1}, scale(L.hair, 0.7)));
        // Mouth.
        if (!L.bandana) {
            const Vec2 m0 = at(0.5, 0.5), m1 = at(0.86, 0.48);
            const Argb mc = L.lipstick ? hex(0xC83850) : scale(L.skin, 0.55);
            // An open mouth becomes a dark dot whose radius follows mouthOpen, at least 1.2;
            // otherwise it is a line, one pixel thicker with lipstick.
            if (P.mouthOpen > 0.3)
                marks.push_back(solidDot(lerp(m0, m1, 0.6) + Vec2{0, 1},
                                         std::max(1.2, rx * 0.18 * P.mouthOpen), hex(0x5A1A1A)));
            else
                marks.push_back(solidRect(m0, m1 + Vec2{0, L.lipstick ? 2.0 : 1.0}, mc));
        }
        if (L.wear >= 1)
            marks.push_back(solidRect(at(0.3, 0.25), at(0.55, 0.28) + Vec2{0, 1}, hex(0xB02828)));
        parts.push_back(makePart(hs, marks, false));

        if (L.beard) {
            parts.push_back(makePart(ramp(L.beard), {polygon({at(-0.1, 0.1), at(0.3, 0.25), at(0.95, 0.42),
                                                              at(0.75, 0.95), at(0.2, 1.0), at(-0.2, 0.55)},
                                                             2)}));
        }
        if (L.bandana) {
            parts.push_back(makePart(
                ramp(L.bandana),
                {polygon({at(-0.25, 0.18), at(1.05, 0.1), at(1.1, 0.55), at(0.65, 1.05), at(0.0, 0.85)}, 2),
                 capsule(at(-0.6, 0.15), at(-1.1, 0.6), 1.6)}));
        }
        // Hair on top of the head.
        if (!L.mask && L.hairStyle != Hair::None && L.hat != Hat::Beanie) {
            std::vector<Vec2> poly;
            // Outer edge: an arc from the nape over the crown to the forehead (angles counter-
            // clockwise from the front), then back along the hairline.
            auto arcU = [&](double a0, double a1, double r, int n) {
                for (int i = 0; i <= n; ++i) {
                    const double a = deg(a0 + (a1 - a0) * i / n);
                    poly.push_back(atU(std::cos(a) * r, std::sin(a) * r));
                }
            };
            switch (L.hairStyle) {
            case Hair::Flattop:
                poly = {atU(-1.05, 0.0), atU(-1.1, 0.75), atU(-0.85, 1.22), atU(0.65, 1.22),
                        atU(0.92, 0.72), atU(0.85, 0.45), atU(0.2, 0.55),   atU(-0.35, 0.05)};
                break;
            case Hair::Curly:
                arcU(215, 15, 1.16, 12);
                for (Vec2 v : {atU(0.75, 0.3), atU(0.1, 0.4), atU(-0.3, -0.1), atU(-0.75, -0.65)})
                    poly.push_back(v);
                break;
            case Hair::Long:
            case Hair::Ponytail:
            case Hair::Bun:
                arcU(218, 18, 1.12, 12);
                for (Vec2 v :
                     {atU(0.85, 0.18), atU(0.35, 0.52), atU(-0.2, 0.22), atU(-0.4, -0.35), atU(-0.85, -0.75)})
                    poly.push_back(v);
                break;
            case Hair::Slick:
                arcU(200, 22, 1.08, 10);
                for (Vec2 v : {atU(0.85, 0.32), atU(0.2, 0.5), atU(-0.35, 0.0), atU(-0.75, -0.4)})
                    poly.push_back(v);
                break;
            default: // Short
                arcU(206, 25, 1.1, 11);
                for (Vec2 v : {atU(0.78, 0.36), atU(0.2, 0.44), atU(-0.25, 0.05), atU(-0.6, -0.45)})
                    poly.push_back(v);
                break;
            }
            // The hair outline is one bevelled polygon; a bun adds an oval at the back, curls add
            // six ovals along the top.
            std::vector<Prim> hp2 = {polygon(poly, 2.5)};
            if (L.hairStyle == Hair::Bun) hp2.push_back(ellipse(atU(-0.85, 0.85), rx * 0.42, ry * 0.38));
            if (L.hairStyle == Hair::Curly)
                for (int i = 0; i < 6; ++i) {
                    // The curls run from 200° at the back to 40° at the front, 32° apart.
                    const double a = deg(200 - i * 32);
                    hp2.push_back(ellipse(atU(std::cos(a) * 1.05, std::sin(a) * 1.05), rx * 0.32, ry * 0.28));
                }
            parts.push_back(makePart(hair, hp2));
        }
        if (L.shades) {
            Part sp = makePart(
                ramp(L.shadesColor),
                {polygon({at(0.18, -0.32), at(1.04, -0.32), at(1.0, 0.0), at(0.55, 0.05), at(0.3, -0.05)},
                         1)},
                true);
            sp.glossy = true;
            parts.push_back(sp);
            Prim glint = solidRect(at(0.55, -0.27), at(0.7, -0.2) + Vec2{0, 1}, hex(0xE8F0FF));
            parts.push_back(
                makePart(ramp(L.shadesColor), {glint, capsule(at(0.18, -0.2), at(-0.15, -0.1), 0.7)}, false));
        }
        if (L.goggles) {
            Part g = makePart(
                ramp(L.goggles),
                {polygon({at(0.15, -0.42), at(1.06, -0.42), at(1.04, 0.08), at(0.15, 0.08)}, 2)}, true);
            g.glossy = true;
            parts.push_back(g);
            parts.push_back(
                makePart(ramp(hex(0x2A2A2A)), {capsule(at(0.15, -0.17), at(-1.0, -0.1), 1.4)}, true));
        }
        if (L.wear >= 3) // bandage round the forehead
            parts.push_back(makePart(
                ramp(hex(0xEAE6DC)),
                {polygon({atU(-1.0, 0.35), atU(0.95, 0.55), atU(0.98, 0.3), atU(-1.02, 0.1)}, 1)}, true));

        // A zero hat colour falls back to dark grey.
        const Ramp hat = ramp(L.hatColor ? L.hatColor : hex(0x404040));
        switch (L.hat) {
        case Hat::Cap:
            parts.push_back(makePart(hat, {polygon({atU(-1.02, 0.25), atU(-0.9, 0.85), atU(-0.3, 1.15),
                                                    atU(0.45, 1.08), atU(0.9, 0.55), atU(0.95, 0.3)},
                                                   3),
                                           capsule(atU(0.6, 0.3), atU(1.6, 0.22), ry * 0.11)}));
            break;
        case Hat::HardHat:
            parts.push_back(makePart(hat, {ellipse(atU(-0.05, 0.55), rx * 1.08, ry * 0.72, P.lean),
                                           capsule(atU(-1.25, 0.3), atU(1.3, 0.3), ry * 0.1)}));
            // back() is the hard hat just added.
            parts.back().glossy = true;
            break;
        case Hat::TopHat:
            parts.push_back(makePart(hat, {box(atU(-0.05, 1.55), rx * 0.78, ry * 0.75, P.lean, 2.5),
                                           capsule(atU(-1.1, 0.82), atU(1.0, 0.82), ry * 0.1)}));
            parts.push_back(makePart(ramp(hex(0xB02030)),
                                     {box(atU(-0.05, 0.98), rx * 0.78, ry * 0.12, P.lean, 0.5)}, false));
            break;
        case Hat::Wide:
            parts.push_back(makePart(hat, {ellipse(atU(-0.05, 1.05), rx * 0.8, ry * 0.5, P.lean),
                                           capsule(atU(-1.7, 0.62), atU(1.7, 0.62), ry * 0.12),
                                           ellipse(atU(-0.05, 0.66), rx * 1.6, ry * 0.16, P.lean)}));
            parts.push_back(makePart(ramp(hex(0x2A1A10)),
                                     {box(atU(-0.05, 0.8), rx * 0.8, ry * 0.08, P.lean, 0.5)}, false));
            break;
        case Hat::Beret:
            parts.push_back(makePart(hat, {ellipse(atU(-0.15, 0.85), rx * 1.1, ry * 0.42, P.lean - 0.25)}));
            break;
        case Hat::Headband:
            parts.push_back(makePart(
                hat, {polygon({atU(-1.02, 0.5), atU(0.92, 0.62), atU(0.95, 0.4), atU(-1.05, 0.3)}, 1),
                      capsule(atU(-1.0, 0.42), atU(-1.6, -0.2), 1.8),
                      capsule(atU(-1.0, 0.42), atU(-1.45, 0.05), 1.5)}));
            break;
        case Hat::Bowler:
            parts.push_back(makePart(hat, {ellipse(atU(-0.05, 0.92), rx * 0.85, ry * 0.55, P.lean),
                                           capsule(atU(-1.1, 0.5), atU(1.05, 0.5), ry * 0.1)}));
            break;
        case Hat::Beanie:
            parts.push_back(makePart(hat, {ellipse(atU(-0.05, 0.5), rx * 1.06, ry * 0.78, P.lean),
                                           capsule(atU(-1.05, 0.12), atU(0.9, 0.2), ry * 0.14)}));
            break;
        case Hat::None:
            break;
        }
    } else {
        // Headless: a ragged neck stump.
        parts.push_back(makePart(ramp(hex(0xB01818)), {ellipse(neckBase + up * 2, b.headRx * 0.5, 3.5)}));
        parts.push_back(
            makePart(skin, {capsule(neckBase + up * (-1), neckBase + up * 1.5, b.headRx * 0.42)}));
    }

    // Weapon and the near arm over it.
    if (P.weapon != Weapon::None) {
        // The second pistol goes in before the first, so the first pistol and the near arm overlap
        // it.
        if (P.weapon == Weapon::PistolPair) {
            add(placedWeapon(Weapon::Pistol, P.gunAt2, P.gunAngle2));
        }
        add(placedWeapon(P.weapon == Weapon::PistolPair ? Weapon::Pistol : P.weapon, P.gunAt, P.gunAngle,
                         false, P.gunScale));
    }
    // The near arm comes last so it lies over the weapon.
    add(armParts(armN, false));

    if (P.flash)
        for (Part& p : parts) {
            Ramp w;
            w.outline = hex(0xFFFFFF);
            w.dark = hex(0xE8F0FF);
            w.mid = hex(0xFFFFFF);
            w.light = hex(0xFFFFFF);
            w.shine = hex(0xFFFFFF);
            p.ramp = w;
            // A flash gives every part a white ramp; prims with a solid colour turn pure white and
            // the others keep no solid colour.
            for (Prim& pr : p.prims) pr.solid = pr.solid ? hex(0xFFFFFF) : 0;
        }
    return parts;
}

} // namespace assetgen
