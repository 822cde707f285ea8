#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/TestPaths.h"

using platform::BitmapData;
namespace fs = std::filesystem;

namespace {

std::string savedText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Links planted next to a screenshot, at the fixed temporary name it once used or at a name of the
// pattern its temporary files have now, are never written through; the image lands whole.
TEST(BitmapDataSaveTest, AScreenshotNeverWritesThroughALinkNextToIt) {
    const fs::path dir = testsupport::freshTempDir("screenshot");
    const fs::path victim = dir / "notes.txt";
    std::ofstream(victim) << "my notes";
    const fs::path shot = dir / "shot.png";
    fs::create_symlink(victim, dir / "shot.png.tmp");
    fs::create_symlink(victim, dir / "shot.png.tmp-AAAAAA");

    for (const std::uint32_t colour : {0xFF102030u, 0xFFC0B0A0u}) {
        const auto image = std::make_shared<BitmapData>(3, 2, false, colour);
        ASSERT_TRUE(image->savePNG(shot.string()));
        const std::vector<std::uint8_t> png = image->encodePNG();
        EXPECT_EQ(savedText(shot), std::string(png.begin(), png.end()));
    }
    EXPECT_EQ(savedText(victim), "my notes");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"notes.txt", "shot.png", "shot.png.tmp", "shot.png.tmp-AAAAAA"}));
    EXPECT_TRUE(fs::is_symlink(dir / "shot.png.tmp"));
}
