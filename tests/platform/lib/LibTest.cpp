/*
 * Tests the platform library's run loop and global services: the virtual clock, booting through
 * Lib::create with a start continuation, and exit codes from listener errors and Lib::exit. It
 * also covers headless screenshots, URL opening, package data and the software renderer fallback.
 * Several tests run Lib::create through runCreate, which installs headless RunOptions for one run
 * and restores the previous ones afterwards. The other tests use PlatformHarness, which steps
 * frames under test control. Lib's state is global, so runCreate reads the exit code only after
 * create has returned.
 */
#include "platform/Lib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"

using namespace platform;
using testsupport::PlatformHarness;

namespace {

// Runs Lib::create headless with the given frame limit and start continuation.
int runCreate(int frames, const std::function<void()>& start, const std::string& screenshot = "",
              bool renderOnlySavedFrame = false) {
    // RunOptions are global to Lib, so the current ones are saved first and each run can change
    // them without affecting later tests.
    const RunOptions saved = Lib::runOptions();
    RunOptions o;
    o.headless = true;
    o.frames = frames;
    o.screenshot = screenshot;
    o.renderOnlySavedFrame = renderOnlySavedFrame;
    Lib::setRunOptions(std::move(o));
    // create returns only once the frame limit, Lib::exit or an error has ended the loop. The
    // stage is 64 by 48 at 60 fps on background 0x336699.
    Lib::create(start, 64, 48, 60.0, 0x336699, Lib::HARDWARE | Lib::VSYNC, "Skorvex test");
    Lib::setRunOptions(saved);
    // The exit code is read after the options are restored; it stays as the finished run left it.
    return Lib::exitCode();
}

// Counts the times a renderer draws it.
class RenderProbe : public DisplayObject {
public:
    // Keeps a reference to the caller's counter, so that counter must outlive the probe.
    explicit RenderProbe(int& renders) : _renders(renders) {}
    // Draws nothing and only counts how many times a renderer draws this object.
    void renderSelf(RenderTarget&, const RenderState&) const override { ++_renders; }

private:
    int& _renders;
};

} // namespace

// Pins the numeric values of the flag constants, so a change to any of them fails here.
TEST(Lib, FlagValues) {
    EXPECT_EQ(Lib::RESIZABLE | Lib::HARDWARE | Lib::VSYNC | Lib::ALLOW_SHADERS, 156);
    EXPECT_EQ(Lib::HW_AA_HIRES, 96);
    EXPECT_EQ(Lib::STENCIL_BUFFER, 1024);
}

// The timer is virtual: it moves by one frame period per frame, which is why exact millisecond
// values can be expected.
TEST(Lib, TheVirtualClockAdvancesOneFramePerFrame) {
    PlatformHarness h;
    EXPECT_EQ(Lib::getTimer(), 0);
    std::vector<int> atEnterFrame;
    h.stage().addEventListener(Event::ENTER_FRAME,
                               EventListener([&](Event&) { atEnterFrame.push_back(Lib::getTimer()); }));
    h.step(3);
    // At 60 fps frame 1 ends at 16.67 ms, reported as 16, frame 2 at 33.33, reported as 33, and
    // frame 3 at exactly 50.
    EXPECT_EQ(atEnterFrame, (std::vector<int>{16, 33, 50}));
    h.step(57);
    EXPECT_EQ(Lib::getTimer(), 1000); // 60 frames of 1000/60 ms, summed without rounding
    h.stage().set_frameRate(10);      // the loop follows the stage's rate
    h.step(2);
    // At 10 fps each frame is 100 ms, so two more frames move the timer from 1000 to 1200.
    EXPECT_EQ(Lib::getTimer(), 1200);
    // frameCount counts every stepped frame, including those at the old rate: 3 + 57 + 2 = 62.
    EXPECT_EQ(Lib::frameCount(), 62);
}

TEST(Lib, StageAndRootExistWhenTheStartContinuationRuns) {
    int frames = 0;
    bool sawStage = false;
    const int code = runCreate(5, [&] {
        ASSERT_NE(Lib::current(), nullptr);
        Stage* stage = Lib::current()->stage();
        ASSERT_NE(stage, nullptr);
        // The result is stored in a flag because an ASSERT inside the lambda only returns from the
        // lambda, not from the test.
        sawStage = stage->stageWidth() == 64 && stage->stageHeight() == 48 && stage->get_frameRate() == 60.0;
        stage->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) { ++frames; }));
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sawStage);
    // A limit of 5 frames gives exactly 5 enterFrame dispatches.
    EXPECT_EQ(frames, 5);
    // Once create has returned, Lib no longer reports itself as booted.
    EXPECT_FALSE(Lib::booted());
}

