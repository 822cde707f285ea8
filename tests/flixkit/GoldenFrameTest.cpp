// A whole frame through the engine: a state of animated, tinted, turned, scaled, flipped and
// blended sprites seen by two cameras, booted headless, stepped a fixed number of frames and
// compared with a committed picture. Every image is drawn here in code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "support/EngineHarness.h"
#include "support/TestPaths.h"

using namespace flixkit;

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int FRAMES = 30;

// A white arrow pointing right with a yellow block in its top-left corner, so that flips and turns
// show.
std::shared_ptr<platform::BitmapData> arrow() {
    auto bitmap = std::make_shared<platform::BitmapData>(24, 16, true, 0);
    bitmap->fillRect(platform::Rectangle(2, 6, 14, 4), 0xFFFFFFFF);
    for (int c = 0; c < 8; ++c) bitmap->fillRect(platform::Rectangle(16 + c, c, 1, 16 - 2 * c), 0xFFFFFFFF);
    bitmap->fillRect(platform::Rectangle(0, 0, 4, 4), 0xFFFFE000);
    return bitmap;
}

// Four 16 × 16 frames: a coloured square with a white block that moves along the bottom.
std::shared_ptr<platform::BitmapData> strip() {
    const std::uint32_t colours[4] = {0xFFD03030, 0xFF30B040, 0xFF3050D0, 0xFFE09020};
    auto bitmap = std::make_shared<platform::BitmapData>(64, 16, true, 0);
    for (int i = 0; i < 4; ++i) {
        bitmap->fillRect(platform::Rectangle(i * 16 + 1, 1, 14, 14), colours[i]);
        bitmap->fillRect(platform::Rectangle(i * 16 + 1 + i * 3, 10, 5, 5), 0xFFFFFFFF);
    }
    return bitmap;
}

class SpriteShowcaseState : public FlxState {
public:
    void create() override {
        // As the game does: no pointer over the frame.
        FlxG::mouse->set_visible(false);
        FlxG::camera->bgColor = 0xFF1E2A44;
        const auto arrowImage = arrow();
        const auto stripImage = strip();

        auto animated = make(20, 20);
        animated->loadGraphic(stripImage, true, 16, 16, false, "showcase-strip");
        animated->animation->add("cycle", {0, 1, 2, 3}, 8);
        animated->animation->play("cycle");
        animated->scale->set(2, 2);

        auto flippedAnim = make(70, 20);
        flippedAnim->loadGraphicFromSprite(animated);
        flippedAnim->animation->play("cycle", true, 2);
        flippedAnim->set_flipY(true);

        auto plain = make(20, 80);
        plain->loadGraphic(arrowImage, false, 0, 0, false, "showcase-arrow");

        auto mirrored = make(60, 80);
        mirrored->loadGraphicFromSprite(plain);
        mirrored->set_flipX(true);

        auto tinted = make(100, 80);
        tinted->loadGraphicFromSprite(plain);
        tinted->set_color(0xFF4040);

        auto turned = make(150, 80);
        turned->loadGraphicFromSprite(plain);
        turned->set_angle(30);
        turned->set_color(0x40FF40);
        turned->set_alpha(0.7);

        auto scaled = make(200, 80);
        scaled->loadGraphicFromSprite(plain);
        scaled->set_angle(90);
        scaled->scale->set(1.5, 1.5);

        auto baked = make(250, 80);
        baked->loadRotatedGraphic(arrowImage, 16, -1, false, false, "showcase-arrow");
        baked->set_angle(135);

        auto grey = make(20, 150);
        grey->makeGraphic(40, 40, 0xFF808080);
        auto added = make(40, 160);
        added->makeGraphic(30, 30, 0xFF4060A0);
        added->set_blend(platform::BlendMode::ADD);

        auto spinning = make(120, 160);
        spinning->loadGraphicFromSprite(plain);
        spinning->angularVelocity = 90;

        auto moving = make(160, 170);
        moving->loadGraphicFromSprite(plain);
        moving->set_flipX(true);
        moving->set_flipY(true);
        moving->velocity->set(30, 0);

        auto hud = make(0, HEIGHT - 16);
        hud->makeGraphic(WIDTH, 16, 0xFF000000);
        hud->scrollFactor->set(0, 0);
        hud->set_alpha(0.6);

        // A second view in the lower right corner, looking at the row of arrows.
        auto inset = std::make_shared<FlxCamera>(200, 140, 112, 92);
        inset->bgColor = 0xFF443322;
        inset->scroll->set(0, 60);
        FlxG::cameras->add(inset);
    }

private:
    Ref<FlxSprite> make(double x, double y) {
        auto sprite = std::make_shared<FlxSprite>(x, y);
        add(sprite);
        return sprite;
    }
};

} // namespace

TEST(GoldenFrameTest, SpritesThroughTwoCameras) {
    testsupport::EngineHarness::Config config;
    config.stageWidth = config.gameWidth = WIDTH;
    config.stageHeight = config.gameHeight = HEIGHT;
    testsupport::EngineHarness harness(config, testsupport::EngineHarness::stateClass<SpriteShowcaseState>());
    harness.frames(FRAMES);

    const auto state = harness.stateAs<SpriteShowcaseState>();
    ASSERT_TRUE(state);
    ASSERT_EQ(FlxG::cameras->list->size(), 2u);

    const auto frame = harness.platform().capture();
    ASSERT_TRUE(frame);
    // Golden images name their renderer: another renderer's pixels differ slightly.
    const std::string name = "flixkit-sprites-" + harness.platform().rendererName() + ".png";
    const bool haveGolden = std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name);
    if (!haveGolden && !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    // A little slack along the edges of turned and smoothed quads.
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
}
