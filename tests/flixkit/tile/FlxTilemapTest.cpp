/*
 * Tests how FlxTilemap loads maps, keeps its data rules, auto-tiles, applies custom mappings,
 * refuses hostile input and draws. loadMap takes CSV text or a cell array and sets widthInTiles,
 * heightInTiles and _data. It then builds one tile object per sheet picture plus an empty one, and
 * a rectangle id per cell, which is -1 when the value has no tile. The drawing tests read the
 * quads a map appends to a camera's draw stack, so they reset that stack between draws.
 */
#include "flixkit/tile/FlxTilemap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/tile/GraphicAuto.h"
#include "flixkit/tile/TilemapTestSupport.h"
#include "flixkit/util/loaders/BitmapClass.h"
#include "support/TraceCapture.h"

using namespace flixkit;
using namespace tilemaptest;

namespace flxtilemaptest {

class FlxTilemapTest : public TilemapFixture {};

// Loads text onto a 4-picture sheet and returns the parsed cells, for short CSV cases.
std::vector<std::int32_t> csv(const std::string& text) {
    auto map = std::make_shared<FlxTilemap>();
    map->loadMap(text, sheet(4), 32, 32);
    return map->_data;
}

} // namespace flxtilemaptest

using namespace flxtilemaptest;

TEST_F(FlxTilemapTest, CsvTextRules) {
    auto map = std::make_shared<FlxTilemap>();
    map->loadMap("1,2,3\n4,5,6\n", sheet(8), 32, 32);
    EXPECT_EQ(map->widthInTiles, 3);
    EXPECT_EQ(map->heightInTiles, 2);
    EXPECT_EQ(map->_data, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map->totalTiles, 6);
    EXPECT_DOUBLE_EQ(map->width, 96);
    EXPECT_DOUBLE_EQ(map->height, 64);
    // The first row fixes the width at 3. The shorter row is padded with 0, and the longer one is
    // cut to 3 cells.
    EXPECT_EQ(csv("1,2,3\n4,5\n7,8,9,10"), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0, 7, 8, 9}));
    // The empty first line gives a width of 1, so the second row keeps only its first cell.
    EXPECT_EQ(csv("\n1,2"), (std::vector<std::int32_t>{0, 1}));
    // Spaces and a trailing carriage return are ignored. 0x1F reads as hex 31, and an unparseable
    // cell becomes 0.
    EXPECT_EQ(csv(" 12,0x1F,x,5\r"), (std::vector<std::int32_t>{12, 31, 0, 5}));
}

TEST_F(FlxTilemapTest, ArrayDataIsCopiedAndTileObjectsFollowTheIndices) {
    std::vector<std::int32_t> cells{1, 2, 0, 0, 3, 4, 0, 1};
    // level copies the vector, so changing cells afterwards leaves the map alone.
    auto map = level(cells, 4, 2);
    cells[0] = 9;
    EXPECT_EQ(map->getTile(0, 0), 1);
    EXPECT_EQ(map->getTile(4, 0), 3); // a column past the width reads into the next row
    // Row 5 of a 2-row map reads 0, and so does index -1.
    EXPECT_EQ(map->getTile(0, 5), 0);
    EXPECT_EQ(map->getTileByIndex(-1), 0);
    ASSERT_EQ(map->_tileObjects.size(), 5u);
    // Tile object 0 is the empty tile: it is invisible and collides with nothing. Value 1 collides
    // on every side.
    EXPECT_FALSE(map->_tileObjects[0]->visible);
    EXPECT_EQ(map->_tileObjects[0]->allowCollisions, FlxObject::NONE);
    EXPECT_EQ(map->_tileObjects[1]->allowCollisions, FlxObject::ANY);
    // getData(true) gives 1 for each cell with a colliding tile and 0 otherwise.
    EXPECT_EQ(map->getData(true), (std::vector<std::int32_t>{1, 1, 0, 0, 1, 1, 0, 1}));
    // Column 4 is outside the 4-wide map, so setTile returns false; index 8 of an 8-cell map fails
    // the same way.
    EXPECT_FALSE(map->setTile(4, 0, 1));
    EXPECT_TRUE(map->setTile(2, 0, 2));
    EXPECT_EQ(map->getTile(2, 0), 2);
    // Once cell 2 holds 2, it shares the rectangle id of cell 1, which also holds 2.
    EXPECT_EQ(map->_rectIDs[2], map->_rectIDs[1]);
    EXPECT_FALSE(map->setTileByIndex(8, 1));
}

