// The tray counts real time with its fractions: a frame of 16.7 ms is not taken as 16.
#include <gtest/gtest.h>

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/ui/FlxSoundTray.h"
#include "support/EngineHarness.h"

using namespace flixkit;

TEST(FlxSoundTrayElapsedTest, FractionsOfAMillisecondCount) {
    testsupport::EngineHarness harness;
    const auto tray = FlxG::game->soundTray;
    ASSERT_TRUE(tray);
    tray->show(true);
    for (int i = 0; i < 59; ++i) tray->update(1000.0 / 60);
    EXPECT_NEAR(tray->timer(), 1.0 / 60, 1e-9);
    tray->update(1000.0 / 60);
    EXPECT_NEAR(tray->timer(), 0, 1e-9);
    // Whether the last wait ended a hair above or below zero, two more frames slide it.
    tray->update(1000.0 / 60);
    tray->update(1000.0 / 60);
    const double frameSlide = (1000.0 / 60 / 1000) * FlxG::height * 2;
    EXPECT_LT(tray->y, -frameSlide + 1e-6);
    EXPECT_GE(tray->y, -2 * frameSlide - 1e-6);
}
