/*
 * Tests the FlxG globals: start-up defaults, the order of steps in init and reset, replacing the
 * mouse, switching and resetting states, fullscreen and resizing, openURL, and overlap and
 * collide. Most tests build an EngineHarness. They advance it with h.frame(17) after switchState
 * or resetState before reading the current state. box() creates objects whose last position equals
 * their current one, so overlap sees no motion unless a test moves last. recordPairs collects each
 * notified pair in call order. ProbeScaleMode and StoredSave log which globals exist when the
 * engine calls them, which is how the init order is checked.
 */
#include "flixkit/FlxG.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/FlxObject.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/input/touch/FlxTouchManager.h"
#include "flixkit/system/FlxQuadTree.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/frontEnds/DebuggerFrontEnd.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/system/scaleModes/BaseScaleMode.h"
#include "flixkit/system/scaleModes/RatioScaleMode.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxSave.h"
#include "flixkit/util/FlxStringUtil.h"
#include "platform/display/Stage.h"
#include "support/EngineHarness.h"

using namespace flixkit;
using namespace enginetest;
using testsupport::EngineHarness;

namespace {

Ref<FlxObject> box(double x, double y, double w = 10, double h = 10) {
    auto o = std::make_shared<FlxObject>(x, y, w, h);
    // Matching last to the position keeps the swept box equal to the current box.
    o->last->set(x, y);
    return o;
}

using Pairs = std::vector<std::pair<FlxObject*, FlxObject*>>;

FlxG::NotifyCallback recordPairs(const std::shared_ptr<Pairs>& pairs) {
    // The shared vector is captured by value, so the callback and the test both see the same list;
    // raw pointers make pairs easy to compare.
    return
        [pairs](const Ref<FlxObject>& a, const Ref<FlxObject>& b) { pairs->emplace_back(a.get(), b.get()); };
}

} // namespace

TEST(FlxG, StartUpValuesAndVersion) {
    // resetStatics runs at the start and end so that values changed by other tests do not affect
    // these checks.
    FlxG::resetStatics();
    EXPECT_TRUE(FlxG::autoPause);
    EXPECT_TRUE(FlxG::fixedTimestep);
    EXPECT_DOUBLE_EQ(FlxG::timeScale, 1);
    EXPECT_EQ(FlxG::worldDivisions, 6);
    EXPECT_DOUBLE_EQ(FlxG::maxElapsed, 0.1);
    EXPECT_EQ(FlxG::worldBounds->width, 0);
    EXPECT_EQ(FlxG::debugger->precision, 3);
    EXPECT_FALSE(FlxG::vcr == nullptr);
    EXPECT_NE(dynamic_cast<RatioScaleMode*>(FlxG::_scaleMode.get()), nullptr);
    EXPECT_EQ(FlxG::VERSION.toString(), "Flixkit 3.3.12");
    EXPECT_EQ(FlxVersion(1, 2, 3, "beta").toString(), "Flixkit 1.2.3-beta");
    // Debug text reads its precision from the debugger front end.
    FlxG::debugger->precision = 1;
    EXPECT_EQ(FlxStringUtil::debuggerPrecision(), 1);
    FlxG::resetStatics();
}

TEST(FlxG, InitRegistersTheInputsInOrderAndBindsTheSaveSlot) {
    EngineHarness h;
    // The inputs are registered in this order: keyboard, mouse, touch, gamepads.
    ASSERT_EQ(FlxG::inputs->list.size(), 4u);
    EXPECT_EQ(FlxG::inputs->list[0], FlxG::keys);
    EXPECT_EQ(FlxG::inputs->list[1], FlxG::mouse);
    EXPECT_EQ(FlxG::inputs->list[2], FlxG::touches);
    EXPECT_EQ(FlxG::inputs->list[3], FlxG::gamepads);
    EXPECT_EQ(FlxG::mouse->cursorContainer, h.game()->_inputContainer);
    EXPECT_EQ(FlxG::save->name, "flixkit");
    EXPECT_DOUBLE_EQ(FlxG::sound->volume, 0.5);
    EXPECT_FALSE(FlxG::sound->muted);
}

