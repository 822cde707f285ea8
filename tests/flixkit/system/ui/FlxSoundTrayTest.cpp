/*
 * Drives the volume tray through a full engine harness built for each test. The tray starts hidden
 * above the screen. show() moves it to the top, lights bars from the volume and restarts a
 * one-second wait; update() then slides it up, hides and deactivates it and writes volume and mute
 * to FlxG::save. run() stands in for the game loop and updates the tray only while it is active.
 * TearDown drops the tray reference before the harness is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/system/ui/FlxSoundTray.h"
#include "flixkit/util/FlxSave.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using testsupport::EngineHarness;

namespace {

class FlxSoundTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<EngineHarness>();
        tray = FlxG::game->soundTray;
        ASSERT_NE(tray, nullptr);
    }
    void TearDown() override {
        tray = nullptr;
        harness.reset();
    }
    // Real time passing for the tray alone, in frames of 16 ms.
    void run(int ms) {
        // Steps of 16 ms: run(960) is exactly 60 frames and stays just short of the one-second
        // wait, while a further run(64) passes it.
        for (int t = 0; t < ms; t += 16)
            if (tray->active) tray->update(16);
    }
    // Whether anything was saved is judged only by the "volume" key.
    bool saved() const { return FlxG::save->data.has("volume"); }

    std::unique_ptr<EngineHarness> harness;
    Ref<FlxSoundTray> tray;
};

} // namespace

TEST_F(FlxSoundTrayTest, StartsHiddenAboveTheTopAtTwiceItsSize) {
    EXPECT_FALSE(tray->visible);
    EXPECT_FALSE(tray->active);
    EXPECT_DOUBLE_EQ(tray->y, -tray->get_height());
    EXPECT_DOUBLE_EQ(tray->scaleX, 2);
    // 160 is the tray's width on screen at scale 2, so this x centres it in the 1024-wide game.
    // Each bar sits 6 pixels right of the one before and 1 pixel higher.
    EXPECT_DOUBLE_EQ(tray->x, (1024 - 160) * 0.5);
    ASSERT_EQ(tray->bars().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(tray->bars()[i]->x, 10 + 6 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(tray->bars()[i]->y, 14 - static_cast<double>(i));
    }
}

TEST_F(FlxSoundTrayTest, BarsLightByTheRoundedVolume) {
    struct Case {
        double volume;
        bool muted;
        int lit;
    };
    // Lit bars number round(volume × 10) and have alpha 1; the rest have alpha 0.5. A volume of
    // 0.25 gives 2.5, which rounds to 3, and muting lights no bars whatever the volume.
    for (const Case& c : {Case{1, false, 10}, Case{0.5, false, 5}, Case{0.25, false, 3}, Case{0, false, 0},
                          Case{0.9, true, 0}}) {
        FlxG::sound->set_volume(c.volume);
        FlxG::sound->muted = c.muted;
        tray->show(true);
        for (int i = 0; i < 10; ++i)
            EXPECT_DOUBLE_EQ(tray->bars()[static_cast<std::size_t>(i)]->alpha, i < c.lit ? 1.0 : 0.5)
                << c.volume << " bar " << i;
    }
}

TEST_F(FlxSoundTrayTest, StaysASecondAfterTheLastShowThenSlidesAwayAndSavesOnce) {
    // The tray saves the set volume, 0.7, even while muted, and stores the mute flag beside it.
    FlxG::sound->set_volume(0.7);
    FlxG::sound->muted = true;
    tray->show(true);
    EXPECT_TRUE(tray->visible);
    EXPECT_DOUBLE_EQ(tray->y, 0);
    run(500);
    tray->show(true);
    run(960);
    EXPECT_DOUBLE_EQ(tray->y, 0);
    EXPECT_TRUE(tray->visible);
    run(64);
    EXPECT_LT(tray->y, 0);
    EXPECT_TRUE(tray->visible);
    EXPECT_FALSE(saved());

    // A key during the slide snaps it back and restarts the wait.
    tray->show(true);
    // The snap back happens at once, inside show(), without waiting for an update.
    EXPECT_DOUBLE_EQ(tray->y, 0);
    run(960);
    EXPECT_FALSE(saved());
    // Only at the end of the restarted wait and slide does the tray hide, deactivate and write the
    // save file to the harness's save folder.
    run(1000);
    EXPECT_FALSE(tray->visible);
    EXPECT_FALSE(tray->active);
    ASSERT_TRUE(saved());
    EXPECT_DOUBLE_EQ(FlxG::save->data.get("volume").asFloat(), 0.7);
    EXPECT_TRUE(FlxG::save->data.get("mute").asBool());
    EXPECT_TRUE(std::filesystem::exists(harness->saveDir() / "flixkit.sol"));
}

TEST_F(FlxSoundTrayTest, AVolumeKeyShowsTheTrayUnlessDisabled) {
    // The key goes down and up across two platform frames, so the engine's own key handling sees a
    // full press and release.
    const auto release = [&](const char* key) {
        harness->platform().keyDown(key);
        harness->platformFrames(1);
        harness->platform().keyUp(key);
        harness->platformFrames(1);
    };
    release("PLUS");
    EXPECT_TRUE(tray->visible);
    EXPECT_TRUE(tray->active);
    run(3000);
    EXPECT_FALSE(tray->visible);

    // With soundTrayEnabled false, a volume key no longer shows the tray.
    FlxG::sound->soundTrayEnabled = false;
    release("MINUS");
    EXPECT_FALSE(tray->visible);
}

TEST_F(FlxSoundTrayTest, StaysCentredAndTwiceItsSizeWhenTheGameIsScaled) {
    FlxG::game->scaleX = FlxG::game->scaleY = 2;
    FlxG::game->x = 12;
    tray->screenCenter();
    // The tray halves its own scale so it still appears at twice its size on a game scaled by 2.
    // Worked: x = (432 − 12)/2 = 210, and 12 + 210 × 2 = 432.
    EXPECT_DOUBLE_EQ(tray->scaleX, 1);
    EXPECT_DOUBLE_EQ(tray->scaleY, 1);
    // On the stage: game x + tray x × game scale = the centred position.
    EXPECT_DOUBLE_EQ(12 + tray->x * 2, (1024 - 160) * 0.5);
}

TEST_F(FlxSoundTrayTest, EveryBeepReplaysOneSoundAcrossStateSwitches) {
    tray->show();
    const auto slots = FlxG::sound->list->length;
    // Every show() beeps, and repeated shows reuse one entry in the sound list instead of adding
    // more.
    for (int i = 0; i < 5; ++i) tray->show();
    EXPECT_EQ(FlxG::sound->list->length, slots);
    FlxG::sound->destroy(); // what a state switch does to sounds that do not persist
    tray->show();
    EXPECT_EQ(FlxG::sound->list->length, slots);
}