TEST_F(FlxTilemapTest, AutoTileSheetsAndNeighbourBits) {
    // Tile width 0 with the 128 × 8 sheet: 8 × 8 tiles, 16 pictures, 17 tile objects.
    auto full = std::make_shared<FlxTilemap>();
    full->loadMap("1,1,1\n1,1,1\n1,1,1", BitmapClass::of<GraphicAuto>(), 0, 0, FlxTilemap::AUTO);
    EXPECT_EQ(full->_tileWidth, 8);
    EXPECT_EQ(full->_tileObjects.size(), 17u);
    // Every cell of the full 3 x 3 block, the edge cells included, gets picture 16.
    EXPECT_EQ(full->_data, std::vector<std::int32_t>(9, 16));

    auto lone = std::make_shared<FlxTilemap>();
    lone->loadMap("0,0,0\n0,1,0\n0,0,0", BitmapClass::of<GraphicAuto>(), 0, 0, FlxTilemap::AUTO);
    // A lone filled cell with no filled neighbours gets picture 1.
    EXPECT_EQ(lone->getTile(1, 1), 1);

    auto alt = std::make_shared<FlxTilemap>();
    alt->loadMap("0,0,0,0,0\n0,1,1,1,0\n0,1,1,1,0\n0,1,1,1,0\n0,0,0,0,0", BitmapClass::of<GraphicAuto>(), 0,
                 0, FlxTilemap::ALT);
    EXPECT_EQ(alt->getTile(2, 2), 16);
    auto corner = std::make_shared<FlxTilemap>();
    corner->loadMap("1,1,1\n1,1,1\n1,1,0", BitmapClass::of<GraphicAuto>(), 0, 0, FlxTilemap::ALT);
    // In ALT mode, the missing bottom-right diagonal changes the centre from 16 to 9.
    EXPECT_EQ(corner->getTile(1, 1), 9);

    // Setting a cell re-tiles the block around it.
    EXPECT_TRUE(lone->setTileByIndex(5, 1));
    // Cell 5 is (2, 1), just right of the centre. The centre gains the right bit 2 and the new
    // cell gains the left bit 8, each plus the base 1.
    EXPECT_EQ(lone->getTile(1, 1), 2 + 1);
    EXPECT_EQ(lone->getTile(2, 1), 2 + 8 + 1);
}

TEST_F(FlxTilemapTest, CustomMappingsAndRandomChoices) {
    auto map = std::make_shared<FlxTilemap>();
    map->setCustomTileMappings(std::vector<std::int32_t>{0, 2, 1}, std::vector<std::int32_t>{2, 2},
                               std::vector<std::vector<std::int32_t>>{{3}, {4, 1}}, [] { return 0.75; });
    map->loadMap("1,2,3,-1", sheet(4), 32, 32);
    // 1 -> 2 -> random (the last matching entry wins), 2 -> 1, 3 stays, -1 -> 0.
    EXPECT_EQ(map->_data, (std::vector<std::int32_t>{1, 1, 3, 0}));
    // Asking for random indices without choices throws this message.
    EXPECT_EQ(errorOf([&] { map->setCustomTileMappings(std::nullopt, std::vector<std::int32_t>{1}); }),
              "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
              "documentation of 'setCustomTileMappings' function.");
    // A Dynamic holding a float is neither text nor a cell array, so it is refused by its type
    // name.
    EXPECT_EQ(
        errorOf([&] { map->loadMap(Dynamic(3.5), sheet(4)); }),
        "Unexpected MapData format 'TFloat' passed into loadMap. Map data must be CSV string or Array<Int>.");
}

TEST_F(FlxTilemapTest, HostileDataIsRefused) {
    auto map = std::make_shared<FlxTilemap>();
    // Presetting the size makes array data be read at 4 x 2, so 3 cells are too few.
    map->widthInTiles = 4;
    map->heightInTiles = 2;
    EXPECT_EQ(errorOf([&] {
                  map->loadMap(std::vector<std::int32_t>{1, 2, 3}, sheet(4), 32, 32);
              }),
              "Map data holds 3 cells, fewer than the 4 x 2 of the map");
    // A preset size of 2^20 x 2^20 must also raise an error, whatever its text.
    map->widthInTiles = 1 << 20;
    map->heightInTiles = 1 << 20;
    EXPECT_NE(errorOf([&] { map->loadMap(std::vector<std::int32_t>{1}, sheet(4), 32, 32); }), "");
    // A long first line over many empty ones would pad out to billions of cells.
    const std::string wide = std::string(100000, ',') + std::string(100000, '\n') + "1";
    // 100000 commas make a first row of 100001 cells, and 100000 newlines make 100001 rows, so the
    // product is over the 4194304 limit.
    EXPECT_EQ(errorOf([&] { map->loadMap(wide, sheet(4), 32, 32); }),
              "Map data of 100001 x 100001 cells is larger than the limit of 4194304");
    // No picture to take a tile size from.
    EXPECT_EQ(errorOf([&] { map->loadMap("1", std::make_shared<platform::BitmapData>(0, 0), 0, 0); }),
              "Tile size 0 x 0 is not usable: tiles need at least one pixel");
    // Tiles of 1 x 1 pixel, with 1 << 20 as the last argument, must also raise some error.
    EXPECT_NE(errorOf([&] { map->loadMap("1", sheet(4, 32), 1, 1, FlxTilemap::OFF, 1 << 20); }), "");
    // Cells are tile ids, unsigned up to 32 bits with flags in the high bits; past that, no id.
    EXPECT_EQ(errorOf([&] { map->loadMap("1,4294967297", sheet(4), 32, 32); }),
              "Map data cell \"4294967297\" is outside the 32-bit range");
    EXPECT_EQ(errorOf([&] { map->loadMap("-2147483649", sheet(4), 32, 32); }),
              "Map data cell \"-2147483649\" is outside the 32-bit range");
    // Values above INT32_MAX keep their 32 bits: 2147483649 becomes INT32_MIN + 1 and 4294967295
    // becomes -1.
    EXPECT_EQ(csv("2147483649,4294967295,-2147483648"),
              (std::vector<std::int32_t>{INT32_MIN + 1, -1, INT32_MIN}));
}

