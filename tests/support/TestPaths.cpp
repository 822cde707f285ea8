#include "support/TestPaths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

// Removes the temporary folders a test made once it has passed; a failed test's folders stay
// for a look. Without this every run leaves its files (some tests write megabytes) in /tmp.
class TempDirSweeper : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (info.result() && info.result()->Passed()) {
            std::error_code ignored;
            for (const auto& dir : dirs) std::filesystem::remove_all(dir, ignored);
        }
        dirs.clear();
    }
    std::vector<std::filesystem::path> dirs;
};

TempDirSweeper* sweeper() {
    static TempDirSweeper* instance = [] {
        auto* made = new TempDirSweeper; // owned by gtest's listener list
        ::testing::UnitTest::GetInstance()->listeners().Append(made);
        return made;
    }();
    return instance;
}

} // namespace

std::filesystem::path outputDir() {
    const char* env = std::getenv("SKORVEX_TEST_OUTPUT");
    std::filesystem::path dir = env ? env : "test-output";
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path sourceDir() {
    const char* env = std::getenv("SKORVEX_SOURCE_DIR");
    return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

std::filesystem::path freshTempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag;
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / ("skorvex-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (info) sweeper()->dirs.push_back(dir);
    return dir;
}

} // namespace testsupport
