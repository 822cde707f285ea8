/*
 * Checks the splash state the engine shows before the game's first state when the harness config
 * leaves skipSplash off. While the logo plays, FirstState is not created, fixed timestep,
 * auto-pause and keyboard input are off, and the camera background is opaque black. After the
 * fade, FirstState is created once, those settings are back, and FlxG::resetGame goes straight to
 * FirstState. The second test renders the fully drawn logo and compares it with a stored image for
 * the current renderer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxState.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/FlxSplash.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "support/EngineHarness.h"
#include "support/TestPaths.h"

using namespace flixkit;

namespace splashtest {

class FirstState : public FlxState {
public:
    void create() override { ++created; }
    // Static, so it outlives each harness and counts every creation; the first test sets it back
    // to 0 before it counts.
    static inline int created = 0;
};

// A 320 × 240 stage and game with the splash left on, so the harness starts in FlxSplash rather
// than in the given state class.
testsupport::EngineHarness::Config withSplash() {
    testsupport::EngineHarness::Config config;
    config.stageWidth = config.gameWidth = 320;
    config.stageHeight = config.gameHeight = 240;
    config.skipSplash = false;
    return config;
}

// Leaves FlxSplash::nextState as the next test expects it: unset.
struct NextStateGuard {
    ~NextStateGuard() { FlxSplash::nextState = {}; }
};

} // namespace splashtest

using namespace splashtest;

TEST(FlxSplashTest, ShownOnceThenHandsOverWithSettingsRestored) {
    NextStateGuard guard;
    FirstState::created = 0;
    testsupport::EngineHarness harness(withSplash(), testsupport::EngineHarness::stateClass<FirstState>());
    harness.frames(2);
    const auto splash = harness.stateAs<FlxSplash>();
    ASSERT_TRUE(splash);
    EXPECT_EQ(FirstState::created, 0);
    EXPECT_FALSE(FlxG::fixedTimestep);
    EXPECT_FALSE(FlxG::autoPause);
    EXPECT_FALSE(FlxG::keys->enabled);
    EXPECT_EQ(FlxG::cameras->get_bgColor(), 0xFF000000u);
    ASSERT_TRUE(splash->_sprite);
    // 160 is half of the 320-pixel stage width; after the resize to 640 below, the same rule gives
    // 320.
    EXPECT_EQ(splash->_sprite->x, 160);
    EXPECT_EQ(splash->_sprite->y, 100);
    EXPECT_EQ(splash->_text->y, 180);

    // Parts at 0.041 … 0.636 s; the name takes each part's colour.
    harness.frames(20);
    EXPECT_EQ(splash->_curPart, 3);
    harness.frames(25);
    EXPECT_EQ(splash->_curPart, 5);
    EXPECT_EQ(splash->_text->get_textColor(), 0x04CDFBu);
    // Kept so the logo can still be checked after the splash state has been replaced.
    const auto sprite = splash->_sprite;

    // Resizing re-centres the logo.
    splash->onResize(640, 480);
    EXPECT_EQ(sprite->x, 320);

    // Three seconds of fade, then the first state.
    harness.frames(200);
    EXPECT_EQ(FirstState::created, 1);
    EXPECT_TRUE(harness.stateAs<FirstState>());
    EXPECT_TRUE(FlxG::keys->enabled);
    EXPECT_TRUE(FlxG::fixedTimestep);
    // The handover takes the logo off the display list.
    EXPECT_EQ(sprite->parent(), nullptr);

    // A game reset goes straight to the first state.
    FlxG::resetGame();
    // The reset needs only two frames: created goes from 1 to 2 with no splash frames in between.
    harness.frames(2);
    EXPECT_EQ(FirstState::created, 2);
    EXPECT_TRUE(harness.stateAs<FirstState>());
}

TEST(FlxSplashTest, GoldenFrameOfTheWholeLogo) {
    NextStateGuard guard;
    testsupport::EngineHarness harness(withSplash(), testsupport::EngineHarness::stateClass<FirstState>());
    // After 41 platform frames the logo is complete (part 5), so the captured frame shows the
    // whole logo.
    harness.platformFrames(41);
    const auto splash = harness.stateAs<FlxSplash>();
    ASSERT_TRUE(splash);
    ASSERT_EQ(splash->_curPart, 5);
    const auto frame = harness.platform().capture();
    ASSERT_TRUE(frame);
    // Golden files differ per renderer, so the renderer name is part of the file name.
    const std::string name = "flixkit-splash-" + harness.platform().rendererName() + ".png";
    // Without a golden file, and unless the update variable is set, the frame is written to the
    // output folder and the test is skipped rather than failed.
    if (!std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name) &&
        !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
}
