// Full-screen pictures and the pieces laid over them: the title banner and portrait, the wanted
// poster frame, the warning and rating cards, the how-to-play backdrop and its control pictures.
#include <algorithm>
#include <cmath>

#include "Actors.h"
#include "Characters.h"
#include "Generators.h"
#include "Logos.h"
#include "PixelFont.h"
#include "Rng.h"
#include "Sky.h"

namespace assetgen {

namespace {

Actor kolboPortraitActor(double height) {
    Actor a;
    a.body = makeBody(height, 1.15);
    a.body.upperArm *= 1.05;
    a.body.forearm *= 1.05;
    a.look = kolboLook();
    return a;
}

Canvas scaleUp(const Canvas& src, int f) {
    Canvas c(src.width() * f, src.height() * f);
    c.blitScaled(src, 0, 0, f);
    return c;
}

// The made-up banner of the title screen: navy and crimson with a gold bolt in a white disc,
// shaded as if it ripples in the wind.
Canvas banner(bool dark) {
    Canvas c(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const double wave = std::sin(x / 90.0 + y / 260.0) * 0.5 + std::sin(x / 37.0 - y / 140.0) * 0.15;
            const double diag = (x * 0.75 + y) - 720;
            Argb col;
            if (std::abs(diag) < 90)
                col = hex(0xB02030);
            else if (std::abs(diag) < 110)
                col = hex(0xF0ECE4);
            else
                col = hex(0x1E2E6A);
            // Three light steps from the ripple, dithered.
            const double l = wave * 1.6;
            int step = static_cast<int>(std::floor(l));
            if (Canvas::bayer(x, y, l - step)) ++step;
            col = step > 0 ? shadeOf(col, 0.12 * step) : shadeOf(col, 0.2 * step);
            c.set(x, y, col);
        }
    // The emblem.
    const double cx = 512, cy = 384;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < 150)
                c.set(x, y,
                      d > 140 ? hex(0xD8A830) : shadeOf(hex(0xF4F0E8), std::sin(x / 90.0 + y / 260.0) * 0.1));
        }
    c.fillPolygon({{cx + 20, cy - 120},
                   {cx - 70, cy + 15},
                   {cx - 5, cy + 15},
                   {cx - 30, cy + 120},
                   {cx + 70, cy - 20},
                   {cx + 5, cy - 20}},
                  hex(0xE8B030));
    c.fillPolygon({{cx + 14, cy - 100}, {cx - 55, cy + 8}, {cx - 10, cy + 8}}, hex(0xFFE070));
    if (dark)
        c.map([](int x, int y, Argb p) {
            Argb d = scale(p, 0.32);
            return Canvas::bayer(x, y, 0.5) ? scale(d, 0.9) : d;
        });
    return c;
}

Canvas kolboTitle() {
    // Drawn small and enlarged three times, so the portrait keeps the sprites' chunky pixels. The
    // title screen shows it at y 180; it reaches down to the screen's bottom edge, which crops the
    // legs, rather than ending in mid-air.
    Actor a = kolboPortraitActor(228);
    a.frameW = 232;
    a.frameH = (768 - 180) / 3;
    a.ground = 229;
    a.hipX = 104;
    Pose p = standPose(a);
    p.lean = 0.06;
    p.headTilt = 0.02;
    // Aiming past the viewer's right, the way he fights.
    p.gunScale = 1.45;
    aimAt(p, Weapon::Rifle, {231, 62}, -0.05);
    Canvas c = drawActor(a, p);
    return scaleUp(c, 3);
}

Canvas kolboSmug() {
    // Wide and low enough for the raised rifle's muzzle, the elbow and the top of the head; at
    // three times this size it still ends left of the sayings text at x 355 when drawn at x 80.
    Actor a = kolboPortraitActor(170);
    a.frameW = 89;
    a.frameH = 106;
    a.ground = 172;
    a.hipX = 40;
    Pose p = standPose(a);
    p.headTilt = -0.15;
    p.gunScale = 1.2;
    aimAt(p, Weapon::Rifle, {80, 3}, -1.25);
    return scaleUp(drawActor(a, p), 3);
}

