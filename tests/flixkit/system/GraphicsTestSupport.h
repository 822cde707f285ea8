#pragma once
// Shared by the graphics-cache, tile-sheet, frame and region tests: trace capture, pattern bitmaps
// whose every pixel is distinct, and a small staged asset library in a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "support/TestPaths.h"
#include "support/TraceCapture.h"

namespace graphicstest {

using testsupport::TraceCapture;

// Opaque, and every pixel tells its own position: red = x, green = y.
inline std::uint32_t patternPixel(int x, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>(x & 0xFF) << 16) |
           (static_cast<std::uint32_t>(y & 0xFF) << 8) | 0x55u;
}

inline std::shared_ptr<platform::BitmapData> pattern(int width, int height) {
    auto bitmap = std::make_shared<platform::BitmapData>(width, height, true, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap->setPixel32(x, y, patternPixel(x, y));
    return bitmap;
}

// True when the two bitmaps have the same size and pixels.
inline bool samePixels(const platform::BitmapData& a, const platform::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
}

// A fixture with an empty graphics cache and a staged asset library holding pattern images:
// "assets/images/Strip64x32.png" (64 × 32), "assets/images/Wide48x32.png" (48 × 32) and
// "assets/images/Odd50x16.png" (50 × 16). The cache is emptied again afterwards, persistent
// entries included.
class GraphicsTest : public ::testing::Test {
protected:
    static constexpr const char* STRIP = "assets/images/Strip64x32.png";
    static constexpr const char* WIDE = "assets/images/Wide48x32.png";
    static constexpr const char* ODD = "assets/images/Odd50x16.png";

    void SetUp() override {
        root = testsupport::freshTempDir("graphics");
        std::filesystem::create_directories(root / "assets/images");
        pattern(64, 32)->savePNG((root / STRIP).string());
        pattern(48, 32)->savePNG((root / WIDE).string());
        pattern(50, 16)->savePNG((root / ODD).string());
        write("assets/manifest.json", R"({"assets": [
  {"id": "Strip64x32", "path": "assets/images/Strip64x32.png", "type": "image"},
  {"id": "Wide48x32", "path": "assets/images/Wide48x32.png", "type": "image"},
  {"id": "Odd50x16", "path": "assets/images/Odd50x16.png", "type": "image"}
]})");
        TraceCapture quiet;
        platform::Assets::init(root / "assets/manifest.json");
        emptyCache();
    }

    void TearDown() override {
        emptyCache();
        platform::Assets::reset();
        std::filesystem::remove_all(root);
    }

    void write(const std::string& relative, std::string_view content) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
    }

    static flixkit::BitmapFrontEnd& cache() { return *flixkit::FlxG::bitmap; }

    static void emptyCache() {
        for (const std::string& key : cache()._cache.keys()) cache().remove(key);
    }

    std::filesystem::path root;
};

} // namespace graphicstest
