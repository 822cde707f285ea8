/*
 * Drives FlxGame through a test harness and checks its step timing, its state switching and
 * resetting, and how it reacts to focus changes, resizing and a paused replay. Each test builds an
 * EngineHarness, which puts a game on a stage and advances it by frames of a given length in
 * milliseconds. Listeners on FlxG::signals, together with recording inputs, sounds, plugins and
 * states, append names to a shared log, so each expected vector spells out the order of calls
 * within a step. Some tests change engine globals such as FlxG::game, timeScale or autoPause, and
 * restore FlxG::game by hand wherever a second game took it over.
 */
#include "flixkit/FlxGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/animation/FlxAnimationController.h"
#include "flixkit/input/FlxSwipe.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/system/frontEnds/VCRFrontEnd.h"
#include "flixkit/system/scaleModes/BaseScaleMode.h"
#include "flixkit/system/ui/FlxSoundTray.h"
#include "flixkit/text/pxText/PxBitmapFont.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FocusEvent.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using namespace enginetest;
using testsupport::EngineHarness;

namespace {

// Fixture that gives every test a fresh static log for LoggingState and zeroes its creation
// counter, since both are static and would otherwise carry over from one test to the next.
class FlxGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoggingState::sharedLog = makeLog();
        LoggingState::made = 0;
    }
    // Returns the static log that LoggingState instances share, which SetUp replaces before each
    // test.
    Log& stateLog() { return LoggingState::sharedLog; }
};

// Counts the steps each frame runs.
struct StepCounter {
    // Held by shared_ptr so the listener's copy keeps the count alive on its own; the signal keeps
    // the lambda, not the StepCounter.
    std::shared_ptr<int> steps = std::make_shared<int>(0);
    StepCounter() {
        auto s = steps;
        // preUpdate fires once at the start of each step, so this counts steps run, not frames.
        FlxG::signals->preUpdate->add(FlxSignalListener<>([s] { ++*s; }));
    }
    // Returns the steps counted since the last call and resets the count to zero, so each frame
    // can be read on its own.
    int take() {
        const int n = *steps;
        *steps = 0;
        return n;
    }
};

// Sends FOCUS_IN when gained is true and FOCUS_OUT otherwise, dispatched on the stage where the
// game listens for focus.
void sendFocus(platform::Stage& stage, bool gained) {
    platform::FocusEvent e(gained ? platform::FocusEvent::FOCUS_IN : platform::FocusEvent::FOCUS_OUT);
    stage.dispatchEvent(e);
}

// Sound tray that records calls instead of drawing: the milliseconds passed to each update,
// truncated to whole numbers, and how many times it was asked to centre itself.
class RecordingTray : public FlxSoundTray {
public:
    void update(double ms) override { updates.push_back(static_cast<std::int32_t>(ms)); }
    void screenCenter() override { ++centred; }
    std::vector<std::int32_t> updates;
    int centred = 0;
};

} // namespace