void steelFrame(Canvas& c, int x, int y, int w, int h, int t) {
    const Ramp m = ramp(hex(0x5A6478));
    c.fillRect(x - t, y - t, w + 2 * t, t, m.mid);
    c.fillRect(x - t, y + h, w + 2 * t, t, m.mid);
    c.fillRect(x - t, y, t, h, m.mid);
    c.fillRect(x + w, y, t, h, m.mid);
    c.strokeRect(x - t, y - t, w + 2 * t, h + 2 * t, m.outline);
    c.strokeRect(x - 1, y - 1, w + 2, h + 2, m.outline);
    c.hline(x - t + 1, x + w + t - 2, y - t + 1, m.light);
    c.vline(x - t + 1, y - t + 1, y + h + t - 2, m.light);
    for (int i = 0; i < 4; ++i) {
        const int sx = i % 2 ? x + w + t / 2 : x - t / 2, sy = i / 2 ? y + h + t / 2 : y - t / 2;
        c.fillRect(sx - 1, sy - 1, 3, 3, m.light);
    }
}

Canvas wantedFrame() {
    Canvas c(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            Argb col = mix(hex(0x0E1634), hex(0x060A1A), y / 767.0);
            if (x % 32 == 0 || y % 32 == 0) col = shadeOf(col, 0.12);
            c.set(x, y, col);
        }
    // The photo window, transparent, where the scrolling line-up wall shows.
    const int wx = 61, wy = 205, ww = 280, wh = 360;
    c.fillRect(wx, wy, ww, wh, 0);
    steelFrame(c, wx, wy, ww, wh, 10);
    // A file card behind the typed description.
    c.blendRect(352, 196, 650, 420, argb(120, 30, 50, 100));
    c.strokeRect(351, 195, 652, 422, hex(0x3A5A9A));
    // Pin-stripes along the header and a made-up badge in each top corner: a shield with an eye.
    for (int x = 0; x < 1024; x += 2) c.set(x, 180, hex(0x3A5A9A));
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? 950 : 74, cy = 92;
        c.fillPolygon(
            {{cx - 40, cy - 44}, {cx + 40, cy - 44}, {cx + 40, cy + 4}, {cx, cy + 48}, {cx - 40, cy + 4}},
            hex(0xC8A040));
        c.fillPolygon(
            {{cx - 32, cy - 37}, {cx + 32, cy - 37}, {cx + 32, cy + 1}, {cx, cy + 38}, {cx - 32, cy + 1}},
            hex(0x1E2E6A));
        c.fillEllipse(cx, cy - 4, 20, 11, hex(0xF0ECE4));
        c.fillCircle(cx, cy - 4, 8, hex(0x3A7AC8));
        c.fillCircle(cx, cy - 4, 4, hex(0x0A0A14));
        c.set(static_cast<int>(cx) - 3, static_cast<int>(cy) - 7, hex(0xFFFFFF));
    }
    PixelFont::drawCentered(c, 201, 578, "SUBJECT PHOTO", hex(0x8AA0D0), 2);
    return c;
}

Canvas lineupWall() {
    Canvas c(256, 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 256; ++x) c.set(x, y, mix(hex(0xC4CCD8), hex(0xA4ACBA), y / 359.0));
    for (int y = 20; y < 360; y += 24) {
        const bool major = (y - 20) % 48 == 0;
        c.hline(0, 255, y, major ? hex(0x2A3040) : hex(0x6A7284));
        if (major) {
            c.hline(0, 255, y + 1, hex(0x2A3040));
            const int feet = 7 - (y - 20) / 48;
            if (feet > 0) PixelFont::draw(c, 8, y + 5, std::to_string(feet), hex(0x2A3040), 2);
        }
    }
    return c;
}

Canvas warning() {
    Canvas c(1024, 768, hex(0x0A0A0E));
    for (int x = 0; x < 1024; ++x)
        for (int y = 0; y < 40; ++y) {
            const bool s = ((x + y) / 24) % 2 == 0;
            c.set(x, y, s ? hex(0xE8C020) : hex(0x1A1A1A));
            c.set(x, 767 - y, s ? hex(0xE8C020) : hex(0x1A1A1A));
        }
    const Canvas head =
        logoText("WARNING!", 12, 12, {hex(0xFF9080), hex(0xD02020), hex(0x6A0A0A), hex(0x1A0404), 6});
    c.blit(head, 512 - head.width() / 2, 90);
    const char* lines[] = {"THIS GAME IS A WORK OF FICTION.",
                           "",
                           "EVERY CHARACTER, PLACE AND GROUP",
                           "IN IT IS MADE UP, AND ANY",
                           "LIKENESS TO REAL PEOPLE IS",
                           "PURE COINCIDENCE.",
                           "",
                           "IT CONTAINS CARTOON VIOLENCE",
                           "AND CRUDE HUMOUR.",
                           "",
                           "PLAY NICE OUT THERE."};
    int y = 250;
    for (const char* l : lines) {
        PixelFont::drawCentered(c, 514, y + 2, l, hex(0x3A3A48), 3);
        PixelFont::drawCentered(c, 512, y, l, hex(0xF0F0F4), 3);
        y += 36;
    }
    return c;
}

