/*
 * Checks how the scale modes fit a 1024 × 768 game onto stages of different sizes. The ratio mode
 * keeps the aspect ratio and fits the stage, the pixel-perfect mode uses whole scale factors no
 * smaller than 1, and the base mode stretches each axis to the stage. onMeasure computes gameSize,
 * scale and offset from the stage size and FlxG's game size. The fixture resets FlxG's statics
 * around every test, so game size, camera and default zoom start fresh each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/scaleModes/BaseScaleMode.h"
#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"
#include "flixkit/system/scaleModes/RatioScaleMode.h"
#include "platform/display/Sprite.h"
#include "support/EngineHarness.h"

using namespace flixkit;

namespace {

struct Expect {
    double gameW, gameH, scaleX, scaleY, offsetX, offsetY;
};

struct Row {
    int stageW, stageH;
    Expect ratio, pixelPerfect;
};

// Scales are compared within 1e-9 because values such as 1000/768 come from division. Sizes and
// offsets are compared exactly; every expected row holds whole pixels.
void check(BaseScaleMode& mode, const Expect& e) {
    EXPECT_DOUBLE_EQ(mode.gameSize->x, e.gameW);
    EXPECT_DOUBLE_EQ(mode.gameSize->y, e.gameH);
    EXPECT_NEAR(mode.scale->x, e.scaleX, 1e-9);
    EXPECT_NEAR(mode.scale->y, e.scaleY, 1e-9);
    EXPECT_DOUBLE_EQ(mode.offset->x, e.offsetX);
    EXPECT_DOUBLE_EQ(mode.offset->y, e.offsetY);
}

class ScaleModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::resetStatics();
        FlxG::width = 1024;
        FlxG::height = 768;
    }
    void TearDown() override { FlxG::resetStatics(); }
};

} // namespace

TEST_F(ScaleModeTest, StageTable) {
    // A 1024 × 768 game with the camera at zoom 1.
    const std::vector<Row> rows = {
        {1024, 768, {1024, 768, 1, 1, 0, 0}, {1024, 768, 1, 1, 0, 0}},
        {1280, 720, {960, 720, 0.9375, 0.9375, 160, 0}, {1024, 768, 1, 1, 128, -24}},
        {1366, 768, {1024, 768, 1, 1, 171, 0}, {1024, 768, 1, 1, 171, 0}},
        {1500, 1000, {1333, 1000, 1.3017578125, 1000.0 / 768, 84, 0}, {1024, 768, 1, 1, 238, 116}},
        {2100, 1600, {2100, 1575, 2.05078125, 2.05078125, 0, 13}, {2048, 1536, 2, 2, 26, 32}},
        {800, 600, {800, 600, 0.78125, 0.78125, 0, 0}, {1024, 768, 1, 1, -112, -84}},
    };
    // Worked rows: for a 1280 × 720 stage the ratio mode takes 720/768 = 0.9375, giving a width of
    // 960 and an x offset of (1280 − 960)/2 = 160. For 1500 × 1000 the rounded width of 1333 gives
    // scale x 1333/1024 and an offset of 83.5, which becomes 84. The pixel-perfect mode keeps
    // scale 1 at 1280 × 720, with offsets 128 and −24.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.stageW) + " x " + std::to_string(row.stageH));
        RatioScaleMode ratio;
        ratio.onMeasure(row.stageW, row.stageH);
        {
            SCOPED_TRACE("ratio");
            check(ratio, row.ratio);
            EXPECT_DOUBLE_EQ(ratio.deviceSize->x, row.stageW);
            EXPECT_DOUBLE_EQ(ratio.deviceSize->y, row.stageH);
        }
        PixelPerfectScaleMode pixel;
        pixel.onMeasure(row.stageW, row.stageH);
        SCOPED_TRACE("pixel perfect");
        check(pixel, row.pixelPerfect);
    }
}

TEST_F(ScaleModeTest, TheBaseModeStretchesAndEqualRatiosTakeTheHeightBranch) {
    BaseScaleMode base;
    base.onMeasure(2048, 600);
    // The base mode fills the stage, so x scales by 2048/1024 = 2 and y by 600/768.
    check(base, {2048, 600, 2, 600.0 / 768, 0, 0});

    // 1024 × 768 into 512 × 384: the same ratio, so the height decides.
    RatioScaleMode ratio;
    ratio.onMeasure(512, 384);
    // Height branch: 384/768 = 0.5 for both axes.
    check(ratio, {512, 384, 0.5, 0.5, 0, 0});
    // A stage too small for a single game pixel is still not shrunk by the pixel-perfect mode.
    PixelPerfectScaleMode pixel;
    pixel.onMeasure(0, 0);
    // With scale held at 1, the game is centred by (0 − 1024)/2 and (0 − 768)/2.
    check(pixel, {1024, 768, 1, 1, -512, -384});
}

TEST_F(ScaleModeTest, TheCameraZoomIsLeftOutOfTheGameScale) {
    FlxCamera::defaultZoom = 2;
    RatioScaleMode ratio;
    // Before any camera exists the default zoom counts.
    ratio.onMeasure(2048, 1536);
    // The fitted scale 2048/1024 = 2 is divided by the zoom. Default zoom 2 gives 1, and the
    // camera's zoom 4 below gives 0.5.
    EXPECT_DOUBLE_EQ(ratio.scale->x, 1);
    EXPECT_DOUBLE_EQ(BaseScaleMode::zoom->x, 2);
    // Then the main camera's own scale.
    FlxG::camera = std::make_shared<FlxCamera>(0, 0, 1024, 768, 4);
    ratio.onMeasure(2048, 1536);
    EXPECT_DOUBLE_EQ(ratio.scale->x, 0.5);
    EXPECT_DOUBLE_EQ(ratio.scale->y, 0.5);
}

TEST_F(ScaleModeTest, InstallingAModeScalesAndPlacesTheGameAtOnce) {
    testsupport::EngineHarness::Config config;
    config.stageWidth = 2100;
    config.stageHeight = 1600;
    testsupport::EngineHarness h(config);
    // The engine's default after creation.
    EXPECT_DOUBLE_EQ(h.game()->scaleX, 2.05078125);
    EXPECT_DOUBLE_EQ(h.game()->y, 13);

    // Setting a mode through FlxG applies it to the game sprite at once. 2, 26 and 32 match the
    // pixel-perfect row for 2100 × 1600, and the input container gets the inverse scale of 0.5.
    FlxG::set_scaleMode(std::make_shared<PixelPerfectScaleMode>());
    EXPECT_DOUBLE_EQ(h.game()->scaleX, 2);
    EXPECT_DOUBLE_EQ(h.game()->scaleY, 2);
    EXPECT_DOUBLE_EQ(h.game()->x, 26);
    EXPECT_DOUBLE_EQ(h.game()->y, 32);
    EXPECT_DOUBLE_EQ(h.game()->_inputContainer->scaleX, 0.5);
}
