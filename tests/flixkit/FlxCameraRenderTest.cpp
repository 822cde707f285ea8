// What a camera's display puts on the screen: its view clipped to width × height, zoomed about its
// top-left corner at (x, y), background first, tiles, then the flash over everything.
#include <gtest/gtest.h>

#include "flixkit/CameraTestSupport.h"
#include "support/PlatformHarness.h"

using namespace flixkit;

namespace {

constexpr std::uint32_t RED = 0xFFFF0000u;
constexpr std::uint32_t GREEN = 0xFF00FF00u;

// An entry whose 8 × 8 bitmap is all green, tile 0 centred.
Ref<CachedGraphics> greenTile() {
    auto graphic =
        std::make_shared<CachedGraphics>("green", std::make_shared<platform::BitmapData>(8, 8, true, GREEN));
    graphic->get_tilesheet()->tileSheet->addTileRectID(platform::Rectangle(0, 0, 8, 8),
                                                       platform::Point(4, 4));
    return graphic;
}

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        if (ca - cb > 8 || cb - ca > 8) return false;
    }
    return true;
}

} // namespace

TEST(FlxCameraRenderTest, ZoomedViewIsClippedAndPaintedInOrder) {
    testsupport::PlatformHarness::Config config;
    config.width = 240;
    config.height = 120;
    testsupport::PlatformHarness harness(config);
    cameratest::EngineGuard engine;

    // A 100 × 50 view at (20, 10), zoom 2: it covers (20, 10) to (220, 110) on the screen.
    auto camera = std::make_shared<FlxCamera>(20, 10, 100, 50, 2);
    camera->bgColor = RED;
    harness.root()->addChild(camera->flashSprite);
    FlxG::cameras->add(camera);
    const auto graphic = greenTile();

    FlxG::cameras->update();
    FlxG::cameras->lock();
    // A tile centred at view (10, 10) covers screen (32, 22) … (48, 38); one centred at view
    // (99, 25) is cut at the view's right edge.
    cameratest::appendQuad(camera->getDrawStackItem(graphic, false, 0), 10, 10);
    cameratest::appendQuad(camera->getDrawStackItem(graphic, false, 0), 99, 25);
    FlxG::cameras->render();
    FlxG::cameras->unlock();
    harness.step();
    const auto frame = harness.capture();
    harness.saveCapture("FlxCameraRenderTest-zoomed.png");

    EXPECT_TRUE(near(frame->getPixel32(21, 11), RED)) << std::hex << frame->getPixel32(21, 11);
    EXPECT_TRUE(near(frame->getPixel32(218, 108), RED));
    EXPECT_FALSE(near(frame->getPixel32(10, 5), RED)); // outside the view
    EXPECT_FALSE(near(frame->getPixel32(225, 60), RED));
    EXPECT_FALSE(near(frame->getPixel32(225, 60), GREEN)); // the cut tile stays inside
    EXPECT_TRUE(near(frame->getPixel32(40, 30), GREEN)) << std::hex << frame->getPixel32(40, 30);
    EXPECT_TRUE(near(frame->getPixel32(216, 60), GREEN));
    EXPECT_TRUE(near(frame->getPixel32(50, 40), RED));

    // A white flash at full strength covers everything the camera drew.
    camera->flash(0xFFFFFFFFu, 1);
    FlxG::cameras->lock();
    cameratest::appendQuad(camera->getDrawStackItem(graphic, false, 0), 10, 10);
    FlxG::cameras->render();
    FlxG::cameras->unlock();
    harness.step();
    const auto flashed = harness.capture();
    EXPECT_TRUE(near(flashed->getPixel32(40, 30), 0xFFFFFFFFu));
    EXPECT_TRUE(near(flashed->getPixel32(21, 11), 0xFFFFFFFFu));

    harness.root()->removeChild(camera->flashSprite.get());
}