TEST_F(FlxGameTest, ConstructionSetsTheTimingAndCreationStartsTheFirstState) {
    const Log log = makeLog();
    EngineHarness::Config config;
    config.beforeGame = [log] { logSignals(log); };
    EngineHarness h(config, FlxStateClass::of<LoggingState>());
    FlxGame& game = *h.game();

    // A step of 16 ms; the accumulation cap is 2000 / 60 = 33.3, truncated to 33, minus one = 32,
    // which is two steps' worth; the accumulator starts at one full step.
    EXPECT_EQ(game._stepMS, 16);
    EXPECT_DOUBLE_EQ(game._stepSeconds, 0.016);
    EXPECT_EQ(game._maxAccumulation, 32);
    EXPECT_EQ(game._accumulator, 16);
    // The getter derives the rate from the whole-millisecond step, 1000 / 16 = 62.5, truncated to
    // 62, so it differs from the draw rate of 60.
    EXPECT_EQ(FlxG::get_updateFramerate(), 62);
    EXPECT_EQ(FlxG::drawFramerate, 60);
    EXPECT_EQ(FlxG::game, h.game());
    EXPECT_EQ(FlxG::width, 1024);
    EXPECT_EQ(FlxG::height, 768);

    // The first state was made from the initial class, created, and the game started.
    ASSERT_NE(h.stateAs<LoggingState>(), nullptr);
    // After the first switch the requested and the running state are the same object, so no switch
    // is left pending.
    EXPECT_EQ(game._state, game._requestedState);
    EXPECT_EQ(*stateLog(), (std::vector<std::string>{"state1.create"}));
    // Creation fires the reset first, then the switch to the first state, then the start.
    EXPECT_EQ(*log, (std::vector<std::string>{"gameReset", "stateSwitched", "gameStarted"}));
    EXPECT_FALSE(game._gameJustStarted);

    // Display: the main camera below the input container, the volume tray on top.
    ASSERT_NE(FlxG::camera, nullptr);
    ASSERT_NE(game.soundTray, nullptr);
    ASSERT_EQ(game.numChildren(), 3);
    // Child order is draw order: the camera's sprite at the bottom, the input container above it,
    // the tray on top.
    EXPECT_EQ(game.getChildAt(0), FlxG::camera->flashSprite);
    EXPECT_EQ(game.getChildAt(1), game._inputContainer);
    EXPECT_EQ(game.getChildAt(2), game.soundTray);
    EXPECT_DOUBLE_EQ(h.stage().get_frameRate(), 60);
    EXPECT_EQ(h.stage().get_scaleMode(), platform::StageScaleMode::NO_SCALE);
    EXPECT_EQ(h.stage().get_align(), platform::StageAlign::TOP_LEFT);
    // The engine reset that preceded the first state.
    EXPECT_EQ(FlxG::worldBounds->x, -10);
    EXPECT_EQ(FlxG::worldBounds->width, 1044);
    EXPECT_EQ(FlxG::worldBounds->height, 788);
}

TEST_F(FlxGameTest, CreateWithoutAStageWaitsForTheStage) {
    EngineHarness h;
    // A second game made by hand: not on the stage, so its creation waits.
    auto other = std::make_shared<FlxGame>(320, 240);
    // Without a stage, create() makes no state and only registers for ADDED_TO_STAGE.
    other->create();
    EXPECT_EQ(other->_state, nullptr);
    EXPECT_TRUE(other->hasEventListener(platform::Event::ADDED_TO_STAGE));
    // The globals now belong to the newer game; put them back for the harness' teardown.
    FlxG::game = h.game();
}

// Table of frame lengths with the steps each frame must run and the accumulator left after the
// last one.
TEST_F(FlxGameTest, StepSchedule) {
    struct Case {
        const char* name;
        std::int32_t frameMS;
        std::vector<int> stepsPerFrame;
        std::int32_t accumulatorAfter;
    };
    const std::vector<Case> cases = {
        // From an accumulator of 16: steps in frames 1, 2, 4, 5 and 7, and 16 left after the eighth.
        {"10 ms frames", 10, {1, 1, 0, 1, 1, 0, 1, 0}, 16},
        // Every frame one step: the game runs slower than real time.
        {"40 ms frames", 40, {1, 1, 1, 1}, 16},
        // Exactly 16 after adding the frame: the comparison is strict.
        {"0 ms frame", 0, {0}, 16},
        {"16 ms frames", 16, {1, 1, 1}, 16},
        {"a long frame", 5000, {1}, 16},
    };
    // Traced with a step of 16 and a cap of 32 for 10 ms frames: 16 + 10 = 26 > 16 steps and
    // leaves 10; 20 steps, leaving 4; 14 waits; 24 steps, leaving 8; 18 steps, leaving 2; 12
    // waits; 22 steps, leaving 6; 16 waits. For 40 ms and 5000 ms frames the cap brings 56 and
    // 5016 down to 32, so one step runs and 16 remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per case, so every case starts from an accumulator of 16 and a fresh set
        // of signals.
        EngineHarness h;
        StepCounter counter;
        auto draws = std::make_shared<int>(0);
        FlxG::signals->preDraw->add(FlxSignalListener<>([draws] { ++*draws; }));
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            h.frame(c.frameMS);
            steps.push_back(counter.take());
        }
        EXPECT_EQ(steps, c.stepsPerFrame);
        EXPECT_EQ(h.game()->_accumulator, c.accumulatorAfter);
        // One draw per frame, with or without a step.
        EXPECT_EQ(*draws, static_cast<int>(c.stepsPerFrame.size()));
        // Only a step sets elapsed, so it is checked only when the first frame stepped; with the
        // fixed step it is the step length, 0.016 s.
        if (c.stepsPerFrame.front() > 0) {
            EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.016);
        }
    }
}

