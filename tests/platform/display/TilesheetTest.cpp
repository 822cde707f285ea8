#include "platform/display/Tilesheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display/Graphics.h"

using namespace platform;

namespace {

std::vector<TileQuad> quads(const Tilesheet& sheet, const std::vector<double>& data, int flags) {
    std::vector<TileQuad> out;
    Tilesheet::forEachQuad(*sheet.table(), data, flags, [&](const TileQuad& q) { out.push_back(q); });
    return out;
}

void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST(Tilesheet, TilesAreNumberedInCallOrderWithTheirPivots) {
    Tilesheet sheet(std::make_shared<BitmapData>(64, 64));
    const Point centre(8, 8);
    EXPECT_EQ(sheet.addTileRect(Rectangle(0, 0, 16, 16)), 0);
    EXPECT_EQ(sheet.addTileRect(Rectangle(0, 0, 16, 16), &centre), 1);
    EXPECT_EQ(sheet.addTileRect(Rectangle(16, 0, 16, 16)), 2);
    EXPECT_EQ(sheet.numTiles(), 3);
    EXPECT_EQ(sheet.getTileCenter(0), Point(0, 0)); // no pivot given: the top-left corner
    EXPECT_EQ(sheet.getTileCenter(1), Point(8, 8));
    EXPECT_EQ(sheet.getTileRect(2), Rectangle(16, 0, 16, 16));
    EXPECT_EQ(sheet.getTileRect(7), Rectangle());
}

TEST(Tilesheet, QuadLayoutAndTheTwoByTwoMapping) {
    Tilesheet sheet(std::make_shared<BitmapData>(64, 64));
    const Point centre(8, 4);
    sheet.addTileRect(Rectangle(16, 0, 16, 8), &centre);
    EXPECT_EQ(Tilesheet::stride(0), 3);
    EXPECT_EQ(Tilesheet::stride(Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA), 8);
    EXPECT_EQ(Tilesheet::stride(Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA), 11);
    EXPECT_EQ(Tilesheet::stride(Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_TRANS_2x2),
              7);

    // Plain: the pivot lands on (x, y).
    auto q = quads(sheet, {100, 50, 0}, 0);
    ASSERT_EQ(q.size(), 1u);
    expectPoint(q[0].corners[0], 92, 46);
    expectPoint(q[0].corners[2], 108, 54);
    EXPECT_EQ(q[0].source, Rectangle(16, 0, 16, 8));

    // Mirrored in x (a = −1): the picture flips about the pivot.
    q = quads(sheet, {100, 50, 0, -1, 0, 0, 1, 0.25}, Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA);
    expectPoint(q[0].corners[0], 108, 46); // the tile's top-left corner is now on the right
    expectPoint(q[0].corners[1], 92, 46);
    EXPECT_DOUBLE_EQ(q[0].alpha, 0.25);

    // A quarter turn clockwise (the engine writes a = 0, b = 1, c = −1, d = 0): (u, v) → (−v, u).
    q = quads(sheet, {100, 50, 0, 0, 1, -1, 0}, Tilesheet::TILE_TRANS_2x2);
    expectPoint(q[0].corners[0], 104, 42); // u = −8, v = −4
    expectPoint(q[0].corners[1], 104, 58); // the top edge now runs down the screen

    // Tint and alpha follow the transform.
    q = quads(sheet, {0, 0, 0, 2, 0, 0, 2, 0.5, 0.25, 1, 0.75},
              Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA);
    EXPECT_DOUBLE_EQ(q[0].red, 0.5);
    EXPECT_DOUBLE_EQ(q[0].green, 0.25);
    EXPECT_DOUBLE_EQ(q[0].alpha, 0.75);
    expectPoint(q[0].corners[0], -16, -8);

    // Scale and rotation (radians, clockwise) without the 2 × 2 terms.
    q = quads(sheet, {0, 0, 0, 2, std::acos(-1.0) / 2}, Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION);
    expectPoint(q[0].corners[0], 8, -16);
}

TEST(Tilesheet, BadQuadsAreSkippedAndCountLimitsTheData) {
    Tilesheet sheet(std::make_shared<BitmapData>(8, 8));
    sheet.addTileRect(Rectangle(0, 0, 8, 8));
    const double nan = std::nan("");
    EXPECT_EQ(quads(sheet, {0, 0, 5, 1, 1, 0, 2, 2, -1, 3, 3, nan, 4, 4, 0}, 0).size(),
              2u);                                          // ids 5, −1, NaN skipped
    EXPECT_EQ(quads(sheet, {0, 0, 0, 1, 1}, 0).size(), 1u); // an incomplete last quad is ignored

    Graphics g;
    const std::vector<double> data{0, 0, 0, 10, 10, 0, 20, 20, 0};
    sheet.drawTiles(g, data, true, Tilesheet::TILE_BLEND_ADD, 6);
    sheet.drawTiles(g, data, false, 0, -1);
    sheet.drawTiles(g, data, false, 0, 1000);
    ASSERT_EQ(g.items().size(), 3u);
    const auto& batch = std::get<TileBatch>(g.items()[0]);
    EXPECT_EQ(batch.data.size(), 6u);
    EXPECT_TRUE(batch.smooth);
    EXPECT_EQ(batch.flags, Tilesheet::TILE_BLEND_ADD);
    EXPECT_EQ(std::get<TileBatch>(g.items()[1]).data.size(), 9u);
    EXPECT_EQ(std::get<TileBatch>(g.items()[2]).data.size(), 9u);
    EXPECT_EQ(g.bounds(), Rectangle(0, 0, 28, 28));
    EXPECT_TRUE(g.hitTest(25, 25));
    EXPECT_FALSE(g.hitTest(27, 5));
}
