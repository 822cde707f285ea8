// Tile maps: reading all 25 wave maps into tile maps, and drawing one full-screen map layer.
// A steady frame of the draw allocates nothing: the "growths" counter is the number of frames that
// grew the camera's float array or the map's buffers (1, the first).
// Run from anywhere: the benchmarks work in the folder of the executable, where the build stages
// the assets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/tile/FlxTilemap.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "platform/assets/Assets.h"
#include "platform/utils/Path.h"

namespace tilemapbench {

void enterAssetFolder() {
    static const bool done = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
        platform::Assets::init();
        flixkit::FlxG::resetStatics();
        flixkit::FlxG::width = 1024;
        flixkit::FlxG::height = 768;
        flixkit::FlxG::cameras->reset();
        return true;
    }();
    (void)done;
}

// What the level does with each layer: its cells into a tile map on the layer's tile sheet. The
// wave's tile maps live together, as in a level, so their sheet is decoded once per wave.
std::size_t loadWave(int wave) {
    flixkit::TiledMap map("assets/data/Map" + std::to_string(wave) + ".tmx");
    std::size_t cells = 0;
    std::vector<std::shared_ptr<flixkit::FlxTilemap>> level;
    for (const auto& layer : map.layers) {
        const auto tilesetName = layer->properties->get("tileset").value_or("");
        const auto tileset = map.getTileSet(tilesetName);
        if (!tileset) continue;
        platform::Path path(tileset->imageSource);
        auto tiles = std::make_shared<flixkit::FlxTilemap>();
        tiles->tileScaleHack = 1.0;
        tiles->widthInTiles = map.width;
        tiles->heightInTiles = map.height;
        tiles->loadMap(layer->get_tileArray(), "assets/images/" + path.file + "." + path.ext.value_or(""),
                       tileset->tileWidth, tileset->tileHeight, flixkit::FlxTilemap::OFF, 1, 1, 1);
        cells += static_cast<std::size_t>(tiles->totalTiles);
        level.push_back(std::move(tiles));
    }
    for (const auto& tiles : level) tiles->destroy();
    return cells;
}

} // namespace tilemapbench

static void BM_LoadAll25Maps(benchmark::State& state) {
    tilemapbench::enterAssetFolder();
    try {
        for (auto _ : state) {
            std::size_t cells = 0;
            for (int wave = 1; wave <= 25; ++wave) cells += tilemapbench::loadWave(wave);
            benchmark::DoNotOptimize(cells);
        }
    } catch (const std::exception& e) {
        // The maps are staged with the game (build the skorvex target first).
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_LoadAll25Maps)->Unit(benchmark::kMillisecond);

// The same with the four street sheets already decoded in the graphics cache: the reader and the
// tile maps alone.
static void BM_LoadAll25MapsSheetsCached(benchmark::State& state) {
    tilemapbench::enterAssetFolder();
    for (int sheet = 1; sheet <= 4; ++sheet) {
        const auto entry = flixkit::FlxG::bitmap->add("assets/images/StreetTiles" + std::to_string(sheet) + ".png");
        if (entry) entry->persist = true;
    }
    try {
        for (auto _ : state) {
            std::size_t cells = 0;
            for (int wave = 1; wave <= 25; ++wave) cells += tilemapbench::loadWave(wave);
            benchmark::DoNotOptimize(cells);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_LoadAll25MapsSheetsCached)->Unit(benchmark::kMillisecond);

static void BM_DrawFullScreenLayer(benchmark::State& state) {
    tilemapbench::enterAssetFolder();
    if (!platform::Assets::exists("assets/data/Map1.tmx")) {
        state.SkipWithError("the maps are not staged (build the skorvex target first)");
        return;
    }
    flixkit::TiledMap map("assets/data/Map1.tmx");
    auto tiles = std::make_shared<flixkit::FlxTilemap>();
    tiles->tileScaleHack = 1.0;
    tiles->widthInTiles = map.width;
    tiles->heightInTiles = map.height;
    // A full layer: every cell shows a tile.
    std::vector<std::int32_t> cells(static_cast<std::size_t>(map.width) * map.height, 1);
    tiles->loadMap(cells, "assets/images/StreetTiles1.png", 32, 32, flixkit::FlxTilemap::OFF, 1, 1, 1);
    const auto camera = flixkit::FlxG::camera;
    double scroll = 0;
    std::int64_t quads = 0;
    std::int64_t growths = 0;
    for (auto _ : state) {
        state.PauseTiming();
        camera->clearDrawStack();
        camera->_headOfDrawStack->reset();
        camera->scroll->set(scroll, 0);
        scroll = scroll > 6000 ? 0 : scroll + 7.25;
        const double* before = camera->_headOfDrawStack->drawData.data();
        const std::size_t buffers = tiles->_buffers.size();
        state.ResumeTiming();
        tiles->draw();
        state.PauseTiming();
        quads = camera->_headOfDrawStack->position / flixkit::DrawStackItem::FLOATS_PER_QUAD;
        // The float array and the per-camera buffers are made once; a steady frame reuses them.
        if (camera->_headOfDrawStack->drawData.data() != before || tiles->_buffers.size() != buffers) ++growths;
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(quads);
    // 1: only the first frame grew the shared float array.
    state.counters["growths"] = static_cast<double>(growths);
    tiles->destroy();
}
BENCHMARK(BM_DrawFullScreenLayer);