TEST_F(FlxGameTest, ElapsedFollowsTheTimeScaleAndTheVariableStepIsCapped) {
    EngineHarness h;
    FlxG::timeScale = 0.5;
    // With the fixed step, elapsed is the step length times the time scale: 0.016 × 0.5 = 0.008.
    h.frame(40);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.008);

    FlxG::fixedTimestep = false;
    FlxG::timeScale = 1;
    // With a variable step, elapsed follows the frame: 50 ms gives 0.05 s.
    h.frame(50);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.05);
    // A 250 ms frame is capped at 0.1 s, and with a time scale of 2 the capped value doubles to
    // 0.2, so the cap is applied before the scale.
    h.frame(250);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.1);
    FlxG::timeScale = 2;
    h.frame(250);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.2);
    // Without the fixed step every frame runs exactly one step.
    StepCounter counter;
    // Three 1 ms frames, each far shorter than a fixed step, still run one step apiece.
    h.frames(3, 1);
    EXPECT_EQ(counter.take(), 3);
}

TEST_F(FlxGameTest, StepOrder) {
    const Log log = makeLog();
    EngineHarness h(FlxStateClass::of<LoggingState>());
    logSignals(log);
    // Inputs and plugins are emptied and refilled with recording ones, so the log holds only the
    // test's own objects, in call order.
    FlxG::inputs->list.clear();
    FlxG::inputs->add(Ref<IFlxInput>(std::make_shared<RecordingInput>(log, "input")));
    FlxG::sound = std::make_shared<RecordingSound>(log);
    FlxG::plugins->list.clear();
    FlxG::plugins->add(std::make_shared<RecordingPlugin>(log));
    auto state = h.stateAs<LoggingState>();
    state->log = log;
    // A queued swipe, which the step must clear.
    FlxG::swipes.push_back(std::make_shared<FlxSwipe>(0, FlxPoint::get(), FlxPoint::get(), 0));
    // The camera update sits between the state and "postUpdate": a camera moved by the update is
    // put back in place by then.
    FlxG::camera->x = 5;
    // Runs at postUpdate and logs whether the camera's flash sprite sits at the camera's x plus
    // its flash offset.
    FlxG::signals->postUpdate->add(FlxSignalListener<>([log] {
        log->push_back(FlxG::camera->flashSprite->x == 5 + FlxG::camera->_flashOffset->x
                           ? "camera placed"
                           : "camera not placed");
    }));

    // 16 + 17 = 33, capped to 32, so exactly one step runs before the draw.
    h.frame(16 + 1);
    EXPECT_EQ(*log, (std::vector<std::string>{"preUpdate", "input.update", "sound.update", "plugin.update",
                                              "state1.update", "postUpdate", "camera placed", "preDraw",
                                              "plugin.draw", "state1.draw", "postDraw"}));
    EXPECT_TRUE(FlxG::swipes.empty());
}