TEST_F(FlxTilemapTest, ValuesWithoutTileObjectsNeitherDrawNorCollide) {
    testsupport::TraceCapture trace;
    auto map = level({1, 77, -5, 2}, 4, 1);
    // One warning line is traced for the whole map, not one line per bad cell.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0],
              "FlxTilemap: 1 cells hold values the tile sheet has no tile for (up to 77, sheet values below "
              "5); they are drawn as nothing and collide with nothing");
    // The out-of-sheet 77 and the negative -5 both get rectangle id -1, and getData(true) treats
    // both as empty.
    EXPECT_EQ(map->_rectIDs[1], -1);
    EXPECT_EQ(map->_rectIDs[2], -1);
    EXPECT_EQ(map->getData(true), (std::vector<std::int32_t>{1, 0, 0, 1}));
    auto object = std::make_shared<FlxObject>(32, 0, 64, 32);
    // The object covers cells 1 and 2, and neither has a tile object, so it overlaps nothing.
    EXPECT_FALSE(map->overlaps(object));
    EXPECT_FALSE(map->overlapsPoint(FlxPoint::get(40, 10)));
    EXPECT_EQ(map->getTileCollisions(77), FlxObject::NONE);
}

TEST_F(FlxTilemapTest, BuffersCountColumnsAndRows) {
    FlxTilemapBuffer wide(32, 32, 100, 100, FlxG::camera);
    // A 100 x 100 map is larger than the view, so the buffer holds one column and one row more
    // than the camera fills. The narrow 20 x 24 map caps the buffer at its own size.
    EXPECT_EQ(wide.columns, 33);
    EXPECT_EQ(wide.rows, 25);
    EXPECT_DOUBLE_EQ(wide.width, 33 * 32);
    FlxTilemapBuffer narrow(32, 32, 20, 24, FlxG::camera);
    EXPECT_EQ(narrow.columns, 20);
    EXPECT_EQ(narrow.rows, 24);
    // Two tiles of the largest 32-bit size pass the 32-bit range: the size saturates.
    FlxTilemapBuffer huge(INT32_MAX, INT32_MAX, 5, 5, FlxG::camera);
    EXPECT_EQ(huge.columns, 2);
    EXPECT_EQ(huge.rows, 2);
    EXPECT_DOUBLE_EQ(huge.width, INT32_MAX);
    EXPECT_DOUBLE_EQ(huge.height, INT32_MAX);
}

