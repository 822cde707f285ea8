/*
 * Tests InputFrontEnd, which keeps an ordered list of IFlxInput managers and passes reset, update,
 * focus and destroy calls to each one. Recording appends its name and the call to a log shared by
 * all managers, so the order of calls can be checked. Adder appends another manager during its
 * first update, showing that a walk also reaches managers added mid-walk. add refuses a manager
 * whose simple class name is already listed, and replace swaps a manager in at the same position.
 */
#include "flixkit/system/frontEnds/InputFrontEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/input/touch/FlxTouchManager.h"
#include "support/EngineHarness.h"

using namespace flixkit;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// Every Recording made in one test shares the same log pointer, so all calls land in one sequence.
class Recording : public IFlxInput {
public:
    Recording(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    void reset() override { log->push_back(name + ".reset"); }
    void update() override { log->push_back(name + ".update"); }
    void onFocus() override { log->push_back(name + ".onFocus"); }
    void onFocusLost() override { log->push_back(name + ".onFocusLost"); }
    void destroy() override { log->push_back(name + ".destroy"); }
    Log log;
    std::string name;
};

namespace other {
// Same simple name, another namespace: counts as the same class.
class Recording : public flixkit::IFlxInput {
public:
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};
} // namespace other

// Late is its own class, so its simple name differs from both Recording and Adder and add accepts
// it.
class Late : public Recording {
public:
    using Recording::Recording;
};

// Adds a manager to the front end the first time it is updated.
class Adder : public Recording {
public:
    Adder(Log log, InputFrontEnd& front) : Recording(std::move(log), "adder"), front(front) {}
    void update() override {
        Recording::update();
        // The added flag limits this to the first update. Without it, every later update would
        // call add again.
        if (!added) front.add(Ref<IFlxInput>(std::make_shared<Late>(log, "late")));
        added = true;
    }
    InputFrontEnd& front;
    bool added = false;
};

// Harness start-up lists the keyboard, mouse, touch and gamepad managers in that order.
TEST(InputFrontEnd, StartUpListsTheFourManagersInOrder) {
    testsupport::EngineHarness h;
    ASSERT_EQ(FlxG::inputs->list.size(), 4u);
    EXPECT_EQ(FlxG::inputs->list[0], FlxG::keys);
    EXPECT_EQ(FlxG::inputs->list[1], FlxG::mouse);
    EXPECT_EQ(FlxG::inputs->list[2], FlxG::touches);
    EXPECT_EQ(FlxG::inputs->list[3], FlxG::gamepads);

    // A second keyboard is answered but not listed, and never advances.
    auto second = std::make_shared<FlxKeyboard>();
    // add returns the second keyboard but does not list it, because the name FlxKeyboard is
    // already taken. The front end's updates therefore never step it, and its JUST_PRESSED
    // survives three frames.
    EXPECT_EQ(FlxG::inputs->add(second), second);
    EXPECT_EQ(FlxG::inputs->list.size(), 4u);
    EXPECT_EQ(FlxG::inputs->list[0], FlxG::keys);
    second->keyAt(FlxKey::A)->current = FlxKey::JUST_PRESSED;
    second->keyAt(FlxKey::A)->last = FlxKey::JUST_PRESSED;
    h.platformFrames(3);
    EXPECT_EQ(second->keyAt(FlxKey::A)->current, FlxKey::JUST_PRESSED);
    second->destroy();
}

TEST(InputFrontEnd, AddRefusesASimpleClassNameAlreadyListed) {
    InputFrontEnd front;
    auto log = std::make_shared<std::vector<std::string>>();
    // simpleClassName ignores the namespace, so both classes give the same name and only the first
    // one is listed.
    EXPECT_EQ(InputFrontEnd::simpleClassName(Recording(log, "x")), "Recording");
    EXPECT_EQ(InputFrontEnd::simpleClassName(other::Recording()), "Recording");
    front.add(Ref<IFlxInput>(std::make_shared<Recording>(log, "a")));
    front.add(Ref<IFlxInput>(std::make_shared<other::Recording>()));
    EXPECT_EQ(front.list.size(), 1u);
    auto keys = std::make_shared<FlxKeyboard>();
    EXPECT_EQ(InputFrontEnd::simpleClassName(*keys), "FlxKeyboard");
    front.add(keys);
    EXPECT_EQ(front.list.size(), 2u);
    keys->destroy();
}

// Replacing a with c keeps c at index 0. Once a is gone, replace answers null and leaves the list
// unchanged.
TEST(InputFrontEnd, ReplaceKeepsThePositionOrAnswersNull) {
    InputFrontEnd front;
    auto log = std::make_shared<std::vector<std::string>>();
    auto a = Ref<IFlxInput>(std::make_shared<Recording>(log, "a"));
    auto b = Ref<IFlxInput>(std::make_shared<Recording>(log, "b"));
    auto c = Ref<IFlxInput>(std::make_shared<Recording>(log, "c"));
    front.list = {a, b};
    EXPECT_EQ(front.replace(a, c), c);
    EXPECT_EQ(front.list, (std::vector<Ref<IFlxInput>>{c, b}));
    EXPECT_EQ(front.replace(a, c), nullptr);
    EXPECT_EQ(front.list, (std::vector<Ref<IFlxInput>>{c, b}));
}

// Adder and b are pushed onto the list directly, and only Late comes in through add, during
// Adder's update.
TEST(InputFrontEnd, FanOutsVisitInOrderAndReachManagersAddedMeanwhile) {
    InputFrontEnd front;
    auto log = std::make_shared<std::vector<std::string>>();
    front.list.push_back(std::make_shared<Adder>(log, front));
    front.list.push_back(std::make_shared<Recording>(log, "b"));
    front.update();
    EXPECT_EQ(front.list.size(), 3u);
    front.reset();
    front.onFocus();
    front.onFocusLost();
    front.destroy();
    // The manager added during the update walk is updated in that same walk.
    EXPECT_EQ(*log, (std::vector<std::string>{
                        "adder.update", "b.update", "late.update", "adder.reset", "b.reset", "late.reset",
                        "adder.onFocus", "b.onFocus", "late.onFocus", "adder.onFocusLost", "b.onFocusLost",
                        "late.onFocusLost", "adder.destroy", "b.destroy", "late.destroy"}));
    EXPECT_EQ(front.list.size(), 3u); // destroy keeps them listed
}

} // namespace