TEST(FlxG, ResetRestoresTheDefaultsAndReseeds) {
    EngineHarness::Config config;
    config.seed = 1234;
    EngineHarness h(config);
    FlxG::timeScale = 4;
    FlxG::autoPause = false;
    FlxG::elapsed = 3;
    FlxG::fixedTimestep = false;
    FlxG::maxElapsed = 1;
    FlxG::worldDivisions = 2;
    FlxG::worldBounds->set(1, 2, 3, 4);
    FlxRandom::int_();
    FlxG::bitmap->create(2, 2, 0xFF000000u, false, "gone");
    FlxG::reset();
    EXPECT_DOUBLE_EQ(FlxG::timeScale, 1);
    EXPECT_TRUE(FlxG::autoPause);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0);
    EXPECT_TRUE(FlxG::fixedTimestep);
    EXPECT_DOUBLE_EQ(FlxG::maxElapsed, 0.1);
    EXPECT_EQ(FlxG::worldDivisions, 6);
    // The reset world bounds start at −10 and are 20 larger than 1024 × 768, which means 10 past
    // each edge of that area.
    EXPECT_EQ(FlxG::worldBounds->x, -10);
    EXPECT_EQ(FlxG::worldBounds->y, -10);
    EXPECT_EQ(FlxG::worldBounds->width, 1044);
    EXPECT_EQ(FlxG::worldBounds->height, 788);
    EXPECT_FALSE(FlxG::bitmap->checkCache("gone"));
    // A fixed seed starts the shared generator over at every reset.
    EXPECT_EQ(FlxRandom::globalSeed, 1234);
    EXPECT_EQ(FlxRandom::_internalSeed, 1234);
}

TEST(FlxG, SetMouseReplacesTheListedMouseOrKeepsTheOld) {
    EngineHarness h;
    const Ref<FlxMouse> first = FlxG::mouse;
    auto second = std::make_shared<FlxMouse>(h.game()->_inputContainer);
    EXPECT_EQ(FlxG::set_mouse(second), second);
    EXPECT_EQ(FlxG::mouse, second);
    EXPECT_EQ(FlxG::inputs->list[1], second);
    // The replaced mouse is destroyed, which clears its cursor container.
    EXPECT_EQ(first->cursorContainer, nullptr); // destroyed

    // A mouse the front end does not list cannot be replaced.
    FlxG::inputs->list[1] = std::make_shared<FlxMouse>(nullptr);
    auto third = std::make_shared<FlxMouse>(nullptr);
    // When the listed slot holds a different mouse, set_mouse returns the current one unchanged.
    EXPECT_EQ(FlxG::set_mouse(third), second);
    EXPECT_EQ(FlxG::mouse, second);
}

TEST(FlxG, SwitchStateRefusesNoStateAndResetStateMakesTheSameClassAgain) {
    EngineHarness h(FlxStateClass::of<LoggingState>());
    // switchState refuses a null state with FlxError.
    EXPECT_THROW(FlxG::switchState(nullptr), FlxError);
    const Ref<FlxState> first = h.state();
    FlxG::resetState();
    h.frame(17);
    EXPECT_NE(h.state(), first);
    EXPECT_NE(h.stateAs<LoggingState>(), nullptr);

    // A state class known only by its static type at the switch is known too.
    struct Ad : FlxState {};
    FlxG::switchState(std::make_shared<Ad>());
    h.frame(17);
    const Ref<FlxState> ad = h.state();
    FlxG::resetState();
    h.frame(17);
    EXPECT_NE(h.state(), ad);
    const FlxState& current = *h.state();
    // resetState builds a new object of the state's dynamic type, here the local Ad, which typeid
    // confirms.
    EXPECT_EQ(typeid(current), typeid(Ad));

    // A state class that cannot be made again is an error, not a silent no-op.
    struct NeedsArgs : FlxState {
        explicit NeedsArgs(int) {}
    };
    FlxG::switchState(std::make_shared<NeedsArgs>(1));
    h.frame(17);
    // NeedsArgs has no default constructor, so resetState cannot rebuild it and throws.
    EXPECT_THROW(FlxG::resetState(), FlxError);
}