TEST_F(FlxGameTest, SwitchStateTakesEffectAtTheNextUpdateInItsOrder) {
    const Log log = makeLog();
    EngineHarness h(FlxStateClass::of<LoggingState>());
    logSignals(log);
    FlxG::inputs->list.clear();
    auto input = std::make_shared<RecordingInput>(log, "input");
    FlxG::inputs->add(Ref<IFlxInput>(input));
    FlxG::sound = std::make_shared<RecordingSound>(log);
    FlxG::plugins->list.clear();
    FlxG::plugins->add(std::make_shared<RecordingPlugin>(log));
    h.stateAs<LoggingState>()->log = log;
    // One cached bitmap without persist and one with it; the switch must drop only the first.
    FlxG::bitmap->create(4, 4, 0xFFFF0000u, false, "temporary");
    auto kept = FlxG::bitmap->create(4, 4, 0xFF00FF00u, false, "kept");
    kept->persist = true;
    const Ref<FlxCamera> oldCamera = FlxG::camera;
    FlxG::camera->bgColor = 0xFF123456u;
    // Checked when the inputs are reset: the cache and the cameras are done by then.
    FlxG::signals->stateSwitched->add(FlxSignalListener<>([log, oldCamera] {
        log->push_back(std::string("cache ") + (FlxG::bitmap->checkCache("temporary") ? "kept" : "cleared") +
                       ", camera " + (FlxG::camera != oldCamera ? "new" : "old"));
    }));

    auto next = std::make_shared<LoggingState>(log, "next");
    // switchState only records the request; the running state stays until the next step.
    FlxG::switchState(next);
    EXPECT_EQ(h.state()->className(), "LoggingState");
    EXPECT_NE(h.state(), next);
    // A frame that runs no step switches nothing.
    h.frame(0);
    EXPECT_NE(h.state(), next);
    log->clear();

    // 16 + 1 = 17 > 16, so this frame steps, and the pending switch runs at the start of that
    // step, before preUpdate.
    h.frame(1);
    EXPECT_EQ(h.state(), next);
    // Inputs reset, sound destroyed and plugins told first; stateSwitched then fires with the
    // cache and cameras already reset; the old state is destroyed before the new one is created,
    // and the step continues on the new state.
    EXPECT_EQ(*log, (std::vector<std::string>{"input.reset", "sound.destroy", "plugin.onStateSwitch",
                                              "stateSwitched", "cache cleared, camera new", "state1.destroy",
                                              "next.create", "preUpdate", "input.update", "sound.update",
                                              "plugin.update", "next.update", "postUpdate", "preDraw",
                                              "plugin.draw", "next.draw", "postDraw"}));
    EXPECT_TRUE(FlxG::bitmap->checkCache("kept"));
    // Only the first switch of a game starts it.
    EXPECT_EQ(count(log, "gameStarted"), 0);
    // The new main camera takes over the old one's background.
    EXPECT_EQ(FlxG::camera->bgColor, 0xFF123456u);
}

// Every recorder calls now, which reports the cache and the camera at that moment, so the log
// shows what had already been reset when the font was destroyed and when the input was reset.
TEST_F(FlxGameTest, ASwitchClearsFontsThenTheCacheThenTheCamerasThenTheInputs) {
    EngineHarness h;
    const Log log = makeLog();
    const Ref<FlxCamera> oldCamera = FlxG::camera;
    const auto now = [oldCamera] {
        return std::string("cache ") + (FlxG::bitmap->checkCache("temporary") ? "full" : "cleared") +
               ", camera " + (FlxG::camera == oldCamera ? "old" : "new");
    };
    // The font goes straight into the static font store, which the switch must empty.
    PxBitmapFont::_storedFonts["font"] = std::make_shared<LoggingFont>(log, now);
    FlxG::inputs->list.clear();
    FlxG::inputs->add(Ref<IFlxInput>(std::make_shared<CheckingInput>(log, now)));
    FlxG::bitmap->create(4, 4, 0xFFFF0000u, false, "temporary");
    FlxG::switchState(std::make_shared<FlxState>());
    // 16 + 17 steps once, carrying out the pending switch.
    h.frame(17);
    ASSERT_GE(log->size(), 2u);
    EXPECT_EQ((*log)[0], "font.destroy: cache full, camera old");
    EXPECT_EQ((*log)[1], "input.reset: cache cleared, camera new");
    EXPECT_TRUE(PxBitmapFont::_storedFonts.empty());
}

TEST_F(FlxGameTest, TheLaterOfTwoRequestsWins) {
    const Log log = makeLog();
    EngineHarness h(FlxStateClass::of<LoggingState>());
    auto first = std::make_shared<LoggingState>(log, "first");
    auto second = std::make_shared<LoggingState>(log, "second");
    FlxG::switchState(first);
    // The second request replaces the first before any step, so "first" is never created, updated
    // or drawn.
    FlxG::switchState(second);
    h.frame(1);
    EXPECT_EQ(h.state(), second);
    EXPECT_EQ(*log, (std::vector<std::string>{"second.create", "second.update", "second.draw"}));
}

