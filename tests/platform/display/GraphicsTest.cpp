#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/GraphicsTessellator.h"

using namespace platform;

namespace {

double meshArea(const Graphics& g) {
    double area = 0;
    for (const auto& item : g.items()) {
        const auto* mesh = std::get_if<GraphicsMesh>(&item);
        if (!mesh) continue;
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const auto& a = mesh->vertices[mesh->indices[i]];
            const auto& b = mesh->vertices[mesh->indices[i + 1]];
            const auto& c = mesh->vertices[mesh->indices[i + 2]];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
    }
    return area;
}

// Renders a shape into a fresh transparent bitmap through the CPU rasteriser.
std::shared_ptr<BitmapData> raster(const std::shared_ptr<DisplayObject>& object, int w, int h) {
    auto bmp = std::make_shared<BitmapData>(w, h, true, 0x00000000);
    bmp->draw(object);
    return bmp;
}

} // namespace

TEST(Graphics, OverlappingOutlinesInOneFillLeaveAHoleByTheEvenOddRule) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 10, 10);
    g.drawRect(5, 5, 10, 10);
    g.endFill();
    EXPECT_NEAR(meshArea(g), 100 + 100 - 2 * 25, 1e-9);
    EXPECT_TRUE(g.hitTest(2, 2));
    EXPECT_FALSE(g.hitTest(7, 7)); // the overlap is a hole
    EXPECT_TRUE(g.hitTest(12, 12));

    // In separate fills both are solid.
    Graphics h;
    h.beginFill(0xFF0000);
    h.drawRect(0, 0, 10, 10);
    h.beginFill(0x00FF00);
    h.drawRect(5, 5, 10, 10);
    h.endFill();
    EXPECT_EQ(h.items().size(), 2u);
    EXPECT_TRUE(h.hitTest(7, 7));
}

TEST(Graphics, ShapesPathsAndBounds) {
    Graphics g;
    EXPECT_TRUE(g.empty());
    g.beginFill(0x123456, 0.5);
    g.drawCircle(50, 50, 10);
    g.endFill();
    EXPECT_NEAR(meshArea(g), 3.14159265 * 100, 1e-3); // a polygon of the circle's area
    const Rectangle b = g.bounds();
    EXPECT_NEAR(b.x, 40, 0.1);
    EXPECT_NEAR(b.width, 20, 0.2);

    // A concave outline from moveTo/lineTo, closed automatically: an L shape of area 3.
    Graphics l;
    l.beginFill(0);
    l.moveTo(0, 0);
    l.lineTo(2, 0);
    l.lineTo(2, 1);
    l.lineTo(1, 1);
    l.lineTo(1, 2);
    l.lineTo(0, 2);
    l.endFill();
    EXPECT_NEAR(meshArea(l), 3, 1e-9);
    EXPECT_FALSE(l.hitTest(1.5, 1.5));

    // A self-crossing bow tie keeps both lobes.
    Graphics bow;
    bow.beginFill(0);
    bow.moveTo(0, 0);
    bow.lineTo(10, 10);
    bow.lineTo(10, 0);
    bow.lineTo(0, 10);
    bow.endFill();
    EXPECT_NEAR(meshArea(bow), 50, 1e-9);

    Graphics rr;
    rr.beginFill(0);
    rr.drawRoundRect(0, 0, 40, 20, 10);
    rr.drawEllipse(100, 0, 40, 20);
    rr.endFill();
    EXPECT_NEAR(meshArea(rr), 40 * 20 - (4 - 3.14159265) * 25 + 3.14159265 * 20 * 10, 6.0);

    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_EQ(g.bounds().width, 0);
}

TEST(Graphics, AnOpenFillIsDrawnAndStaysOpen) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 10, 10);
    EXPECT_TRUE(g.items().empty());
    EXPECT_EQ(g.pendingItems().size(), 1u);
    EXPECT_TRUE(g.hitTest(5, 5));
    g.drawRect(2, 2, 6, 6); // still the same fill: a hole
    EXPECT_FALSE(g.hitTest(5, 5));
    g.endFill();
    EXPECT_EQ(g.items().size(), 1u);
    EXPECT_TRUE(g.pendingItems().empty());
}

TEST(Graphics, LinesAreStrokedAboveTheirFill) {
    Graphics g;
    g.lineStyle(2, 0x00FF00);
    g.moveTo(0, 10);
    g.lineTo(100, 10);
    g.lineStyle(); // off
    g.lineTo(100, 50);
    EXPECT_NEAR(
        meshArea(g) +
            [&] {
                double a = 0;
                for (const auto& item : g.pendingItems())
                    if (const auto* m = std::get_if<GraphicsMesh>(&item))
                        for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
                            const auto& p = m->vertices[m->indices[i]];
                            const auto& q = m->vertices[m->indices[i + 1]];
                            const auto& r = m->vertices[m->indices[i + 2]];
                            a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
                        }
                return a;
            }(),
        200, 8.0); // 100 × 2 plus round ends
    EXPECT_TRUE(g.hitTest(50, 10.5));
    EXPECT_FALSE(g.hitTest(100, 30)); // drawn with lines off

    Graphics filled;
    filled.beginFill(0xFF0000);
    filled.lineStyle(1, 0x0000FF);
    filled.drawRect(0, 0, 10, 10);
    filled.endFill();
    ASSERT_EQ(filled.items().size(), 2u);
    const auto& fill = std::get<GraphicsMesh>(filled.items()[0]);
    const auto& line = std::get<GraphicsMesh>(filled.items()[1]);
    EXPECT_FLOAT_EQ(fill.vertices[0].r, 1.0f);
    EXPECT_FLOAT_EQ(line.vertices[0].b, 1.0f);
}