TEST(FlxG, FullscreenAndResizeGame) {
    EngineHarness h;
    FlxG::set_fullscreen(true);
    EXPECT_TRUE(FlxG::fullscreen);
    EXPECT_EQ(h.stage().get_displayState(), platform::StageDisplayState::FULL_SCREEN);
    FlxG::set_fullscreen(false);
    EXPECT_EQ(h.stage().get_displayState(), platform::StageDisplayState::NORMAL);

    // Measures through the scale mode only: the input container keeps its scale.
    FlxG::resizeGame(512, 384);
    // A scale of 0.5 shows the game at half size in 512 × 384.
    EXPECT_DOUBLE_EQ(h.game()->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(h.game()->_inputContainer->scaleX, 1);
    EXPECT_EQ(FlxG::get_stage(), &h.stage());
}

TEST(FlxG, OpenURLAddsTheMissingScheme) {
    EngineHarness h;
    FlxG::openURL("example.com/page");
    FlxG::openURL("https://example.com/secure");
    FlxG::openURL("http://example.com/plain");
    // Headless runs open nothing but say what they were asked.
    EXPECT_TRUE(h.traced("\"http://example.com/page\""));
    EXPECT_TRUE(h.traced("\"https://example.com/secure\""));
    EXPECT_TRUE(h.traced("\"http://example.com/plain\""));
    EXPECT_FALSE(h.traced("http://https://"));
}

TEST(FlxG, OverlapWithNoArgumentsTestsTheWholeStateAgainstItself) {
    EngineHarness h;
    auto a = box(100, 100);
    auto b = box(105, 105);
    auto c = box(300, 300);
    h.state()->add(a);
    h.state()->add(b);
    h.state()->add(c);
    auto pairs = std::make_shared<Pairs>();
    // Null operands mean the whole state against itself. a (100…110) and b (105…115) overlap, c is
    // far away, and the pair is reported once, a first.
    EXPECT_TRUE(FlxG::overlap(nullptr, nullptr, recordPairs(pairs)));
    EXPECT_EQ(*pairs, (Pairs{{a.get(), b.get()}}));

    // The same group twice is one group against itself.
    pairs->clear();
    EXPECT_TRUE(FlxG::overlap(h.state(), h.state(), recordPairs(pairs)));
    EXPECT_EQ(*pairs, (Pairs{{a.get(), b.get()}}));
}

TEST(FlxG, OverlapBetweenTwoOperands) {
    EngineHarness h;
    auto group = std::make_shared<FlxGroup>();
    auto a = box(0, 0);
    auto b = box(50, 50);
    group->add(a);
    group->add(b);
    auto probe = box(55, 55);
    auto pairs = std::make_shared<Pairs>();
    EXPECT_TRUE(FlxG::overlap(probe, group, recordPairs(pairs)));
    // The probe (55…65) overlaps b (50…60) but not a (0…10); the probe comes first in the pair.
    EXPECT_EQ(*pairs, (Pairs{{probe.get(), b.get()}}));

    // The process callback decides whether a pair counts.
    pairs->clear();
    EXPECT_FALSE(FlxG::overlap(probe, group, recordPairs(pairs),
                               [](const Ref<FlxObject>&, const Ref<FlxObject>&) { return false; }));
    EXPECT_TRUE(pairs->empty());

    // Touching edges, dead or non-colliding objects and objects outside the world are left out.
    b->x = b->last->x = 65;
    // At x 65, b only touches the probe's right edge at 65, which does not count.
    EXPECT_FALSE(FlxG::overlap(probe, group));
    b->x = b->last->x = 50;
    b->allowCollisions = FlxObject::NONE;
    EXPECT_FALSE(FlxG::overlap(probe, group));
    b->allowCollisions = FlxObject::ANY;
    b->exists = false;
    EXPECT_FALSE(FlxG::overlap(probe, group));
    b->exists = true;
    probe->x = b->x = probe->last->x = b->last->x = 5000;
    // At 5000 both boxes lie outside the world bounds.
    EXPECT_FALSE(FlxG::overlap(probe, group));
    // Overlap copies worldDivisions into the quad tree's division count.
    EXPECT_EQ(FlxQuadTree::divisions, FlxG::worldDivisions);
}

TEST(FlxG, OverlapSeesTheSweptBoxes) {
    EngineHarness h;
    // Moved through the other object within one step: the swept boxes overlap. Both end the
    // step in one node of the quad tree, which is where pairs are compared.
    auto mover = box(60, 0);
    // Moving from 0 to 60 sweeps 0…70, which covers the wall at 30…40.
    mover->last->set(0, 0);
    auto wall = box(30, 0);
    EXPECT_TRUE(FlxG::overlap(mover, wall));
}

TEST(FlxG, CollideSeparatesTheOverlappingPairs) {
    EngineHarness h;
    auto floor = box(0, 100, 200, 20);
    floor->immovable = true;
    auto faller = box(50, 85, 10, 20);
    faller->last->set(50, 80);
    auto pairs = std::make_shared<Pairs>();
    EXPECT_TRUE(FlxG::collide(faller, floor, recordPairs(pairs)));
    EXPECT_EQ(pairs->size(), 1u);
    // The faller (85…105) dropped from 80 into the floor at 100. The immovable floor pushes it
    // back to 100 − 20 = 80 and marks it touching DOWN.
    EXPECT_DOUBLE_EQ(faller->y, 80);
    EXPECT_TRUE(faller->isTouching(FlxObject::DOWN));
    // Resting on it now: still touching, nothing left to separate.
    faller->last->set(faller->x, faller->y);
    EXPECT_FALSE(FlxG::collide(faller, floor));
}

TEST(FlxG, OverlapRefusesMembersThatAreNotObjects) {
    EngineHarness h;
    auto group = std::make_shared<FlxGroup>();
    group->add(std::make_shared<FlxBasic>());
    try {
        FlxG::overlap(group);
        FAIL() << "no error";
    } catch (const FlxError& e) {
        // A group member that is an FlxBasic but not an FlxObject makes overlap throw FlxError
        // with this message.
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
}

namespace {

// Logs each measurement with what the engine globals hold at that moment.
class ProbeScaleMode : public BaseScaleMode {
public:
    explicit ProbeScaleMode(Log log) : log(std::move(log)) {}
    void onMeasure(std::int32_t w, std::int32_t h) override {
        // The line records size, zoom and whether keys and a camera exist, so the two measurements
        // can be told apart.
        log->push_back("measure " + std::to_string(w) + "x" + std::to_string(h) + " zoom " +
                       std::to_string(static_cast<int>(FlxCamera::defaultZoom)) +
                       (FlxG::keys ? " keys" : "") + (FlxG::camera ? " camera" : ""));
        BaseScaleMode::onMeasure(w, h);
    }
    Log log;
};

// A slot whose stored record holds a volume and a mute flag.
class StoredSave : public FlxSave {
public:
    explicit StoredSave(Log log) : log(std::move(log)) {}
    bool bind(const std::string& Name) override {
        log->push_back("bind " + Name + (FlxG::gamepads ? " after the inputs" : ""));
        FlxSave::bind(Name);
        // After the base bind, the slot data is overwritten with volume 0.25 and mute true, which
        // init then reads into FlxG::sound.
        data.set("volume", 0.25);
        data.set("mute", true);
        return true;
    }
    Log log;
};

} // namespace

TEST(FlxG, InitMeasuresFirstWithTheDefaultZoomThenAddsInputsThenReadsTheSoundSettings) {
    const Log log = makeLog();
    EngineHarness::Config config;
    config.stageWidth = 2048;
    config.stageHeight = 1536;
    config.zoom = 2;
    // beforeGame runs before the game is built, so init uses the probe scale mode and save.
    config.beforeGame = [log] {
        FlxG::_scaleMode = std::make_shared<ProbeScaleMode>(log);
        FlxG::save = std::make_shared<StoredSave>(log);
    };
    EngineHarness h(config);
    ASSERT_GE(log->size(), 3u);
    // During init: no input manager and no camera yet; the default zoom is already the game's.
    EXPECT_EQ((*log)[0], "measure 2048x1536 zoom 2");
    // The slot is bound only after the gamepads, the last input, exist.
    EXPECT_EQ((*log)[1], "bind flixkit after the inputs");
    // At the end of the creation, with the first camera.
    EXPECT_EQ(log->back(), "measure 2048x1536 zoom 2 keys camera");
    // The sound settings come from the slot just bound.
    EXPECT_DOUBLE_EQ(FlxG::sound->volume, 0.25);
    EXPECT_TRUE(FlxG::sound->muted);
}

TEST(FlxG, ResetRunsItsStepsInOrder) {
    EngineHarness::Config config;
    config.seed = 1234;
    EngineHarness h(config);
    const Log log = makeLog();
    // now() captures the seed and cache state each time a logging object is called during reset.
    const auto now = [] {
        return std::string("seed ") + std::to_string(FlxRandom::globalSeed) + ", cache " +
               (FlxG::bitmap->checkCache("gone") ? "full" : "cleared");
    };
    PxBitmapFont::_storedFonts["font"] = std::make_shared<LoggingFont>(log, now);
    FlxG::inputs->list.clear();
    FlxG::inputs->add(Ref<IFlxInput>(std::make_shared<CheckingInput>(log, now)));
    FlxG::sound = std::make_shared<RecordingSound>(log);
    FlxG::bitmap->create(2, 2, 0xFF000000u, false, "gone");
    FlxRandom::set_globalSeed(7);

    FlxG::reset();
    // Fonts are destroyed before the reseed and the cache clear, inputs are reset after both, and
    // sound is destroyed with force last.
    EXPECT_EQ(*log,
              (std::vector<std::string>{"font.destroy: seed 7, cache full",
                                        "input.reset: seed 1234, cache cleared", "sound.destroy(force)"}));
    EXPECT_TRUE(PxBitmapFont::_storedFonts.empty());
}

TEST(FlxG, ResetWithoutAFixedSeedDrawsANewSeedEachTime) {
    EngineHarness::Config config;
    // With no fixed seed, each reset draws a fresh seed in 1…2147483646 and starts the generator
    // at that seed.
    config.seed = std::nullopt;
    EngineHarness h(config);
    std::vector<std::int32_t> seeds;
    for (int i = 0; i < 3; ++i) {
        FlxG::reset();
        seeds.push_back(FlxRandom::globalSeed);
        EXPECT_GE(FlxRandom::globalSeed, 1);
        EXPECT_LT(FlxRandom::globalSeed, 2147483647);
        EXPECT_EQ(FlxRandom::_internalSeed, FlxRandom::globalSeed);
    }
    // Three resets in a row must not all produce the same seed.
    EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2]);
}
