// The build step that stages the asset folder and writes its manifest, run on a small folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets/Assets.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;
using platform::Assets;
using platform::AssetType;

namespace {

// Runs the staging script in CMake's script mode with SRC, DST and FONT_DIR set, with stderr
// folded into stdout. It returns the script's exit status, or −1 when the pipe cannot be opened or
// the process does not exit normally.
int stage(const fs::path& src, const fs::path& dst, const fs::path& fontDir) {
    const std::string cmd = "cmake -DSRC='" + src.string() + "' -DDST='" + dst.string() + "' -DFONT_DIR='" +
                            fontDir.string() + "' -P '" +
                            (testsupport::sourceDir() / "cmake/StageAssets.cmake").string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[256];
    // The output is read and discarded; draining it keeps the child from blocking on a full pipe
    // before pclose waits for it.
    while (std::fgets(buf, sizeof buf, p)) {
    }
    // pclose returns a wait status, not the exit code, hence the WIFEXITED/WEXITSTATUS decoding.
    const int raw = pclose(p);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void write(const fs::path& file, const std::string& text) {
    // Parent folders are created first, so nested fixture paths can be written in one call.
    fs::create_directories(file.parent_path());
    // The temporary stream flushes and closes at the end of the statement; binary mode writes the
    // bytes as given.
    std::ofstream(file, std::ios::binary) << text;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    // A missing file leaves the stream empty, so the result is "".
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(StagedManifest, ListsEveryStagedFileAndDropsFilesWhoseSourceIsGone) {
    const fs::path root = testsupport::freshTempDir("stage");
    const fs::path src = root / "src/assets", dst = root / "build/assets", fonts = root / "fonts";
    write(src / "images/Kolbo.png", "png");
    write(src / "sounds/GunShot.wav", "wav");
    write(src / "music/Theme.ogg", "ogg");
    write(src / "data/Map1.tmx", "<map/>");
    write(src / "README.md", "notes");
    write(fonts / "opentype/league-spartan/LeagueSpartan-Bold.otf", "otf");
    write(fonts / "opentype/league-spartan/LeagueSpartan-Black.otf", "otf");
    write(fonts / "truetype/dseg/DSEG7Classic-Bold.ttf", "ttf");
    // The script must exit with 0 before any manifest check means anything.
    ASSERT_EQ(stage(src, dst, fonts), 0);

    Assets::init(dst / "manifest.json");
    // The expected list is sorted and prefixed with "assets/". It has three fonts under fixed
    // names that differ from the font sources' file names, and it has no README.md.
    EXPECT_EQ(Assets::list(),
              (std::vector<std::string>{"assets/data/Map1.tmx", "assets/fonts/MicroFont.ttf",
                                        "assets/fonts/TextFont.ttf", "assets/fonts/ValdromeFont.ttf",
                                        "assets/images/Kolbo.png", "assets/music/Theme.ogg",
                                        "assets/sounds/GunShot.wav"}));
    EXPECT_EQ(Assets::list(AssetType::MUSIC), std::vector<std::string>{"assets/music/Theme.ogg"});
    // Lookup by bare name, with no folder or extension.
    EXPECT_EQ(Assets::getPath("GunShot"), "assets/sounds/GunShot.wav");
    EXPECT_TRUE(Assets::exists("Kolbo", AssetType::IMAGE));
    EXPECT_EQ(Assets::getText("assets/data/Map1.tmx"), "<map/>");
    EXPECT_FALSE(fs::exists(dst / "README.md"));
    // Fonts carry their size scale; a face drawn as it is carries none.
    EXPECT_EQ(Assets::resolve("assets/fonts/MicroFont.ttf")->fontScale, 0.5);
    // 0.875 and 0.5 are exact in binary, so exact double equality holds.
    EXPECT_EQ(Assets::resolve("assets/fonts/TextFont.ttf")->fontScale, 0.875);
    EXPECT_EQ(Assets::resolve("assets/fonts/ValdromeFont.ttf")->fontScale, 1.0);

    // A renamed asset: the old name leaves the staged folder and the manifest; fonts stay.
    fs::rename(src / "images/Kolbo.png", src / "images/Hero.png");
    // Staging into the same destination a second time checks that outputs whose sources are gone
    // get removed.
    ASSERT_EQ(stage(src, dst, fonts), 0);
    EXPECT_FALSE(fs::exists(dst / "images/Kolbo.png"));
    EXPECT_TRUE(fs::exists(dst / "images/Hero.png"));
    EXPECT_TRUE(fs::exists(dst / "fonts/TextFont.ttf"));
    // The manifest is read as raw text, so the checks do not depend on what Assets parsed at init.
    const std::string manifest = read(dst / "manifest.json");
    EXPECT_EQ(manifest.find("Kolbo"), std::string::npos) << manifest;
    // The quotes require the full path as a JSON string, not a substring of another entry.
    EXPECT_NE(manifest.find("\"assets/images/Hero.png\""), std::string::npos) << manifest;

    // Clears Assets' static state so later tests do not see this manifest, then deletes the
    // temporary tree.
    Assets::reset();
    fs::remove_all(root);
}
