// Tile batches drawn by the window's renderer, read back from the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "support/PlatformHarness.h"

using namespace platform;
using testsupport::PlatformHarness;

namespace {

constexpr int T2 = Tilesheet::TILE_TRANS_2x2;
constexpr int TA = Tilesheet::TILE_ALPHA;
constexpr int TRGB = Tilesheet::TILE_RGB;

// Tile 0: 8 × 8 in quarters, red (top left), green (top right), blue (bottom left), white; its
// pivot in the middle. Tile 1: 8 × 8 grey 0x808080, pivot at its top-left corner.
std::shared_ptr<Tilesheet> makeSheet() {
    auto bmp = std::make_shared<BitmapData>(16, 8, true, 0xFF808080);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bmp->setPixel32(x, y,
                            y < 4 ? (x < 4 ? 0xFFFF0000 : 0xFF00FF00) : (x < 4 ? 0xFF0000FF : 0xFFFFFFFF));
    auto sheet = std::make_shared<Tilesheet>(bmp);
    const Point middle(4, 4);
    sheet->addTileRect(Rectangle(0, 0, 8, 8), &middle);
    sheet->addTileRect(Rectangle(8, 0, 8, 8));
    return sheet;
}

struct Scene {
    PlatformHarness::Config config() {
        PlatformHarness::Config c;
        c.width = 64;
        c.height = 48;
        c.background = 0x000000;
        return c;
    }
    PlatformHarness harness{config()};
    std::shared_ptr<Tilesheet> sheet = makeSheet();
    std::shared_ptr<Sprite> canvas = std::make_shared<Sprite>();
    Scene() { harness.root()->addChild(canvas); }
    void draw(const std::vector<double>& data, int flags) {
        sheet->drawTiles(*canvas->graphics(), data, false, flags);
    }
    std::uint32_t pixel(int x, int y) { return frame()->getPixel(x, y); }
    std::shared_ptr<BitmapData> frame() {
        if (!_frame) _frame = harness.capture();
        return _frame;
    }
    std::shared_ptr<BitmapData> _frame;
};

int channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

void expectRgb(std::uint32_t actual, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(channel(actual, 16), r, tolerance) << std::hex << actual;
    EXPECT_NEAR(channel(actual, 8), g, tolerance) << std::hex << actual;
    EXPECT_NEAR(channel(actual, 0), b, tolerance) << std::hex << actual;
}

} // namespace

TEST(TileRender, QuadsLandWithTheirPivotOnXY) {
    Scene s;
    s.draw({20, 30, 0, 1, 0, 0, 1, 1}, T2 | TA);
    s.draw({40, 10, 1}, 0); // pivot at the corner: covers 40 … 47, 10 … 17
    EXPECT_EQ(s.pixel(16, 26), 0xFF0000u);
    EXPECT_EQ(s.pixel(19, 29), 0xFF0000u);
    EXPECT_EQ(s.pixel(20, 29), 0x00FF00u);
    EXPECT_EQ(s.pixel(19, 30), 0x0000FFu);
    EXPECT_EQ(s.pixel(23, 33), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(15, 26), 0x000000u);
    EXPECT_EQ(s.pixel(24, 33), 0x000000u);
    EXPECT_EQ(s.pixel(16, 34), 0x000000u);
    EXPECT_EQ(s.pixel(40, 10), 0x808080u);
    EXPECT_EQ(s.pixel(47, 17), 0x808080u);
    EXPECT_EQ(s.pixel(48, 17), 0x000000u);
    EXPECT_EQ(s.pixel(39, 10), 0x000000u);
    s.harness.saveCapture("platform-tiles-positions.png");
}

TEST(TileRender, MirroringAndQuarterTurnsFollowTheTwoByTwoTerms) {
    Scene s;
    s.draw({12, 12, 0, -1, 0, 0, 1}, T2); // mirrored left-right
    s.draw({36, 12, 0, 1, 0, 0, -1}, T2); // mirrored top-bottom
    s.draw({12, 36, 0, 0, 1, -1, 0}, T2); // a quarter turn clockwise
    s.draw({36, 36, 0, 2, 0, 0, 2}, T2);  // twice the size
    expectRgb(s.pixel(9, 9), 0, 255, 0);  // green now top left
    expectRgb(s.pixel(14, 9), 255, 0, 0);
    expectRgb(s.pixel(33, 9), 0, 0, 255); // blue now top left
    expectRgb(s.pixel(33, 14), 255, 0, 0);
    expectRgb(s.pixel(14, 33), 255, 0, 0); // red turned to the top right
    expectRgb(s.pixel(9, 33), 0, 0, 255);  // blue to the top left
    expectRgb(s.pixel(14, 38), 0, 255, 0); // green to the bottom right
    expectRgb(s.pixel(29, 29), 255, 0, 0); // 16 × 16 around (36, 36)
    expectRgb(s.pixel(43, 43), 255, 255, 255);
    expectRgb(s.pixel(44, 44), 0, 0, 0);
    s.harness.saveCapture("platform-tiles-transforms.png");
}

TEST(TileRender, TintAndAlphaMultiplyThePixels) {
    Scene s;
    s.draw({12, 12, 0, 1, 0, 0, 1, 0.5, 1, 0, 1}, T2 | TRGB | TA); // tinted (0.5, 1, 0)
    s.draw({36, 12, 0, 1, 0, 0, 1, 0.5}, T2 | TA);                 // half transparent over black
    expectRgb(s.pixel(14, 14), 128, 255, 0);                       // white quarter tinted
    expectRgb(s.pixel(9, 9), 128, 0, 0);
    expectRgb(s.pixel(33, 9), 128, 0, 0);
    expectRgb(s.pixel(38, 14), 128, 128, 128);
}

