#pragma once
// Side-view figures for every character sheet: a skeleton posed by simple gaits and two-bone
// inverse kinematics, dressed by a Look and drawn as shaded, outlined Parts. All figures face right.
#include <optional>
#include <vector>

#include "Shapes.h"

namespace assetgen {

// Body proportions in pixels.
struct Body {
    double hipY = 70; // hip joint height above the ground line
    double thigh = 34;
    double shin = 32;
    double footH = 6; // ankle height above the ground
    double footLen = 18;
    double torso = 42; // hip joint to the base of the neck
    double neck = 5;
    double headRx = 11;
    double headRy = 13;
    double upperArm = 28;
    double forearm = 27;
    double thighR = 8;
    double kneeR = 6;
    double ankleR = 4.5;
    double chestR = 14;
    double waistR = 11;
    double hipR = 11;
    double armR = 6;
    double wristR = 4.5;
    double handR = 4.5;
    double bust = 0; // female chest
};

// A body of the given total height (ground to top of head): build 1 is heroic, 0.8 slim, 1.3 heavy.
Body makeBody(double height, double build = 1.0, bool female = false);

enum class Hair { None, Short, Flattop, Ponytail, Long, Bun, Curly, Slick };
enum class Hat { None, Cap, HardHat, TopHat, Wide, Beret, Headband, Bowler, Beanie };
enum class Weapon { None, Rifle, RifleRocket, AK, G3, Uzi, Pistol, PistolPair, Launcher };
enum class Sleeves { Long, Short, None };

struct Look {
    Argb skin = hex(0xE8B48C);
    Argb hair = hex(0x5A3A22);
    Hair hairStyle = Hair::Short;
    Argb shirt = hex(0x4F6B3A);
    Sleeves sleeves = Sleeves::Long;
    Argb pants = hex(0x6B5B3E);
    bool shorts = false;
    Argb shoes = hex(0x2B2623);
    bool boots = false;
    Hat hat = Hat::None;
    Argb hatColor = 0;
    Argb vest = 0;       // open vest or jacket over the shirt
    bool jacket = false; // vest is a full jacket with sleeves and tails
    Argb belt = 0;
    Argb tie = 0;
    bool shades = false;
    Argb shadesColor = hex(0x14141C);
    Argb mask = 0;    // knit mask over the head with an eye slit
    Argb bandana = 0; // cloth over nose and mouth
    Argb goggles = 0;
    Argb beard = 0;
    Argb dress = 0; // dress from chest to knees (replaces shirt body and pants top)
    Argb coat = 0;  // long coat to the knees
    Argb gloves = 0;
    Argb stripe = 0; // tracksuit side stripe on sleeves and legs
    Argb pack = 0;   // bundle strapped to the chest (fuse, wires)
    Argb scarf = 0;
    Argb bandolier = 0; // cartridge belt across the chest
    bool female = false;
    bool lipstick = false;
    // Damage marks for the player's health sets: 0 clean … 4 battered.
    int wear = 0;
};

// Where the limbs go in one frame.
struct Pose {
    Vec2 hip{0, 0};
    double lean = 0; // torso tilt about the hip, radians; positive leans forward (right)
    double headTilt = 0;
    double headTurn = 0; // -1 looks over the shoulder (back), 0 profile
    Vec2 foot[2];        // ankle targets: 0 near, 1 far
    double footPitch[2] = {0, 0};
    Vec2 hand[2]; // wrist targets (used when no weapon holds them)
    Weapon weapon = Weapon::None;
    Vec2 gunAt;           // grip position of the weapon
    double gunAngle = 0;  // radians, 0 points right
    double gunAngle2 = 0; // second pistol / launcher angle
    Vec2 gunAt2;          // second pistol grip
    double gunScale = 1;  // weapon size (portraits draw bigger figures)
    bool handsFree = true;
    double elbowBend = 1; // +1 elbows hang down behind
    double kneeBend = -1; // -1 knees point forward
    double mouthOpen = 0; // 0 closed … 1 shouting
    bool eyesClosed = false;
    bool headless = false;
    bool flash = false; // draw the whole figure as a white silhouette
};

// Outline points of a weapon, in its own frame: x along the barrel, origin at the rear grip.
struct WeaponShape {
    std::vector<Part> parts; // in weapon space
    Vec2 grip;               // rear hand
    Vec2 fore;               // front hand
    Vec2 muzzle;
    double length = 0;
};
WeaponShape weaponShape(Weapon w);
// Weapon parts placed at `at` (grip) with `angle`.
std::vector<Part> placedWeapon(Weapon w, Vec2 at, double angle, bool flipY = false, double scale = 1.0);
// Weapon parts centred on `centre` (for props showing a weapon on its own).
std::vector<Part> placedWeaponParts(Weapon w, Vec2 centre, double angle);
// Muzzle point in frame space.
Vec2 weaponMuzzle(Weapon w, Vec2 at, double angle);

// Builds the figure's parts, back to front.
std::vector<Part> buildFigure(const Body& body, const Look& look, const Pose& pose);

// Walk and run helpers ---------------------------------------------------------------------------

struct Gait {
    double stride = 40;  // foot travel per step
    double lift = 10;    // swing height
    double stance = 0.5; // fraction of the cycle a foot is on the ground
    double ground = 0;   // y of the sole line
    double hipX = 0;
};
// Ankle position of a foot at cycle phase p (0 = planted at the front).
Vec2 footAt(const Gait& g, const Body& b, double p, double& pitch);

// Draws parts into a fresh frame-sized canvas.
Canvas renderFrame(int w, int h, const std::vector<Part>& parts);

// 2-bone inverse kinematics: joint position for root, target, lengths and bend sign.
Vec2 solveJoint(Vec2 root, Vec2 target, double l1, double l2, double bend, Vec2* end = nullptr);

} // namespace assetgen
