// The ally, the enemies, the civilians and the stampede runners. Every type has its own outfit
// colours and silhouette; all of them share the same handful of skin tones, so no type is told
// apart by anything but its clothes.
#include <cmath>

#include "Actors.h"
#include "Characters.h"
#include "Generators.h"

namespace assetgen {

namespace {

constexpr Argb kSkinA = hex(0xE2A676);
constexpr Argb kSkinB = hex(0xF0C49C);
constexpr Argb kSkinC = hex(0xC98A5A);

// Bob in pixels per walk frame from a muzzle-height table, relative to entry `rest`.
double bobOf(const int* table, int k, int rest) {
    // Table values grow downwards, as screen y does, so a frame whose muzzle sits lower than the
    // rest entry gets a positive bob. With kDorsyBullets the rest is entry 5 (49), and frame 1
    // gives 55 - 49 = 6.
    return table[k] - rest;
}

// Lowest point of a gait table: the frame after contact.
int lowestFrame(const int* table) {
    // Scans only the first five entries and keeps the largest value, which is the lowest point on
    // screen; ties keep the earlier frame. Both kDorsyBullets and kEnemyBullets give frame 1.
    int best = 0;
    for (int k = 1; k < 5; ++k)
        if (table[k] > table[best]) best = k;
    return best;
}

Canvas armedWalk(const Actor& a, Weapon w, const int* bullets, int k, int muzzleDx, int muzzleDy,
                 const Gait& g, double lean, double angle = 0, double recoil = 0) {
    const int low = lowestFrame(bullets);
    // Shifts the gait so the table's lowest frame falls at phase 0.1, which makes the body dip on
    // the same frame as the muzzle. With low = 1, frame k gets phase k / 10.
    const double phase = (k - low + 1) / 10.0;
    Pose p = walkPose(a, phase, bobOf(bullets, k, bullets[5]), g);
    p.lean = lean;
    // The muzzle target is the frame's right edge shifted by muzzleDx and pulled back left by
    // recoil, at this frame's table height plus muzzleDy. aimAt then poses the figure around that
    // point.
    aimAt(p, w, {a.frameW - 1.0 + muzzleDx - recoil, bullets[k] + muzzleDy + 0.0}, angle);
    return drawActor(a, p);
}

} // namespace

// --- Dorsy, the ally ------------------------------------------------------------------------------

Actor dorsyActor() {
    Actor a;
    a.frameW = 218;
    a.frameH = 152;
    a.body = makeBody(140, 1.0, true);
    a.body.upperArm = 29;
    a.body.forearm = 29;
    // Every actor sets its ground half a pixel above the frame's bottom edge, at frameH - 0.5.
    a.ground = 151.5;
    a.hipX = 118;
    Look& l = a.look;
    l.female = true;
    l.skin = kSkinB;
    l.hair = hex(0xC8501E);
    l.hairStyle = Hair::Ponytail;
    l.shirt = hex(0x2E5C9A);
    l.sleeves = Sleeves::Short;
    l.pants = hex(0x2C2C34);
    l.shoes = hex(0x3A2A1E);
    l.boots = true;
    l.belt = hex(0x5A4028);
    l.vest = hex(0x6B6A48);
    l.gloves = hex(0x2A2A2A);
    return a;
}

namespace {

// Muzzle heights in pixels from the top of the frame, one per walk frame. Entry 5 is the rest
// height that bobOf measures from.
const int kDorsyBullets[10] = {49, 55, 53, 49, 44, 49, 57, 51, 48, 43};

} // namespace

void generateAlly(Output& out) {
    // 25 frames: walk 10, fall 5 and wander 10. At 218 px wide, framesPerRow lays them out 13 per
    // row over 2 rows.
    Sheet s(218, 152, 25);
    Actor a = dorsyActor();
    Gait g;
    g.stride = 42;
    g.lift = 11;
    g.stance = 0.55;
    for (int k = 0; k < 10; ++k) s.put(k, armedWalk(a, Weapon::G3, kDorsyBullets, k, 0, 2, g, 0.06));
    const double ts[3] = {0.15, 0.5, 0.8};
    // Fall frames at rising progress t, followed by two more at t = 1.0 that differ only in
    // fallFrame's third argument.
    for (int i = 0; i < 3; ++i) s.put(10 + i, fallFrame(a, ts[i], 0, false));
    s.put(13, fallFrame(a, 1.0, 1, false));
    s.put(14, fallFrame(a, 1.0, 2, false));
    // Wandering: a relaxed walk with the rifle pointing at the ground.
    for (int k = 0; k < 10; ++k) {
        // Copied from the walk so the stance carries over; only stride and lift shrink.
        Gait gw = g;
        gw.stride = 34;
        gw.lift = 8;
        // No muzzle table here, so the phase is plain k / 10 and the bob is 1 - 2|sin(πk/5)|. That
        // is 1 at frames 0 and 5 and about -0.9 at frame 2, always within [-1, 1].
        Pose p = walkPose(a, k / 10.0, std::abs(std::sin(kPi * k / 5.0)) * -2.0 + 1.0, gw);
        p.lean = 0.0;
        // The aim point sits 62 px ahead of hipX and 20 px below a.ground - a.body.hipY, with
        // angle 0.55.
        aimAt(p, Weapon::G3, {a.hipX + 62.0, a.ground - a.body.hipY + 20}, 0.55);
        s.put(15 + k, drawActor(a, p));
    }
    out.sheet("images/Dorsy.png", s,
              "Dorsy, the ally: walk aiming the rifle 0-9, fall 10-14, relaxed wander with the rifle lowered "
              "15-24");
}

// --- enemies --------------------------------------------------------------------------------------

namespace {

// Entries 5 to 9 repeat entries 0 to 4, so both steps of the cycle move the gun alike; the rest
// height is 61.
const int kEnemyBullets[10] = {61, 67, 65, 61, 57, 61, 67, 65, 61, 57};

Actor gunman(Argb jacket, Argb pants, Argb hat, Hat hatKind) {
    Actor a;
    a.frameW = 152;
    a.frameH = 144;
    a.body = makeBody(136, 1.08); // leaves room for the walk's highest bob inside the frame
    a.body.upperArm = 29;
    a.body.forearm = 29;
    a.ground = 143.5;
    a.hipX = 66;
    Look& l = a.look;
    l.skin = kSkinA;
    l.hair = hex(0x1E1612);
    l.hairStyle = Hair::Short;
    // The red jacket passed for SuperPanther gets a dark shirt, and any other jacket gets a light
    // one.
    l.shirt = jacket == hex(0x9A1E24) ? hex(0x1E1E24) : hex(0xE8E4DC);
    l.vest = jacket;
    l.jacket = true;
    l.pants = pants;
    l.shoes = hex(0x18181C);
    l.boots = true;
    l.hat = hatKind;
    l.hatColor = hat;
    l.shades = true;
    l.gloves = hex(0x202024);
    l.belt = hex(0x141414);
    return a;
}

void gunmanSheet(Output& out, const std::string& file, Actor a, bool super, const std::string& shows) {
    // Plain sheets hold walk 10, attack 10 and fall 6, for 26 frames. Super sheets add 5 guard
    // frames and use 5 fall frames, for 10 + 10 + 5 + 5 = 30.
    const int count = super ? 30 : 26;
    Sheet s(152, 144, count);
    Gait walk;
    walk.stride = 38;
    walk.lift = 10;
    walk.stance = 0.55;
    for (int k = 0; k < 10; ++k)
        s.put(k, armedWalk(a, Weapon::AK, kEnemyBullets, k, -2, 1, walk, 0.08, -0.02));
    // Attacking: shorter steps, leaning into the gun, recoil on every other frame.
    Gait atk = walk;
    atk.stride = 22;
    atk.lift = 6;
    for (int k = 0; k < 10; ++k)
        s.put(10 + k,
              armedWalk(a, Weapon::AK, kEnemyBullets, k, -2, 1, atk, 0.14, -0.03 * (k % 2), (k % 2) * 3.0));
    int death = 20;
    if (super) {
        // Standing guard: the shades catch the light frame by frame.
        for (int i = 0; i < 5; ++i) {
            // Uses a copy per frame, so the shades colour set here never reaches `a`, which the
            // fall frames below still use.
            Actor b = a;
            const Argb glints[5] = {hex(0x14141C), hex(0x3A2A60), hex(0x8040C0), hex(0xE060F0),
                                    hex(0x6030A0)};
            b.look.shadesColor = glints[i];
            Pose p = standPose(b, 0);
            p.lean = 0.05;
            // Aimed at the rest muzzle height, entry 5, because this figure stands rather than
            // walks.
            aimAt(p, Weapon::AK, {b.frameW - 3.0, kEnemyBullets[5] + 1.0}, -0.02);
            s.put(20 + i, drawActor(b, p));
        }
        death = 25;
        const double ts[3] = {0.2, 0.55, 1.0};
        // Three progress steps plus the two end frames fill frames 25 to 29.
        for (int i = 0; i < 3; ++i) s.put(death + i, fallFrame(a, ts[i], 0, false));
        s.put(death + 3, fallFrame(a, 1.0, 1, false));
        s.put(death + 4, fallFrame(a, 1.0, 2, false));
    } else {
        // Four progress steps plus the two end frames fill frames 20 to 25.
        const double ts[4] = {0.12, 0.4, 0.72, 1.0};
        for (int i = 0; i < 4; ++i) s.put(death + i, fallFrame(a, ts[i], 0, false));
        s.put(death + 4, fallFrame(a, 1.0, 1, false));
        s.put(death + 5, fallFrame(a, 1.0, 2, false));
    }
    out.sheet("images/" + file, s, shows);
}

Actor suitAgent() {
    Actor a;
    a.frameW = 114;
    a.frameH = 130;
    a.body = makeBody(127, 1.0);
    a.ground = 129.5;
    a.hipX = 52;
    Look& l = a.look;
    l.skin = kSkinB;
    l.hair = hex(0x2A2A2E);
    l.hairStyle = Hair::Slick;
    l.shirt = hex(0xEEF0F4);
    l.vest = hex(0x54585E);
    l.jacket = true;
    l.tie = hex(0x1E2A44);
    l.pants = hex(0x4C5056);
    l.shoes = hex(0x141416);
    l.shades = true;
    return a;
}

Actor outlaw() {
    Actor a;
    a.frameW = 136;
    a.frameH = 162;
    a.body = makeBody(146, 0.92);
    a.body.upperArm = 28;
    a.body.forearm = 27;
    a.ground = 161.5;
    a.hipX = 62;
    Look& l = a.look;
    l.skin = kSkinC;
    l.hair = hex(0x2A1A10);
    l.shirt = hex(0x6A3C8C);
    l.vest = hex(0x6A4428);
    l.pants = hex(0x3A4A6E);
    l.shoes = hex(0x4A2E1A);
    l.boots = true;
    l.belt = hex(0x2A1A10);
    l.bandana = hex(0xB82828);
    l.hat = Hat::Wide;
    l.hatColor = hex(0x5A4630);
    return a;
}

// Muzzle heights of the upper and lower pistol for each walk frame; the lower one is always 17 px
// below the upper.
const int kBanditoGun0[10] = {53, 59, 57, 53, 49, 53, 59, 57, 52, 48};
const int kBanditoGun1[10] = {70, 76, 74, 70, 66, 70, 76, 74, 69, 65};

Canvas banditoFrame(const Actor& a, int k, bool attack) {
    Gait g;
    g.stride = attack ? 26 : 40;
    g.lift = attack ? 6 : 10;
    g.stance = 0.55;
    // Phase and bob follow the upper pistol's table, the same shift armedWalk applies to a single
    // gun table.
    const int low = lowestFrame(kBanditoGun0);
    Pose p = walkPose(a, (k - low + 1) / 10.0, kBanditoGun0[k] - kBanditoGun0[5], g);
    p.lean = attack ? 0.1 : 0.05;
    // The kick applies only on odd attack frames. The lower pistol recoils half as far and sits 3
    // px further left.
    const double kick = attack && (k % 2) ? 2.0 : 0.0;
    // Two pistols held out front, one high and one low, muzzles at the frame's right edge.
    p.weapon = Weapon::PistolPair;
    p.handsFree = false;
    const WeaponShape pistol = weaponShape(Weapon::Pistol);
    p.gunAngle = attack ? -0.04 : 0.0;
    p.gunAngle2 = attack ? 0.03 : 0.0;
    // gunAt is where the grip must go so that the muzzle offset, rotated by the gun's angle, ends
    // on the target; hence it is the target minus the rotated muzzle.
    p.gunAt = Vec2{a.frameW - 1.0 - kick, kBanditoGun0[k] + 1.0} - rotated(pistol.muzzle, p.gunAngle);
    p.gunAt2 = Vec2{a.frameW - 4.0 - kick * 0.5, kBanditoGun1[k] + 1.0} - rotated(pistol.muzzle, p.gunAngle2);
    return drawActor(a, p);
}

Actor saboteur(bool convert) {
    Actor a;
    if (convert) {
        a.frameW = 86;
        a.frameH = 146;
        a.body = makeBody(138, 0.95, true);
        a.ground = 145.5;
        a.hipX = 40;
    } else {
        a.frameW = 72;
        a.frameH = 122;
        a.body = makeBody(118, 1.0);
        a.ground = 121.5;
        a.hipX = 34;
    }
    Look& l = a.look;
    l.skin = kSkinB;
    l.female = convert;
    if (convert) {
        l.hair = hex(0xF0D070);
        l.hairStyle = Hair::Long;
        l.shirt = hex(0x2E8A5A);
        l.pants = hex(0x2E8A5A);
        l.stripe = hex(0xF0F0F0);
        l.goggles = hex(0x80D0F0);
        l.lipstick = true;
    } else {
        l.hair = hex(0x222222);
        l.mask = hex(0x2E2E36);
        l.shirt = hex(0x5A2E78);
        l.pants = hex(0x5A2E78);
        l.stripe = hex(0xE8C838);
    }
    l.shoes = hex(0xE8E8E8);
    l.pack = hex(0xC83030);
    return a;
}

void saboteurSheet(Output& out, bool convert) {
    Actor a = saboteur(convert);
    // 22 frames: walk 10, charge 10 and flashing 2. The frame size comes from the actor, which
    // differs between the two variants.
    Sheet s(a.frameW, a.frameH, 22);
    Gait walk;
    // Stride scales with thigh length, so the taller convert steps further.
    walk.stride = a.body.thigh * 0.95;
    walk.lift = 8;
    walk.stance = 0.55;
    for (int k = 0; k < 10; ++k) {
        // The bob is 1.5 - 2.5|sin(πk/5)|, which stays between -1 and 1.5 and dips twice per
        // 10-frame cycle.
        Pose p = walkPose(a, k / 10.0, -std::abs(std::sin(kPi * k / 5.0)) * 2.5 + 1.5, walk, 0.45);
        s.put(k, drawActor(a, p));
    }
    // The charge: running flat out with both arms thrown up.
    Gait run;
    run.stride = a.body.thigh * 1.5;
    run.lift = 14;
    run.stance = 0.38;
    for (int k = 0; k < 10; ++k) {
        Pose p = runPose(a, k / 10.0, -std::abs(std::sin(kPi * k / 5.0)) * 4.0 + 2.0, run);
        // Finds the shoulder point: it starts at the hip and runs along the torso, tilted by the
        // pose's lean, for the torso length less 0.35 of the chest radius.
        const Vec2 sh = p.hip + rotated({0, -1}, p.lean) * (a.body.torso - a.body.chestR * 0.35);
        const double w = std::sin(2 * kPi * k / 10.0) * 0.35;
        // Hands sit at 92% of full arm reach, angled about straight up (-π/2 with y pointing
        // down). They swing ±0.35 rad in opposite directions over the cycle.
        p.hand[0] = sh + polar(-kPi / 2 + 0.35 + w, (a.body.upperArm + a.body.forearm) * 0.92);
        p.hand[1] = sh + polar(-kPi / 2 - 0.1 - w, (a.body.upperArm + a.body.forearm) * 0.92);
        p.mouthOpen = 1.0;
        keepHandsInside(p, a);
        s.put(10 + k, fitted(a, p));
    }
    // About to blow: the whole figure flashes white, then red-hot.
    for (int i = 0; i < 2; ++i) {
        Pose p = standPose(a, 2);
        // The figure is standing, so the shoulder is taken straight above the hip without rotating
        // by lean.
        const Vec2 sh = p.hip + Vec2{0, -(a.body.torso - a.body.chestR * 0.35)};
        p.hand[0] = sh + polar(-kPi / 2 + 0.5, (a.body.upperArm + a.body.forearm) * 0.92);
        p.hand[1] = sh + polar(-kPi / 2 - 0.4, (a.body.upperArm + a.body.forearm) * 0.92);
        p.mouthOpen = 1.0;
        if (i == 0) p.flash = true;
        keepHandsInside(p, a);
        Canvas c = drawActor(a, p);
        // Frame 21 has no white flash. Instead, every non-transparent pixel is pulled 55% of the
        // way towards a red-orange.
        if (i == 1) c.map([](int, int, Argb px) { return alphaOf(px) ? mix(px, hex(0xFF3018), 0.55) : px; });
        s.put(20 + i, c);
    }
    out.sheet(
        convert ? "images/Convert.png" : "images/Niqabi.png", s,
        convert
            ? "Convert (the blonde turned saboteur, green tracksuit and goggles): walk 0-9, charge 10-19, "
              "flashing before the blast 20-21"
            : "Niqabi (masked saboteur in a purple tracksuit with a bundle of charges): walk 0-9, "
              "charge 10-19, flashing before the blast 20-21");
}

Actor hypnotist() {
    Actor a;
    a.frameW = 72;
    a.frameH = 158;
    a.body = makeBody(132, 0.82);
    a.ground = 157.5;
    a.hipX = 34;
    Look& l = a.look;
    l.skin = kSkinA;
    l.hair = hex(0xD8D8E0);
    l.hairStyle = Hair::Short;
    l.shirt = hex(0xE8E0F0);
    l.coat = hex(0x5A2A7A);
    l.pants = hex(0x2A2030);
    l.shoes = hex(0x18141C);
    l.hat = Hat::TopHat;
    l.hatColor = hex(0x221A2A);
    l.goggles = hex(0x50E0A0);
    l.gloves = hex(0xF0F0F0);
    return a;
}

Actor worker() {
    Actor a;
    a.frameW = 64;
    a.frameH = 106;
    a.body = makeBody(100, 1.02);
    a.ground = 105.5;
    a.hipX = 30;
    Look& l = a.look;
    l.skin = kSkinC;
    l.hair = hex(0x2A1E16);
    l.shirt = hex(0x8A8E96);
    l.sleeves = Sleeves::Short;
    l.vest = hex(0xF07A1A);
    l.pants = hex(0x3A5A8A);
    l.shoes = hex(0x6A4426);
    l.boots = true;
    l.hat = Hat::HardHat;
    l.hatColor = hex(0xF0C820);
    l.belt = hex(0x3A2A1A);
    return a;
}

Actor blonde() {
    Actor a;
    a.frameW = 86;
    a.frameH = 150;
    a.body = makeBody(140, 0.95, true);
    a.ground = 149.5;
    a.hipX = 40;
    Look& l = a.look;
    l.female = true;
    l.skin = kSkinB;
    l.hair = hex(0xF2D274);
    l.hairStyle = Hair::Long;
    l.shirt = hex(0xE85A9A);
    l.dress = hex(0xE85A9A);
    l.sleeves = Sleeves::None;
    l.pants = kSkinB;
    l.shorts = true;
    l.shoes = hex(0xF4F0F4);
    l.lipstick = true;
    return a;
}

Actor banker() {
    Actor a;
    a.frameW = 112;
    a.frameH = 158;
    a.body = makeBody(146, 1.18);
    a.ground = 157.5;
    a.hipX = 50;
    Look& l = a.look;
    l.skin = kSkinB;
    l.hair = hex(0x9A9AA0);
    l.hairStyle = Hair::Slick;
    l.shirt = hex(0xF4F4F0);
    l.vest = hex(0x1E2A4A);
    l.jacket = true;
    l.tie = hex(0xC02030);
    l.pants = hex(0x1E2A4A);
    l.shoes = hex(0x2A1A12);
    l.hat = Hat::Bowler;
    l.hatColor = hex(0x1A1A1E);
    return a;
}

// A hand-held briefcase at the far hand.
void addBriefcase(std::vector<Part>& parts, Vec2 hand) {
    Part p;
    p.ramp = ramp(hex(0x6A3A1E));
    // The case hangs 11 px below the hand, and the handle bar sits 2 px below it.
    p.prims = {box(hand + Vec2{0, 11}, 12, 8.5, 0, 2.5)};
    Part h;
    h.ramp = ramp(hex(0x2A1A10));
    h.prims = {capsule(hand + Vec2{-4, 2}, hand + Vec2{4, 2}, 1.2)};
    Part clasp;
    clasp.ramp = ramp(hex(0xD8B040));
    clasp.outline = false;
    clasp.prims = {box(hand + Vec2{0, 6}, 2.5, 1.2, 0, 0.5)};
    // Each insert goes to the front, so the final order is handle, case, clasp, then the figure's
    // own parts.
    parts.insert(parts.begin(), clasp);
    parts.insert(parts.begin(), p);
    parts.insert(parts.begin(), h);
}

Canvas civilianWalk(const Actor& a, int k, double stride, double swing, bool briefcase = false) {
    Gait g;
    g.stride = stride;
    g.lift = 8;
    g.stance = 0.55;
    // Uses the unshifted phase k / 10 and the same 1.5 - 2.5|sin| bob as the saboteur walk; swing
    // passes straight to walkPose.
    Pose p = walkPose(a, k / 10.0, -std::abs(std::sin(kPi * k / 5.0)) * 2.5 + 1.5, g, swing);
    std::vector<Part> parts = buildFigure(a.body, a.look, p);
    if (briefcase) addBriefcase(parts, p.hand[1]);
    return renderFrame(a.frameW, a.frameH, parts);
}

Canvas civilianRun(const Actor& a, int k, double stride, bool panicArms, bool briefcase = false) {
    Gait g;
    g.stride = stride;
    g.lift = 14;
    g.stance = 0.38;
    Pose p = runPose(a, k / 10.0, -std::abs(std::sin(kPi * k / 5.0)) * 4.0 + 2.0, g);
    if (panicArms) {
        const Vec2 sh = p.hip + rotated({0, -1}, p.lean) * (a.body.torso - a.body.chestR * 0.35);
        const double w = std::sin(2 * kPi * k / 10.0) * 0.5;
        p.hand[0] = sh + polar(-kPi / 2 + 0.5 + w, (a.body.upperArm + a.body.forearm) * 0.9);
        p.hand[1] = sh + polar(-kPi / 2 - 0.2 - w, (a.body.upperArm + a.body.forearm) * 0.9);
        p.mouthOpen = 1;
        keepHandsInside(p, a);
    }
    std::vector<Part> parts = buildFigure(a.body, a.look, p);
    if (briefcase) addBriefcase(parts, p.hand[1]);
    // Draws onto a full frame with drawParts, rather than through renderFrame or fitted.
    Canvas big(a.frameW, a.frameH);
    drawParts(big, parts);
    return big;
}

// Carried off the street: arms and legs flailing (or waving, when glad to go).
Canvas capturedFrame(const Actor& a, int i, bool happy) {
    Pose p = standPose(a, -4);
    const Body& b = a.body;
    const Vec2 sh = p.hip + Vec2{0, -(b.torso - b.chestR * 0.35)};
    const double reach = (b.upperArm + b.forearm) * 0.9;
    // When happy, hand[1] points downward at +π/2 + 0.3 while hand[0] waves above the shoulder.
    // Otherwise both hands flail upward, and frame i changes their angles.
    if (happy) {
        p.hand[0] = sh + polar(-kPi / 2 + (i ? 0.2 : 0.7), reach);
        p.hand[1] = sh + polar(kPi / 2 + 0.3, reach);
        p.mouthOpen = 0.6;
    } else {
        p.hand[0] = sh + polar(-kPi / 2 + (i ? 0.9 : 0.3), reach);
        p.hand[1] = sh + polar(-kPi / 2 - (i ? 0.2 : 0.8), reach);
        p.mouthOpen = 1;
    }
    // The feet are lifted off the ground: ay is 6 px plus the foot height above the ground line.
    // Frames 0 and 1 swap which foot is raised a further 8 px (ay - 10 against ay - 2).
    const double ay = a.ground - 6 - b.footH;
    p.foot[0] = {a.hipX + b.footLen * (i ? 1.2 : 0.2), ay - (i ? 10 : 2)};
    p.foot[1] = {a.hipX - b.footLen * (i ? 0.2 : 1.0), ay - (i ? 2 : 10)};
    keepHandsInside(p, a);
    return fitted(a, p);
}

} // namespace

void generateEnemies(Output& out) {
    gunmanSheet(out, "Panther.png", gunman(hex(0x2E2E38), hex(0x3A3E4A), hex(0x18181C), Hat::Beret), false,
                "Panther (gunman in a black leather jacket and beret with a rifle): walk 0-9, attack 10-19 "
                "(15 standing), fall 20-25");
    gunmanSheet(
        out, "SuperPanther.png", gunman(hex(0x9A1E24), hex(0x26262C), hex(0x18181C), Hat::Beret), true,
        "SuperPanther (red leather jacket): walk 0-9, attack 10-19, standing guard with glinting shades "
        "20-24, fall 25-29");
    {
        Actor a = suitAgent();
        // 16 frames: walk 10 and slump 6.
        Sheet s(114, 130, 16);
        Gait g;
        g.stride = 34;
        g.lift = 9;
        g.stance = 0.55;
        for (int k = 0; k < 10; ++k) {
            const int low = lowestFrame(kEnemyBullets);
            // Uses the same phase shift as armedWalk, with the table's bob scaled by 0.8.
            Pose p = walkPose(a, (k - low + 1) / 10.0, (kEnemyBullets[k] - kEnemyBullets[5]) * 0.8, g, 0.4);
            p.lean = 0.05;
            p.weapon = Weapon::Uzi;
            p.handsFree = false;
            const WeaponShape uzi = weaponShape(Weapon::Uzi);
            // The gun angle stays 0, so the muzzle offset is subtracted unrotated, which puts the
            // muzzle 3 px inside the right edge.
            p.gunAt = Vec2{a.frameW - 3.0, kEnemyBullets[k] + 1.0} - uzi.muzzle;
            std::vector<Part> parts = buildFigure(a.body, a.look, p);
            // The far hand swings a briefcase instead of supporting the gun.
            Pose q = p;
            (void)q;
            s.put(k, renderFrame(a.frameW, a.frameH, parts));
        }
        const double ts[4] = {0.15, 0.45, 0.75, 1.0};
        for (int i = 0; i < 4; ++i) s.put(10 + i, fallFrame(a, ts[i], 0, true));
        s.put(14, fallFrame(a, 1.0, 1, true));
        s.put(15, fallFrame(a, 1.0, 2, true));
        out.sheet("images/IMFGoon.png", s,
                  "IMFGoon (agent in a grey suit and shades with a compact gun): walk 0-9, slump 10-15");
    }
    {
        Actor a = outlaw();
        // 26 frames: walk 10, attack 10 and slump 6.
        Sheet s(136, 162, 26);
        for (int k = 0; k < 10; ++k) s.put(k, banditoFrame(a, k, false));
        for (int k = 0; k < 10; ++k) s.put(10 + k, banditoFrame(a, k, true));
        const double ts[4] = {0.15, 0.45, 0.75, 1.0};
        for (int i = 0; i < 4; ++i) s.put(20 + i, fallFrame(a, ts[i], 0, true));
        s.put(24, fallFrame(a, 1.0, 1, true));
        s.put(25, fallFrame(a, 1.0, 2, true));
        out.sheet("images/Bandito.png", s,
                  "Bandito (outlaw with a wide hat, red bandana and two pistols): walk 0-9, attack 10-19 (15 "
                  "standing), slump 20-25");
    }
    saboteurSheet(out, false);
    saboteurSheet(out, true);
    {
        Actor a = hypnotist();
        Sheet s(72, 158, 20);
        for (int k = 0; k < 10; ++k) s.put(k, civilianWalk(a, k, a.body.thigh * 0.9, 0.4));
        // Headless: running blind, arms waving.
        Actor h = a;
        for (int k = 0; k < 10; ++k) {
            Gait g;
            g.stride = a.body.thigh * 1.3;
            g.lift = 12;
            g.stance = 0.4;
            // Uses a stride of 1.3 thighs, against 1.5 for the saboteur's charge. The bob runs
            // from -1.5 to 1.5.
            Pose p = runPose(h, k / 10.0, -std::abs(std::sin(kPi * k / 5.0)) * 3.0 + 1.5, g);
            p.headless = true;
            const Vec2 sh = p.hip + rotated({0, -1}, p.lean) * (h.body.torso - h.body.chestR * 0.35);
            const double w = std::sin(2 * kPi * k / 10.0) * 0.6;
            p.hand[0] = sh + polar(-kPi / 2 + 0.6 + w, (h.body.upperArm + h.body.forearm) * 0.9);
            p.hand[1] = sh + polar(-kPi / 2 - 0.3 - w, (h.body.upperArm + h.body.forearm) * 0.9);
            keepHandsInside(p, h);
            s.put(10 + k, fitted(h, p));
        }
        out.sheet("images/Cleric.png", s,
                  "Cleric (a stage hypnotist: top hat, purple tailcoat, swirl goggles): walk 0-9, running "
                  "headless 10-19");
    }
}

void generateCivilians(Output& out) {
    {
        Actor a = worker();
        // 27 frames: walk 10, run 10, carried off 2 and slump 5.
        Sheet s(64, 106, 27);
        for (int k = 0; k < 10; ++k) s.put(k, civilianWalk(a, k, a.body.thigh * 0.95, 0.5));
        for (int k = 0; k < 10; ++k) s.put(10 + k, civilianRun(a, k, a.body.thigh * 1.6, true));
        s.put(20, capturedFrame(a, 0, false));
        s.put(21, capturedFrame(a, 1, false));
        const double ts[3] = {0.2, 0.55, 1.0};
        for (int i = 0; i < 3; ++i) s.put(22 + i, fallFrame(a, ts[i], 0, true));
        s.put(25, fallFrame(a, 1.0, 1, true));
        s.put(26, fallFrame(a, 1.0, 2, true));
        out.sheet("images/Laborer.png", s,
                  "Laborer (worker in a hard hat and orange safety vest): walk 0-9, run 10-19, carried off "
                  "flailing 20-21, slump 22-26");
    }
    {
        Actor a = blonde();
        // 13 frames: walk 10, flash 1 and rescued 2.
        Sheet s(86, 150, 13);
        for (int k = 0; k < 10; ++k) s.put(k, civilianWalk(a, k, a.body.thigh * 0.8, 0.4));
        Pose p = standPose(a);
        p.flash = true;
        s.put(10, drawActor(a, p));
        s.put(11, capturedFrame(a, 0, true));
        s.put(12, capturedFrame(a, 1, true));
        out.sheet(
            "images/Bimbo.png", s,
            "Bimbo (blonde in a pink summer dress): walk 0-9 (5 standing), white flash while hypnotised 10, "
            "waving as she is rescued 11-12");
    }
    {
        Actor a = banker();
        // 28 frames: walk 10, run 10, slump 6 and rescued 2. Only the walk carries the briefcase,
        // because civilianRun's briefcase flag is left false.
        Sheet s(112, 158, 28);
        for (int k = 0; k < 10; ++k) s.put(k, civilianWalk(a, k, a.body.thigh * 0.85, 0.35, true));
        for (int k = 0; k < 10; ++k) s.put(10 + k, civilianRun(a, k, a.body.thigh * 1.4, true));
        const double ts[4] = {0.15, 0.45, 0.75, 1.0};
        for (int i = 0; i < 4; ++i) s.put(20 + i, fallFrame(a, ts[i], 0, true));
        s.put(24, fallFrame(a, 1.0, 1, true));
        s.put(25, fallFrame(a, 1.0, 2, true));
        s.put(26, capturedFrame(a, 0, true));
        s.put(27, capturedFrame(a, 1, true));
        out.sheet(
            "images/Banker.png", s,
            "Banker (navy suit, bowler hat, briefcase): walk 0-9 (7 standing), panicked run 10-19, slump "
            "20-25, waving as he is rescued 26-27");
    }
}

void generateRunners(Output& out) {
    // Three looks of 10 frames each; 30 × 70 px = 2100 fits in one row.
    Sheet s(70, 138, 30);
    for (int look = 0; look < 3; ++look) {
        Actor a;
        a.frameW = 70;
        a.frameH = 138;
        a.body = makeBody(128, 1.1);
        a.ground = 137.5;
        a.hipX = 32;
        Look& l = a.look;
        // Look 0 takes skin B, look 1 skin A and look 2 skin C.
        l.skin = look == 1 ? kSkinA : (look == 2 ? kSkinC : kSkinB);
        l.hair = hex(0x6A4020);
        l.shoes = hex(0x4A3020);
        l.boots = true;
        if (look == 0) {
            l.shirt = hex(0xC03028);
            l.pants = hex(0x3A5A8A);
            l.hat = Hat::Cap;
            l.hatColor = hex(0x2A6A3A);
        } else if (look == 1) {
            l.shirt = hex(0xF0ECE0);
            l.sleeves = Sleeves::None;
            l.pants = hex(0x3A5A8A);
            l.vest = hex(0x4A6A9A);
            l.hat = Hat::Wide;
            l.hatColor = hex(0xD8B870);
        } else {
            l.shirt = hex(0x4A7A3A);
            l.pants = hex(0x7A5A3A);
            l.hat = Hat::Beanie;
            l.hatColor = hex(0xE07820);
            l.beard = hex(0x8A5A30);
        }
        for (int k = 0; k < 10; ++k) {
            Gait g;
            g.stride = a.body.thigh * 1.55;
            g.lift = 14;
            g.stance = 0.38;
            Pose p = runPose(a, k / 10.0, -std::abs(std::sin(kPi * k / 5.0)) * 4.0 + 2.0, g);
            // One fist raised high, a whoop on the lips.
            const Vec2 sh = p.hip + rotated({0, -1}, p.lean) * (a.body.torso - a.body.chestR * 0.35);
            // Only hand[0] is raised, swinging ±0.15 rad; hand[1] stays where runPose put it.
            p.hand[0] = sh + polar(-kPi / 2 + 0.25 + 0.15 * std::sin(2 * kPi * k / 10.0),
                                   (a.body.upperArm + a.body.forearm) * 0.88);
            p.mouthOpen = 1;
            keepHandsInside(p, a);
            // Look n fills frames 10n to 10n + 9.
            s.put(look * 10 + k, fitted(a, p));
        }
    }
    out.sheet("images/Redneck.png", s,
              "Stampede runners, three looks of 10 running frames each: red shirt and cap 0-9, straw hat and "
              "denim vest 10-19, orange beanie and beard 20-29");
}

} // namespace assetgen