TEST(TileRender, BlendFlagsAddMultiplyAndScreen) {
    Scene s;
    // Grey ground under four columns; then grey again with each blend.
    s.draw({0, 0, 1, 8, 0, 1, 16, 0, 1, 24, 0, 1}, 0);
    s.draw({0, 0, 1}, Tilesheet::TILE_BLEND_ADD);
    s.draw({8, 0, 1}, Tilesheet::TILE_BLEND_MULTIPLY);
    s.draw({16, 0, 1}, Tilesheet::TILE_BLEND_SCREEN);
    s.draw({24, 0, 1, 1, 0, 0, 1, 0.5}, T2 | TA | Tilesheet::TILE_BLEND_ADD);
    expectRgb(s.pixel(4, 4), 255, 255, 255); // 128 + 128
    expectRgb(s.pixel(12, 4), 64, 64, 64);   // 0.5 · 0.5
    if (s.harness.rendererName() == "software") {
        expectRgb(s.pixel(20, 4), 255, 255, 255); // no custom blending there: SCREEN falls back to ADD
    } else {
        expectRgb(s.pixel(20, 4), 192, 192, 192); // 1 − 0.5 · 0.5
    }
    expectRgb(s.pixel(28, 4), 192, 192, 192); // 128 + 64
    s.harness.saveCapture("platform-tiles-blend.png");
}

TEST(TileRender, DisplayObjectAlphaAndColourTransformApplyToBatches) {
    Scene s;
    s.canvas->alpha = 0.5;
    s.canvas->transform.colorTransform = ColorTransform(1, 0, 1, 1);
    s.draw({20, 20, 0}, 0);
    expectRgb(s.pixel(17, 17), 128, 0, 0);
    expectRgb(s.pixel(21, 17), 0, 0, 0); // green removed
    expectRgb(s.pixel(21, 21), 128, 0, 128);
    // A colour offset (drawn through a transformed copy of the texture).
    s.canvas->alpha = 1;
    s.canvas->transform.colorTransform = ColorTransform(1, 1, 1, 1, 0, 0, 100, 0);
    s._frame.reset();
    expectRgb(s.pixel(17, 17), 255, 0, 100);
}

TEST(TileRender, ChangedPixelsReachTheScreenAndGoneBitmapsAreHarmless) {
    PlatformHarness::Config c;
    c.width = 32;
    c.height = 32;
    PlatformHarness h(c);
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->x = 2.4; // snapped to whole pixels when drawn unscaled
    h.root()->addChild(bitmap);
    h.step();
    EXPECT_EQ(h.capture()->getPixel(2, 0), 0xFF0000u);
    EXPECT_EQ(h.capture()->getPixel(6, 0), 0x000000u);
    data->setPixel32(0, 0, 0xFF00FF00);
    h.step();
    EXPECT_EQ(h.capture()->getPixel(2, 0), 0x00FF00u);
    data->dispose();
    h.step();
    EXPECT_EQ(h.capture()->getPixel(3, 1), 0x000000u);
    bitmap->bitmapData = std::make_shared<BitmapData>(2, 2, true, 0xFF0000FF);
    data.reset();
    h.step();
    EXPECT_EQ(h.capture()->getPixel(3, 1), 0x0000FFu);
}

// Bitmaps that replace one another frame after frame, and one resized in place, each show their
// own pixels at their own size.
TEST(TileRender, BitmapsThatComeGoAndChangeSizeShowTheirOwnPixels) {
    PlatformHarness::Config c;
    c.width = 32;
    c.height = 32;
    PlatformHarness h(c);
    auto bitmap = std::make_shared<Bitmap>(nullptr);
    h.root()->addChild(bitmap);
    for (int i = 0; i < 80; ++i) {
        const std::uint32_t rgb = (i % 2 ? 0xFF0000u : 0x0000FFu) | static_cast<std::uint32_t>(i) << 8;
        bitmap->bitmapData = std::make_shared<BitmapData>(1 + i % 3, 2, true, 0xFF000000u | rgb);
        h.step();
        const auto frame = h.capture();
        ASSERT_EQ(frame->getPixel(i % 3, 1), rgb) << i;
        ASSERT_EQ(frame->getPixel(1 + i % 3, 1), 0x000000u) << i;
    }
    bitmap->bitmapData->resize(6, 3, 0xFF00FF00u);
    h.step();
    EXPECT_EQ(h.capture()->getPixel(5, 2), 0x00FF00u);
    EXPECT_EQ(h.capture()->getPixel(6, 2), 0x000000u);
}

// Batches of different lengths in one frame, with quads that name no tile in between: every
// other quad lands where it should.
TEST(TileRender, BatchesOfAnyLengthDrawEveryValidQuad) {
    Scene s;
    s.draw({2, 2, 1}, 0);
    std::vector<double> many;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const double id = (row + col) % 5 == 4 ? 7.0 : 1.0; // 7 is no tile
            many.insert(many.end(), {16.0 + col * 8, 10.0 + row * 8, id});
        }
    }
    many.insert(many.end(), {0, 40, std::nan("")});
    s.draw(many, 0);
    EXPECT_EQ(s.pixel(5, 5), 0x808080u);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const bool drawn = (row + col) % 5 != 4;
            EXPECT_EQ(s.pixel(20 + col * 8, 14 + row * 8), drawn ? 0x808080u : 0x000000u) << row << " " << col;
        }
    }
    EXPECT_EQ(s.pixel(2, 42), 0x000000u);
}
