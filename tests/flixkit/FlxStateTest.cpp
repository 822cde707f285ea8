/*
 * Checks when an FlxState applies requests to open, replace and close its sub-state. A parent
 * state, its Probe member and each sub-state append to one shared log, and every test compares
 * that log with the expected order of update, draw, create, destroy, close-callback and
 * input-reset entries. frame() copies one game step and frame (tryUpdate, then draw). take()
 * empties the log between phases, so each expectation covers only the calls since the last take.
 * The final test runs the real engine loop through the harness and sends requests from a plugin
 * and from a postDraw signal.
 */
#include "flixkit/FlxState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/system/FlxBGSprite.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using namespace enginetest;

namespace {

// A member that logs its update and draw and can act during its update.
class Probe : public FlxBasic {
    FLX_CLASS_NAME(Probe)

public:
    Probe(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    // The log entry is written before the hook runs, so a request made in the hook appears after
    // "name.update".
    void update() override {
        log->push_back(name + ".update");
        if (onUpdate) onUpdate();
    }
    void draw() override { log->push_back(name + ".draw"); }
    Log log;
    std::string name;
    // Optional hook that runs after the update is logged. Tests use it to open or close sub-states
    // in the middle of an update, and a hook may clear itself so that it fires only once.
    std::function<void()> onUpdate;
};

class FlxStateTest : public ::testing::Test {
protected:
    // Statics are reset first so that nothing carries over from an earlier test. Clearing the
    // input list before adding the recorder leaves it as the only input, so only its "input.reset"
    // entries reach the log.
    void SetUp() override {
        FlxG::resetStatics();
        FlxG::inputs->list.clear();
        FlxG::inputs->add(Ref<IFlxInput>(std::make_shared<RecordingInput>(log, "input")));
        parent = std::make_shared<LoggingState>(log, "P");
        parentMember = std::make_shared<Probe>(log, "p");
        parent->add(parentMember);
    }
    // Resetting again keeps later tests, including the fixture-less timing test, from seeing this
    // test's globals.
    void TearDown() override { FlxG::resetStatics(); }

    // Builds a sub-state holding one Probe named name + "m", whose close callback logs
    // "name.closeCallback". color is passed on to LoggingSubState.
    Ref<LoggingSubState> subState(const std::string& name, std::uint32_t color = 0) {
        auto s = std::make_shared<LoggingSubState>(log, name, color);
        auto member = std::make_shared<Probe>(log, name + "m");
        s->add(member);
        // The lambda copies the Log handle and the name, because the name parameter is a reference
        // that dies when this method returns.
        s->closeCallback = [log = log, name] { log->push_back(name + ".closeCallback"); };
        return s;
    }
    // One step and one frame of the parent, as the game object runs them.
    void frame() {
        parent->tryUpdate();
        parent->draw();
    }
    // Swapping with an empty vector hands back every entry and leaves the log empty for the next
    // phase.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(*log);
        return out;
    }

