// A whole frame of the text and effect widgets, booted headless at a fixed seed and compared with a
// committed picture: text in each game font and border style, a grid-font line, bars filling in
// several directions and a particle burst mid-flight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "flixkit/addons/text/FlxBitmapFont.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/ui/FlxBar.h"
#include "platform/display/BitmapData.h"
#include "support/EngineHarness.h"
#include "support/TestPaths.h"

using namespace flixkit;

namespace widgetsgolden {

// Stage and game are both set to this size in the test, so the captured frame is 320 × 240 with no
// scaling between them.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
// FRAMES fixes how far the particles have moved when the picture is taken; changing it means the
// committed picture no longer matches.
constexpr int FRAMES = 20;

class WidgetShowcaseState : public FlxState {
public:
    void create() override {
        // The cursor is hidden so that it is not drawn into the captured frame.
        FlxG::mouse->set_visible(false);
        FlxG::camera->bgColor = 0xFF1E2A44;

        struct Line {
            const char* font;
            int size;
            std::int32_t border;
            const char* text;
        };
        const Line lines[] = {
            {"assets/fonts/TextFont.ttf", 24, FlxText::BORDER_SHADOW, "WAVE 3 / 10"},
            {"assets/fonts/TextFont.ttf", 16, FlxText::BORDER_OUTLINE, "Outlined text"},
            {"assets/fonts/TextFont.ttf", 16, FlxText::BORDER_OUTLINE_FAST, "Fast outline"},
            {"assets/fonts/ValdromeFont.ttf", 24, FlxText::BORDER_NONE, "0012450"},
            {"assets/fonts/MicroFont.ttf", 24, FlxText::BORDER_NONE, "075"},
        };
        // Each line starts its font size plus 8 below the one before: sizes 24, 16, 16, 24 and 24
        // put the lines at y = 2, 34, 58, 82 and 114.
        double y = 2;
        for (const Line& l : lines) {
            auto text = std::make_shared<FlxText>(8, y, 0, l.text, l.size);
            text->setFormat(std::string(l.font), l.size, 0xFFFFFF, std::nullopt, l.border, 0xC03020);
            // Only the shadow line gets a border size of 3; every other line keeps the default
            // size.
            if (l.border == FlxText::BORDER_SHADOW) text->set_borderSize(3);
            add(text);
            y += l.size + 8;
        }
        // A field 156 wide starting at x = 160 gives the centre alignment a box from 160 to 316 to
        // centre the text in.
        auto centred = std::make_shared<FlxText>(160, 2, 156, "centred default");
        centred->set_alignment("center");
        add(centred);

        auto grid = std::make_shared<FlxBitmapFont>(std::string("assets/fonts/BlockFont.png"), 62, 64,
                                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.", 10, 2, 2);
        grid->setText("HI 42", false, 4, 2);
        grid->set_x(75);
        grid->set_y(8);
        // The glyphs are drawn at a quarter of their size in the source image, in a yellow tint.
        grid->scale->set(0.25, 0.25);
        grid->set_color(0xFFD040);
        add(grid);

        const std::int32_t directions[] = {FlxBar::FILL_LEFT_TO_RIGHT, FlxBar::FILL_RIGHT_TO_LEFT,
                                           FlxBar::FILL_HORIZONTAL_INSIDE_OUT, FlxBar::FILL_BOTTOM_TO_TOP,
                                           FlxBar::FILL_VERTICAL_OUTSIDE_IN};
        // Bars 0–2 are horizontal, 100 × 8 at x = 170 and y = 70, 84 and 98; bars 3 and 4 are
        // vertical, 12 × 60 at y = 70 and x = 284 and 302.
        for (int i = 0; i < 5; ++i) {
            const bool vertical = i >= 3;
            auto bar = std::make_shared<FlxBar>(vertical ? 284 + (i - 3) * 18 : 170, vertical ? 70 : 70 + i * 14,
                                                directions[i], vertical ? 12 : 100, vertical ? 60 : 8, nullptr, "",
                                                0, 100, i == 1);
            // Bar 2 gets flat colours and bar 4 gradients; the other three keep the look the
            // constructor gave them.
            if (i == 2) bar->createFilledBar(0xFF404040, 0xFFFF0000);
            if (i == 4) bar->createGradientBar({0xFF000040, 0xFF4060FF}, {0xFFFF8000, 0xFFFFFF00});
            // Values 20, 35, 50, 65 and 80 of the 0–100 range give each bar a different fill.
            bar->set_currentValue(20 + i * 15);
            add(bar);
        }

        auto spark = std::make_shared<platform::BitmapData>(4, 4, true, 0xFFFFFFFF);
        auto emitter = std::make_shared<FlxEmitter>(220, 200, 60);
        emitter->makeParticles(spark, 60, 0, false, 0);
        emitter->setXSpeed(-80, 80);
        emitter->setYSpeed(-110, 30);
        emitter->set_gravity(200);
        emitter->setColor(0xFFE040, 0xFF2000);
        emitter->setAlpha(1, 1, 0.2, 0.4);
        emitter->start(true, 2);
        add(emitter);
    }
};

} // namespace widgetsgolden

TEST(WidgetsGoldenFrameTest, TextBarsGridFontAndABurst) {
    testsupport::EngineHarness::Config config;
    config.stageWidth = config.gameWidth = widgetsgolden::WIDTH;
    config.stageHeight = config.gameHeight = widgetsgolden::HEIGHT;
    testsupport::EngineHarness harness(
        config, testsupport::EngineHarness::stateClass<widgetsgolden::WidgetShowcaseState>());
    harness.frames(widgetsgolden::FRAMES);
    // Confirms the harness really switched to the showcase state before its frame is judged.
    ASSERT_TRUE(harness.stateAs<widgetsgolden::WidgetShowcaseState>());

    const auto frame = harness.platform().capture();
    ASSERT_TRUE(frame);
    // The file name carries the renderer's name, so each renderer's output is compared only with
    // its own picture.
    const std::string name = "flixkit-widgets-" + harness.platform().rendererName() + ".png";
    const bool haveGolden = std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name);
    // With no committed picture and SKORVEX_UPDATE_GOLDEN unset, the frame is saved to the output
    // folder and the test is skipped rather than failed; with the variable set, the test goes on
    // to matchesGolden.
    if (!haveGolden && !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
}