Canvas rating() {
    Canvas c(1024, 768, hex(0xFFFFFF));
    // A made-up content notice: a black card with a big age mark and the content lines.
    c.fillRect(262, 144, 500, 480, hex(0x101010));
    c.fillRect(272, 154, 480, 460, hex(0xFFFFFF));
    c.fillRect(282, 164, 460, 250, hex(0x101010));
    const Canvas age =
        logoText("17+", 24, 22, {hex(0xFFFFFF), hex(0xD8D8E0), hex(0x808088), hex(0x000000), 0});
    c.blit(age, 512 - age.width() / 2, 200);
    PixelFont::drawCentered(c, 512, 372, "PLAYER AGE ADVICE", hex(0xFFFFFF), 3);
    const char* lines[] = {"CARTOON VIOLENCE", "CARTOON BLOOD", "CRUDE HUMOUR", "PARODY"};
    int y = 440;
    for (const char* l : lines) {
        PixelFont::drawCentered(c, 512, y, l, hex(0x101010), 3);
        y += 36;
    }
    PixelFont::drawCentered(c, 512, 660, "A SKORVEX CONTENT NOTICE - NOT AN OFFICIAL RATING", hex(0x606068),
                            2);
    return c;
}

Canvas instructions() {
    Canvas c(1024, 768, hex(0x08105A));
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if ((x + y) % 48 == 0 || (x - y + 4800) % 48 == 0) c.set(x, y, hex(0x0E1A6E));
    const Canvas head = logoText("HOW TO PLAY", 10, 12, goldStyle());
    c.blit(head, 512 - head.width() / 2, 40);
    // Panels for the control pictures and the explanations.
    c.blendRect(40, 160, 944, 380, argb(140, 4, 8, 40));
    c.strokeRect(39, 159, 946, 382, hex(0x3A4AA0));
    // A slice of street for the demonstration at the bottom. The demonstration walks the player
    // down until his feet reach y 744, so the road runs to the bottom of the screen.
    const Canvas sky = skyBackground(MapLook::Day);
    c.copyFrom(sky.cropped(0, 300, 1024, 60), 0, 548);
    for (int y = 600; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            Argb col;
            if (y < 640)
                col = (x % 32 == 0 || y % 32 == 0) ? hex(0x8E887E) : hex(0xB4AEA4);
            else if (y < 646)
                col = hex(0xC8C4BC);
            else
                col = ((x * 7 + y * 13) % 17 == 0) ? hex(0x3C3E44) : hex(0x4A4C52);
            c.set(x, y, col);
        }
    c.hline(0, 1023, 600, hex(0x3A3430));
    for (int x = 20; x < 1024; x += 64) c.fillRect(x, 706, 28, 3, hex(0xF0E8C8));
    return c;
}

Canvas key(const std::string& label, int w, int h) {
    Canvas c(w, h);
    Part base;
    base.ramp = ramp(hex(0xB8BCC8));
    base.prims = {box({w / 2.0, h / 2.0 + 1}, w / 2.0 - 1.5, h / 2.0 - 2, 0, 5)};
    Part top;
    top.ramp = ramp(hex(0xE8EAF0));
    top.prims = {box({w / 2.0, h / 2.0 - 2}, w / 2.0 - 6, h / 2.0 - 7, 0, 4)};
    drawParts(c, {base, top});
    PixelFont::drawCentered(c, w / 2 + 1, h / 2 - 6, label, hex(0x202028), 2);
    return c;
}

Canvas padButton(char label, Argb col) {
    Canvas c(44, 44);
    Part b;
    b.ramp = ramp(col);
    b.glossy = true;
    b.prims = {ellipse({22, 22}, 20, 20)};
    drawPart(c, b);
    PixelFont::drawCentered(c, 23, 14, std::string(1, label), hex(0xFFFFFF), 2);
    return c;
}

