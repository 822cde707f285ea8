#pragma once
// Shared set-up for the camera, front-end and draw-stack tests: engine statics back at their
// start-up values, a 640 × 480 game, and small graphics-cache entries to draw with.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"

namespace cameratest {

inline void resetEngine() {
    flixkit::FlxG::cameras = std::make_shared<flixkit::CameraFrontEnd>();
    flixkit::FlxG::camera = nullptr;
    flixkit::FlxG::game = nullptr;
    flixkit::FlxG::width = 640;
    flixkit::FlxG::height = 480;
    flixkit::FlxG::elapsed = 0.016;
    flixkit::FlxCamera::resetStatics();
    flixkit::TileSheetExt::_DRAWCALLS = 0;
    flixkit::FlxRandom::resetStatics();
}

// Keeps the engine globals the camera tests change and puts them back when it goes: tests of
// other classes in the same executable see them as they were.
class EngineGuard {
public:
    EngineGuard()
        : _cameras(flixkit::FlxG::cameras), _camera(flixkit::FlxG::camera), _game(flixkit::FlxG::game),
          _width(flixkit::FlxG::width), _height(flixkit::FlxG::height), _elapsed(flixkit::FlxG::elapsed),
          _zoom(flixkit::FlxCamera::defaultZoom), _defaultCameras(flixkit::FlxCamera::defaultCameras) {
        resetEngine();
    }
    ~EngineGuard() {
        flixkit::FlxG::cameras = _cameras;
        flixkit::FlxG::camera = _camera;
        flixkit::FlxG::game = _game;
        flixkit::FlxG::width = _width;
        flixkit::FlxG::height = _height;
        flixkit::FlxG::elapsed = _elapsed;
        flixkit::FlxCamera::defaultZoom = _zoom;
        flixkit::FlxCamera::defaultCameras = _defaultCameras;
        flixkit::FlxCamera::_storageHead = nullptr;
        flixkit::TileSheetExt::_DRAWCALLS = 0;
        flixkit::FlxRandom::resetStatics();
    }
    EngineGuard(const EngineGuard&) = delete;
    EngineGuard& operator=(const EngineGuard&) = delete;

private:
    flixkit::Ref<flixkit::CameraFrontEnd> _cameras;
    flixkit::Ref<flixkit::FlxCamera> _camera;
    flixkit::Ref<flixkit::FlxGame> _game;
    std::int32_t _width;
    std::int32_t _height;
    double _elapsed;
    double _zoom;
    flixkit::Ref<flixkit::FlxCamera::CameraList> _defaultCameras;
};

// An entry of the given key whose tile sheet holds one 8 × 8 tile (ID 0).
inline flixkit::Ref<flixkit::CachedGraphics> makeGraphic(const std::string& key) {
    auto graphic =
        std::make_shared<flixkit::CachedGraphics>(key, std::make_shared<platform::BitmapData>(8, 8));
    graphic->get_tilesheet()->tileSheet->addTileRectID(platform::Rectangle(0, 0, 8, 8),
                                                       platform::Point(4, 4));
    return graphic;
}

// Appends one quad at (x, y) the way the writers do.
inline void appendQuad(const flixkit::Ref<flixkit::DrawStackItem>& item, double x, double y,
                       double alpha = 1) {
    const int n = item->colored ? 11 : 8;
    item->ensureSize(static_cast<std::size_t>(item->position + n));
    double* q = item->drawData.data() + item->position;
    q[0] = x;
    q[1] = y;
    q[2] = 0;
    q[3] = 1;
    q[4] = 0;
    q[5] = 0;
    q[6] = 1;
    if (item->colored) {
        q[7] = 1;
        q[8] = 0.5;
        q[9] = 0;
    }
    q[n - 1] = alpha;
    item->position += n;
}

// The items a camera's canvas holds, in drawing order (finished and pending).
inline std::vector<platform::GraphicsItem> canvasItems(const flixkit::FlxCamera& camera) {
    const platform::Graphics& g = *camera.canvas->graphics();
    std::vector<platform::GraphicsItem> out = g.items();
    out.insert(out.end(), g.pendingItems().begin(), g.pendingItems().end());
    return out;
}

inline std::vector<platform::TileBatch> tileBatches(const flixkit::FlxCamera& camera) {
    std::vector<platform::TileBatch> out;
    for (const auto& item : canvasItems(camera))
        if (const auto* batch = std::get_if<platform::TileBatch>(&item)) out.push_back(*batch);
    return out;
}

} // namespace cameratest
