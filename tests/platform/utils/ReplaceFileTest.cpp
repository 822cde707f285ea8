#include "platform/utils/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "support/FileSizeLimit.h"
#include "support/TestPaths.h"

using platform::replaceFile;
namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void putFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(ReplaceFile, WritesTheWholeFileWithTheUsualModeAndLeavesNothingElse) {
    const fs::path dir = testsupport::freshTempDir("replace");
    const fs::path target = dir / "out.bin";
    const mode_t oldMask = ::umask(027);
    const std::string bytes = std::string("a\0b", 3) + std::string(100000, 'x');
    const std::error_code made = replaceFile(target, bytes);
    ::umask(oldMask);
    ASSERT_FALSE(made) << made.message();
    EXPECT_EQ(contentsOf(target), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u); // as a plain new file would be: 0666 less the umask

    // A shorter text replaces a longer one exactly, an empty one too.
    ASSERT_FALSE(replaceFile(target, "short"));
    EXPECT_EQ(contentsOf(target), "short");
    ASSERT_FALSE(replaceFile(target, ""));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"out.bin"});
}

// Nothing that bears a name next to the target is opened: not a link planted at the fixed name
// temporary files once had, nor links or a crashed writer's leftovers at names of the pattern they
// have now. A link at the target's own name is replaced, not written through.
TEST(ReplaceFile, LinksAndLeftoversAreNeverWrittenThrough) {
    const fs::path dir = testsupport::freshTempDir("replace");
    const fs::path victim = dir / "victim.txt";
    putFile(victim, "my notes");
    const fs::path target = dir / "slot.sol";
    fs::create_symlink(victim, dir / "slot.sol.tmp");
    fs::create_symlink(victim, dir / "slot.sol.tmp-AAAAAA");
    fs::create_symlink(dir / "made.txt", dir / "slot.sol.tmp-BBBBBB");
    putFile(dir / "slot.sol.tmp-CCCCCC", "half a reco");
    const std::set<std::string> before = namesIn(dir);

    for (const std::string text : {"one", "two"}) {
        ASSERT_FALSE(replaceFile(target, text));
        EXPECT_EQ(contentsOf(target), text);
        EXPECT_FALSE(fs::is_symlink(target));
    }
    EXPECT_EQ(contentsOf(victim), "my notes");
    EXPECT_FALSE(fs::exists(dir / "made.txt"));
    EXPECT_EQ(contentsOf(dir / "slot.sol.tmp-CCCCCC"), "half a reco");
    std::set<std::string> expected = before;
    expected.insert("slot.sol");
    EXPECT_EQ(namesIn(dir), expected);

    const fs::path linked = dir / "linked.png";
    fs::create_symlink(victim, linked);
    ASSERT_FALSE(replaceFile(linked, "picture"));
    EXPECT_FALSE(fs::is_symlink(linked));
    EXPECT_EQ(contentsOf(linked), "picture");
    EXPECT_EQ(contentsOf(victim), "my notes");
}

TEST(ReplaceFile, AFailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
    const fs::path dir = testsupport::freshTempDir("replace");
    const fs::path target = dir / "kept.txt";
    putFile(target, "old text");

    // The temporary file cannot be written whole.
    std::error_code cut;
    {
        testsupport::FileSizeLimit limit(4096);
        cut = replaceFile(target, std::string(8192, 'n'));
    }
    EXPECT_EQ(cut, std::errc::file_too_large);
    EXPECT_EQ(contentsOf(target), "old text");

    // The rename cannot be made: a folder holds the name.
    fs::create_directories(dir / "busy" / "inside");
    EXPECT_TRUE(replaceFile(dir / "busy", "text"));
    EXPECT_TRUE(fs::is_directory(dir / "busy" / "inside"));

    // There is no folder to write in.
    EXPECT_EQ(replaceFile(dir / "missing" / "x.txt", "text"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"kept.txt", "busy"}));
}
