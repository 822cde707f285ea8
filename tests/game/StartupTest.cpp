// The program's start-up: the entry classes in-process, and the built program as players run it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"
#include "game/ApplicationMain.h"
#include "game/DocumentClass.h"
#include "game/Main.h"
#include "game/screens/SplashState.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/PlatformHarness.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

using namespace flixkit;

using testsupport::ProgramRun;
using testsupport::runSkorvex;
using testsupport::skorvexProgram;

namespace {

// Runs the real start-up (ApplicationMain.main) headless for `frames` frames in this process, with
// `prepare` run on fresh engine globals first (to listen to their signals). Returns the exit code.
int runStartUp(int frames, const std::function<void()>& prepare) {
    // The working folder and run options are saved first because the start-up runs in this process
    // and can change both; restoring them at the end keeps later tests in this binary unaffected.
    const auto cwd = std::filesystem::current_path();
    const platform::RunOptions saved = platform::Lib::runOptions();
    platform::RunOptions options;
    options.headless = true;
    options.frames = frames;
    platform::Lib::setRunOptions(std::move(options));
    // The reset comes before `prepare`, so the listeners it adds sit on the signals the start-up
    // will use. Adding them first would lose them in the reset.
    FlxG::resetStatics();
    if (prepare) prepare();

    // Returns once the headless run has done its `frames` frames or stopped on an error; the exit
    // code is read from Lib afterwards rather than from this call.
    skorvex::ApplicationMain::main();

    const int code = platform::Lib::exitCode();
    // The live state is destroyed before the second reset, so nothing from this run is left in the
    // engine globals.
    if (FlxG::game && FlxG::game->_state) FlxG::game->_state->destroy();
    FlxG::resetStatics();
    platform::Lib::setRunOptions(saved);
    std::filesystem::current_path(cwd);
    return code;
}

} // namespace

