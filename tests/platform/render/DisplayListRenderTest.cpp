// A small display list drawn by the window's renderer and compared with a golden frame, and the
// same list drawn into a bitmap on the CPU.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"

using namespace platform;
using testsupport::PlatformHarness;

namespace {

// Builds one scene with solid and gradient fills, strokes, a scaled and turned bitmap, nested
// sprites with alpha and colour transforms, and tile batches inside clipped sprites, then checks
// it three ways. The first two tests draw it through the harness's window renderer, first the
// default one and then the software fallback chosen by clearing the flags. Each capture is
// compared with a golden PNG named after that renderer. The third test draws the same scene into a
// CPU bitmap and compares it with the window's capture. Every test builds its own harness and
// scene.
constexpr double kPi = 3.14159265358979323846;

// Starts from a bitmap filled with a and paints b on 4 × 4 blocks whose block column plus block
// row is odd. Pixel (5, 1) is in block (1, 0), so it gets b; (5, 5) is in block (1, 1), so it
// keeps a.
std::shared_ptr<BitmapData> checker(int size, std::uint32_t a, std::uint32_t b) {
    auto bmp = std::make_shared<BitmapData>(size, size, true, a);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (((x / 4) + (y / 4)) % 2) bmp->setPixel32(x, y, b);
    return bmp;
}

// Everything the renderer draws, on 256 × 192 pixels.
std::shared_ptr<Sprite> buildScene() {
    auto scene = std::make_shared<Sprite>();

    // Shapes: rectangle, circle, rounded rectangle, ellipse, a concave path, lines.
    auto shapes = std::make_shared<Shape>();
    auto& g = *shapes->graphics();
    g.beginFill(0xD03030);
    g.drawRect(8, 8, 40, 24);
    g.beginFill(0x30B050, 0.8);
    // An alpha of 0.8 lets the background show through the circle.
    g.drawCircle(72, 20, 14);
    g.beginFill(0x3060D0);
    g.drawRoundRect(96, 8, 44, 24, 12);
    g.beginFill(0xE0C040);
    g.drawEllipse(148, 8, 40, 24);
    g.beginFill(0xA040C0);
    g.moveTo(200, 8);
    g.lineTo(244, 8);
    g.lineTo(244, 32);
    // The point (222, 18) dips into the outline, which makes this path concave.
    g.lineTo(222, 18);
    g.lineTo(200, 32);
    g.endFill();
    // The stroke starts after endFill, so its lines and curve are not filled.
    g.lineStyle(3, 0xFFFFFF, 0.9);
    g.moveTo(8, 40);
    g.lineTo(120, 40);
    g.curveTo(140, 40, 140, 56);
    g.lineStyle(1, 0x80FFFF);
    // Half-pixel coordinates put a 1-pixel line along pixel centres.
    g.drawRect(150.5, 38.5, 90, 16);
    scene->addChild(shapes);

    // A linear gradient of three colours across a turned box.
    auto gradient = std::make_shared<Shape>();
    Matrix box;
    // A rotation of π/6 (30°) and an offset of (8, 64) line the gradient up with the rectangle
    // drawn below it.
    box.createGradientBox(120, 40, kPi / 6, 8, 64);
    // The ratios put the yellow stop at 100 of 255. The alphas make the blue end 60% opaque.
    gradient->graphics()->beginGradientFill(GradientType::LINEAR, {0xFF0000, 0xFFFF00, 0x0000FF}, {1, 1, 0.6},
                                            {0, 100, 255}, &box);
    gradient->graphics()->drawRect(8, 64, 120, 40);
    gradient->graphics()->endFill();
    scene->addChild(gradient);

    // A bitmap, scaled and turned.
    auto bitmap = std::make_shared<Bitmap>(checker(16, 0xFFFFFFFF, 0xFF202020));
    bitmap->x = 150;
    bitmap->y = 64;
    bitmap->scaleX = 2;
    bitmap->scaleY = 1.5;
    bitmap->rotation = 20;
    scene->addChild(bitmap);

    // Nested sprites with alpha, colour transform, scale and rotation.
    auto group = std::make_shared<Sprite>();
    group->x = 210;
    group->y = 80;
    group->alpha = 0.6;
    group->rotation = -15;
    group->scaleX = 1.25;
    // Halves green and blue and adds 60 to blue for everything in the group.
    group->transform.colorTransform = ColorTransform(1, 0.5, 0.5, 1, 0, 0, 60, 0);
    auto inner = std::make_shared<Shape>();
    inner->graphics()->beginFill(0xFFFFFF);
    inner->graphics()->drawRect(-16, -16, 32, 32);
    inner->graphics()->beginFill(0x00FF00);
    inner->graphics()->drawCircle(0, 0, 10);
    group->addChild(inner);
    auto deeper = std::make_shared<Shape>();
    deeper->graphics()->beginFill(0xFF8000);
    deeper->graphics()->drawRect(0, 0, 12, 12);
    deeper->x = 10;
    deeper->y = 10;
    // This alpha of 0.5 sits on top of the group's 0.6.
    deeper->alpha = 0.5;
    group->addChild(deeper);
    scene->addChild(group);

    // A camera-like view: a clipped canvas inside a zoomed, turned sprite, drawing tiles.
    auto sheetBitmap = checker(16, 0xFF40A0FF, 0xFFFFE080);
    auto sheet = std::make_shared<Tilesheet>(sheetBitmap);
    const Point centre(8, 8);
    // With the pivot at the centre, each tile's x and y give its middle.
    sheet->addTileRect(Rectangle(0, 0, 16, 16), &centre);
    auto flash = std::make_shared<Sprite>();
    flash->x = 60;
    flash->y = 150;
    flash->scaleX = flash->scaleY = 1.5;
    flash->rotation = 12;
    auto canvas = std::make_shared<Sprite>();
    canvas->x = -30;
    canvas->y = -18;
    // The 60 × 36 clip is turned with its parent. The offset of (−30, −18) centres it on the
    // parent's origin.
    canvas->scrollRect = Rectangle(0, 0, 60, 36);
    canvas->graphics()->beginFill(0x304050);
    canvas->graphics()->drawRect(0, 0, 60, 36);
    canvas->graphics()->endFill();
    // Eight values per tile: x, y, id, the four 2 × 2 terms, then alpha. The second tile is turned
    // by the terms (0.8, 0.6, −0.6, 0.8). The third is doubled at 70% alpha on the clip's corner,
    // so the clip cuts it off.
    sheet->drawTiles(*canvas->graphics(),
                     std::vector<double>{4,   4,    0,   1, 0,  0,  1, 1, 30, 18, 0, 0.8,
                                         0.6, -0.6, 0.8, 1, 58, 34, 0, 2, 0,  0,  2, 0.7},
                     false, Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA);
    canvas->graphics()->beginFill(0xFFFFFF, 0.25);
    canvas->graphics()->drawRect(0, 0, 60, 8);
    canvas->graphics()->endFill();
    flash->addChild(canvas);
    scene->addChild(flash);

    // The same, unturned and at double size (a clip rectangle without a layer), with a tinted,
    // additive batch.
    auto flat = std::make_shared<Sprite>();
    flat->x = 120;
    flat->y = 120;
    flat->scaleX = flat->scaleY = 2;
    auto flatCanvas = std::make_shared<Sprite>();
    // The clip's origin at (4, 4) shifts the 40 × 40 fill by 4 pixels and shows only 30 × 30 of
    // it.
    flatCanvas->scrollRect = Rectangle(4, 4, 30, 30);
    flatCanvas->graphics()->beginFill(0x402020);
    flatCanvas->graphics()->drawRect(0, 0, 40, 40);
    flatCanvas->graphics()->endFill();
    // Six values per tile: x, y, id and an RGB tint. The two tints (1, 0.3, 0.3) and (0.2, 1, 0.2)
    // are added onto what lies below.
    sheet->drawTiles(*flatCanvas->graphics(),
                     std::vector<double>{12, 12, 0, 1, 0.3, 0.3, 30, 30, 0, 0.2, 1, 0.2}, false,
                     Tilesheet::TILE_RGB | Tilesheet::TILE_BLEND_ADD);
    flat->addChild(flatCanvas);
    scene->addChild(flat);
    return scene;
}

PlatformHarness::Config smallStage() {
    PlatformHarness::Config c;
    c.width = 256;
    c.height = 192;
    c.background = 0x181820;
    return c;
}

} // namespace

