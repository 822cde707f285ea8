/*
 * Tests the console helpers. They parse booleans exactly and find a command by one of its aliases.
 * They resolve a dotted path to the object that holds the last field and that field's name,
 * logging failures in the console style. They call a function, retrying when it reports the wrong
 * argument count, list instance fields by inheritance depth, and are reachable by name through
 * StaticClass and Reflect. The fixture swaps FlxG::log for a RecordingLog, so each test can read
 * back what was logged and with which style.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/Reflect.h"
#include "flixkit/StaticClass.h"
#include "flixkit/system/debug/ConsoleUtil.h"
#include "flixkit/system/debug/LogStyle.h"
#include "flixkit/system/frontEnds/DebuggerFrontEnd.h"
#include "flixkit/system/frontEnds/LogFrontEnd.h"
#include "flixkit/util/FlxPoint.h"
#include "platform/ArgumentError.h"

using namespace flixkit;

namespace consoleutiltest {

// A log front end that keeps what reaches "advanced".
class RecordingLog : public LogFrontEnd {
public:
    // Records only the first element of Data, as a string, together with the style; the third
    // argument is ignored.
    void advanced(const Dynamic& Data, const Ref<LogStyle>& Style, std::optional<bool>) override {
        messages.push_back(Data.at(0).asString());
        styles.push_back(Style);
    }
    std::vector<std::string> messages;
    std::vector<Ref<LogStyle>> styles;
};

class ConsoleUtilTest : public ::testing::Test {
protected:
    // The engine's log is saved before the swap and put back in TearDown, so later tests see the
    // original front end.
    void SetUp() override {
        saved = FlxG::log;
        log = std::make_shared<RecordingLog>();
        FlxG::log = log;
    }
    void TearDown() override { FlxG::log = saved; }
    Ref<LogFrontEnd> saved;
    Ref<RecordingLog> log;
};

// Builds the smallest record findCommand looks at: a record whose only field is an "aliases"
// array.
Dynamic command(std::vector<std::string> aliases) {
    Dynamic list = Dynamic::array();
    for (auto& a : aliases) list.push(a);
    Dynamic record = Dynamic::record();
    record.set("aliases", list);
    return record;
}

} // namespace consoleutiltest

using consoleutiltest::ConsoleUtilTest;

TEST_F(ConsoleUtilTest, ParseBoolIsExact) {
    EXPECT_EQ(ConsoleUtil::parseBool("true"), true);
    EXPECT_EQ(ConsoleUtil::parseBool("false"), false);
    // Only exact lowercase "true" and "false" parse; other case, digits, an empty string and
    // leading spaces all give nullopt.
    for (const char* s : {"TRUE", "False", "1", "", " true"})
        EXPECT_EQ(ConsoleUtil::parseBool(s), std::nullopt) << s;
}

TEST_F(ConsoleUtilTest, FindCommandTakesTheFirstMatch) {
    // Both commands[1] and commands[2] answer to "go". The null and numeric entries are scanned by
    // the failed look-ups, so findCommand must step over entries that are not commands.
    const std::vector<Dynamic> commands{consoleutiltest::command({"help", "h"}),
                                        consoleutiltest::command({"x", "go"}),
                                        consoleutiltest::command({"go"}), Dynamic(), Dynamic(3)};
    // The first match wins: index 1, although index 2 also has the alias.
    EXPECT_EQ(ConsoleUtil::findCommand("go", commands), commands[1]);
    // Aliases are compared with case, so "Go" finds nothing.
    EXPECT_TRUE(ConsoleUtil::findCommand("Go", commands).isNull());
    EXPECT_TRUE(ConsoleUtil::findCommand("nothing", {}).isNull());
}

TEST_F(ConsoleUtilTest, ResolvesDottedPaths) {
    auto sprite = std::make_shared<FlxSprite>(5, 6);
    // "scale.x" walks from the sprite to its scale point and stops there, returning the point as
    // the object and "x" as the name.
    auto r = ConsoleUtil::resolveObjectAndVariable("scale.x", Dynamic(sprite));
    EXPECT_EQ(r.get("object").as<FlxPoint>(), sprite->scale);
    EXPECT_EQ(r.get("variableName").asString(), "x");

    // Without a dot nothing is checked; with one, a number is no object ("null" class).
    r = ConsoleUtil::resolveObjectAndVariable("width", Dynamic(7));
    EXPECT_EQ(r.get("object").asInt(), 7);
    EXPECT_EQ(r.get("variableName").asString(), "width");
    EXPECT_TRUE(ConsoleUtil::resolveObjectAndVariable("a.b", Dynamic(7)).isNull());
    EXPECT_EQ(log->messages.back(), "'null' is not a valid Object");
    EXPECT_EQ(log->styles.back(), LogStyle::CONSOLE);

    // Nor is a function, which has no class either.
    const Dynamic fn = DynamicFunction::make([](const std::vector<Dynamic>&) { return Dynamic(); });
    EXPECT_TRUE(ConsoleUtil::resolveObjectAndVariable("a.b", fn).isNull());
    EXPECT_EQ(log->messages.back(), "'null' is not a valid Object");
    // Without a dot, the function is returned as the object unchecked, just like the number above.
    EXPECT_EQ(ConsoleUtil::resolveObjectAndVariable("a", fn).get("object"), fn);

    // An unknown first segment gives null and a message that names the class and the missing
    // field.
    EXPECT_TRUE(ConsoleUtil::resolveObjectAndVariable("nope.x", Dynamic(sprite)).isNull());
    EXPECT_EQ(log->messages.back(), "'FlxSprite' does not have a field 'nope'");

    // Through the static classes, as the console would start.
    const auto g = StaticClass::find("FlxG");
    // Starting from the FlxG static class, the "debugger" segment resolves to the debugger front
    // end.
    r = ConsoleUtil::resolveObjectAndVariable("debugger.precision", Dynamic(g));
    EXPECT_TRUE(r.get("object").as<DebuggerFrontEnd>() != nullptr);
    std::map<std::string, Dynamic> map{{"FlxG", Dynamic(g)}};
    // The first segment is looked up in the map and the rest is walked as before, so
    // "FlxG.camera.x" ends with "x".
    r = ConsoleUtil::resolveObjectAndVariableFromMap("FlxG.camera.x", map);
    EXPECT_EQ(r.get("variableName").asString(), "x");
    // A path that is only a map key yields an empty variable name.
    r = ConsoleUtil::resolveObjectAndVariableFromMap("FlxG", map);
    EXPECT_EQ(r.get("variableName").asString(), "");
}

// The function throws error 1063 whenever it gets more than two arguments. The first call, with
// one argument, succeeds. The second, with three, fails, and its retry with the two arguments
// named in the message succeeds, which gives the recorded counts 1, 3, 2.
TEST_F(ConsoleUtilTest, CallFunctionRetriesWithTheExpectedCount) {
    std::vector<std::size_t> calls;
    const Dynamic fn = DynamicFunction::make([&calls](const std::vector<Dynamic>& args) {
        calls.push_back(args.size());
        if (args.size() > 2) throw platform::ArgumentError("Error #1063: expected 2, got 3", 1063);
        return Dynamic();
    });
    EXPECT_TRUE(ConsoleUtil::callFunction(fn, {Dynamic(1)}));
    EXPECT_TRUE(ConsoleUtil::callFunction(fn, {Dynamic(1), Dynamic(2), Dynamic(3)}));
    EXPECT_EQ(calls, (std::vector<std::size_t>{1, 3, 2}));

    const Dynamic picky = DynamicFunction::make([](const std::vector<Dynamic>&) -> Dynamic {
        throw platform::ArgumentError("Error #1063: expected 2, got 2", 1063);
    });
    // A function that keeps failing with 1063 makes callFunction return false instead of throwing.
    EXPECT_FALSE(ConsoleUtil::callFunction(picky, {Dynamic(1), Dynamic(2)}));
    const Dynamic other = DynamicFunction::make(
        [](const std::vector<Dynamic>&) -> Dynamic { throw platform::ArgumentError("bad", 1000); });
    // ArgumentErrors with other codes are caught and reported as false.
    EXPECT_FALSE(ConsoleUtil::callFunction(other, {}));
    const Dynamic failing = DynamicFunction::make(
        [](const std::vector<Dynamic>&) -> Dynamic { throw std::runtime_error("boom"); });
    // Exceptions other than ArgumentError pass through to the caller.
    EXPECT_THROW(ConsoleUtil::callFunction(failing, {}), std::runtime_error);
    // A value that is not a function gives false.
    EXPECT_FALSE(ConsoleUtil::callFunction(Dynamic(5), {}));
}

TEST_F(ConsoleUtilTest, InstanceFieldsOfTheClassAndItsNearestSuperclasses) {
    const PropertyTable& sprite = FlxSprite::properties();
    const auto all = sprite.propertyNames();
    // -1 and a depth beyond the class chain both return every property name.
    EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(sprite, -1), all);
    EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(sprite, 99), all);
    // Depth 0 lists only fields the class declares itself: alpha is there, but x, which comes from
    // a superclass, is not.
    const auto own = ConsoleUtil::getInstanceFieldsAdvanced(sprite, 0);
    EXPECT_NE(std::find(own.begin(), own.end(), "alpha"), own.end());
    EXPECT_EQ(std::find(own.begin(), own.end(), "x"), own.end());
    // Depth 1 adds the nearest superclass's fields, such as velocity.
    const auto withObject = ConsoleUtil::getInstanceFieldsAdvanced(sprite, 1);
    EXPECT_NE(std::find(withObject.begin(), withObject.end(), "velocity"), withObject.end());
    EXPECT_GT(withObject.size(), own.size());
}

TEST_F(ConsoleUtilTest, EveryOperationIsReachableByName) {
    const auto c = StaticClass::find("ConsoleUtil");
    ASSERT_TRUE(c);
    // Through Reflect the result comes back as a Dynamic: a bool for "true" and null for an
    // unparseable word.
    EXPECT_TRUE(Reflect::callMethod(*c, "parseBool", {Dynamic("true")})->asBool());
    EXPECT_TRUE(Reflect::callMethod(*c, "parseBool", {Dynamic("yes")})->isNull());
    // log goes through FlxG::log, so the message reaches the recording front end.
    Reflect::callMethod(*c, "log", {Dynamic("hello")});
    EXPECT_EQ(log->messages.back(), "hello");
}
