#pragma once
// Shared helpers for character sheets: gait poses, aiming, falling and frame assembly.
#include <functional>
#include <vector>

#include "Figure.h"

namespace assetgen {

struct Actor {
    int frameW = 0;
    int frameH = 0;
    Body body;
    Look look;
    double ground = 0; // sole line (y of the lowest sole pixel)
    double hipX = 0;   // hip x when standing
};

// Legs walking at cycle phase (0..1) with the hip lowered by `bob` pixels; arms free and swinging.
Pose walkPose(const Actor& a, double phase, double bob, const Gait& g, double armSwing = 0.5);
// A running pose: longer stride, forward lean, arms pumping.
Pose runPose(const Actor& a, double phase, double bob, const Gait& g);
// Standing with a slight stance.
Pose standPose(const Actor& a, double bob = 0);

// Places a two-handed weapon so that its muzzle lands at `muzzle` (frame space).
void aimAt(Pose& p, Weapon w, Vec2 muzzle, double angle = 0);

// Renders a figure; when fallAngle ≠ 0 the whole figure turns about its feet (negative falls
// backwards, to the left) and is shifted by `shift`.
Canvas drawActor(const Actor& a, const Pose& p, double fallAngle = 0, Vec2 shift = {0, 0},
                 Vec2 pivot = {-1, -1});

// Like drawActor, but nudges the whole figure back inside the frame where it would stick out.
// `fits`, when given, tells whether the figure is no larger than the frame (and so was not cut).
Canvas fitted(const Actor& a, const Pose& p, double angle = 0, Vec2 shift = {0, 0}, bool* fits = nullptr);

// Moves the hands' targets at least a little more than a hand's size inside the frame's top and
// sides (the elbows bend instead), so that raised or flung arms stay inside the frame while the
// feet stay on the ground.
void keepHandsInside(Pose& p, const Actor& a);
// The same for the top only, for a figure that is then turned by `angle` about `pivot` and moved
// by `shift` (a fall): the limit holds after the turn.
void keepHandsBelowTop(Pose& p, const Actor& a, double angle, Vec2 pivot, Vec2 shift);

// A falling sequence: t in [0, 1] from standing to lying; returns the figure with limbs loosening.
Canvas fallFrame(const Actor& a, double t, int variant, bool crumple);

// A frame with a small ground shadow under the feet.
void groundShadow(Canvas& c, double cx, double y, double rx);

// Kolbo's outfit, shared by his sprite sheet and his portraits on the screens.
Look kolboLook();

} // namespace assetgen
