/*
 * Checks FlxAssets against the GraphicsTest fixture's asset directory, with TraceCapture reading
 * the messages the asset library traces. Bitmaps are loaded fresh on each call, outside the
 * platform cache. Sound ids get ".ogg" appended. cacheSounds loads every sound in the manifest
 * through the platform's sound loader into FlxG::sound->_cache.
 */
#include "flixkit/system/FlxAssets.h"

#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "platform/display/BitmapData.h"

using namespace flixkit;
using graphicstest::GraphicsTest;
using graphicstest::TraceCapture;

namespace {

using FlxAssetsTest = GraphicsTest;

TEST_F(FlxAssetsTest, NamesTheEngineFonts) {
    EXPECT_EQ(FlxAssets::FONT_DEFAULT, "Nokia Cellphone FC Small");
    EXPECT_EQ(FlxAssets::FONT_DEBUGGER, "Arial");
}

// The bitmap is not left in platform::Assets::cache, so a second call returns a different
// BitmapData. A missing id returns null and traces the library's "no BitmapData asset" message.
TEST_F(FlxAssetsTest, LoadsBitmapsAroundTheLibrarysCache) {
    const auto first = FlxAssets::getBitmapData(STRIP);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 64);
    EXPECT_FALSE(platform::Assets::cache.hasBitmapData(STRIP));
    EXPECT_NE(FlxAssets::getBitmapData(STRIP), first);

    TraceCapture trace;
    EXPECT_EQ(FlxAssets::getBitmapData("assets/images/None.png"), nullptr);
    EXPECT_TRUE(
        trace.contains("[Assets] There is no BitmapData asset with an ID of \"assets/images/None.png\""));
}

// The bare id "beep" is looked up as "beep.ogg"; no such file exists, so the result is null and
// the trace names the extended id.
TEST_F(FlxAssetsTest, SoundNamesGetTheirExtension) {
    TraceCapture trace;
    EXPECT_EQ(FlxAssets::getSound("beep"), nullptr);
    EXPECT_TRUE(trace.contains("\"beep.ogg\""));
}

TEST_F(FlxAssetsTest, CachingSoundsLoadsEveryListedSoundThroughTheSoundFrontEnd) {
    write("assets/sounds/Zap.ogg", "OggS");
    write("assets/sounds/Pop.ogg", "OggS");
    write("assets/manifest.json", R"({"assets": [
  {"id": "Zap", "path": "assets/sounds/Zap.ogg", "type": "sound"},
  {"id": "Pop", "path": "assets/sounds/Pop.ogg", "type": "sound"}
]})");
    platform::Assets::init(root / "assets/manifest.json");
    std::vector<std::string> loaded;
    // The stub records each path and returns an empty sound. The front end's cache still gets an
    // entry keyed by path, and the stub is swapped back right after cacheSounds so later code uses
    // the earlier loader.
    const auto previous = platform::Assets::setSoundLoader([&](const platform::AssetSource& source) {
        loaded.push_back(source.path);
        return std::shared_ptr<platform::Sound>();
    });
    FlxAssets::cacheSounds();
    platform::Assets::setSoundLoader(previous);
    // Paths arrive in the manifest's order, one load per listed sound.
    EXPECT_EQ(loaded, (std::vector<std::string>{"assets/sounds/Zap.ogg", "assets/sounds/Pop.ogg"}));
    EXPECT_EQ(FlxG::sound->_cache.count("assets/sounds/Zap.ogg"), 1u);
    // Emptied by hand so the two entries do not reach later tests through the global sound front
    // end.
    FlxG::sound->_cache.clear();
}

} // namespace