TEST(DisplayListRender, MatchesTheGoldenFrame) {
    PlatformHarness h(smallStage());
    h.root()->addChild(buildScene());
    h.step(2);
    const auto frame = h.capture();
    ASSERT_EQ(frame->width(), 256);
    ASSERT_EQ(frame->height(), 192);
    EXPECT_TRUE(
        testsupport::matchesGolden(*frame, "platform-displaylist-" + h.rendererName() + ".png", 3, 40));
}

TEST(DisplayListRender, TheSoftwareRendererMatchesItsGoldenFrame) {
    // The fallback where no accelerated renderer can be had (flags without HARDWARE).
    PlatformHarness::Config c = smallStage();
    // With no flags the harness must fall back to the software renderer, which the next line
    // checks.
    c.flags = 0;
    PlatformHarness h(c);
    ASSERT_EQ(h.rendererName(), "software");
    h.root()->addChild(buildScene());
    h.step();
    EXPECT_TRUE(testsupport::matchesGolden(*h.capture(), "platform-displaylist-software.png", 3, 40));
}

TEST(DisplayListRender, TheCpuRasteriserDrawsTheSamePicture) {
    PlatformHarness h(smallStage());
    auto scene = buildScene();
    h.root()->addChild(scene);
    const auto gpu = h.capture();
    // The bitmap starts from the stage background, made opaque, so both pictures begin from the
    // same colour.
    auto cpu = std::make_shared<BitmapData>(256, 192, false, 0xFF181820);
    cpu->draw(scene);
    cpu->savePNG((testsupport::outputDir() / "platform-displaylist-cpu.png").string());
    // A pixel counts against the test when it differs by more than 8. Fewer than 256 · 192 / 100 =
    // 491 such pixels are allowed.
    const auto d = testsupport::compareImages(*gpu, *cpu, 8);
    ASSERT_TRUE(d.sameSize);
    // Edges may fall on either side of a pixel centre; interiors agree.
    EXPECT_LT(d.pixelsOverTolerance, 256 * 192 / 100) << "max difference " << d.maxChannelDifference;
}
