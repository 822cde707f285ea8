/*
 * Checks that Path splits a path string into folder, file name and extension, and that toString
 * joins them back. It keeps backslash separators and drops a folder that was reset. It also checks
 * splitAndTrim, which cuts at any listed separator and trims white space from each piece.
 */
#include "platform/utils/Path.h"
#include "platform/utils/StringSplit.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using platform::Path;

TEST(PathTest, SplitsIntoFolderFileAndExtension) {
    // An empty optional marks a part as absent, which differs from an empty string.
    const std::optional<std::string> none;
    const struct {
        const char* path;
        std::optional<std::string> dir;
        const char* file;
        std::optional<std::string> ext;
    } cases[] = {
        {"assets/images/Kolbo.png", "assets/images", "Kolbo", "png"},
        {"Tiles.png", none, "Tiles", "png"},
        {"folder/sub/Tiles", "folder/sub", "Tiles", none},
        {"my.folder/v1.2/Tiles", "my.folder/v1.2", "Tiles", none},
        {"my.folder/archive.tar.gz", "my.folder", "archive.tar", "gz"},
        {"../tiles/Sheet.png", "../tiles", "Sheet", "png"},
        {"dir/file.", "dir", "file", ""},
        {"dir/.hidden", "dir", "", "hidden"},
        {"dir/", "dir", "", none},
        {"/Sheet.png", "", "Sheet", "png"},
        {"", none, "", none},
    };
    // Every case must also join back to exactly its input.
    for (const auto& c : cases) {
        const Path path(c.path);
        EXPECT_EQ(path.dir, c.dir) << c.path;
        EXPECT_EQ(path.file, c.file) << c.path;
        EXPECT_EQ(path.ext, c.ext) << c.path;
        EXPECT_EQ(path.toString(), c.path) << "joins back";
    }
}

TEST(PathTest, KeepsBackslashSeparators) {
    const Path path("maps\\tiles\\Sheet.png");
    EXPECT_EQ(path.dir, "maps\\tiles");
    EXPECT_EQ(path.file, "Sheet");
    EXPECT_TRUE(path.backslash);
    EXPECT_EQ(path.toString(), "maps\\tiles\\Sheet.png");

    // With the folder reset and the extension changed, only "c.jpg" is written.
    Path changed("a/b/c.png");
    changed.dir.reset();
    changed.ext = "jpg";
    EXPECT_EQ(changed.toString(), "c.jpg");
}

TEST(StringSplitTest, CutsAtEverySeparatorAndTrimsWhiteSpace) {
    using V = std::vector<std::string>;
    EXPECT_EQ(platform::splitAndTrim("Walls, Sky;Clouds|Objects", ",;|"),
              (V{"Walls", "Sky", "Clouds", "Objects"}));
    // Two separators in a row give an empty piece between them.
    EXPECT_EQ(platform::splitAndTrim("a,,b", ",;|"), (V{"a", "", "b"}));
    EXPECT_EQ(platform::splitAndTrim(" \t\n\v\f\rname \r\n", ",;|"), (V{"name"}));
    // Empty input still gives one empty piece, and a lone separator gives two.
    EXPECT_EQ(platform::splitAndTrim("", ",;|"), (V{""}));
    EXPECT_EQ(platform::splitAndTrim(";", ",;|"), (V{"", ""}));
    // Only the ends of a piece are trimmed, so the inner space in "in ner" stays.
    EXPECT_EQ(platform::splitAndTrim("in ner , x", ","), (V{"in ner", "x"}));
}