TEST_F(FlxGameTest, AnInactiveStateHoldsUpdatesAndSwitchesAnInvisibleOneHoldsDrawing) {
    const Log log = makeLog();
    EngineHarness h;
    logSignals(log);
    const Ref<FlxState> state = h.state();
    state->active = false;
    auto next = std::make_shared<LoggingState>(log, "next");
    FlxG::switchState(next);
    // Each 17 ms frame would step, but an inactive state runs no update and holds the pending
    // switch; drawing still happens every frame.
    h.frames(2, 17);
    EXPECT_EQ(h.state(), state);
    EXPECT_EQ(count(log, "preUpdate"), 0);
    EXPECT_EQ(count(log, "preDraw"), 2);

    state->active = true;
    state->visible = false;
    h.frame(17);
    // The switch happened in this step; the new state is visible, so the frame drew.
    EXPECT_EQ(h.state(), next);
    EXPECT_EQ(count(log, "preDraw"), 3);
    next->visible = false;
    h.frame(17);
    EXPECT_EQ(count(log, "preDraw"), 3);
    // Two preUpdates in all: one in the switch frame, one in this frame, where only the drawing
    // was skipped.
    EXPECT_EQ(count(log, "preUpdate"), 2);
}

TEST_F(FlxGameTest, ResetGameStartsANewInitialStateAndRestoresTheDefaults) {
    const Log log = makeLog();
    EngineHarness h(FlxStateClass::of<LoggingState>());
    logSignals(log);
    auto mode = std::make_shared<BaseScaleMode>();
    FlxG::set_scaleMode(mode);
    FlxG::autoPause = false;
    FlxG::timeScale = 3;
    FlxG::worldBounds->set(0, 0, 10, 10);
    const Ref<FlxState> first = h.state();
    stateLog()->clear();
    log->clear();

    // resetGame only sets a flag; the reset itself runs at the next step.
    FlxG::resetGame();
    EXPECT_TRUE(h.game()->_resetGame);
    h.frame(17);
    EXPECT_FALSE(h.game()->_resetGame);
    ASSERT_NE(h.state(), first);
    EXPECT_NE(h.stateAs<LoggingState>(), nullptr);
    EXPECT_EQ(*stateLog(),
              (std::vector<std::string>{"state1.destroy", "state2.create", "state2.update", "state2.draw"}));
    // gameReset comes first, then the switch to a new initial state, then gameStarted, all before
    // that step's update.
    EXPECT_EQ(indexOf(log, "gameReset"), 0);
    EXPECT_LT(indexOf(log, "stateSwitched"), indexOf(log, "gameStarted"));
    EXPECT_LT(indexOf(log, "gameStarted"), indexOf(log, "preUpdate"));
    // The reset restores autoPause, timeScale and the world bounds with their margin.
    EXPECT_TRUE(FlxG::autoPause);
    EXPECT_DOUBLE_EQ(FlxG::timeScale, 1);
    EXPECT_EQ(FlxG::worldBounds->width, 1044);
    // The scale mode the game installed stays.
    EXPECT_EQ(FlxG::_scaleMode, mode);
}

