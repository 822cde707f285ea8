// Composes a few screens from the committed pictures the way the game lays them out, and writes
// them to the test output folder (scene-*.png) so the look can be judged by eye. No renderer is
// involved: everything is copied and drawn with BitmapData.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "MapSupport.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "support/TestPaths.h"

namespace {

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;
using Bitmap = std::shared_ptr<BitmapData>;

// A failed load records a non-fatal failure and returns a 1×1 transparent placeholder, so the rest
// of the scene is still drawn and saved.
Bitmap image(const std::string& name) {
    auto b = BitmapData::fromFile((testsupport::sourceDir() / "assets/images" / name).string());
    EXPECT_TRUE(b) << name;
    return b ? b : std::make_shared<BitmapData>(1, 1, true, 0);
}

// An opaque black 1024×768 frame.
Bitmap screen() {
    return std::make_shared<BitmapData>(1024, 768, false, 0xFF000000);
}

// The whole source is copied at (x, y), with the final true asking for its alpha to be merged over
// what is already there.
void put(const Bitmap& dst, const Bitmap& src, double x, double y) {
    dst->copyPixels(src, src->rect(), Point(x, y), nullptr, nullptr, true);
}

// Frame `frame` of a sheet cut into fw × fh frames in reading order, its top-left at (x, y),
// mirrored when facing left, optionally scaled about its centre and tinted.
void sprite(const Bitmap& dst, const Bitmap& sheet, int fw, int fh, int frame, double x, double y,
            bool left = false, double scale = 1.0, const platform::ColorTransform* tint = nullptr) {
    // Frames are counted left to right, then down. With a sheet 864 wide and fw 216, perRow is 4,
    // so frame 54 is column 2 of row 13.
    const int perRow = sheet->width() / fw;
    // The frame gets its own transparent bitmap so the matrix and tint act on that frame alone,
    // not on the whole sheet.
    auto one = std::make_shared<BitmapData>(fw, fh, true, 0);
    one->copyPixels(sheet, Rectangle((frame % perRow) * fw, (frame / perRow) * fh, fw, fh), Point(0, 0));
    platform::Matrix m;
    // Centre the frame on the origin, mirror and scale it there, then move the centre to (x +
    // fw/2, y + fh/2). Unscaled, the top-left lands on (x, y) whether mirrored or not. At scale 2
    // the frame grows by fw/2 and fh/2 on every side.
    m.translate(-fw / 2.0, -fh / 2.0);
    m.scale(left ? -scale : scale, scale);
    m.translate(x + fw / 2.0, y + fh / 2.0);
    dst->draw(one, &m, tint);
}

// A wave's street: sky, skyline, the map's layers, lamps, then actors standing on it.
struct Actor {
    // Image file name under assets/images.
    const char* sheet;
    int fw, fh, frame;
    // x is the world position of the left edge; z is the line the feet stand on, so the top is
    // drawn at z - fh.
    double x, z;
    bool left;
};

// Waves come in blocks of four that cycle through styles 1 to 3, and wave 25 has style 4. For
// example, wave 10 gives (9 / 4) % 3 + 1 = 3.
void street(const Bitmap& dst, int wave, double camX, const std::vector<Actor>& actors) {
    const int style = wave == 25 ? 4 : ((wave - 1) / 4) % 3 + 1;
    // The sky starts at y 91, under the HUD strip.
    put(dst, image("SkyBackground" + std::to_string(style) + ".png"), 0, 91);
    // Style 4 has no skyline of its own and reuses the style 2 skyline.
    const Bitmap skyline = image("CitySkyline" + std::to_string(style == 4 ? 2 : style) + ".png");
    // The skyline scrolls at a quarter of the camera speed and wraps by its own width. A second
    // copy is put directly after it.
    const double sx = -std::fmod(camX * 0.25, skyline->width());
    put(dst, skyline, sx, 128);
    put(dst, skyline, sx + skyline->width(), 128);
    const maptest::Map map = maptest::readMap(wave);
    // An ASSERT here returns from street only; the test goes on and still saves what was drawn.
    ASSERT_TRUE(map.error.empty()) << map.error;
    const Bitmap tiles = maptest::tileSheet(map);
    ASSERT_TRUE(tiles);
    // With the first gid at 1, id 1 is the sheet's first tile, which is why 1 is subtracted below;
    // 0 means an empty cell.
    const int perRow = tiles->width() / 32;
    for (const maptest::Layer& l : map.layers)
        for (int i = 0; i < map.width * map.height; ++i) {
            const std::uint32_t v = l.cells[static_cast<std::size_t>(i)];
            // For example, cell 300 of a 256-wide map is column 44, row 1; with camX 1000 it is
            // drawn at x 1408 - 1000 = 408, y 32.
            const double x = (i % map.width) * 32 - camX;
            // Only tiles from one tile off the left edge to the right edge are copied.
            if (!v || x < -32 || x > 1024) continue;
            const int t = static_cast<int>(v) - 1;
            dst->copyPixels(tiles, Rectangle((t % perRow) * 32, (t / perRow) * 32, 32, 32),
                            Point(x, (i / map.width) * 32), nullptr, nullptr, true);
        }
    // Wave 25 has no lamps. Styles 1 and 3 use unlit lamps and style 2 lit ones. Sixteen lamps 512
    // apart span the 8192-pixel street.
    if (wave != 25) {
        const Bitmap lamp = image(style == 1 || style == 3 ? "StreetLamp.png" : "StreetLampLit.png");
        for (int i = 0; i < 16; ++i) put(dst, lamp, 150 + 512 * i - camX, 160);
    }
    for (const Actor& a : actors)
        sprite(dst, image(a.sheet), a.fw, a.fh, a.frame, a.x - camX, a.z - a.fh, a.left);
}

// Drawn in layers: the HUD panel first, the radar line under its frame, lives as tinted blocks 45
// pixels apart, then the markers and the five blips.
void hud(const Bitmap& dst, int lives) {
    put(dst, image("HUD.png"), 0, 0);
    put(dst, image("RadarLine.png"), 257, 40);
    put(dst, image("RadarFrame.png"), 247, 0);
    // The multipliers keep only the green channel (red for the next one) and leave alpha
    // unchanged.
    const platform::ColorTransform green(0, 1, 0, 1, 0, 0, 0, 0);
    const platform::ColorTransform red(1, 0, 0, 1, 0, 0, 0, 0);
    for (int i = 0; i < lives; ++i)
        sprite(dst, image("LifeBlock.png"), 40, 12, 0, 18 + 45 * i, 43, false, 1, &green);
    sprite(dst, image("PercentSign.png"), 16, 18, 0, 230, 69, false, 1, &red);
    sprite(dst, image("MapObjectiveMarker.png"), 24, 28, 0, 715, 46, false, 1, &red);
    const char* blips[] = {"PantherBlip.png", "BankerBlip.png", "LaborerBlip.png", "BimboBlip.png",
                           "BanditoBlip.png"};
    // Blips step 70 to the right from x 317, at heights 46, 56, 66, 46, 56.
    for (int i = 0; i < 5; ++i) put(dst, image(blips[i]), 257 + 60 + i * 70, 26 + 20 + (i % 3) * 10);
}

// If saving fails, the ASSERT returns before the blank-frame check.
void save(const Bitmap& b, const std::string& name) {
    const auto path = testsupport::outputDir() / ("scene-" + name + ".png");
    ASSERT_TRUE(b->savePNG(path.string())) << path;
    // Not a blank frame.
    int lit = 0;
    // A 13-pixel grid below the HUD gives 51 rows × 79 columns = 4029 samples. More than 2000 of
    // them must be non-black, ignoring alpha.
    for (int y = 100; y < 760; y += 13)
        for (int x = 0; x < 1024; x += 13) lit += (b->getPixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 2000) << name;
}

// x is left at 0 here and filled in by castAt. The z values spread the feet across the street,
// from 560 to 740.
const std::vector<Actor> kCast = {
    {"Kolbo.png", 216, 144, 4, 0, 640, false},  {"Panther.png", 152, 144, 15, 0, 600, true},
    {"Laborer.png", 64, 106, 3, 0, 560, false}, {"Bimbo.png", 86, 150, 5, 0, 700, true},
    {"Banker.png", 112, 158, 7, 0, 740, false}, {"Bandito.png", 136, 162, 15, 0, 566, true},
    {"Cleric.png", 72, 158, 2, 0, 690, true},   {"Niqabi.png", 72, 122, 12, 0, 620, true},
};

// Adding camX cancels the camera offset in street, so actor i appears at xs[i] on screen.
std::vector<Actor> castAt(double camX) {
    std::vector<Actor> a = kCast;
    const double xs[] = {180, 600, 470, 820, 360, 760, 930, 60};
    for (std::size_t i = 0; i < a.size(); ++i) a[i].x = camX + xs[i];
    return a;
}

// Waves 1, 6, 10 and 25 give styles 1 to 4, each seen from a different camera position.
TEST(SceneShots, StreetInEachSkyStyle) {
    const struct {
        const char* name;
        int wave;
        double cam;
    } scenes[] = {{"day", 1, 1000}, {"dusk", 6, 2500}, {"overcast", 10, 4000}, {"sunset", 25, 1500}};
    for (const auto& s : scenes) {
        auto b = screen();
        street(b, s.wave, s.cam, castAt(s.cam));
        hud(b, 4);
        save(b, std::string("street-") + s.name);
    }
}

TEST(SceneShots, LandingPadWithTheHelicopter) {
    auto b = screen();
    // 7168 is tile column 224, so the pad from x 7200 to 7600 shows on screen from 32 to 432.
    const double cam = 7168;
    street(b, 8, cam, {});
    const Bitmap floor = image("ChopperFloor.png");
    // The floor and bomb go down before the helicopter so its sprite is drawn over them.
    put(b, floor, 7425 - cam, 571);
    put(b, image("DaisyCutter.png"), 7415 - cam, 480);
    sprite(b, image("Chopper.png"), 958, 270, 0, 7200 - cam, 400);
    sprite(b, image("UpArrow.png"), 60, 102, 2, 7500 - cam, 640);
    sprite(b, image("Kolbo.png"), 216, 144, 54, 7330 - cam, 520, true);
    // 752 - 152 puts the feet at y 752.
    sprite(b, image("Dorsy.png"), 218, 152, 5, 7700 - cam, 752 - 152, true);
    hud(b, 5);
    save(b, "landing");
}

// Each screen is in its own block so each has its own frame.
TEST(SceneShots, TitleAndWantedScreens) {
    {
        auto b = screen();
        put(b, image("Flag.png"), 0, 0);
        const Bitmap stars[] = {image("WhiteStar.png"), image("RedStar.png"), image("BlueStar.png")};
        for (int i = 0; i < 24; ++i) {
            // Star angles step 0.9 radians, the radius cycles 60 to 220 every five stars, and
            // height is squashed to 0.8.
            const double a = i * 0.9, r = 60 + (i % 5) * 40;
            put(b, stars[i % 3], 512 + std::cos(a) * r, 400 + std::sin(a) * r * 0.8);
        }
        put(b, image("KolboTitle.png"), 280, 180);
        // Frame 6 of the logo is centred: 512 - 491.5 = 20.5.
        sprite(b, image("TitleLogo.png"), 983, 96, 6, 512 - 983 / 2.0, 78);
        save(b, "title");
    }
    {
        auto b = screen();
        const Bitmap wall = image("WantedBackdrop.png");
        // Five copies are placed side by side from x 21.
        for (int i = 0; i < 5; ++i) put(b, wall, 61 - 40 + i * wall->width(), 205);
        put(b, image("FBI.png"), 0, 0);
        put(b, image("MostWantedLogo.png"), 512 - 320, 60);
        sprite(b, image("Panther.png"), 152, 144, 13, 80, 338, false, 2.0);
        save(b, "wanted");
    }
    {
        // High scores: the block font in its tint over its shadow.
        auto b = screen();
        put(b, image("DarkFlag.png"), 0, 0);
        const Bitmap logo = image("DidaDorudereLogo.png");
        put(b, logo, 512 - logo->width() / 2.0, 30);
        const auto font =
            BitmapData::fromFile((testsupport::sourceDir() / "assets/fonts/BlockFont.png").string());
        const auto shadow =
            BitmapData::fromFile((testsupport::sourceDir() / "assets/fonts/BlockFontShadow.png").string());
        ASSERT_TRUE(font && shadow);
        // A glyph's index picks its cell on a 10-column grid of 64 × 66 pitch. For example, '1' is
        // index 27, so column 7, row 2, at (448, 132). Characters advance by 66 pixels, and the
        // shadow sits 4 pixels down and to the right.
        const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";
        const platform::ColorTransform gold(1, 0.8, 0.2, 1, 0, 0, 0, 0);
        auto text = [&](const std::string& s, double x, double y) {
            for (std::size_t i = 0; i < s.size(); ++i) {
                const auto g = glyphs.find(s[i]);
                // A character not in the set leaves a gap, since the position still follows i.
                if (g == std::string::npos) continue;
                const Rectangle cell((g % 10) * 64.0, (g / 10) * 66.0, 62, 64);
                b->copyPixels(shadow, cell, Point(x + 4 + i * 66.0, y + 4), nullptr, nullptr, true);
                // The glyph is copied on its own so the gold tint reaches only the glyph and not
                // the shadow under it.
                auto one = std::make_shared<BitmapData>(62, 64, true, 0);
                one->copyPixels(font, cell, Point(0, 0));
                platform::Matrix m;
                m.translate(x + i * 66.0, y);
                b->draw(one, &m, &gold);
            }
        };
        const char* rows[] = {"1.KOL", "2.DOR", "3.ACE"};
        const char* scores[] = {"00125000", "00098250", "00050000"};
        for (int i = 0; i < 3; ++i) {
            text(rows[i], 70, 165 + 75 * i);
            text(scores[i], 432, 165 + 75 * i);
        }
        save(b, "highscores");
    }
}

TEST(SceneShots, BombingRun) {
    // An opaque blue frame.
    auto b = std::make_shared<BitmapData>(1024, 768, false, 0xFF0000FF);
    put(b, image("CloudLayer1.png"), 0, 0);
    put(b, image("CloudLayer2.png"), -200, 256);
    put(b, image("CloudLayer2.png"), 824, 256);
    put(b, image("CloudLayer3.png"), 0, 512);
    // The helicopter is centred: cx = 512 - 479 = 33.
    const double cx = 512 - 958 / 2.0, cy = 150;
    put(b, image("ChopperFloor.png"), cx + 225, cy + 171);
    put(b, image("DaisyCutter.png"), cx + 215, cy + 80);
    sprite(b, image("Chopper.png"), 958, 270, 1, cx, cy);
    sprite(b, image("Kolbo.png"), 216, 144, 4, cx + 255, cy + 56, true);
    const platform::ColorTransform hot(1, 0.7, 0.3, 1, 0, 0, 0, 0);
    // The blast is tinted toward orange and put at the bottom, from y 560.
    sprite(b, image("MegaBlast.png"), 1024, 600, 0, 0, 560, false, 1.0, &hot);
    save(b, "bombing-run");
}

// The how-to-play screen with its demonstration cast where the script puts them (all at y 550;
// the player at the lowest point of its walk, y 600): every one stands on the strip of street.
TEST(SceneShots, InstructionsDemonstration) {
    auto b = screen();
    put(b, image("InstructionsScreen.png"), 0, 0);
    put(b, image("PlayMovement.png"), 65, 175);
    put(b, image("PlaySprint.png"), 81, 360);
    // z is the top the script gives plus the frame height, so each sprite's top lands at 550, or
    // 600 for the player.
    const Actor cast[] = {
        {"Kolbo.png", 216, 144, 54, 100, 600 + 144, false},
        {"Niqabi.png", 72, 122, 5, 300, 550 + 122, false},
        {"Laborer.png", 64, 106, 9, 400, 550 + 106, false},
        {"Banker.png", 112, 158, 7, 600, 550 + 158, true},
        {"Bimbo.png", 86, 150, 5, 500, 550 + 150, true},
        {"SuperPanther.png", 152, 144, 20, 750, 550 + 144, true},
        {"Dorsy.png", 218, 152, 20, 850, 550 + 152, true},
        {"HealthPickup.png", 42, 80, 0, 250, 550 + 80, false},
    };
    for (const Actor& a : cast) sprite(b, image(a.sheet), a.fw, a.fh, a.frame, a.x, a.z - a.fh, a.left);
    // The road reaches the lowest feet.
    const std::uint32_t road = b->getPixel(5, 744) & 0xFFFFFF;
    EXPECT_NE(road, b->getPixel(5, 540) & 0xFFFFFF) << "no street under the player's lowest step";
    save(b, "instructions");
}

} // namespace
