#include "support/TestPaths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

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
    return dir;
}

} // namespace testsupport
