// The built program driven by the scripted inputs of tests/scenarios: each runs to its end, and the
// same seed and input give the same frame, pixel for pixel, whether or not the frames before it
// were rendered. Golden frames of the play state, taken in-process at fixed steps, in two sky
// styles.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/screens/SplashState.h"
#include "game/support/PlayHarness.h"
#include "platform/display/BitmapData.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineHarness.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace scenariotest {

std::filesystem::path scenario(const std::string& name) {
    return testsupport::sourceDir() / "tests" / "scenarios" / (name + ".input");
}

// Runs a scenario headless with seed 1 (and the extra options) and returns its last frame.
std::shared_ptr<platform::BitmapData> run(const std::string& name, int frames, const std::string& shotName,
                                          const std::string& extra = "") {
    const auto dir = testsupport::freshTempDir("scenario-" + shotName);
    const auto shot = dir / "out.png";
    const testsupport::ProgramRun r = testsupport::runSkorvex(
        "--headless " + extra + " --seed 1 --frames " + std::to_string(frames) + " --input '" +
            scenario(name).string() + "' --screenshot '" + shot.string() + "'",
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

// What a stretch of a scenario leaves: its last frame and some of the state its steps read.
struct Outcome {
    std::shared_ptr<platform::BitmapData> frame;
    std::int32_t random = 0, score = 0, lives = 0;
    std::string state;
    double playerX = 0, playerZ = 0;
};

// The first frames of a scenario, played in-process from the start-up screens on the program's
// clock, rendering every frame or (as the program does headless) none before the captured one.
Outcome playInProcess(const std::string& name, int frames, bool renderOnlySavedFrame) {
    playtest::resetGameStatics();
    Outcome out;
    {
        testsupport::EngineHarness::Config config;
        config.options.input = platform::ScriptedInput::load(scenario(name).string());
        config.options.renderOnlySavedFrame = renderOnlySavedFrame;
        testsupport::EngineHarness run(config,
                                       testsupport::EngineHarness::stateClass<skorvex::SplashState>());
        for (int frame = 1; frame <= frames; ++frame) run.platformFrames(1, playtest::programFrameMs(frame));
        out.frame = run.platform().capture();
        out.random = flixkit::FlxRandom::_internalSeed;
        out.score = skorvex::Globals::playerScore;
        out.lives = skorvex::Globals::playerLives;
        out.state = std::string(run.state()->className());
        if (const auto play = run.stateAs<skorvex::PlayState>(); play && play->player) {
            out.playerX = play->player->x;
            out.playerZ = play->player->z;
        }
    }
    playtest::resetGameStatics();
    return out;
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

// Headless runs leave every frame but the saved one unrendered. Rendering changes nothing that a
// step reads, so the start-up screens, the title's access code, the debug menu and the first
// steps of wave 1 come out the same either way: the same frame, random draws and game state.
TEST(Scenarios, SkippingTheRendersOfUnsavedFramesChangesNothing) {
    const auto every = scenariotest::playInProcess("all-waves", 1500, false);
    const auto saved = scenariotest::playInProcess("all-waves", 1500, true);
    ASSERT_TRUE(every.frame && saved.frame);
    EXPECT_TRUE(scenariotest::samePixels(*every.frame, *saved.frame));
    EXPECT_EQ(saved.random, every.random);
    EXPECT_EQ(saved.score, every.score);
    EXPECT_EQ(saved.lives, every.lives);
    EXPECT_EQ(saved.playerX, every.playerX);
    EXPECT_EQ(saved.playerZ, every.playerZ);
    // The stretch reached the street through the debug menu, with the invincible player walking.
    EXPECT_EQ(saved.state, "PlayState");
    EXPECT_EQ(saved.lives, 99);
    EXPECT_GT(saved.playerX, 300);
}

// The program itself: its saved last frame is the same whether or not it rendered the others.
TEST(Scenarios, TheProgramSavesTheSameFrameWithOrWithoutRenderingTheOthers) {
    if (!std::filesystem::exists(testsupport::skorvexProgram())) GTEST_SKIP() << "no program";
    const auto skipped = scenariotest::run("pause", 1360, "pause-skipped");
    const auto rendered = scenariotest::run("pause", 1360, "pause-rendered", "--draw-every-frame");
    ASSERT_TRUE(skipped && rendered);
    EXPECT_TRUE(scenariotest::samePixels(*skipped, *rendered));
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
