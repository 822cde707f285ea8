/*
 * Holds the engine's font-name statics and thin wrappers over the platform asset library, and
 * draws the engine logo as filled polygons on a Graphics target.
 */
#include "flixkit/system/FlxAssets.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/geom/Point.h"

namespace flixkit {

std::string FlxAssets::FONT_DEFAULT = "Nokia Cellphone FC Small";
std::string FlxAssets::FONT_DEBUGGER = "Arial";

void FlxAssets::resetStatics() {
    // These must match the initial values above, so a reset gives the same state as a fresh start.
    FONT_DEFAULT = "Nokia Cellphone FC Small";
    FONT_DEBUGGER = "Arial";
}

std::shared_ptr<platform::BitmapData> FlxAssets::getBitmapData(std::string_view id) {
    return platform::Assets::getBitmapData(id, false);
}

std::shared_ptr<platform::Sound> FlxAssets::getSound(std::string_view id) {
    // The extension is appended here, so callers pass ids without it: "beep" loads "beep.ogg".
    return platform::Assets::getSound(std::string(id) + ".ogg");
}

void FlxAssets::cacheSounds() {
    // Without a sound front end there is no cache to fill, so nothing is loaded.
    if (!FlxG::sound) return;
    for (const std::string& id : platform::Assets::list(platform::AssetType::SOUND)) FlxG::sound->cache(id);
}

namespace {

// Fills one polygon: the first corner starts the path, each later corner adds an edge, and endFill
// closes and fills it.
void fillPolygon(platform::Graphics& graphics, std::uint32_t color,
                 std::initializer_list<platform::Point> corners) {
    graphics.beginFill(color);
    bool first = true;
    for (const platform::Point& p : corners) {
        if (first)
            graphics.moveTo(p.x, p.y);
        else
            graphics.lineTo(p.x, p.y);
        first = false;
    }
    graphics.endFill();
}

} // namespace

// The corner pieces share vertices with the centre shape, such as (50, 13) and (13, 50) for the
// top left, so the five polygons fit edge to edge.
void FlxAssets::drawLogo(platform::Graphics& graphics) {
    // centre
    fillPolygon(graphics, 0x00B922,
                {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}});
    // top left
    fillPolygon(graphics, 0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}});
    // top right
    fillPolygon(graphics, 0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}});
    // bottom left
    fillPolygon(graphics, 0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}});
    // bottom right
    fillPolygon(graphics, 0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}});
}

} // namespace flixkit
