// Kolbo, the player: a commando with an assault rifle, in five states of wear, with and without the
// rocket tube under the barrel, plus his fall and his last-legs stance.
#include "Actors.h"
#include "Generators.h"

namespace assetgen {

Look kolboLook() {
    Look l;
    l.skin = hex(0xE2A676);
    l.hair = hex(0x2A1C16);
    l.hairStyle = Hair::Short;
    l.shirt = hex(0x59683A);
    l.sleeves = Sleeves::None;
    l.pants = hex(0x7A6C48);
    l.shoes = hex(0x2A2420);
    l.boots = true;
    l.bandolier = hex(0x4A3422);
    l.belt = hex(0x2A2218);
    l.hat = Hat::Headband;
    l.hatColor = hex(0xC8262C);
    l.shades = true;
    return l;
}

namespace {

// Gun height per walk frame: the bullet leaves at y + these (the game's offset table), so the
// drawn body and barrel bob with exactly these values.
const int kBulletOffsets[10] = {55, 53, 49, 45, 49, 55, 53, 49, 45, 49};

Actor kolbo(int wear) {
    Actor a;
    a.frameW = 216;
    a.frameH = 144;
    a.body = makeBody(139, 1.12); // leaves room for the walk's highest bob inside the frame
    a.body.upperArm = 30;
    a.body.forearm = 30;
    a.ground = 143.5;
    a.hipX = 121;
    a.look = kolboLook();
    a.look.wear = wear;
    return a;
}

// Frame k (0..9) of a walk row. Contact falls on frames 4 and 9, the lowest point on 0 and 5.
Canvas walkFrame(int wear, bool rocket, int k, double slump) {
    Actor a = kolbo(wear);
    const double bob = kBulletOffsets[k] - 49;
    Gait g;
    g.stride = 40;
    g.lift = 11;
    g.stance = 0.55;
    const double phase = (k - 4) / 10.0;
    Pose p = walkPose(a, phase, bob * 0.9, g);
    p.lean = 0.05 + slump;
    p.headTilt = slump * 0.5;
    aimAt(p, rocket ? Weapon::RifleRocket : Weapon::Rifle, {214.5, kBulletOffsets[k] + 2.0}, 0.0);
    return drawActor(a, p);
}

// Last legs: bent over, gun lowered (health 1 idle).
Canvas slumpFrame(bool rocket) {
    Actor a = kolbo(4);
    Pose p = standPose(a, 6);
    p.lean = 0.32;
    p.headTilt = 0.2;
    p.foot[0].x += 4;
    aimAt(p, rocket ? Weapon::RifleRocket : Weapon::Rifle, {212, 58}, 0.12);
    return drawActor(a, p);
}

} // namespace

void generatePlayer(Output& out) {
    Sheet s(216, 144, 108);
    for (int row = 0; row < 10; ++row) {
        const bool rocket = row >= 5;
        const int health = 5 - row % 5;
        const int wear = 5 - health;
        const double slump = health == 1 ? 0.1 : 0.0;
        for (int k = 0; k < 10; ++k) s.put(row * 10 + k, walkFrame(wear, rocket, k, slump));
    }
    // The fall: 100 to 103 going down, 104 and 105 lying (they alternate as the body twitches).
    Actor a = kolbo(4);
    const double ts[4] = {0.12, 0.4, 0.72, 1.0};
    for (int i = 0; i < 4; ++i) s.put(100 + i, fallFrame(a, ts[i], 0, false));
    s.put(104, fallFrame(a, 1.0, 1, false));
    s.put(105, fallFrame(a, 1.0, 2, false));
    s.put(106, slumpFrame(false));
    s.put(107, slumpFrame(true));
    out.sheet("images/Kolbo.png", s,
              "Kolbo: rows of 10 walk frames for health 5..1 (0-49), the same with the rocket tube (50-99), "
              "fall 100-105, last-legs stance 106-107");
}

} // namespace assetgen
