/*
 * Checks the lifecycle flags of FlxBasic: the defaults of a new object, what kill, revive and
 * destroy change, that those changes pass through the overridable setters, the debug string, and
 * access by name through Reflect. RecordingBasic overrides both setters to log each write and then
 * forward it to the base. The tests can then see which writes happened and in what order, while
 * the flags still hold the written values.
 */
#include "flixkit/FlxBasic.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "flixkit/Reflect.h"

using namespace flixkit;

namespace {

// Records every flag write that reaches the setters.
class RecordingBasic : public FlxBasic {
public:
    // One entry per setter call, formatted "name=value" and kept in call order; tests compare the
    // whole list, so order and count both matter.
    std::vector<std::string> calls;

    bool set_exists(bool value) override {
        calls.push_back(std::string("exists=") + (value ? "true" : "false"));
        // Forwarding stores the flag; test ByNameAccess reads exists right after a setter-routed
        // write and expects the new value.
        return FlxBasic::set_exists(value);
    }
    bool set_alive(bool value) override {
        calls.push_back(std::string("alive=") + (value ? "true" : "false"));
        return FlxBasic::set_alive(value);
    }
};

} // namespace

TEST(FlxBasic, NewObjectDefaults) {
    auto basic = std::make_shared<FlxBasic>();
    EXPECT_EQ(basic->ID, -1);
    EXPECT_TRUE(basic->active);
    EXPECT_TRUE(basic->visible);
    EXPECT_TRUE(basic->alive);
    EXPECT_TRUE(basic->exists);
    EXPECT_EQ(basic->collisionType, 0);
    EXPECT_EQ(basic->className(), "FlxBasic");
}

// destroy clears exists only: alive stays false in the first round and true in the second, and a
// repeated destroy changes nothing.
TEST(FlxBasic, KillReviveAndDestroyTouchOnlyTheirFlags) {
    auto basic = std::make_shared<FlxBasic>();
    basic->active = false;
    basic->kill();
    EXPECT_FALSE(basic->alive);
    EXPECT_FALSE(basic->exists);
    basic->revive();
    EXPECT_TRUE(basic->alive);
    EXPECT_TRUE(basic->exists);
    EXPECT_FALSE(basic->active); // left as it was
    EXPECT_TRUE(basic->visible);

    basic->alive = false;
    basic->destroy();
    basic->destroy(); // twice is harmless
    EXPECT_FALSE(basic->exists);
    EXPECT_FALSE(basic->alive); // destroy leaves alive alone
    basic->alive = true;
    basic->destroy();
    EXPECT_TRUE(basic->alive);
}

TEST(FlxBasic, LifeCycleOperationsGoThroughTheSetters) {
    auto basic = std::make_shared<RecordingBasic>();
    basic->kill();
    basic->revive();
    basic->destroy();
    // The expected order shows kill and revive each write alive before exists, and destroy writes
    // exists alone.
    EXPECT_EQ(basic->calls, (std::vector<std::string>{"alive=false", "exists=false", "alive=true",
                                                      "exists=true", "exists=false"}));
}

TEST(FlxBasic, DebugText) {
    auto basic = std::make_shared<FlxBasic>();
    EXPECT_EQ(basic->toString(), "(active: true | visible: true | alive: true | exists: true)");
    basic->kill();
    EXPECT_EQ(basic->toString(), "(active: true | visible: true | alive: false | exists: false)");
}

TEST(FlxBasic, ByNameAccess) {
    auto basic = std::make_shared<RecordingBasic>();
    // A property write runs the setter; a plain field write stores directly.
    EXPECT_TRUE(Reflect::setProperty(*basic, "exists", false));
    EXPECT_FALSE(basic->exists);
    EXPECT_EQ(basic->calls, std::vector<std::string>{"exists=false"});
    // setField stores without calling the setter, so calls keeps its single entry from the
    // property write above.
    EXPECT_TRUE(Reflect::setField(*basic, "exists", true));
    EXPECT_TRUE(basic->exists);
    EXPECT_EQ(basic->calls.size(), 1u);

    EXPECT_EQ(Reflect::getProperty(*basic, "ID").asInt(), -1);
    EXPECT_EQ(Reflect::getProperty(*basic, "collisionType").asInt(), 0);
    EXPECT_TRUE(Reflect::setProperty(*basic, "ID", 7));
    EXPECT_EQ(basic->ID, 7);

    // has_value is asserted first so the flag checks only run once kill was actually found and
    // called by name.
    ASSERT_TRUE(Reflect::callMethod(*basic, "kill").has_value());
    EXPECT_FALSE(basic->alive);
    EXPECT_FALSE(basic->exists);
}
