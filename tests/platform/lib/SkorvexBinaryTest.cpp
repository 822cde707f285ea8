// Runs the built program the way players and scripts do.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/BitmapData.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

using testsupport::ProgramRun;

namespace {

// Runs the built program with the given argument string, extra environment and starting directory,
// and returns its exit status and output.
ProgramRun run(const std::string& args, const std::string& env = "", const std::string& from = "") {
    return testsupport::runSkorvex(args, env, from);
}

} // namespace

TEST(SkorvexBinary, HeadlessRunWritesTheLastFrame) {
    // If the program has not been built, the test is skipped rather than failed.
    if (!std::filesystem::exists(testsupport::skorvexProgram()))
        GTEST_SKIP() << "no " << testsupport::skorvexProgram();
    const auto dir = testsupport::freshTempDir("binary");
    const auto shot = dir / "out.png";
    // The single quotes keep a path containing spaces as one argument.
    const ProgramRun r = run("--headless --frames 120 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    const auto png = platform::BitmapData::fromFile(shot.string());
    ASSERT_NE(png, nullptr) << r.output;
    // No size is given on the command line, so the image has the program's own stage size of 1024
    // by 768.
    EXPECT_EQ(png->width(), 1024);
    EXPECT_EQ(png->height(), 768);
    // A copy is kept in the shared output directory so the frame can be inspected after the run.
    std::filesystem::copy_file(shot, testsupport::outputDir() / "platform-skorvex-headless.png",
                               std::filesystem::copy_options::overwrite_existing);

    // A relative name counts from where the program was started, not from its own folder.
    const ProgramRun relative = run("--headless --frames 2 --screenshot rel.png", "", dir.string());
    EXPECT_EQ(relative.status, 0) << relative.output;
    // The screenshot path is fixed at start-up, before the program changes to its own folder, so
    // the file lands in dir.
    EXPECT_TRUE(std::filesystem::exists(dir / "rel.png")) << relative.output;
    EXPECT_FALSE(std::filesystem::exists(testsupport::skorvexProgram().parent_path() / "rel.png"));
    std::filesystem::remove_all(dir);
}

TEST(SkorvexBinary, ExitCodes) {
    if (!std::filesystem::exists(testsupport::skorvexProgram()))
        GTEST_SKIP() << "no " << testsupport::skorvexProgram();
    ProgramRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("Usage: skorvex"), std::string::npos);
    r = run("--bogus");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown option \"--bogus\""), std::string::npos) << r.output;
    // A non-numeric --frames value is a usage error too.
    r = run("--headless --frames many");
    EXPECT_EQ(r.status, 2);

    const auto dir = testsupport::freshTempDir("binary");
    const auto script = dir / "input.txt";
    std::ofstream(script) << "1 key down LEFT\n2 pad 0 button down 7\n3 pad 0 button up 7\n4 key up LEFT\n";
    r = run("--headless --frames 5 --input '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    // A fresh ofstream truncates the file, so the script is replaced, and its second line holds an
    // unknown action.
    std::ofstream(script) << "1 key down LEFT\n1 kick\n";
    r = run("--headless --frames 5 --input '" + script.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("input.txt:2"), std::string::npos) << r.output;

    // No video system at all: the start-up guard reports the error and exits with -1 (255).
    r = run("--frames 1", "SDL_VIDEODRIVER=no-such-driver");
    EXPECT_EQ(r.status, 255) << r.output;
    EXPECT_NE(r.output.find("Error"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}