TEST(Startup, TheRealStartUpRunsTheGameFromSplashState) {
    // The listeners only record what they see, because they run inside `main`. The checks come
    // after the run returns. `background` starts at white so that a colour never read cannot pass
    // as the expected black.
    struct Seen {
        std::string company, file, version;
        bool alignTopLeft = false, noScale = false, gameUnderMain = false, cwdIsProgramFolder = false;
        std::string title;
        int windowWidth = 0, windowHeight = 0;
        bool resizable = false;
        std::uint32_t background = 0xFFFFFFFF;
        double stageFrameRate = 0;
        int gameWidth = 0, gameHeight = 0;
        int stepMS = 0, maxAccumulation = 0, drawFramerate = 0;
        double zoom = 0;
        bool skipSplash = false;
        int steps = 0;
        bool splash = false, autoPauseOff = false, pixelPerfect = false;
        std::string firstState;
    };
    // Shared so the copies captured by the three lambdas all write to one record.
    auto seen = std::make_shared<Seen>();
    // Taken before the start-up, so the listener can tell whether the start-up left the working
    // folder where the test began.
    const auto programFolder = std::filesystem::canonical(std::filesystem::current_path());

    const int code = runStartUp(30, [seen, programFolder] {
        // Runs inside the start continuation, at the end of the first state switch.
        FlxG::signals->gameStarted->add(FlxSignalListener<>([seen, programFolder] {
            seen->company = platform::Lib::company();
            seen->file = platform::Lib::file();
            seen->version = platform::Lib::version();
            platform::Stage* stage = platform::Lib::stage();
            seen->alignTopLeft = stage->get_align() == platform::StageAlign::TOP_LEFT;
            seen->noScale = stage->get_scaleMode() == platform::StageScaleMode::NO_SCALE;
            // The game must sit under a Main, and that Main directly under Lib's root display
            // object.
            auto* main = dynamic_cast<skorvex::Main*>(FlxG::game->parent());
            seen->gameUnderMain = main && main->parent() == platform::Lib::current().get();
            seen->cwdIsProgramFolder =
                std::filesystem::canonical(std::filesystem::current_path()) == programFolder;
            SDL_Window* window = platform::Lib::window();
            seen->title = SDL_GetWindowTitle(window);
            SDL_GetWindowSize(window, &seen->windowWidth, &seen->windowHeight);
            seen->resizable = (SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE) != 0;
            seen->background = stage->get_color();
            seen->stageFrameRate = stage->get_frameRate();
            seen->gameWidth = FlxG::width;
            seen->gameHeight = FlxG::height;
            seen->stepMS = FlxG::game->_stepMS;
            seen->maxAccumulation = FlxG::game->_maxAccumulation;
            seen->drawFramerate = FlxG::drawFramerate;
            seen->zoom = FlxCamera::defaultZoom;
            seen->skipSplash = FlxG::game->_skipSplash;
        }));
        // `firstState` is written only while empty, so whichever of this listener and the
        // postUpdate one fires first fixes it.
        FlxG::signals->stateSwitched->add(FlxSignalListener<>([seen] {
            if (seen->firstState.empty() && FlxG::get_state()) seen->firstState = FlxG::get_state()->className();
        }));
        FlxG::signals->postUpdate->add(FlxSignalListener<>([seen] {
            ++seen->steps;
            // The logos take the first seconds of the run: the splash state is the first state.
            if (seen->firstState.empty() && FlxG::get_state()) seen->firstState = FlxG::get_state()->className();
            // Sticky: once the splash has been seen, later steps in other states do not clear it.
            seen->splash = seen->splash || seen->firstState == "SplashState";
            // Overwritten on every step, so the value checked is the one from the last step.
            seen->autoPauseOff = !FlxG::autoPause;
            seen->pixelPerfect = dynamic_cast<PixelPerfectScaleMode*>(FlxG::_scaleMode.get()) != nullptr;
        }));
    });

    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen->company, "Fizzwick");
    EXPECT_EQ(seen->file, "Skorvex");
    EXPECT_EQ(seen->version, "1.0.0");
    EXPECT_TRUE(seen->alignTopLeft);
    EXPECT_TRUE(seen->noScale);
    EXPECT_TRUE(seen->gameUnderMain);
    EXPECT_TRUE(seen->cwdIsProgramFolder);
    EXPECT_EQ(seen->title, "Skorvex");
    EXPECT_EQ(seen->windowWidth, 1024);
    EXPECT_EQ(seen->windowHeight, 768);
    EXPECT_TRUE(seen->resizable);
    // Masked-off alpha is not compared: the stage colour is expected as plain 0x000000.
    EXPECT_EQ(seen->background, 0x000000u);
    EXPECT_DOUBLE_EQ(seen->stageFrameRate, 60);
    // The game object: 1024 × 768 at zoom 1, 60 updates and 60 draws per second, no engine splash.
    EXPECT_EQ(seen->gameWidth, 1024);
    EXPECT_EQ(seen->gameHeight, 768);
    // 16 ms is 1000 / 60 with the fraction dropped; the accumulation cap of 32 ms allows at most
    // two steps' worth of backlog.
    EXPECT_EQ(seen->stepMS, 16);
    EXPECT_EQ(seen->maxAccumulation, 32);
    EXPECT_EQ(seen->drawFramerate, 60);
    EXPECT_DOUBLE_EQ(seen->zoom, 1);
    EXPECT_TRUE(seen->skipSplash);
    // About one step per frame of 16.7 ms.
    EXPECT_GE(seen->steps, 28);
    EXPECT_LE(seen->steps, 30);
    EXPECT_TRUE(seen->splash);
    EXPECT_TRUE(seen->autoPauseOff);
    EXPECT_TRUE(seen->pixelPerfect);
}