// An exception from a listener stops the loop in the frame where it was thrown. It prints the
// message and the event type to stderr and gives exit code 1.
TEST(Lib, AnErrorInAListenerEndsTheLoopWithCodeOne) {
    int frames = 0;
    testing::internal::CaptureStderr();
    const int code = runCreate(100, [&] {
        Lib::stage()->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) {
                                           if (++frames == 3) throw std::runtime_error("boom");
                                       }));
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(frames, 3);
    EXPECT_NE(err.find("boom"), std::string::npos) << err;
    EXPECT_NE(err.find("enterFrame"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    // An exception thrown by the start continuation itself is reported the same way, also with
    // code 1.
    EXPECT_EQ(runCreate(10, [] { throw std::runtime_error("bad start"); }), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad start"), std::string::npos);
    EXPECT_FALSE(Lib::booted());
}

TEST(Lib, ExitEndsTheLoopWithItsCode) {
    int frames = 0;
    // A frame limit of 0 sets no limit, so here only Lib::exit ends the loop, and its argument
    // becomes the exit code.
    const int code = runCreate(0, [&] {
        Lib::stage()->addEventListener(Event::ENTER_FRAME, EventListener([&](Event&) {
                                           if (++frames == 4) Lib::exit(3);
                                       }));
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(frames, 4);
}

TEST(Lib, ScreenshotIsTheLastFrame) {
    const auto dir = testsupport::freshTempDir("shot");
    const auto path = (dir / "frame.png").string();
    // Two frames with nothing added leave only the background in the saved image.
    EXPECT_EQ(runCreate(
                  2, [] {}, path),
              0);
    const auto png = BitmapData::fromFile(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 64);
    EXPECT_EQ(png->height(), 48);
    EXPECT_EQ(png->getPixel(10, 10), 0x336699u); // the background colour of create()
    testing::internal::CaptureStderr();
    // A path inside a directory that does not exist makes the save fail. That turns an otherwise
    // good run into exit code 1, with a message that mentions the screenshot.
    EXPECT_EQ(runCreate(
                  1, [] {}, (dir / "missing" / "x.png").string()),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("screenshot"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A headless run that renders only its saved frame still sends every frame's "enterFrame"; the
// screenshot shows the stage as the last frame left it.
TEST(Lib, AHeadlessRunRendersOnlyTheFrameItSaves) {
    const auto dir = testsupport::freshTempDir("saved-only");
    // The same start code runs twice, once drawing only the saved frame and once drawing every
    // frame.
    for (const bool savedOnly : {true, false}) {
        SCOPED_TRACE(savedOnly);
        const auto path = (dir / (savedOnly ? "saved.png" : "every.png")).string();
        int renders = 0, frames = 0;
        const auto start = [&] {
            auto square = std::make_shared<Shape>();
            Lib::current()->addChild(square);
            // The probe sits on the stage's display list, so every render of the stage increments
            // renders.
            Lib::current()->addChild(std::make_shared<RenderProbe>(renders));
            Lib::stage()->addEventListener(Event::ENTER_FRAME, EventListener([&frames, square](Event&) {
                                               square->graphics()->clear();
                                               // Frames 1 to 4 fill red and frame 5 fills green, so
                                               // a green pixel shows that the saved image was drawn
                                               // after the last enterFrame.
                                               square->graphics()->beginFill(++frames < 5 ? 0xFF0000
                                                                                          : 0x00FF00);
                                               square->graphics()->drawRect(0, 0, 20, 20);
                                           }));
        };
        EXPECT_EQ(runCreate(5, start, path, savedOnly), 0);
        EXPECT_EQ(frames, 5);
        EXPECT_EQ(renders, savedOnly ? 1 : 6); // every frame, and the saved one again
        const auto png = BitmapData::fromFile(path);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->getPixel(10, 10), 0x00FF00u);
        // (40, 40) lies outside the 20 by 20 square, so it shows the background.
        EXPECT_EQ(png->getPixel(40, 40), 0x336699u);
    }
    std::filesystem::remove_all(dir);
}

// Each refused URL adds one trace line. The first explains the scheme rule, and the last, a
// well-formed https address, is refused only because the run is headless. An address containing a
// space is refused as well.
TEST(Lib, GetUrlOpensOnlyWebAddressesAndNothingHeadless) {
    PlatformHarness h;
    EXPECT_FALSE(Lib::getURL("file:///etc/passwd"));
    EXPECT_FALSE(Lib::getURL("javascript:alert(1)"));
    EXPECT_FALSE(Lib::getURL("https://example.com/a b"));
    EXPECT_FALSE(Lib::getURL("https://example.com/")); // headless: never opened
    ASSERT_EQ(h.traces().size(), 4u);
    EXPECT_NE(h.traces()[0].find("only http and https"), std::string::npos);
    EXPECT_NE(h.traces()[3].find("headless"), std::string::npos);
}

TEST(Lib, PackageAndWorkingDirectory) {
    // setPackage stores the strings that the accessors then return unchanged.
    Lib::setPackage("Fizzwick", "Skorvex", "com.fizzwick.skorvex", "1.0.0");
    EXPECT_EQ(Lib::company(), "Fizzwick");
    EXPECT_EQ(Lib::version(), "1.0.0");
    const auto before = std::filesystem::current_path();
    // Changes the process's working directory to the folder holding the test executable,
    // recognised by either of the two test binary names.
    EXPECT_TRUE(Lib::setWorkingDirectoryToExecutable());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / "platform_tests") ||
                std::filesystem::exists(std::filesystem::current_path() / "h2_tests"));
    // Restores the original directory so that relative paths in later tests still resolve.
    std::filesystem::current_path(before);
}

// Pointing SDL's EGL driver at a missing library stops the accelerated renderer from starting. The
// harness must then fall back to software and say so in its first trace.
TEST(Lib, WithoutAnAcceleratedRendererHeadlessRunsFallBackToSoftware) {
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    {
        PlatformHarness::Config c;
        c.width = 32;
        c.height = 16;
        c.background = 0x00FF00;
        PlatformHarness h(c);
        EXPECT_EQ(h.rendererName(), "software");
        ASSERT_FALSE(h.traces().empty());
        EXPECT_NE(h.traces()[0].find("software renderer"), std::string::npos);
        h.step();
        // The software renderer still clears the frame to the configured background.
        EXPECT_EQ(h.capture()->getPixel(5, 5), 0x00FF00u);
    }
    // The variable is removed only after the harness has been destroyed at the end of the block
    // above.
    unsetenv("SDL_VIDEO_EGL_DRIVER");
}
