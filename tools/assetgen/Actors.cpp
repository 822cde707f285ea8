/*
 * Builds poses for one Actor (standing, walking, running, falling) and renders them into frames of
 * the actor's size. The pose functions place the hip, the feet and the hand targets from the
 * Body's measurements, the ground line and hipX. drawActor turns a pose into parts with
 * buildFigure, optionally turns and shifts them, and renders them. fitted renders on an enlarged
 * canvas, finds the opaque bounding box and blits it back into frame. fallFrame retries with more
 * fold until fitted reports a fit, and groundShadow darkens the transparent pixels under the feet.
 */
#include "Actors.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The shoulder sits on the torso line, tilted by whatever lean the pose holds at the time of the
// call, a torso length less 0.35 chest radius above the hip; y grows downward, so {0, -1} points
// up.
Vec2 shoulderOf(const Actor& a, const Pose& p) {
    const Vec2 up = rotated({0, -1}, p.lean);
    return p.hip + up * (a.body.torso - a.body.chestR * 0.35);
}

// Callers take 0.85 to 0.95 of this as the hand distance from the shoulder.
double armReach(const Body& b) {
    return b.upperArm + b.forearm;
}

} // namespace

void keepHandsInside(Pose& p, const Actor& a) {
    // For example, with handR 4 the margin is 7, so in a 64-pixel frame x is clamped to [7, 57].
    // Only the top is limited in y; hands may still reach below.
    const double margin = a.body.handR + 3;
    for (Vec2& h : p.hand) {
        h.x = std::clamp(h.x, margin, a.frameW - margin);
        h.y = std::max(h.y, margin);
    }
}

void keepHandsBelowTop(Pose& p, const Actor& a, double angle, Vec2 pivot, Vec2 shift) {
    const double margin = a.body.handR + 3;
    for (Vec2& h : p.hand) {
        // Maps the hand to where it lands after the turn about pivot and the shift. Only when that
        // point is above the margin is it pinned to the margin, and the inverse transform gives
        // the stored target.
        Vec2 f = pivot + rotated(h - pivot, angle) + shift;
        if (f.y >= margin) continue;
        f.y = margin;
        h = pivot + rotated(f - shift - pivot, -angle);
    }
}

