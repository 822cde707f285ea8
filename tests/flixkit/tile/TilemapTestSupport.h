#pragma once
// Shared by the tile-map tests: fresh engine statics with one 1024 × 768 camera, and tile sheets
// drawn in code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/tile/FlxTilemap.h"
#include "platform/display/BitmapData.h"

namespace tilemaptest {

// A sheet of `count` tiles of size × size in one row, tile k filled with a colour of its own.
inline std::shared_ptr<platform::BitmapData> sheet(int count, int size = 32) {
    auto bitmap = std::make_shared<platform::BitmapData>(count * size, size, true, 0);
    for (int k = 0; k < count; ++k)
        bitmap->fillRect(platform::Rectangle(k * size, 0, size, size),
                         0xFF000000u | static_cast<std::uint32_t>((k * 53 + 40) % 256) << 16 |
                             static_cast<std::uint32_t>((k * 97 + 90) % 256) << 8 | 0x40u);
    return bitmap;
}

class TilemapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        flixkit::FlxG::resetStatics();
        flixkit::FlxG::width = 1024;
        flixkit::FlxG::height = 768;
        flixkit::FlxG::cameras->reset();
        for (const auto& camera : *flixkit::FlxG::cameras->list) camera->clearDrawStack();
    }
    void TearDown() override { flixkit::FlxG::resetStatics(); }

    // A map of 32-pixel tiles (values 1 … 4 show tiles, 0 is empty) from an integer array.
    flixkit::Ref<flixkit::FlxTilemap> level(const std::vector<std::int32_t>& cells, int width, int height) {
        auto map = std::make_shared<flixkit::FlxTilemap>();
        map->tileScaleHack = 1.0;
        map->widthInTiles = width;
        map->heightInTiles = height;
        map->loadMap(cells, sheet(4), 32, 32, flixkit::FlxTilemap::OFF, 1, 1, 1);
        return map;
    }
};

inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const flixkit::FlxError& e) {
        return e.what();
    }
    return "";
}

} // namespace tilemaptest