TEST_F(FlxGameTest, FocusWithAutoPause) {
    const Log log = makeLog();
    EngineHarness h(FlxStateClass::of<LoggingState>());
    logSignals(log);
    FlxG::inputs->list.clear();
    FlxG::inputs->add(Ref<IFlxInput>(std::make_shared<RecordingInput>(log, "input")));
    FlxG::sound = std::make_shared<RecordingSound>(log);
    auto tray = std::make_shared<RecordingTray>();
    // Made active so it keeps receiving updates while the game is frozen.
    tray->active = true;
    h.game()->soundTray = tray;
    h.stateAs<LoggingState>()->log = log;
    ASSERT_TRUE(FlxG::autoPause);

    // The first focus-gained event after start-up changes nothing.
    sendFocus(h.stage(), true);
    EXPECT_TRUE(log->empty());

    // With autoPause on, a loss tells the sound and the inputs but not the state, and drops the
    // stage to 10 frames a second.
    sendFocus(h.stage(), false);
    EXPECT_TRUE(h.game()->_lostFocus);
    EXPECT_EQ(*log, (std::vector<std::string>{"focusLost", "sound.onFocusLost", "input.onFocusLost"}));
    EXPECT_DOUBLE_EQ(h.stage().get_frameRate(), 10);
    log->clear();

    // Frozen: no step, no draw; the volume tray keeps its time.
    h.frames(3, 100);
    EXPECT_TRUE(log->empty());
    // Each frozen frame still hands its full 100 ms to the tray.
    EXPECT_EQ(tray->updates, (std::vector<std::int32_t>{100, 100, 100}));

    sendFocus(h.stage(), true);
    EXPECT_FALSE(h.game()->_lostFocus);
    EXPECT_EQ(*log, (std::vector<std::string>{"focusGained", "sound.onFocus", "input.onFocus"}));
    // Regaining focus tells the sound and inputs and restores the draw rate of 60.
    EXPECT_DOUBLE_EQ(h.stage().get_frameRate(), 60);
    log->clear();
    // The first frame back measures a whole slow frame, which the cap turns into one step.
    h.frame(100);
    EXPECT_EQ(count(log, "preUpdate"), 1);
    EXPECT_EQ(count(log, "preDraw"), 1);
}

// A loss before any gain leaves the start-up gain still pending, so the first gain is swallowed
// and the game stays paused until a second one.
TEST_F(FlxGameTest, AFocusLossBeforeAnyFocusGainedNeedsTwoFocusGainedEvents) {
    EngineHarness h;
    sendFocus(h.stage(), false);
    sendFocus(h.stage(), true);
    EXPECT_TRUE(h.game()->_lostFocus);
    sendFocus(h.stage(), true);
    EXPECT_FALSE(h.game()->_lostFocus);
}

TEST_F(FlxGameTest, FocusWithoutAutoPauseGoesToTheState) {
    const Log log = makeLog();
    EngineHarness h(FlxStateClass::of<LoggingState>());
    logSignals(log);
    FlxG::inputs->list.clear();
    FlxG::inputs->add(Ref<IFlxInput>(std::make_shared<RecordingInput>(log, "input")));
    FlxG::sound = std::make_shared<RecordingSound>(log);
    h.stateAs<LoggingState>()->log = log;
    FlxG::autoPause = false;

    sendFocus(h.stage(), true); // ignored: the first one
    sendFocus(h.stage(), false);
    EXPECT_TRUE(h.game()->_lostFocus);
    // Without autoPause the loss goes to the state instead of the sound and inputs, and the frame
    // rate stays at 60.
    EXPECT_EQ(*log, (std::vector<std::string>{"focusLost", "state1.onFocusLost"}));
    EXPECT_DOUBLE_EQ(h.stage().get_frameRate(), 60);
    log->clear();

    // Updating and drawing go on.
    h.frame(17);
    EXPECT_EQ(count(log, "state1.update"), 1);
    EXPECT_EQ(count(log, "state1.draw"), 1);
    log->clear();

    sendFocus(h.stage(), true);
    EXPECT_EQ(*log, (std::vector<std::string>{"focusGained", "state1.onFocus"}));
}

TEST_F(FlxGameTest, ResizeTellsEveryoneAndRescalesTheGame) {
    const Log log = makeLog();
    EngineHarness h(FlxStateClass::of<LoggingState>());
    logSignals(log);
    FlxG::plugins->list.clear();
    FlxG::plugins->add(std::make_shared<RecordingPlugin>(log));
    h.stateAs<LoggingState>()->log = log;
    auto tray = std::make_shared<RecordingTray>();
    h.game()->soundTray = tray;

    // The stage takes its new size first, and must report success, before the RESIZE event makes
    // the game read it.
    ASSERT_TRUE(h.stage().windowResized(1280, 720));
    platform::Event resize(platform::Event::RESIZE);
    h.stage().dispatchEvent(resize);

    // The state hears first, then the plugins, then the gameResized signal, each with the new
    // size.
    EXPECT_EQ(*log, (std::vector<std::string>{"state1.onResize 1280x720", "plugin.onResize 1280x720",
                                              "gameResized 1280x720"}));
    // The engine's default keeps the aspect ratio: 960 × 720, centred.
    EXPECT_DOUBLE_EQ(h.game()->scaleX, 0.9375);
    EXPECT_DOUBLE_EQ(h.game()->x, 160);
    EXPECT_DOUBLE_EQ(h.game()->y, 0);
    // The input container takes the inverse scale, cancelling the game's own.
    EXPECT_DOUBLE_EQ(h.game()->_inputContainer->scaleX, 1 / 0.9375);
    EXPECT_EQ(tray->centred, 1);
}