TEST_F(FlxTilemapTest, DrawAppendsOneQuadPerVisibleCellOfTheWindow) {
    // 40 × 24 cells, every other one empty.
    std::vector<std::int32_t> cells(40 * 24);
    // Even indices get 1 or 3 and odd ones get 0. Each row is 40 cells long, so every row starts
    // with a filled cell.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = i % 2 ? 0 : 1 + static_cast<int>(i % 4);
    auto map = level(cells, 40, 24);
    map->x = 100;
    map->draw();
    const DrawStackItem* item = FlxG::camera->_headOfDrawStack.get();
    ASSERT_NE(item, nullptr);
    // 33 columns (17 filled per row) × 24 rows.
    ASSERT_EQ(item->position, 17 * 24 * DrawStackItem::FLOATS_PER_QUAD);
    const double* q = item->drawData.data();
    EXPECT_DOUBLE_EQ(q[0], 100);
    EXPECT_DOUBLE_EQ(q[1], 0);
    EXPECT_DOUBLE_EQ(q[3], 1.0);
    EXPECT_DOUBLE_EQ(q[6], 1.0);
    EXPECT_DOUBLE_EQ(q[7], 1.0);

    // Scrolled past the right end: the window sticks to the last 33 columns.
    FlxG::camera->clearDrawStack();
    FlxG::camera->_headOfDrawStack->reset();
    // A scroll of 5000.5 is past the 40 x 32 = 1280-pixel map, so the window starts at column 40 -
    // 33 = 7 and the buffer's x is 7 * 32.
    FlxG::camera->scroll->set(5000.5, 0);
    map->x = 0.5;
    map->draw();
    item = FlxG::camera->_headOfDrawStack.get();
    EXPECT_DOUBLE_EQ(map->_buffers[0]->x, 7 * 32);
    // Column 7 is odd and so empty, so the first quad is column 8, at floor(map x - scroll + 8 *
    // 32).
    EXPECT_DOUBLE_EQ(item->drawData[0], std::floor(0.5 - 5000.5 + 8 * 32));

    // Without whole pixels the half pixel stays; a NaN scroll factor draws nothing.
    FlxG::camera->_headOfDrawStack->reset();
    FlxG::camera->scroll->set(0, 0);
    // With pixel-perfect rendering off, the map's x of 0.5 reaches the first quad unrounded.
    map->set_pixelPerfectRender(false);
    map->draw();
    EXPECT_DOUBLE_EQ(FlxG::camera->_headOfDrawStack->drawData[0], 0.5);
    FlxG::camera->_headOfDrawStack->reset();
    map->scrollFactor->set(std::nan(""), 1);
    map->draw();
    EXPECT_EQ(FlxG::camera->_headOfDrawStack->position, 0);
}

TEST_F(FlxTilemapTest, HiddenCamerasAreSkippedAndResizeRenewsBuffers) {
    auto second = FlxG::cameras->add(std::make_shared<FlxCamera>(0, 0, 64, 64));
    FlxG::camera->visible = false;
    auto map = level(std::vector<std::int32_t>(100 * 100, 1), 100, 100);
    map->draw();
    EXPECT_EQ(FlxG::camera->_headOfDrawStack->position, 0);
    // Only the visible 64 x 64 camera draws. It covers 2 columns plus one, so 3 x 3 quads come
    // from the full map of 1s.
    EXPECT_EQ(second->_headOfDrawStack->position, 3 * 3 * DrawStackItem::FLOATS_PER_QUAD);
    const auto kept = map->_buffers[1];
    // While the camera sizes stay the same, the buffers are kept. Widening the second camera to
    // 640 rebuilds its buffer with 640 / 32 + 1 = 21 columns.
    map->onGameResize(0, 0);
    EXPECT_EQ(map->_buffers[1], kept);
    second->width = 640;
    map->onGameResize(0, 0);
    EXPECT_NE(map->_buffers[1], kept);
    EXPECT_EQ(map->_buffers[1]->columns, 21);
}

TEST_F(FlxTilemapTest, ScaleAndSingleCellSprites) {
    auto map = level({1, 2, 0, 3}, 2, 2);
    map->draw();
    map->scale->set(2, 0.5);
    // Scale multiplies the reported size: 2 tiles of 32 at x scale 2 give 128, and at y scale 0.5
    // give 32. The buffer still counts 2 columns.
    EXPECT_DOUBLE_EQ(map->width, 2 * 64);
    EXPECT_DOUBLE_EQ(map->height, 2 * 16);
    EXPECT_EQ(map->_buffers[0]->columns, 2);

    // Cell (1, 0) holds 2: the sheet's second tile, then the cell becomes 0.
    auto sprite = map->tileToFlxSprite(1, 0, 0);
    // The sprite sits at the cell's world x of 32 and takes the map's scale. Its pixels are the
    // sheet's second 32-pixel tile.
    EXPECT_DOUBLE_EQ(sprite->x, 32);
    EXPECT_DOUBLE_EQ(sprite->scale->x, 2);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(5, 5), sheet(4)->getPixel32(32 + 5, 5));
    // The cell becomes 0, and its rectangle id becomes -1, so it no longer draws.
    EXPECT_EQ(map->getTile(1, 0), 0);
    EXPECT_EQ(map->_rectIDs[1], -1);
    // An empty cell gives a transparent sprite; a negative new value leaves the map alone.
    auto blank = map->tileToFlxSprite(0, 1, -1);
    EXPECT_EQ(blank->get_pixels()->getPixel32(5, 5), 0u);
    EXPECT_EQ(map->getTile(0, 1), 0);
    // After destroy, draw must still run, and overlaps finds nothing.
    map->destroy();
    map->draw();
    EXPECT_FALSE(map->overlaps(std::make_shared<FlxObject>(0, 0, 10, 10)));
}