TEST(Graphics, LinearGradientColoursAreExactAtAndBetweenStops) {
    auto shape = std::make_shared<Shape>();
    Matrix box;
    box.createGradientBox(100, 10);
    shape->graphics()->beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF, 0x00FF00}, {1, 1, 0.5},
                                         {0, 128, 255}, &box);
    shape->graphics()->drawRect(-20, 0, 140, 10);
    shape->graphics()->endFill();
    auto bmp = raster(shape, 120, 10);
    // Pixel centre x + 0.5; ratio = 255 · (x + 0.5) / 100.
    const std::uint32_t start = bmp->getPixel32(0, 5); // ratio ≈ 1.3: nearly pure red
    EXPECT_EQ(start >> 24, 255u);
    EXPECT_GE(static_cast<int>((start >> 16) & 0xFF), 251);
    EXPECT_LE(static_cast<int>(start & 0xFF), 4);
    const std::uint32_t mid = bmp->getPixel32(25, 5); // ratio ≈ 65: red-blue blend
    EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), 125, 2);
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 130, 2);
    const std::uint32_t end = bmp->getPixel32(110, 5); // beyond the last stop: its colour
    EXPECT_EQ(end & 0xFFFFFF, 0x00FF00u);
    EXPECT_NEAR(static_cast<int>(end >> 24), 128, 1);
}

TEST(Graphics, ChangingTheLineStyleMidPathKeepsTheFillOutline) {
    // Two sides in one style, two in another: still one square to fill.
    Graphics g;
    g.beginFill(0xFF0000);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    g.lineStyle(1, 0x0000FF);
    g.lineTo(10, 10);
    g.lineStyle();
    g.lineTo(0, 10);
    g.lineStyle(2, 0x00FF00);
    g.lineTo(0, 0);
    g.endFill();
    EXPECT_TRUE(g.hitTest(2, 8)); // below the diagonal from (10, 0) to (0, 10)
    EXPECT_TRUE(g.hitTest(8, 2));
    // The fill plus the two strokes (the right side and the left side), each in its own style.
    EXPECT_EQ(g.items().size(), 3u);
    const Rectangle b = g.bounds();
    EXPECT_NEAR(b.x, -1, 1e-6); // the 2-pixel line on the left side
    EXPECT_NEAR(b.x + b.width, 10.5, 1e-6);
}

TEST(Graphics, ShapesRasteriseToExactPixelsOnTheCpu) {
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics()->beginFill(0xFF0000);
    sprite->graphics()->drawRect(2, 3, 4, 5);
    sprite->graphics()->endFill();
    auto child = std::make_shared<Shape>();
    child->graphics()->beginFill(0x0000FF, 0.5);
    child->graphics()->drawRect(0, 0, 2, 2);
    child->x = 4;
    child->y = 4;
    child->alpha = 0.5; // drawn at a quarter
    sprite->addChild(child);
    auto bmp = std::make_shared<BitmapData>(10, 10, false, 0xFFFFFFFF);
    bmp->draw(sprite);
    int red = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (bmp->getPixel(x, y) == 0xFF0000) ++red;
    EXPECT_EQ(red, 4 * 5 - 4 + 0); // the child covers 2 × 2 of the rectangle
    EXPECT_EQ(bmp->getPixel(1, 3), 0xFFFFFFu);
    EXPECT_EQ(bmp->getPixel(2, 3), 0xFF0000u);
    EXPECT_EQ(bmp->getPixel(5, 7), 0xFF0000u);
    EXPECT_EQ(bmp->getPixel(6, 7), 0xFFFFFFu);
    // Blue at 25 % over red: (191, 0, 64).
    const std::uint32_t mixed = bmp->getPixel(4, 4);
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 191, 1);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 64, 1);

    // The source's own transform is ignored; the matrix given places it.
    sprite->x = 100;
    auto moved = std::make_shared<BitmapData>(10, 10, true, 0);
    Matrix m(1, 0, 0, 1, 1, 0);
    moved->draw(sprite, &m);
    EXPECT_EQ(moved->getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(moved->getPixel32(2, 3), 0u);

    // A clip rectangle limits the pixels touched.
    auto clipped = std::make_shared<BitmapData>(10, 10, true, 0);
    Rectangle clip(0, 0, 4, 10);
    clipped->draw(sprite, nullptr, nullptr, BlendMode::NORMAL, &clip);
    EXPECT_EQ(clipped->getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(clipped->getPixel32(4, 3), 0u);
}

TEST(Graphics, CpuScrollRectClipsAndOffsetsEvenWhenRotated) {
    auto outer = std::make_shared<Sprite>();
    auto view = std::make_shared<Sprite>();
    view->graphics()->beginFill(0x00FF00);
    view->graphics()->drawRect(0, 0, 40, 40);
    view->graphics()->beginFill(0xFF0000);
    view->graphics()->drawRect(10, 10, 10, 10);
    view->graphics()->endFill();
    view->scrollRect = Rectangle(10, 10, 10, 10); // shows only the red square, at (0, 0)
    outer->addChild(view);
    auto bmp = raster(outer, 40, 40);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(9, 9), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(10, 10), 0u);

    view->rotation = 90; // the 10 × 10 view turns about (0, 0): it now covers x −10 … 0
    view->x = 20;
    auto turned = raster(outer, 40, 40);
    EXPECT_EQ(turned->getPixel32(15, 5), 0xFFFF0000u);
    EXPECT_EQ(turned->getPixel32(21, 5), 0u);
    EXPECT_EQ(turned->getPixel32(15, 11), 0u);
}