TEST_F(FlxGameTest, ASecondGameWithoutATrayRunsAndLeavesNoListenerBehind) {
    EngineHarness h;
    // A second game on the stage with a tray class that makes a plain sprite.
    auto other = std::make_shared<FlxGame>(1024, 768);
    // The factory returns a plain Sprite rather than an FlxSoundTray, so the game ends up with no
    // soundTray and must run frames and resizes without one.
    other->_customSoundTray = [] { return std::make_shared<platform::Sprite>(); };
    platform::Lib::current()->addChild(other);
    EXPECT_EQ(other->soundTray, nullptr);
    // Called directly, as the stage would, to show both handle a null soundTray.
    other->onEnterFrame();
    other->onResize();
    // Removing it, destroying its state and giving FlxG::game back undo what this extra game set
    // up.
    platform::Lib::current()->removeChild(other.get());
    other->_state->destroy();
    FlxG::game = h.game();
    // A game that is gone leaves no listener on the stage.
    other = nullptr;
    h.platformFrames(2);
    platform::FocusEvent focus(platform::FocusEvent::FOCUS_OUT);
    h.stage().dispatchEvent(focus);
    EXPECT_TRUE(h.game()->_lostFocus);
}

TEST_F(FlxGameTest, APausedReplayRunsStepsOnlyWhenAskedOrForAPendingSwitch) {
    const Log log = makeLog();
    EngineHarness h;
    StepCounter counter;
    // While the replay is paused, frames run no step.
    FlxG::vcr->paused = true;
    h.frames(2, 17);
    EXPECT_EQ(counter.take(), 0);
    // stepRequested grants exactly one step, and that step clears it.
    FlxG::vcr->stepRequested = true;
    h.frame(17);
    EXPECT_EQ(counter.take(), 1);
    EXPECT_FALSE(FlxG::vcr->stepRequested);
    // A pending switch also earns a step while paused, and that step carries the switch out.
    FlxG::switchState(std::make_shared<LoggingState>(log, "next"));
    h.frame(17);
    EXPECT_EQ(counter.take(), 1);
    EXPECT_EQ(h.stateAs<LoggingState>()->name, "next");
}

TEST_F(FlxGameTest, FrameRates) {
    EngineHarness h;
    FlxGame& game = *h.game();

    FlxG::set_drawFramerate(120);
    // 2000 / 120 = 16.67 → 16, minus one, raised to the step length.
    EXPECT_EQ(game._maxAccumulation, 16);
    EXPECT_DOUBLE_EQ(h.stage().get_frameRate(), 120);
    // A negative rate is taken as positive: 2000 / 30 = 66.7, truncated to 66, minus one = 65,
    // which is above the 16 ms step and so stays.
    FlxG::set_drawFramerate(-30);
    EXPECT_EQ(FlxG::drawFramerate, 30);
    EXPECT_EQ(game._maxAccumulation, 65);

    // 1000 / 30 = 33.3, truncated to 33 ms, stepSeconds 0.033, and the getter reads back 1000 /
    // 33, truncated to 30.
    FlxG::set_updateFramerate(30);
    EXPECT_EQ(game._stepMS, 33);
    EXPECT_DOUBLE_EQ(game._stepSeconds, 0.033);
    EXPECT_EQ(FlxG::get_updateFramerate(), 30);
    // 1000 / 10 = 100 ms, more than 65, so maxAccumulation is raised to the step length.
    FlxG::set_updateFramerate(10);
    EXPECT_EQ(game._stepMS, 100);
    EXPECT_EQ(game._maxAccumulation, 100);

    // Rates the loop cannot keep to still never make it step forever.
    FlxG::set_updateFramerate(5000);
    EXPECT_GE(game._stepMS, 1);
    StepCounter counter;
    h.frame(50);
    EXPECT_LE(counter.take(), 100);
    // With both rates at zero, even a very long frame runs no step.
    FlxG::set_updateFramerate(0);
    FlxG::set_drawFramerate(0);
    h.frame(1000000);
    EXPECT_EQ(counter.take(), 0);
}