TEST(Startup, ErrorsInsideTheLoopOrTheStartContinuationEndTheProgramWithCode1) {
    enum class Where { Loop, StartContinuation, StartContinuationNonStandard };
    struct Case {
        const char* name;
        Where where;
        const char* message;
    };
    // Each case throws from a different place: a postUpdate listener, or the gameStarted listener
    // with an FlxError or with a plain int. Every one must end the run with code 1 and its message
    // on stderr.
    for (const Case c : {Case{"frame loop", Where::Loop, "Broken step"},
                         Case{"start continuation", Where::StartContinuation, "Broken start"},
                         Case{"start continuation, not an exception class", Where::StartContinuationNonStandard,
                              "unknown error"}}) {
        SCOPED_TRACE(c.name);
        auto steps = std::make_shared<int>(0);
        testing::internal::CaptureStderr();
        // Capturing `c` by reference is fine because runStartUp calls `prepare` before it returns.
        const int code = runStartUp(30, [&c, steps] {
            if (c.where == Where::StartContinuation)
                FlxG::signals->gameStarted->add(FlxSignalListener<>([] { throw FlxError("Broken start"); }));
            else if (c.where == Where::StartContinuationNonStandard)
                FlxG::signals->gameStarted->add(FlxSignalListener<>([] { throw 42; }));
            else
                FlxG::signals->postUpdate->add(FlxSignalListener<>([steps] {
                    // The throw is on the third step; checking that the count is still 3
                    // afterwards shows no step ran after the error.
                    if (++*steps == 3) throw FlxError("Broken step");
                }));
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        if (c.where == Where::Loop) {
            EXPECT_EQ(*steps, 3);
        }
    }
}

// Zoom −1 picks the smaller of the stage's ratios to 1024 × 768 and widens the game to fill the
// stage. For example, at 1280 × 720 the ratios are 1.25 and 0.9375, so the zoom is 0.9375 and 1280
// / 0.9375 = 1365.33 comes out as a 1366-wide game. The 1920 × 1080 case gives the same width.
TEST(Startup, MainFitsTheGameToTheStageWhenAskedForZoomMinusOne) {
    struct Case {
        int stageW, stageH;
        double zoom;
        int gameW, gameH;
    };
    for (const Case c : {Case{1280, 720, 0.9375, 1366, 768}, Case{1920, 1080, 1.40625, 1366, 768},
                         Case{1024, 768, 1, 1024, 768}}) {
        SCOPED_TRACE(std::to_string(c.stageW) + " x " + std::to_string(c.stageH));
        testsupport::PlatformHarness::Config config;
        config.width = c.stageW;
        config.height = c.stageH;
        testsupport::PlatformHarness h(config);
        FlxG::resetStatics();
        auto main = std::make_shared<skorvex::Main>();
        main->zoom = -1;
        // init runs inside this addChild, as in the start-up.
        h.root()->addChild(main);
        EXPECT_DOUBLE_EQ(main->zoom, c.zoom);
        EXPECT_EQ(main->gameWidth, c.gameW);
        EXPECT_EQ(main->gameHeight, c.gameH);
        EXPECT_EQ(FlxG::width, c.gameW);
        EXPECT_EQ(FlxG::height, c.gameH);
        ASSERT_EQ(main->numChildren(), 1);
        EXPECT_EQ(main->getChildAt(0), FlxG::game);
        // Main's added-to-stage listener is gone once init has run. The DocumentClass test below
        // shows it still in place on an instance never added.
        EXPECT_FALSE(main->hasEventListener(platform::Event::ADDED_TO_STAGE));
        FlxG::game->_state->destroy();
        FlxG::resetStatics();
    }
}

// A DocumentClass that is not on the display list has no stage of its own, yet get_stage still
// answers the harness's root stage.
TEST(Startup, TheDocumentClassAnswersTheRootStageOffTheDisplayList) {
    testsupport::PlatformHarness h;
    FlxG::resetStatics();
    auto document = std::make_shared<skorvex::DocumentClass>();
    EXPECT_EQ(document->stage(), nullptr);
    EXPECT_EQ(document->get_stage(), &h.stage());
    EXPECT_DOUBLE_EQ(document->zoom, 1);
    EXPECT_EQ(document->gameWidth, 1024);
    EXPECT_TRUE(document->skipSplash);
    EXPECT_TRUE(document->hasEventListener(platform::Event::ADDED_TO_STAGE));
    FlxG::resetStatics();
}

TEST(StartupProgram, HeadlessRunFromAnotherFolderWritesTheLastFrame) {
    if (!std::filesystem::exists(skorvexProgram())) GTEST_SKIP() << "no " << skorvexProgram();
    // Run from a fresh temporary folder, so the program must find its files without relying on the
    // working folder.
    const auto dir = testsupport::freshTempDir("startup");
    const auto shot = dir / "out.png";
    const ProgramRun r =
        runSkorvex("--headless --frames 120 --screenshot '" + shot.string() + "'", "", dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    const auto png = platform::BitmapData::fromFile(shot.string());
    ASSERT_NE(png, nullptr) << r.output;
    EXPECT_EQ(png->width(), 1024);
    EXPECT_EQ(png->height(), 768);
    // Two seconds in, the first wave has faded in from black: the sky and the street show.
    long notBlack = 0;
    // A sample of every 8th pixel in each direction gives 128 × 96 = 12288 points. The mask drops
    // alpha, so only colour counts, and more than 1000 non-black points means roughly 8% of the
    // frame shows something.
    for (int y = 0; y < png->height(); y += 8)
        for (int x = 0; x < png->width(); x += 8)
            if ((png->getPixel32(x, y) & 0xFFFFFF) != 0) ++notBlack;
    EXPECT_GT(notBlack, 1000);
    std::filesystem::remove_all(dir);
}

TEST(StartupProgram, AnErrorBeforeTheLoopShowsTheErrorAndExitsWithMinusOne) {
    if (!std::filesystem::exists(skorvexProgram())) GTEST_SKIP() << "no " << skorvexProgram();
    // An unknown SDL video driver makes the platform set-up fail before the frame loop starts.
    const ProgramRun r = runSkorvex("--frames 1", "SDL_VIDEODRIVER=no-such-driver");
    // The exit status is read as an unsigned byte, so −1 shows as 255.
    EXPECT_EQ(r.status, 255) << r.output; // −1
    EXPECT_NE(r.output.find("Error: "), std::string::npos) << r.output;
}
