// Checks the committed assets against the table in tools/assetgen/README.md: every listed file
// exists, every image decodes with exactly the documented frame grid, nothing unlisted sits in
// assets/, and the pictures keep the properties the game relies on (light pictures where the game
// tints them, opaque bodies where shots are tested pixel by pixel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string path;
    int frameW = 0, frameH = 0, frames = 0, perRow = 0, gap = 0, width = 0, height = 0;
    bool image = false;
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t`");
    const auto e = s.find_last_not_of(" \t`");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

bool parsePair(const std::string& s, int& a, int& b) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        a = std::stoi(s.substr(0, x));
        b = std::stoi(s.substr(x + 1));
    } catch (...) {
        return false;
    }
    return true;
}

std::vector<Row> readTable() {
    std::ifstream in(testsupport::sourceDir() / "tools/assetgen/README.md");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| `assets/", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        std::string cell;
        while (std::getline(ss, cell, '|')) cells.push_back(trim(cell));
        if (cells.size() < 7) {
            ADD_FAILURE() << "malformed table row: " << line;
            continue;
        }
        Row r;
        r.path = cells[0];
        if (cells[1] != "-") {
            r.image = true;
            EXPECT_TRUE(parsePair(cells[1], r.frameW, r.frameH)) << line;
            r.frames = std::stoi(cells[2]);
            r.perRow = std::stoi(cells[3]);
            r.gap = std::stoi(cells[4]);
            EXPECT_TRUE(parsePair(cells[5], r.width, r.height)) << line;
        }
        rows.push_back(r);
    }
    return rows;
}

const std::vector<Row>& table() {
    static const std::vector<Row> rows = readTable();
    return rows;
}

std::shared_ptr<platform::BitmapData> load(const std::string& rel) {
    return platform::BitmapData::fromFile((testsupport::sourceDir() / rel).string());
}

int luma(std::uint32_t c) {
    return static_cast<int>(0.299 * ((c >> 16) & 255) + 0.587 * ((c >> 8) & 255) + 0.114 * (c & 255));
}

TEST(AssetTable, ListsFilesThatExistAndImagesWithTheirFrameGrid) {
    ASSERT_GT(table().size(), 100u) << "the asset table in tools/assetgen/README.md is missing or short";
    for (const Row& r : table()) {
        SCOPED_TRACE(r.path);
        ASSERT_TRUE(fs::exists(testsupport::sourceDir() / r.path));
        if (!r.image) continue;
        const auto bmp = load(r.path);
        ASSERT_TRUE(bmp) << "does not decode";
        ASSERT_GT(r.perRow, 0);
        const int rows = (r.frames + r.perRow - 1) / r.perRow;
        const int columns = std::min(r.frames, r.perRow);
        EXPECT_EQ(bmp->width(), columns * r.frameW + (columns - 1) * r.gap);
        EXPECT_EQ(bmp->height(), rows * r.frameH + (rows - 1) * r.gap);
        EXPECT_EQ(bmp->width(), r.width);
        EXPECT_EQ(bmp->height(), r.height);
        // Every animation frame shows something. Tile sets are exempt: the corners of their
        // multi-tile pictures (a tree, a floodlight) are legitimately empty.
        if (r.path.find("StreetTiles") != std::string::npos) continue;
        for (int f = 0; f < r.frames; ++f) {
            const int fx = (f % r.perRow) * (r.frameW + r.gap), fy = (f / r.perRow) * (r.frameH + r.gap);
            bool any = false;
            for (int y = fy; y < fy + r.frameH && !any; ++y)
                for (int x = fx; x < fx + r.frameW && !any; ++x) any = (bmp->getPixel32(x, y) >> 24) != 0;
            EXPECT_TRUE(any) << "frame " << f << " is empty";
        }
    }
}

// The folders assetgen writes hold nothing it does not list (sounds and music have their own table
// and test; the engine's compiled-in click sits in this folder but in that table).
TEST(AssetTable, EveryGeneratedFolderHoldsOnlyListedFiles) {
    std::set<std::string> listed;
    for (const Row& r : table()) listed.insert(r.path);
    listed.insert("assets/embedded/TypeSound.wav");
    for (const char* folder : {"assets/images", "assets/fonts", "assets/data", "assets/embedded"}) {
        const fs::path root = testsupport::sourceDir() / folder;
        ASSERT_TRUE(fs::exists(root)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = fs::relative(entry.path(), testsupport::sourceDir()).generic_string();
            EXPECT_TRUE(listed.count(rel)) << rel << " is not in the asset table";
        }
    }
}

// The game names these files; each must be in the table (and so exist with its frame grid).
TEST(AssetTable, HasEveryFileTheGameLoads) {
    std::set<std::string> listed;
    std::map<std::string, const Row*> byPath;
    for (const Row& r : table()) {
        listed.insert(r.path);
        byPath[r.path] = &r;
    }
    // Frame sizes the game cuts its sheets with, and the frames it plays.
    struct Need {
        const char* file;
        int w, h, frames;
    };
    const Need needs[] = {
        {"Kolbo.png", 216, 144, 108},
        {"Dorsy.png", 218, 152, 25},
        {"Panther.png", 152, 144, 26},
        {"SuperPanther.png", 152, 144, 30},
        {"IMFGoon.png", 114, 130, 16},
        {"Bandito.png", 136, 162, 26},
        {"Niqabi.png", 72, 122, 22},
        {"Convert.png", 86, 146, 22},
        {"Cleric.png", 72, 158, 20},
        {"Laborer.png", 64, 106, 27},
        {"Bimbo.png", 86, 150, 13},
        {"Banker.png", 112, 158, 28},
        {"Redneck.png", 70, 138, 30},
        {"MegaDrone.png", 370, 96, 2},
        {"SmallDrone.png", 92, 24, 2},
        {"Rocket.png", 46, 12, 3},
        {"Missile.png", 112, 22, 2},
        {"GunBullet.png", 38, 4, 1},
        {"EnemyBullet.png", 38, 2, 1},
        {"PlayerMuzzleFlash.png", 22, 14, 4},
        {"EnemyMuzzleFlash.png", 18, 10, 4},
        {"RocketLauncherPickup.png", 78, 112, 6},
        {"ExplosionFlash.png", 302, 220, 4},
        {"Explosion.png", 128, 128, 15},
        {"BloodBurst.png", 128, 128, 10},
        {"HeadBurst.png", 192, 94, 4},
        {"BulletSpark.png", 22, 18, 2},
        {"Shrapnel.png", 20, 20, 10},
        {"Spinner.png", 84, 82, 1},
        {"BloodSplatter.png", 64, 48, 10},
        {"Exclaimations.png", 52, 34, 15},
        {"ClericExclaimation.png", 60, 34, 2},
        {"Hearts.png", 32, 32, 8},
        {"RescueArrow.png", 56, 86, 4},
        {"CaptureArrow.png", 56, 86, 4},
        {"AssistArrow.png", 56, 86, 4},
        {"UpArrow.png", 60, 102, 6},
        {"HealthPickup.png", 42, 80, 8},
        {"Chopper.png", 958, 270, 2},
        {"ChopperFloor.png", 184, 22, 1},
        {"DaisyCutter.png", 224, 108, 1},
        {"StreetLamp.png", 70, 408, 1},
        {"StreetLampLit.png", 70, 408, 1},
        {"Cash.png", 12, 12, 3},
        {"BloodParticles.png", 16, 16, 25},
        {"HeadChunks.png", 48, 48, 8},
        {"ClericChunks.png", 64, 64, 8},
        {"PantherChunks.png", 64, 64, 8},
        {"IMFGoonChunks.png", 64, 64, 8},
        {"BanditoChunks.png", 64, 64, 8},
        {"NiqabiChunks.png", 32, 42, 8},
        {"ConvertChunks.png", 32, 42, 8},
        {"LaborerChunks.png", 32, 32, 8},
        {"SmokeParticle.png", 15, 15, 1},
        {"Pistol.png", 44, 22, 1},
        {"Uzi.png", 38, 24, 1},
        {"Briefcase.png", 48, 28, 1},
        {"AK.png", 80, 28, 1},
        {"G3.png", 86, 34, 1},
        {"AssaultRifle.png", 92, 32, 1},
        {"RocketLauncher.png", 78, 28, 1},
        {"ClericTongue.png", 14, 10, 10},
        {"TitleLogo.png", 983, 96, 13},
        {"MegaBlast.png", 1024, 600, 1},
        {"BimboBlip.png", 4, 4, 1},
        {"ClericBlip.png", 4, 4, 1},
        {"LaborerBlip.png", 4, 4, 1},
        {"BankerBlip.png", 4, 4, 1},
        {"NiqabiBlip.png", 4, 4, 1},
        {"ConvertBlip.png", 4, 4, 1},
        {"BanditoBlip.png", 4, 4, 1},
        {"PantherBlip.png", 4, 4, 1},
    };
    for (const Need& n : needs) {
        const std::string path = std::string("assets/images/") + n.file;
        SCOPED_TRACE(path);
        auto it = byPath.find(path);
        ASSERT_NE(it, byPath.end());
        EXPECT_EQ(it->second->frameW, n.w);
        EXPECT_EQ(it->second->frameH, n.h);
        EXPECT_GE(it->second->frames, n.frames);
    }
    // Pictures loaded whole, whose size is ours to choose.
    const char* singles[] = {
        "HUD.png",
        "RadarLine.png",
        "RadarFrame.png",
        "PercentSign.png",
        "MapObjectiveMarker.png",
        "LifeBlock.png",
        "SkyBackground1.png",
        "SkyBackground2.png",
        "SkyBackground3.png",
        "SkyBackground4.png",
        "CitySkyline1.png",
        "CitySkyline2.png",
        "CitySkyline3.png",
        "CloudLayer1.png",
        "CloudLayer2.png",
        "CloudLayer3.png",
        "BlackBox.png",
        "Key_Y.png",
        "Key_N.png",
        "FizzwickLogo.png",
        "GVLogo.png",
        "RatingScreen.png",
        "Flag.png",
        "DarkFlag.png",
        "KolboTitle.png",
        "KolboSmug.png",
        "WhiteStar.png",
        "RedStar.png",
        "BlueStar.png",
        "FBI.png",
        "MostWantedLogo.png",
        "WantedBackdrop.png",
        "WarningScreen.png",
        "InstructionsScreen.png",
        "PlayMovement.png",
        "PlayShoot.png",
        "PlayRocket.png",
        "PlaySprint.png",
        "PlaySpecial.png",
        "DidaDorudereLogo.png",
        "EnterInitialsLogo.png",
    };
    for (const char* f : singles) EXPECT_TRUE(listed.count(std::string("assets/images/") + f)) << f;
    for (int zone = 1; zone <= 7; ++zone)
        for (int page = 1; page <= 3; ++page) {
            const std::string f =
                "assets/images/Newspaper" + std::to_string(zone) + "_" + std::to_string(page) + ".png";
            EXPECT_TRUE(listed.count(f)) << f;
        }
    for (int wave = 1; wave <= 25; ++wave) {
        const std::string f = "assets/data/Map" + std::to_string(wave) + ".tmx";
        EXPECT_TRUE(listed.count(f)) << f;
    }
    EXPECT_TRUE(listed.count("assets/fonts/BlockFont.png"));
    EXPECT_TRUE(listed.count("assets/fonts/BlockFontShadow.png"));
}

// The block fonts: 37 cells of 62 × 64 in rows of 10 with 2-pixel gaps.
TEST(AssetTable, BlockFontsHaveTheGlyphGrid) {
    for (const char* f : {"assets/fonts/BlockFont.png", "assets/fonts/BlockFontShadow.png"}) {
        SCOPED_TRACE(f);
        const auto bmp = load(f);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->width(), 10 * 62 + 9 * 2);
        EXPECT_EQ(bmp->height(), 4 * 64 + 3 * 2);
        // The gaps between cells stay empty so that no glyph bleeds into its neighbour.
        for (int y = 0; y < bmp->height(); ++y) {
            EXPECT_EQ(bmp->getPixel32(62, y) >> 24, 0u);
            EXPECT_EQ(bmp->getPixel32(63, y) >> 24, 0u);
        }
    }
}

// Pictures the game colours with a tint must be light, or the tint comes out dark.
TEST(AssetTable, TintedPicturesAreLight) {
    const char* tinted[] = {
        "assets/images/GunBullet.png",     "assets/images/LifeBlock.png",
        "assets/images/PercentSign.png",   "assets/images/MapObjectiveMarker.png",
        "assets/images/Exclaimations.png", "assets/images/ClericExclaimation.png",
        "assets/images/Spinner.png",       "assets/images/SmokeParticle.png",
        "assets/images/MegaBlast.png",     "assets/fonts/BlockFont.png",
    };
    for (const char* f : tinted) {
        SCOPED_TRACE(f);
        const auto bmp = load(f);
        ASSERT_TRUE(bmp);
        long sum = 0, count = 0;
        for (int y = 0; y < bmp->height(); ++y)
            for (int x = 0; x < bmp->width(); ++x) {
                const std::uint32_t c = bmp->getPixel32(x, y);
                if ((c >> 24) < 128) continue;
                sum += luma(c);
                ++count;
            }
        ASSERT_GT(count, 0);
        EXPECT_GE(sum / count, 170);
    }
}

// Shots hit actors pixel by pixel. A bullet leaves the player 45 to 55 pixels below the top of its
// 144-pixel frame and a rocket 61 to 71, so against an actor standing on the same line they cross
// at (frame height − 144 + those rows) from the actor's top; the actor's body must be opaque on
// those rows in every frame it walks, runs or attacks with.
TEST(AssetTable, ShotActorsHaveOpaqueBodiesWhereBulletsCross) {
    struct Actor {
        const char* file;
        int w, h;
        std::vector<int> frames;
    };
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    };
    const Actor actors[] = {
        {"Panther.png", 152, 144, range(0, 19)}, {"SuperPanther.png", 152, 144, range(0, 24)},
        {"IMFGoon.png", 114, 130, range(0, 9)},  {"Bandito.png", 136, 162, range(0, 19)},
        {"Niqabi.png", 72, 122, range(0, 21)},   {"Convert.png", 86, 146, range(0, 21)},
        {"Cleric.png", 72, 158, range(0, 9)},    {"Laborer.png", 64, 106, range(0, 21)},
    };
    for (const Actor& a : actors) {
        const std::string path = std::string("assets/images/") + a.file;
        SCOPED_TRACE(path);
        const auto bmp = load(path);
        ASSERT_TRUE(bmp);
        const int perRow = bmp->width() / a.w;
        for (int f : a.frames) {
            const int fx = (f % perRow) * a.w, fy = (f / perRow) * a.h;
            for (int band : {45, 50, 55, 61, 66, 71}) {
                const int y = a.h - 144 + band;
                ASSERT_GE(y, 0);
                int opaque = 0;
                for (int x = 0; x < a.w; ++x) opaque += (bmp->getPixel32(fx + x, fy + y) >> 24) == 255;
                EXPECT_GE(opaque, 6) << "frame " << f << " row " << y;
            }
        }
    }
    // The how-to-play demonstration counts a hit only where both pictures are fully opaque, so the
    // bullet's head must be: a bullet moves 8 pixels a frame, its head a few pixels wide.
    {
        const auto bullet = load("assets/images/GunBullet.png");
        ASSERT_TRUE(bullet);
        for (int x = bullet->width() - 4; x < bullet->width(); ++x) {
            int opaque = 0;
            for (int y = 0; y < bullet->height(); ++y) opaque += (bullet->getPixel32(x, y) >> 24) == 255;
            EXPECT_GE(opaque, 2) << "bullet head column " << x;
        }
    }
    // Lamp posts: the pole is hit at every height an actor's bullets can have.
    for (const char* f : {"assets/images/StreetLamp.png", "assets/images/StreetLampLit.png"}) {
        const auto bmp = load(f);
        ASSERT_TRUE(bmp);
        for (int y = 200; y < 400; y += 5) {
            int opaque = 0;
            for (int x = 0; x < bmp->width(); ++x) opaque += (bmp->getPixel32(x, y) >> 24) == 255;
            EXPECT_GE(opaque, 4) << f << " row " << y;
        }
    }
}

// The helicopter is boarded with the feet within 10 pixels of the exit marker's frame bottom: the
// arrow's shaft runs down into those rows in every frame, and a ring across them shows where to stand.
TEST(AssetTable, ExitArrowFootMarksTheBoardingBand) {
    const auto bmp = load("assets/images/UpArrow.png");
    ASSERT_TRUE(bmp);
    const auto opaque = [&](int x, int y) { return (bmp->getPixel32(x, y) >> 24) == 255; };
    for (int f = 0; f < 6; ++f) {
        const int fx = f * 60;
        for (int y = 56; y <= 92; ++y) EXPECT_TRUE(opaque(fx + 30, y)) << "frame " << f << " row " << y;
        int ring = 0;
        for (int x = 0; x < 60; ++x) ring += opaque(fx + x, 97);
        EXPECT_GE(ring, 50) << "frame " << f;
    }
}

// The title logo spells SKORVEX in blocks. Its V must close in steadily towards its point: a V whose
// strokes drop straight and only turn at the bottom reads as a U with a notch, or a W.
TEST(AssetTable, TitleLogoVClosesTowardsItsPoint) {
    const auto bmp = load("assets/images/TitleLogo.png");
    ASSERT_TRUE(bmp);
    constexpr int kW = 983, kH = 96;
    auto opaque = [&](int x, int y) { return (bmp->getPixel32(x, y) >> 24) >= 128; };
    // Letters are separated by fully transparent columns of frame 0.
    std::vector<std::pair<int, int>> letters;
    int start = -1;
    for (int x = 0; x <= kW; ++x) {
        bool any = false;
        for (int y = 0; y < kH && x < kW && !any; ++y) any = opaque(x, y);
        if (any && start < 0) start = x;
        if (!any && start >= 0) {
            letters.emplace_back(start, x - 1);
            start = -1;
        }
    }
    ASSERT_EQ(letters.size(), 7u) << "SKORVEX";
    // Named copies, not a structured binding: clang 14 cannot capture one in the lambda below.
    const int x0 = letters[4].first, x1 = letters[4].second;
    int top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = x0; x <= x1; ++x)
            if (opaque(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    // The widest transparent gap between the strokes on a row.
    auto gap = [&](int y) {
        int first = -1, last = -1, widest = 0, run = 0;
        for (int x = x0; x <= x1; ++x)
            if (opaque(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        for (int x = first; x <= last && first >= 0; ++x) {
            run = opaque(x, y) ? 0 : run + 1;
            widest = std::max(widest, run);
        }
        return widest;
    };
    const int h = bottom - top + 1;
    const int upper = gap(top + h / 10), middle = gap(top + h / 2);
    EXPECT_GT(upper, 0);
    EXPECT_LT(middle * 2, upper) << "the V's strokes have not closed in by half its height";
}

// Frames that must not run into some of their edges: a figure or a cloud that does is cut flat on
// screen. (Gun muzzles that end at a frame edge on purpose are not listed.)
TEST(AssetTable, FramesAreNotCutAtTheirEdges) {
    struct Case {
        const char* file;
        int w, h;
        bool top, left, right;
    };
    const Case cases[] = {
        {"Explosion.png", 128, 128, true, true, true},    {"ExplosionFlash.png", 302, 220, true, true, true},
        {"MegaBlast.png", 1024, 600, true, false, false}, {"KolboSmug.png", 267, 318, true, true, true},
        {"KolboTitle.png", 696, 588, true, true, false},  {"StreetLampLit.png", 70, 408, true, true, false},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("assets/images/") + c.file;
        SCOPED_TRACE(path);
        const auto bmp = load(path);
        ASSERT_TRUE(bmp);
        const int perRow = bmp->width() / c.w, frames = perRow * (bmp->height() / c.h);
        ASSERT_GT(frames, 0) << "smaller than one frame";
        for (int f = 0; f < frames; ++f) {
            const int fx = (f % perRow) * c.w, fy = (f / perRow) * c.h;
            auto on = [&](int x, int y) { return (bmp->getPixel32(fx + x, fy + y) >> 24) != 0; };
            int top = 0, left = 0, right = 0;
            for (int x = 0; x < c.w; ++x) top += on(x, 0);
            for (int y = 0; y < c.h; ++y) left += on(0, y), right += on(c.w - 1, y);
            if (c.top) {
                EXPECT_EQ(top, 0) << "frame " << f << " touches its top edge";
            }
            if (c.left) {
                EXPECT_EQ(left, 0) << "frame " << f << " touches its left edge";
            }
            if (c.right) {
                EXPECT_EQ(right, 0) << "frame " << f << " touches its right edge";
            }
        }
    }
}

} // namespace
