// Every wave map of the game reads through the TMX reader and becomes tile maps the way the level
// builds them: one per layer, on the layer's tile sheet, with the map's size.
#include <gtest/gtest.h>

#include <string>

#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/tile/FlxTilemap.h"
#include "flixkit/tile/TilemapTestSupport.h"
#include "platform/assets/Assets.h"
#include "platform/utils/Path.h"

using namespace flixkit;

namespace gamemapstest {

class GameMapsTest : public tilemaptest::TilemapFixture {
protected:
    void SetUp() override {
        TilemapFixture::SetUp();
        platform::Assets::init();
    }
};

} // namespace gamemapstest

using namespace gamemapstest;

TEST_F(GameMapsTest, AllTwentyFiveWavesLoadIntoTileMaps) {
    for (int wave = 1; wave <= 25; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        TiledMap map("assets/data/Map" + std::to_string(wave) + ".tmx");
        ASSERT_FALSE(map.layers.empty());
        EXPECT_EQ(map.fullWidth, map.width * map.tileWidth);
        int shown = 0;
        for (const auto& layer : map.layers) {
            const auto tileset = map.getTileSet(layer->properties->get("tileset").value_or(""));
            ASSERT_TRUE(tileset) << layer->name;
            const auto& cells = layer->get_tileArray();
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(map.width) * map.height) << layer->name;
            platform::Path image(tileset->imageSource);
            auto tiles = std::make_shared<FlxTilemap>();
            tiles->tileScaleHack = 1.0;
            tiles->widthInTiles = map.width;
            tiles->heightInTiles = map.height;
            tiles->loadMap(cells, "assets/images/" + image.file + "." + image.ext.value_or(""), tileset->tileWidth,
                           tileset->tileHeight, FlxTilemap::OFF, 1, 1, 1);
            EXPECT_DOUBLE_EQ(tiles->width, map.fullWidth);
            // Every value the layer uses has a picture on its sheet.
            for (std::int32_t v : cells) ASSERT_LT(static_cast<std::size_t>(v), tiles->_tileObjects.size());
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] > 0) {
                    EXPECT_GE(tiles->_rectIDs[i], 0);
                }
            }
            if (layer->properties->contains("nocollide")) ++shown;
            tiles->destroy();
        }
        EXPECT_GT(shown, 0);
    }
}
