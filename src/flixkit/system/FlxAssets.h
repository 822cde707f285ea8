#pragma once
// The engine's font names and its way of asking the asset library: bitmaps without the library's
// own cache (the graphics cache is the cache), sounds by a name without extension.
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class BitmapData;
class Graphics;
class Sound;
} // namespace platform

namespace flixkit {

class FlxAssets {
public:
    // Family name of the engine's default text font.
    static std::string FONT_DEFAULT;
    // Family name of the debugger windows' font.
    static std::string FONT_DEBUGGER;

    // The image at that path, not cached by the asset library; null (reported on the trace output by
    // the library) when there is no such image.
    static std::shared_ptr<platform::BitmapData> getBitmapData(std::string_view id);
    // The sound id + ".ogg", through the library's cache; null when there is none.
    static std::shared_ptr<platform::Sound> getSound(std::string_view id);
    // Loads every sound asset the library lists into the sound front end's cache, in list order.
    static void cacheSounds();
    // Draws the engine logo (five filled polygons on a 100 × 100 square).
    static void drawLogo(platform::Graphics& graphics);

    // Restores the statics' start values.
    static void resetStatics();
};

} // namespace flixkit
