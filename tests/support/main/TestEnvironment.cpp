// Linked straight into every test executable (not through the support library, whose unused
// objects the linker would drop): the environment every test runs in, whatever runs the binary.
#include <gtest/gtest.h>

#include <cstdlib>

#include "flixkit/system/Statics.h"

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

struct TestEnvironment {
    TestEnvironment() {
        // No display and no sound card: SDL's offscreen video and dummy audio drivers.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SKORVEX_TEST_OUTPUT", SKORVEX_TEST_OUTPUT_DIR, 0);
        setenv("SKORVEX_SOURCE_DIR", SKORVEX_SOURCE_DIR_PATH, 0);
    }
};

const TestEnvironment environment;

// Every test starts from the statics a fresh process has, so tests can share a process (and run
// in any order) without depending on one another.
class FreshStatics : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { flixkit::Statics::resetAll(); }
};

const bool freshStaticsListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatics);
    return true;
}();

} // namespace