Canvas fitted(const Actor& a, const Pose& p, double angle, Vec2 shift, bool* fits) {
    // Draw with room to spare, then nudge the figure back inside the frame.
    constexpr int kMargin = 80;
    // The copy is 80 pixels wider on each side, and every pose point, the ground and hipX are
    // moved by the same 80, so nothing is clipped while drawing.
    Actor big = a;
    big.frameW = a.frameW + 2 * kMargin;
    big.frameH = a.frameH + 2 * kMargin;
    Pose q = p;
    auto move = [&](Vec2& v) { v = v + Vec2{kMargin, kMargin}; };
    move(q.hip);
    for (Vec2& v : q.foot) move(v);
    for (Vec2& v : q.hand) move(v);
    move(q.gunAt);
    move(q.gunAt2);
    big.ground = a.ground + kMargin;
    big.hipX = a.hipX + kMargin;
    // The pivot is the hip x on the enlarged ground line, so any turn happens about the feet.
    const Canvas c = drawActor(big, q, angle, shift, {q.hip.x, big.ground});
    // Starts as an empty box; x1 stays -1 when no pixel is opaque.
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (alphaOf(c.get(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // The box spans x1 - x0 + 1 pixels, so it fits when that is at most frameW (and likewise for
    // the height). An empty canvas counts as fitting.
    if (fits) *fits = x1 < 0 || (x1 - x0 < a.frameW && y1 - y0 < a.frameH);
    // By default the offset just undoes the margin, so an in-frame figure lands where a plain
    // drawActor would put it.
    int dx = -kMargin, dy = -kMargin;
    if (x1 >= 0) {
        if (y1 + dy > a.frameH - 1) dy = a.frameH - 1 - y1;
        if (x1 + dx > a.frameW - 1) dx = a.frameW - 1 - x1;
        // Left and top are checked last, so for a box larger than the frame they win. Example:
        // frameW 64, box x 100..170: dx goes -80, then 63 - 170 = -107, then -100, which keeps the
        // left edge at 0 and cuts the right side.
        if (x0 + dx < 0) dx = -x0;
        if (y0 + dy < 0) dy = -y0;
    }
    Canvas out(a.frameW, a.frameH);
    out.blit(c, dx, dy);
    return out;
}

Pose walkPose(const Actor& a, double phase, double bob, const Gait& gIn, double armSwing) {
    Gait g = gIn;
    g.hipX = a.hipX;
    // The feet's ground is 0.4 above the sole line, matching the ay used by standPose.
    g.ground = a.ground - 0.4;
    Pose p;
    p.hip = {a.hipX, a.ground - a.body.hipY + bob};
    p.foot[0] = footAt(g, a.body, phase, p.footPitch[0]);
    // The second foot runs half a cycle behind the first.
    p.foot[1] = footAt(g, a.body, phase + 0.5, p.footPitch[1]);
    const Vec2 sh = shoulderOf(a, p);
    const double c = std::cos(2 * kPi * phase);
    const double reach = armReach(a.body) * 0.94;
    // The two hands move by opposite amounts from the same base angle, so at phase 0 and 0.5 they
    // sit at opposite extremes of the swing.
    p.hand[0] = sh + polar(kPi / 2 + armSwing * c, reach);
    p.hand[1] = sh + polar(kPi / 2 - armSwing * c, reach);
    p.lean = 0.03;
    return p;
}

Pose runPose(const Actor& a, double phase, double bob, const Gait& gIn) {
    Gait g = gIn;
    g.hipX = a.hipX;
    g.ground = a.ground - 0.4;
    Pose p;
    p.hip = {a.hipX, a.ground - a.body.hipY + bob};
    p.foot[0] = footAt(g, a.body, phase, p.footPitch[0]);
    p.foot[1] = footAt(g, a.body, phase + 0.5, p.footPitch[1]);
    p.lean = 0.2;
    // Unlike walkPose, lean is set before the shoulder is found, so the shoulder follows the 0.2
    // lean.
    const Vec2 sh = shoulderOf(a, p);
    const double c = std::cos(2 * kPi * phase);
    const Body& b = a.body;
    // Pumping arms: forward and up, or back and down, elbows bent.
    auto hand = [&](double s) { return sh + Vec2{s * b.upperArm * 0.75, b.upperArm * (0.75 - 0.25 * s)}; };
    // With s = 1 the hand sits 0.75 upperArm to the side and 0.5 upperArm below the shoulder; with
    // s = -1 it is 0.75 to the other side and a full upperArm below.
    p.hand[0] = hand(-c);
    p.hand[1] = hand(c);
    p.headTilt = -0.12;
    return p;
}

Pose standPose(const Actor& a, double bob) {
    Pose p;
    const Body& b = a.body;
    p.hip = {a.hipX, a.ground - b.hipY + bob};
    const double ay = a.ground - 0.4 - b.footH;
    // Feet are fixed and uneven: with footLen 10 they sit at hipX + 3.5 and hipX - 4.5.
    p.foot[0] = {a.hipX + b.footLen * 0.35, ay};
    p.foot[1] = {a.hipX - b.footLen * 0.45, ay};
    const Vec2 sh = shoulderOf(a, p);
    p.hand[0] = sh + polar(kPi / 2 - 0.12, armReach(b) * 0.95);
    p.hand[1] = sh + polar(kPi / 2 + 0.15, armReach(b) * 0.95);
    return p;
}

void aimAt(Pose& p, Weapon w, Vec2 muzzle, double angle) {
    const WeaponShape s = weaponShape(w);
    p.weapon = w;
    p.gunAngle = angle;
    // gunAt is the weapon's origin: the muzzle offset, scaled by p.gunScale and turned by angle,
    // is subtracted so the muzzle lands exactly on `muzzle`. gunScale must therefore be set before
    // the call.
    p.gunAt = muzzle - rotated(s.muzzle * p.gunScale, angle);
    p.handsFree = false;
}

Canvas drawActor(const Actor& a, const Pose& p, double fallAngle, Vec2 shift, Vec2 pivot) {
    std::vector<Part> parts = buildFigure(a.body, a.look, p);
    if (fallAngle != 0 || shift.x != 0 || shift.y != 0) {
        Xform xf;
        // A negative pivot x (the default {-1, -1}) means the hip x on the ground line.
        xf.pivot = pivot.x < 0 ? Vec2{p.hip.x, a.ground} : pivot;
        xf.angle = fallAngle;
        xf.offset = shift;
        transformParts(parts, xf);
    }
    return renderFrame(a.frameW, a.frameH, parts);
}

Canvas fallFrame(const Actor& a, double t, int variant, bool crumple) {
    const Body& b = a.body;
    // Variant 0 adds no twist, 1 adds +0.07 and any other value adds -0.07 to the lean, head and
    // arm angles.
    const double tw = variant ? 0.07 * (variant == 1 ? 1 : -1) : 0.0;
    const double legLen = b.thigh + b.shin;
    // Smoothstep: t 0.25 gives 0.15625 and t 0.5 gives 0.5.
    const double ease = t * t * (3 - 2 * t);
    // A figure taller than its frame is wide cannot lie stretched out in it: `fold` (0 to 1) draws
    // the knees up and keeps the arms off the far side of the head, as little as the frame needs.
    auto pose = [&](double fold, double& angle, Vec2& shift) {
        if (!crumple) {
            // Knocked backwards: the body turns about the feet while the arms fly up.
            Pose p = standPose(a);
            // The knee bend rises and falls: it peaks near t 0.36 and is back to zero for t at or
            // past about 0.71.
            const double knee = std::sin(kPi * std::min(t * 1.4, 1.0)) * b.thigh * 0.25;
            p.hip.y += knee + fold * ease * legLen * 0.45;
            p.hip.x -= knee * 0.4;
            p.foot[0] = {a.hipX + b.footLen * (0.9 + t * 0.6), a.ground - 0.4 - b.footH};
            p.foot[1] = {a.hipX + b.footLen * (0.1 + t * 0.4), a.ground - 0.4 - b.footH};
            p.footPitch[0] = -0.3 * t;
            const Vec2 sh = p.hip + Vec2{0, -(b.torso - b.chestR * 0.35)};
            // Arms fly up as he is hit, then sprawl: one above the head, one along the body.
            const double a0 = -kPi / 2 + 0.6 * (1 - t) - 0.2 * t + tw * 3 + fold * ease * 1.3;
            const double a1 = (-kPi / 2 + 0.1) * (1 - t) + (kPi / 2 - 0.35) * t - tw * 2;
            p.hand[0] = sh + polar(a0, armReach(b) * 0.95);
            p.hand[1] = sh + polar(a1, armReach(b) * 0.9);
            p.headTilt = -0.35 * std::sin(kPi * t) + tw;
            p.lean = -0.15 * t;
            p.eyesClosed = t > 0.7;
            p.mouthOpen = t < 0.5 ? 1.0 : 0.0;
            // At t = 1 the figure is turned a quarter turn: lying on its back.
            angle = -kPi / 2 * ease;
            const double height = b.hipY + b.torso + b.neck + 2 * b.headRy;
            // The lying figure extends to the left of the pivot, so the pivot is moved right by
            // about the figure's height, but no further than 1.5 foot lengths from the right edge.
            // The upward shift lifts the body by its thickest radius plus 6.
            const double wantPivot = std::min(height + 6.0, a.frameW - b.footLen * 1.5);
            shift = {std::max(0.0, wantPivot - a.hipX) * ease, -(std::max(b.chestR, b.headRx) + 6) * ease};
            keepHandsBelowTop(p, a, angle, {p.hip.x, a.ground}, shift);
            return p;
        }
        // Crumpling: the knees give, the figure sits down and slumps backwards.
        Pose p = standPose(a);
        // k ramps over t in [0, 0.55] and s over [0.45, 1]; at t 0.5, k is about 0.91 and s about
        // 0.09.
        const double k = std::min(t / 0.55, 1.0);
        const double s = std::max(0.0, (t - 0.45) / 0.55);
        // At t = 1 both terms reach 1, so the hip ends 1.1 hip radii above the ground: seated.
        p.hip.y = a.ground - b.hipY + (b.hipY - b.hipR * 1.1) * (k * 0.55 + s * 0.45);
        p.hip.x = a.hipX - b.thigh * 0.25 * k;
        const double ay = a.ground - 0.4 - b.footH;
        const double reach = 1 - fold * 0.5;
        p.foot[0] = {a.hipX + legLen * (0.25 + 0.35 * s) * reach, ay};
        p.foot[1] = {a.hipX + legLen * (0.1 + 0.3 * s) * reach, ay};
        p.lean = (-0.25 * k - 0.95 * s) * (1 - fold * 0.8) + tw;
        p.headTilt = -0.3 * s + tw;
        const Vec2 up = rotated({0, -1}, p.lean);
        const Vec2 sh = p.hip + up * (b.torso - b.chestR * 0.35);
        p.hand[0] = sh + polar(kPi / 2 - 0.9 * s - 0.2, armReach(b) * 0.9);
        p.hand[1] = sh + polar(kPi / 2 - 1.3 * s, armReach(b) * 0.85);
        p.eyesClosed = t > 0.6;
        p.mouthOpen = t < 0.4 ? 1.0 : 0.0;
        // Keep the slumped figure inside the frame.
        const double reachBack = (b.torso + b.neck + 2 * b.headRy) * std::sin(-p.lean) + b.chestR;
        const double minX = p.hip.x - reachBack;
        angle = 0;
        shift = {minX < 2 ? 2 - minX : 0.0, 0};
        return p;
    };
    Canvas best;
    // Tries fold 0, 0.05, …, 1 and keeps the first frame that fits. When none fits, the fold-1
    // frame is returned with its top-left kept in view.
    for (int step = 0; step <= 20; ++step) {
        double angle = 0;
        Vec2 shift;
        const Pose p = pose(step / 20.0, angle, shift);
        bool fits = true;
        best = fitted(a, p, angle, shift, &fits);
        if (fits) break;
    }
    return best;
}

void groundShadow(Canvas& c, double cx, double y, double rx) {
    for (int yy = static_cast<int>(y - 3); yy <= static_cast<int>(y + 3); ++yy)
        for (int xx = static_cast<int>(cx - rx); xx <= static_cast<int>(cx + rx); ++xx) {
            // Samples each pixel centre against an ellipse rx wide and 3 tall, centred on (cx, y).
            const double u = (xx + 0.5 - cx) / rx, v = (yy + 0.5 - y) / 3.0;
            // Only fully transparent pixels are darkened, so the shadow falls behind the figure.
            if (u * u + v * v <= 1 && alphaOf(c.get(xx, yy)) == 0) c.set(xx, yy, argb(70, 0, 0, 0));
        }
}

} // namespace assetgen