    Log log = makeLog();
    Ref<LoggingState> parent;
    Ref<Probe> parentMember;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(FlxStateTest, AnOpenRequestFromAMemberTakesEffectInTheSameUpdate) {
    auto s = subState("S");
    // The request is made during p.update, after the parent has begun its member pass. The hook
    // clears itself so that the open happens only once.
    parentMember->onUpdate = [&] {
        parent->openSubState(s);
        parentMember->onUpdate = nullptr;
    };
    frame();
    // Created after all of the parent's members were updated, drawn in the same frame, first updated
    // in the next step; the parent's members are drawn but no longer updated.
    EXPECT_EQ(take(), (Lines{"P.update", "p.update", "input.reset", "S.create", "P.draw", "p.draw", "S.draw",
                             "Sm.draw"}));
    EXPECT_EQ(parent->subState, s);
    EXPECT_EQ(s->_parentState.lock(), parent);
    frame();
    EXPECT_EQ(take(), (Lines{"S.update", "Sm.update", "P.draw", "p.draw", "S.draw", "Sm.draw"}));
}

// Outside an update, openSubState only records a request: subState stays null until the next
// tryUpdate applies it after the members update.
TEST_F(FlxStateTest, ARequestFromOutsideTheUpdateTakesEffectAfterTheMemberUpdate) {
    auto s = subState("S");
    parent->openSubState(s);
    EXPECT_EQ(parent->subState, nullptr);
    frame();
    EXPECT_EQ(take(), (Lines{"P.update", "p.update", "input.reset", "S.create", "P.draw", "p.draw", "S.draw",
                             "Sm.draw"}));
}

TEST_F(FlxStateTest, ASubStateClosingItselfStaysForTheFrameAndGoesAtTheNextStep) {
    auto s = subState("S");
    parent->openSubState(s);
    frame();
    take();
    // members[0] is the Probe that subState() added, so the cast matches the real type.
    std::static_pointer_cast<Probe>(s->members[0])->onUpdate = [&] { s->close(); };
    frame();
    EXPECT_EQ(take(), (Lines{"S.update", "Sm.update", "P.draw", "p.draw", "S.draw", "Sm.draw"}));
    // The closing sub-state is not updated again. Its callback and destroy run first in the
    // parent's next update, and that update does not log P.update or p.update.
    frame();
    // Not updated again; its callback and destroy come first in the parent's next update.
    EXPECT_EQ(take(), (Lines{"S.closeCallback", "S.destroy", "P.draw", "p.draw"}));
    EXPECT_EQ(parent->subState, nullptr);
    frame();
    EXPECT_EQ(take(), (Lines{"P.update", "p.update", "P.draw", "p.draw"}));
}

// With persistentUpdate, the parent and its member update before the sub-state in every step, and
// no "input.reset" entry appears when the sub-state opens.
TEST_F(FlxStateTest, WithPersistentUpdateTheParentKeepsUpdatingAndInputsStayAlone) {
    parent->persistentUpdate = true;
    auto s = subState("S");
    parent->openSubState(s);
    frame();
    EXPECT_EQ(take(), (Lines{"P.update", "p.update", "S.create", "P.draw", "p.draw", "S.draw", "Sm.draw"}));
    frame();
    EXPECT_EQ(take(), (Lines{"P.update", "p.update", "S.update", "Sm.update", "P.draw", "p.draw", "S.draw",
                             "Sm.draw"}));
}

// "P.draw" is still logged but "p.draw" is not, so the parent's own draw runs while its members
// are skipped.
TEST_F(FlxStateTest, WithoutPersistentDrawTheParentIsHiddenUnderTheSubState) {
    parent->persistentDraw = false;
    parent->openSubState(subState("S"));
    frame();
    EXPECT_EQ(take(),
              (Lines{"P.update", "p.update", "input.reset", "S.create", "P.draw", "S.draw", "Sm.draw"}));
}

TEST_F(FlxStateTest, OpeningASecondSubStateReplacesTheFirst) {
    auto first = subState("A");
    auto second = subState("B");
    parent->openSubState(first);
    frame();
    take();
    parent->openSubState(second);
    // The first sub-state's callback and destroy come before the input reset and B's create, and
    // this step logs no parent update.
    parent->tryUpdate();
    EXPECT_EQ(take(), (Lines{"A.closeCallback", "A.destroy", "input.reset", "B.create"}));
    EXPECT_EQ(parent->subState, second);
}

TEST_F(FlxStateTest, CloseRequestsThatFindNothingChangeNothing) {
    // closeSubState with nothing open or requested.
    parent->closeSubState();
    parent->tryUpdate();
    EXPECT_EQ(take(), (Lines{"P.update", "p.update"}));
    EXPECT_EQ(parent->subState, nullptr);

    // close on a sub-state that is not (or not yet) open.
    auto s = subState("S");
    // With no parent set, this close is expected to leave nothing requested.
    s->close();
    parent->openSubState(s);
    // s is only requested, not yet installed, so this close must not cancel the open: after the
    // frame s is the parent's sub-state and no reset is pending.
    s->close();
    frame();
    take();
    EXPECT_EQ(parent->subState, s);
    EXPECT_FALSE(parent->_requestSubStateReset);
    auto stranger = subState("T");
    // stranger names parent as its parent but is not its sub-state, so its close must not raise
    // the parent's reset flag.
    stranger->_parentState = parent;
    stranger->close();
    EXPECT_FALSE(parent->_requestSubStateReset);
}

// An unapplied open followed by closeSubState still installs the requested sub-state: the open
// request wins.
TEST_F(FlxStateTest, ACloseAfterAnUnappliedOpenStillInstallsTheRequestedSubState) {
    auto s = subState("S");
    parent->openSubState(s);
    parent->closeSubState();
    parent->tryUpdate();
    EXPECT_EQ(parent->subState, s);
}

TEST_F(FlxStateTest, SubStatesNest) {
    auto outer = subState("S");
    auto inner = subState("T");
    parent->openSubState(outer);
    frame();
    // The outer's member opens the inner one during its update. T is created in the same step and
    // drawn above S, and after that only T updates.
    std::static_pointer_cast<Probe>(outer->members[0])->onUpdate = [&] { outer->openSubState(inner); };
    take();
    frame();
    EXPECT_EQ(take(), (Lines{"S.update", "Sm.update", "input.reset", "T.create", "P.draw", "p.draw", "S.draw",
                             "Sm.draw", "T.draw", "Tm.draw"}));
    frame();
    EXPECT_EQ(take(),
              (Lines{"T.update", "Tm.update", "P.draw", "p.draw", "S.draw", "Sm.draw", "T.draw", "Tm.draw"}));
}

TEST_F(FlxStateTest, DestroyingAStateDestroysItsOpenSubStateWhateverDestroySubStatesSays) {
    parent->destroySubStates = false;
    auto s = subState("S");
    parent->openSubState(s);
    frame();
    take();
    parent->destroy();
    // Destroy logs the parent before the sub-state and logs no close callback, even though
    // destroySubStates is false. The checks below show that the sub-state is stripped of callback,
    // parent link, background sprite and members.
    EXPECT_EQ(take(), (Lines{"P.destroy", "S.destroy"}));
    EXPECT_EQ(parent->subState, nullptr);
    EXPECT_EQ(s->closeCallback, nullptr);
    EXPECT_TRUE(s->_parentState.expired());
    EXPECT_EQ(s->_bgSprite, nullptr);
    EXPECT_TRUE(s->members.empty());
    // Harmless afterwards.
    EXPECT_EQ(s->set_bgColor(0xFF00FF00u), 0xFF00FF00u);
    s->close();
    s->draw();
}

TEST_F(FlxStateTest, AKeptSubStateReopensWithoutASecondCreate) {
    parent->destroySubStates = false;
    auto s = subState("S");
    parent->openSubState(s);
    frame();
    // With destroySubStates false, closing keeps the sub-state's single member (length stays 1).
    parent->closeSubState();
    parent->tryUpdate();
    take();
    EXPECT_EQ(parent->subState, nullptr);
    EXPECT_EQ(s->length, 1);

    parent->openSubState(s);
    parent->tryUpdate();
    // Reopening the kept sub-state skips "S.create" and logs only the parent update and the input
    // reset.
    EXPECT_EQ(take(), (Lines{"P.update", "p.update", "input.reset"}));
    EXPECT_EQ(parent->subState, s);
    EXPECT_EQ(s->length, 1);
}

TEST_F(FlxStateTest, AKeptSubStateOverAnotherStateKeepsItsFirstParent) {
    parent->destroySubStates = false;
    auto s = subState("S");
    parent->openSubState(s);
    parent->tryUpdate();
    parent->closeSubState();
    parent->tryUpdate();

    auto other = std::make_shared<LoggingState>(log, "Q");
    // Opening the kept sub-state over a second state does not rebind its _parentState: it still
    // points at the first parent.
    other->openSubState(s);
    other->tryUpdate();
    take();
    EXPECT_EQ(other->subState, s);
    EXPECT_EQ(s->_parentState.lock(), parent);
    // Its own close asks its first parent, which no longer shows it: nothing happens.
    s->close();
    EXPECT_FALSE(other->_requestSubStateReset);
    // A close made through the state that actually shows it does work, and logs the callback and
    // destroy.
    other->closeSubState();
    other->tryUpdate();
    EXPECT_EQ(other->subState, nullptr);
    EXPECT_EQ(take(), (Lines{"S.closeCallback", "S.destroy"}));
}

TEST_F(FlxStateTest, AKeptSubStateOutlivingItsParentClosesHarmlessly) {
    auto s = subState("S");
    {
        // This parent is a plain FlxState that is freed at the closing brace, which leaves only
        // the sub-state's weak link to it.
        auto shortLived = std::make_shared<FlxState>();
        shortLived->destroySubStates = false;
        shortLived->openSubState(s);
        shortLived->tryUpdate();
        shortLived->closeSubState();
        shortLived->tryUpdate();
    }
    // Once the parent is gone the weak link has expired, and close is expected to find no parent
    // to act on.
    EXPECT_TRUE(s->_parentState.expired());
    s->close();
}

TEST_F(FlxStateTest, OpeningTheOpenSubStateAgainKeepsItUsable) {
    // Reopening must not destroy the sub-state and then leave it installed.
    auto s = subState("S");
    parent->openSubState(s);
    frame();
    take();
    // Reopening the open sub-state logs its close callback and an input reset but no destroy or
    // create. The sub-state stays installed with its member and its background sprite.
    parent->openSubState(s);
    frame();
    EXPECT_EQ(take(), (Lines{"S.closeCallback", "input.reset", "P.draw", "p.draw", "S.draw", "Sm.draw"}));
    EXPECT_EQ(parent->subState, s);
    EXPECT_TRUE(s->exists);
    EXPECT_EQ(s->length, 1);
    EXPECT_NE(s->_bgSprite, nullptr);
    frame();
    EXPECT_EQ(take(), (Lines{"S.update", "Sm.update", "P.draw", "p.draw", "S.draw", "Sm.draw"}));
}

TEST_F(FlxStateTest, BackgroundColours) {
    FlxG::width = 64;
    FlxG::height = 48;
    FlxG::cameras->reset();
    FlxG::cameras->add(std::make_shared<FlxCamera>(0, 0, 32, 24));

    auto plain = std::make_shared<FlxSubState>();
    // A default sub-state has colour 0, and its background sprite's pixel reads 0 too.
    EXPECT_EQ(plain->get_bgColor(), 0u);
    EXPECT_EQ(plain->_bgSprite->get_pixels()->getPixel32(0, 0), 0u);
    auto tinted = std::make_shared<FlxSubState>(0x80102030u);
    EXPECT_EQ(tinted->get_bgColor(), 0x80102030u);
    EXPECT_EQ(tinted->_bgSprite->get_pixels()->getPixel32(0, 0), 0x80102030u);
    tinted->set_bgColor(0xFFFF0000u);
    EXPECT_EQ(tinted->_bgSprite->get_pixels()->getPixel32(0, 0), 0xFFFF0000u);
    // A sub-state's colour is its own; a state's is every camera's.
    EXPECT_NE((*FlxG::cameras->list)[0]->bgColor, 0xFFFF0000u);
    parent->set_bgColor(0xFF336699u);
    for (const auto& camera : *FlxG::cameras->list) EXPECT_EQ(camera->bgColor, 0xFF336699u);
    EXPECT_EQ(parent->get_bgColor(), 0xFF336699u);
    // Each background sprite owns its pixel.
    EXPECT_NE(plain->_bgSprite->get_pixels(), tinted->_bgSprite->get_pixels());
}

namespace {

// A plugin that runs an action in its update, as a timer or tween would.
class ActingPlugin : public FlxPlugin {
    FLX_CLASS_NAME(ActingPlugin)

public:
    void update() override {
        // std::exchange clears action before the old callable runs, so each action runs once and
        // may install a new one.
        if (action) std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

} // namespace

TEST(FlxStateTiming, RequestsFromTimersTakeEffectInTheSameStepAndFromDrawingInTheNext) {
    testsupport::EngineHarness h;
    const Log log = makeLog();
    auto state = std::make_shared<LoggingState>(log, "P");
    state->add(std::make_shared<Probe>(log, "p"));
    FlxG::switchState(state);
    // The first frame applies switchState, so the state is current before the plugin is added.
    h.frame(17);
    auto plugin = std::make_shared<ActingPlugin>();
    FlxG::plugins->list.push_back(plugin);
    // With no inputs, the expected log below has no "input.reset" entry.
    FlxG::inputs->list.clear();

    auto s = std::make_shared<LoggingSubState>(log, "S");
    plugin->action = [&] { state->openSubState(s); };
    log->clear();
    h.frame(17);
    // The plugin's open request, made during the step, is applied in that same step's state
    // update: "S.create" comes right after the member update.
    EXPECT_EQ(*log, (Lines{"P.update", "p.update", "S.create", "P.draw", "p.draw", "S.draw"}));

    // A close requested while drawing waits for the next step.
    log->clear();
    auto closer = std::make_shared<Probe>(log, "closer");
    s->add(closer);
    // This close comes from a postDraw listener, so it is expected only after drawing has run; the
    // sub-state is still installed after this frame.
    FlxG::signals->postDraw->addOnce(FlxSignalListener<>([&] { s->close(); }));
    h.frame(17);
    EXPECT_EQ(state->subState, s);
    log->clear();
    h.frame(17);
    // The close is applied at the start of the next step. s was built directly, without a close
    // callback, so only "S.destroy" is logged.
    EXPECT_EQ(*log, (Lines{"S.destroy", "P.draw", "p.draw"}));
    EXPECT_EQ(state->subState, nullptr);
}