Canvas gamepad(bool stick) {
    Canvas c(150, 96);
    Part body;
    body.ramp = ramp(hex(0x3A3E4A));
    body.prims = {ellipse({38, 52}, 34, 38), ellipse({112, 52}, 34, 38), box({75, 40}, 40, 24, 0, 8)};
    drawPart(c, body);
    Part pad;
    pad.ramp = ramp(hex(0x20222A));
    pad.prims = {box({38, 40}, 5, 15, 0, 1), box({38, 40}, 15, 5, 0, 1)};
    Part st;
    st.ramp = ramp(stick ? hex(0xF0C030) : hex(0x20222A));
    st.glossy = true;
    st.prims = {ellipse({58, 64}, 10, 10)};
    drawParts(c, {pad, st});
    const Argb cols[4] = {hex(0x40C040), hex(0xE04040), hex(0x4080F0), hex(0xF0C030)};
    const double bx[4] = {112, 124, 100, 112}, by[4] = {52, 40, 40, 28};
    for (int i = 0; i < 4; ++i) c.fillCircle(bx[i], by[i], 5, cols[i]);
    return c;
}

Canvas controls(const std::string& keyLabel, int keyW, char button, Argb buttonCol) {
    Canvas k = key(keyLabel, keyW, 56);
    Canvas b = padButton(button, buttonCol);
    Canvas c(keyW + 70 + 48, 60);
    c.blit(k, 0, 2);
    PixelFont::draw(c, keyW + 14, 22, "OR", hex(0xF0F0F4), 2);
    c.blit(b, keyW + 66, 8);
    return c;
}

Canvas movement() {
    Canvas c(360, 170);
    Canvas up = key("", 48, 44);
    auto arrow = [](Canvas& k, double angle) {
        std::vector<Vec2> tri = {{0, -9}, {8, 5}, {-8, 5}};
        for (Vec2& v : tri) v = Vec2{24, 19} + rotated(v, angle);
        k.fillPolygon(tri, hex(0x202028));
    };
    const double angles[4] = {0, kPi, -kPi / 2, kPi / 2};
    const int px[4] = {56, 56, 4, 108}, py[4] = {10, 58, 58, 58};
    for (int i = 0; i < 4; ++i) {
        Canvas k = key("", 48, 44);
        arrow(k, angles[i]);
        c.blit(k, px[i], py[i]);
    }
    PixelFont::draw(c, 170, 62, "OR", hex(0xF0F0F4), 2);
    c.blit(gamepad(true), 206, 30);
    return c;
}

} // namespace

void generateScreens(Output& out) {
    out.png("images/Flag.png", banner(false),
            "title background: a made-up navy and crimson banner with a gold bolt, rippling");
    out.png("images/DarkFlag.png", banner(true), "the banner darkened, behind the high scores");
    out.png("images/KolboTitle.png", kolboTitle(),
            "Kolbo's title portrait aiming his rifle, down to the screen's bottom edge (drawn at a third and "
            "enlarged)");
    out.png("images/KolboSmug.png", kolboSmug(),
            "Kolbo's head-and-shoulders portrait for the sayings screen");
    out.png("images/FBI.png", wantedFrame(),
            "wanted poster frame with a transparent photo window at (61, 205), 280x360");
    out.png("images/WantedBackdrop.png", lineupWall(),
            "the line-up wall scrolling in the photo window, tiles across");
    out.png("images/WarningScreen.png", warning(), "warning card: a work of fiction, cartoon violence");
    out.png("images/RatingScreen.png", rating(),
            "a made-up content notice card, 17+ (not an official rating)");
    out.png("images/InstructionsScreen.png", instructions(),
            "how-to-play backdrop with a strip of street for the demonstration");
    out.png("images/PlayMovement.png", movement(), "arrow keys or the gamepad stick");
    out.png("images/PlayShoot.png", controls("CTRL", 92, 'A', hex(0x40C040)), "CTRL key or gamepad A");
    out.png("images/PlayRocket.png", controls("ALT", 92, 'B', hex(0xE04040)), "ALT key or gamepad B");
    out.png("images/PlaySprint.png", controls("SHIFT", 132, 'Y', hex(0xF0C030)), "SHIFT key or gamepad Y");
    out.png("images/PlaySpecial.png", controls("SPACE", 180, 'X', hex(0x4080F0)), "SPACE key or gamepad X");
}

} // namespace assetgen
