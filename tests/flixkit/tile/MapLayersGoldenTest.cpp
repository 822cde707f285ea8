// A game map's shown layers over the skyline backdrop, through a camera scrolled to a fractional
// position, booted headless and compared with a committed picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "flixkit/addons/display/FlxBackdrop.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/tile/FlxTilemap.h"
#include "platform/utils/Path.h"
#include "support/EngineHarness.h"
#include "support/TestPaths.h"

using namespace flixkit;

namespace maplayersgolden {

// Used for both the stage size and the game size of the headless run.
constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;

// Builds the scene for the golden picture: a backdrop at scroll factor 0.3, then every layer of
// the first map that has the nocollide property, loaded as a tile map.
class StreetState : public FlxState {
public:
    void create() override {
        // Hiding the mouse keeps the cursor out of the captured frame.
        FlxG::mouse->set_visible(false);
        FlxG::camera->bgColor = 0xFF7090C0;
        auto skyline = std::make_shared<FlxBackdrop>("assets/images/CitySkyline1.png", 0.3, 1, true, false);
        skyline->y = 300;
        add(skyline);
        TiledMap map("assets/data/Map1.tmx");
        for (const auto& layer : map.layers) {
            if (!layer->properties->contains("nocollide")) continue;
            const auto tileset = map.getTileSet(layer->properties->get("tileset").value_or(""));
            platform::Path image(tileset->imageSource);
            auto tiles = std::make_shared<FlxTilemap>();
            tiles->tileScaleHack = 1.0;
            tiles->widthInTiles = map.width;
            tiles->heightInTiles = map.height;
            tiles->loadMap(layer->get_tileArray(), "assets/images/" + image.file + "." + image.ext.value_or(""),
                           tileset->tileWidth, tileset->tileHeight, FlxTilemap::OFF, 1, 1, 1);
            add(tiles);
        }
    }
    void update() override {
        FlxState::update();
        // Setting the scroll after the base update fixes the camera at the same fractional place
        // on every frame.
        FlxG::camera->scroll->set(1500.6, 230.4);
    }
};

} // namespace maplayersgolden

TEST(MapLayersGoldenTest, StreetLayersOverTheSkylineAtAFractionalScroll) {
    testsupport::EngineHarness::Config config;
    config.stageWidth = config.gameWidth = maplayersgolden::WIDTH;
    config.stageHeight = config.gameHeight = maplayersgolden::HEIGHT;
    testsupport::EngineHarness harness(config,
                                       testsupport::EngineHarness::stateClass<maplayersgolden::StreetState>());
    // Runs three frames so that the scroll set in update is in effect when the frame is captured.
    harness.frames(3);

    const auto frame = harness.platform().capture();
    ASSERT_TRUE(frame);
    const std::string name = "flixkit-maplayers-" + harness.platform().rendererName() + ".png";
    const bool haveGolden = std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name);
    // When this renderer has no committed golden picture and the update variable is unset, the
    // frame is saved to the output directory and the test is skipped instead of failing.
    if (!haveGolden && !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
}
