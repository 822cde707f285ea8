// Opaque rectangles drawn with normal blending take a cheaper path in the renderer (a plain fill,
// or a clear when they cover the whole target); what reaches the screen must not change.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Sprite.h"
#include "support/PlatformHarness.h"

using namespace platform;
using testsupport::PlatformHarness;

namespace {

struct OpaqueScene {
    static PlatformHarness::Config config() {
        PlatformHarness::Config c;
        c.width = 64;
        c.height = 48;
        c.background = 0x000000;
        return c;
    }
    PlatformHarness harness{config()};
    // Red under everything, so that what a fill leaves alone shows.
    std::shared_ptr<Sprite> under = std::make_shared<Sprite>();
    OpaqueScene() {
        under->graphics()->beginFill(0xFF0000);
        under->graphics()->drawRect(0, 0, 64, 48);
        under->graphics()->endFill();
        harness.root()->addChild(under);
    }
    std::shared_ptr<Sprite> add(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
        auto s = std::make_shared<Sprite>();
        s->graphics()->beginFill(color, alpha);
        s->graphics()->drawRect(x, y, w, h);
        s->graphics()->endFill();
        harness.root()->addChild(s);
        return s;
    }
};

} // namespace

TEST(OpaqueFillRender, RectanglesCoverExactlyTheirPixels) {
    OpaqueScene s;
    s.add(10, 8, 20, 12, 0x00FF00);
    s.add(40, 30, 10, 10, 0x0000FF, 0.5); // translucent: blends with the red
    s.add(-100, 40, 1000, 100, 0xFFFFFF); // past the edges, not the whole target
    const auto f = s.harness.capture();
    EXPECT_EQ(f->getPixel(10, 8), 0x00FF00u);
    EXPECT_EQ(f->getPixel(29, 19), 0x00FF00u);
    EXPECT_EQ(f->getPixel(30, 19), 0xFF0000u);
    EXPECT_EQ(f->getPixel(29, 20), 0xFF0000u);
    EXPECT_EQ(f->getPixel(9, 8), 0xFF0000u);
    const std::uint32_t mixed = f->getPixel(45, 35);
    EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 2);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 128, 2);
    EXPECT_EQ(f->getPixel(0, 39), 0xFF0000u);
    EXPECT_EQ(f->getPixel(0, 40), 0xFFFFFFu);
    EXPECT_EQ(f->getPixel(63, 47), 0xFFFFFFu);
}

TEST(OpaqueFillRender, CoveringTheWholeWindowPaintsItAll) {
    OpaqueScene s;
    s.add(0, 0, 64, 48, 0x123456);
    const auto f = s.harness.capture();
    EXPECT_EQ(f->getPixel(0, 0), 0x123456u);
    EXPECT_EQ(f->getPixel(63, 47), 0x123456u);
}

// A window-sized fill inside a clipped sprite must stay inside the clip, unrotated (a clip
// rectangle) and rotated (drawn on a layer first).
TEST(OpaqueFillRender, AClipKeepsAWholeWindowFillInside) {
    for (const double rotation : {0.0, 90.0}) {
        SCOPED_TRACE(rotation);
        OpaqueScene s;
        auto clipped = s.add(-100, -100, 1000, 1000, 0x0000FF);
        clipped->scrollRect = Rectangle(0, 0, 16, 16);
        clipped->x = 24;
        clipped->y = 8;
        clipped->rotation = rotation;
        const auto f = s.harness.capture();
        if (rotation == 0.0) {
            EXPECT_EQ(f->getPixel(24, 8), 0x0000FFu);
            EXPECT_EQ(f->getPixel(39, 23), 0x0000FFu);
            EXPECT_EQ(f->getPixel(40, 23), 0xFF0000u);
        } else {
            EXPECT_EQ(f->getPixel(15, 15), 0x0000FFu); // turned about (24, 8) to the left of it
        }
        EXPECT_EQ(f->getPixel(0, 0), 0xFF0000u);
        EXPECT_EQ(f->getPixel(63, 47), 0xFF0000u);
        EXPECT_EQ(f->getPixel(50, 30), 0xFF0000u);
    }
}

// A clip holding the whole window, or the very clip already in force, changes no pixel and the
// renderer leaves its clip state alone: the clips inside and the drawing after must stay right.
TEST(OpaqueFillRender, ClipsThatChangeNothingKeepTheClipsAroundThem) {
    OpaqueScene s;
    const auto filled = [](double x, double y, double w, double h, std::uint32_t color) {
        auto sprite = std::make_shared<Sprite>();
        sprite->graphics()->beginFill(color);
        sprite->graphics()->drawRect(x, y, w, h);
        sprite->graphics()->endFill();
        return sprite;
    };
    auto window = std::make_shared<Sprite>();
    window->scrollRect = Rectangle(0, 0, 64, 48);
    s.harness.root()->addChild(window);
    auto box = std::make_shared<Sprite>();
    box->scrollRect = Rectangle(0, 0, 16, 16);
    box->x = 24;
    box->y = 8;
    window->addChild(box);
    auto sameBox = std::make_shared<Sprite>();
    sameBox->scrollRect = Rectangle(0, 0, 16, 16);
    box->addChild(sameBox);
    sameBox->addChild(filled(-100, -100, 1000, 1000, 0x0000FF));
    window->addChild(filled(-100, 40, 1000, 100, 0x00FF00)); // after the box: no clip but the window's
    s.harness.root()->addChild(filled(50, 0, 14, 10, 0xFFFFFF));
    const auto f = s.harness.capture();
    EXPECT_EQ(f->getPixel(24, 8), 0x0000FFu);
    EXPECT_EQ(f->getPixel(39, 23), 0x0000FFu);
    EXPECT_EQ(f->getPixel(40, 23), 0xFF0000u);
    EXPECT_EQ(f->getPixel(23, 8), 0xFF0000u);
    EXPECT_EQ(f->getPixel(24, 24), 0xFF0000u);
    EXPECT_EQ(f->getPixel(0, 40), 0x00FF00u);
    EXPECT_EQ(f->getPixel(63, 47), 0x00FF00u);
    EXPECT_EQ(f->getPixel(50, 0), 0xFFFFFFu);
    EXPECT_EQ(f->getPixel(49, 0), 0xFF0000u);
    EXPECT_EQ(f->getPixel(0, 0), 0xFF0000u);
}
