// Programs that embed the game and end in the middle of a wave without tearing it down first: however
// the program ends, and whoever still holds the game, nothing on the way out reaches a static that
// is already gone.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/SaveFolder.h"
#include "support/TestPaths.h"

namespace exitmidwavetest {

struct Run {
    int status = -1;
    std::string errors;
};

// Runs the helper program (built next to the tests) under the tests' leak suppressions; only its
// standard error is kept: the game's trace lines go to standard output.
Run runHelper(const std::string& mode) {
    const auto program = std::filesystem::current_path() / "exit_mid_wave";
    const auto suppressions = testsupport::sourceDir() / "tests" / "support" / "lsan.supp";
    const std::string cmd = "LSAN_OPTIONS=suppressions='" + suppressions.string() + "' '" + program.string() +
                            "' " + mode + " 2>&1 >/dev/null";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.errors += buf;
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace exitmidwavetest

TEST(ExitMidWave, EveryWayOfEndingTheProgramIsClean) {
    if (!std::filesystem::exists(std::filesystem::current_path() / "exit_mid_wave"))
        GTEST_SKIP() << "no helper";
    const testsupport::SaveFolder save("exit-mid-wave");
    for (const char* mode : {"return", "exit", "held-after", "held-before"}) {
        SCOPED_TRACE(mode);
        const auto run = exitmidwavetest::runHelper(mode);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    }
}