// A drawing cleared and painted again every frame (a camera background) gets the same triangles
// again; any change to the outline, colour or number of outlines gives new ones.
TEST(Graphics, RepaintedFillsFollowEveryChange) {
    Graphics g;
    auto paint = [&g](std::vector<Rectangle> rects, std::uint32_t color) {
        g.clear();
        g.beginFill(color);
        for (const auto& r : rects) g.drawRect(r.x, r.y, r.width, r.height);
        g.endFill();
    };
    auto firstRed = [&g] { return std::get<GraphicsMesh>(g.items().front()).vertices.front().r; };
    paint({{0, 0, 20, 10}}, 0x112233);
    EXPECT_DOUBLE_EQ(meshArea(g), 200);
    paint({{0, 0, 20, 10}}, 0x112233);
    EXPECT_DOUBLE_EQ(meshArea(g), 200);
    ASSERT_EQ(g.items().size(), 1u);
    EXPECT_FLOAT_EQ(firstRed(), 0x11 / 255.0f);
    paint({{0, 0, 30, 10}}, 0x112233);
    EXPECT_DOUBLE_EQ(meshArea(g), 300);
    paint({{0, 0, 30, 10}}, 0x445566);
    EXPECT_FLOAT_EQ(firstRed(), 0x44 / 255.0f);
    paint({{0, 0, 10, 10}, {5, 5, 10, 10}}, 0x445566); // even-odd: the overlap is a hole
    EXPECT_DOUBLE_EQ(meshArea(g), 150);
    paint({{0, 0, 10, 10}}, 0x445566);
    EXPECT_DOUBLE_EQ(meshArea(g), 100);
    // A translucent fill is remembered apart from an opaque one of the same colour.
    g.clear();
    g.beginFill(0x445566, 0.5);
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    EXPECT_FLOAT_EQ(std::get<GraphicsMesh>(g.items().front()).vertices.front().a, 0.5f);
    // A flash over a background: two fills of one outline in one drawing keep their own colours.
    for (int frame = 0; frame < 2; ++frame) {
        g.clear();
        g.beginFill(0x102030);
        g.drawRect(0, 0, 10, 10);
        g.beginFill(0x405060, 0.25);
        g.drawRect(0, 0, 10, 10);
        g.endFill();
        ASSERT_EQ(g.items().size(), 2u);
        EXPECT_FLOAT_EQ(std::get<GraphicsMesh>(g.items()[0]).vertices.front().r, 0x10 / 255.0f);
        EXPECT_FLOAT_EQ(std::get<GraphicsMesh>(g.items()[0]).vertices.front().a, 1.0f);
        EXPECT_FLOAT_EQ(std::get<GraphicsMesh>(g.items()[1]).vertices.front().r, 0x40 / 255.0f);
        EXPECT_FLOAT_EQ(std::get<GraphicsMesh>(g.items()[1]).vertices.front().a, 0.25f);
        EXPECT_DOUBLE_EQ(meshArea(g), 200);
    }
}

TEST(GraphicsTessellator, GradientSamplingHoldsTheEndColours) {
    const std::vector<GradientStop> stops{{50, 1, 0, 0, 1}, {150, 0, 0, 1, 0}};
    EXPECT_FLOAT_EQ(GraphicsTessellator::sample(stops, 0).r, 1);
    EXPECT_FLOAT_EQ(GraphicsTessellator::sample(stops, 100).r, 0.5f);
    EXPECT_FLOAT_EQ(GraphicsTessellator::sample(stops, 100).a, 0.5f);
    EXPECT_FLOAT_EQ(GraphicsTessellator::sample(stops, 255).b, 1);
    EXPECT_TRUE(GraphicsTessellator::isConvex({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_FALSE(GraphicsTessellator::isConvex({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}}));
    EXPECT_FALSE(GraphicsTessellator::isConvex({{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
}