namespace {

// A screen with what real screens hold: sprites with and without graphics, an animated one, a
// nested group, and a sub-state (with its own sprite and a nested sub-state) opened over it, one
// kept across closing in a field of the state.
class BusyScreen : public FlxState {
    FLX_CLASS_NAME(BusyScreen)

public:
    // Static so the test can read them after the screens are gone; reset at the start of the test.
    static inline int created = 0;
    static inline int closed = 0;

    // Builds the screen and opens the kept sub-state at once, so every screen starts with a dialog
    // over it.
    void create() override {
        ++created;
        // The default image, loaded when it is first drawn.
        add(std::make_shared<FlxSprite>(10, 10));
        auto moving = std::make_shared<FlxSprite>(50, 50);
        moving->makeGraphic(8, 8, 0xFFFF0000u);
        moving->velocity->set(30, 0);
        add(moving);
        auto animated = std::make_shared<FlxSprite>(100, 100);
        animated->loadGraphic(std::make_shared<platform::BitmapData>(32, 8, true, 0xFF00FF00u), true, 8, 8);
        animated->animation->add("spin", {0, 1, 2, 3}, 30);
        animated->animation->play("spin");
        auto group = std::make_shared<FlxGroup>();
        group->add(animated);
        add(group);

        // persistentUpdate keeps the state updating under the open sub-state, which is what counts
        // the steps that open and close dialogs; destroySubStates false leaves kept alive in its
        // field after closing, so only letting go of the state can free it.
        persistentUpdate = true;
        destroySubStates = false;
        kept = std::make_shared<FlxSubState>(0x80000000u);
        auto dialogSprite = std::make_shared<FlxSprite>(200, 200);
        dialogSprite->makeGraphic(4, 4, 0xFF0000FFu, true);
        kept->add(dialogSprite);
        kept->closeCallback = [] { ++closed; };
        openSubState(kept);
    }

    void update() override {
        FlxState::update();
        // On the second update a nested sub-state opens over kept, and on the fourth kept is
        // closed; with 17 ms frames each frame is one step.
        if (++steps == 2 && kept) kept->openSubState(std::make_shared<FlxSubState>(0xFF000000u));
        if (steps == 4) closeSubState();
    }

    Ref<FlxSubState> kept;
    int steps = 0;
};

} // namespace

// Every switch must let go of the whole old screen: LeakSanitizer fails this test on any cycle that
// outlives it.
TEST_F(FlxGameTest, StateSwitchesLeaveNothingBehind) {
    BusyScreen::created = 0;
    BusyScreen::closed = 0;
    EngineHarness h(FlxStateClass::of<BusyScreen>());
    // Weak pointers watch the first screen and its dialog without keeping them alive.
    std::weak_ptr<FlxState> firstState = h.state();
    std::weak_ptr<FlxSubState> firstDialog = h.stateAs<BusyScreen>()->kept;
    // Round 0 asks for a switch, round 1 for a state reset and round 2 for a game reset; each
    // takes effect in the first step of the next batch of frames.
    for (int round = 0; round < 3; ++round) {
        h.frames(6, 17);
        if (round == 0) {
            FlxG::switchState(std::make_shared<BusyScreen>());
        } else if (round == 1) {
            FlxG::resetState();
        } else {
            FlxG::resetGame();
        }
    }
    h.frames(3, 17);
    // Four screens: the initial one, then one each from the switch, resetState and resetGame. The
    // first three each reach their fourth step and close kept; the last runs only three steps, so
    // there are at least three closes.
    EXPECT_EQ(BusyScreen::created, 4);
    EXPECT_GE(BusyScreen::closed, 3);
    // Nothing holds the first screen or its dialog any more.
    EXPECT_TRUE(firstState.expired());
    EXPECT_TRUE(firstDialog.expired());
}
