// The built program driven by the scripted inputs of tests/scenarios: each runs to its end, and the
// same seed and input give the same frame, pixel for pixel. Golden frames of the play state, taken
// in-process at fixed steps, in two sky styles.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/PlayState.h"
#include "game/actors/Player.h"
#include "game/support/PlayHarness.h"
#include "platform/display/BitmapData.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace scenariotest {

std::filesystem::path scenario(const std::string& name) {
    return testsupport::sourceDir() / "tests" / "scenarios" / (name + ".input");
}

// Runs a scenario headless with seed 1 and returns its last frame.
std::shared_ptr<platform::BitmapData> run(const std::string& name, int frames, const std::string& shotName) {
    const auto dir = testsupport::freshTempDir("scenario-" + shotName);
    const auto shot = dir / "out.png";
    const testsupport::ProgramRun r = testsupport::runSkorvex(
        "--headless --seed 1 --frames " + std::to_string(frames) + " --input '" + scenario(name).string() +
            "' --screenshot '" + shot.string() + "'",
        "", dir.string());
    EXPECT_EQ(r.status, 0) << name << ": " << r.output;
    auto png = platform::BitmapData::fromFile(shot.string());
    std::filesystem::remove_all(dir);
    return png;
}

bool samePixels(const platform::BitmapData& a, const platform::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
}

} // namespace scenariotest

TEST(Scenarios, EveryScriptRunsToItsEnd) {
    if (!std::filesystem::exists(testsupport::skorvexProgram())) GTEST_SKIP() << "no program";
    for (const char* name : {"walk", "rocket", "sprint", "pause"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(scenariotest::run(name, 1360, name));
    }
}

TEST(Scenarios, TheSameSeedAndInputGiveTheSameFrame) {
    if (!std::filesystem::exists(testsupport::skorvexProgram())) GTEST_SKIP() << "no program";
    const auto first = scenariotest::run("shoot", 1220, "shoot-1");
    const auto second = scenariotest::run("shoot", 1220, "shoot-2");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(scenariotest::samePixels(*first, *second));
}

TEST(PlayStateGolden, WavesInTwoSkyStyles) {
    for (const int wave : {1, 5}) {
        SCOPED_TRACE(wave);
        playtest::PlayHarness play(wave);
        play.steps(90); // faded in, banners up
        const auto frame = play.engine().platform().capture();
        ASSERT_TRUE(frame);
        const std::string name =
            "game-wave" + std::to_string(wave) + "-" + play.engine().platform().rendererName() + ".png";
        const bool haveGolden = std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name);
        if (!haveGolden && !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
            frame->savePNG((testsupport::outputDir() / name).string());
            GTEST_SKIP() << "no golden image " << name << " for this renderer";
        }
        EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
    }
}
