/*
 * Tests PluginFrontEnd on a fresh FlxG::plugins from the PluginTest fixture. A new front end lists
 * a path manager, then the shared FlxTimer and FlxTween managers. add() refuses a plugin whose
 * class name ends in the same simple name as one already listed, whether that name is bare, dotted
 * or written with "::". remove() and removeType() take plugins out. The update, draw,
 * onStateSwitch and onResize fan-outs skip plugins according to their exists and active flags, and
 * they reach plugins appended while a fan-out is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flixkit/plugin/PathManager.h"
#include "flixkit/plugin/PluginTestSupport.h"
#include "flixkit/plugin/TimerManager.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxTimer.h"

using namespace flixkit;

namespace {

using Log = std::vector<std::string>;

// Appends "name.callback" to a log shared with the test, so one vector shows both which plugins
// were called and in what order.
class LoggingPlugin : public FlxPlugin {
    FLX_CLASS_NAME(LoggingPlugin)

public:
    LoggingPlugin(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void update() override { log.push_back(name + ".update"); }
    void draw() override { log.push_back(name + ".draw"); }
    void onStateSwitch() override { log.push_back(name + ".onStateSwitch"); }
    void onResize(std::int32_t w, std::int32_t h) override {
        log.push_back(name + ".onResize " + std::to_string(w) + "x" + std::to_string(h));
    }
    Log& log;
    std::string name;
};

// Another class with the same simple name counts as the same class.
namespace other {
class LoggingPlugin : public FlxPlugin {
    FLX_CLASS_NAME(LoggingPlugin)
};
// A class whose name carries its package path is the same class too.
class PackagedTimer : public FlxPlugin {
public:
    std::string_view className() const override { return "flixkit.plugin.TimerManager"; }
};
class NativeTimer : public FlxPlugin {
public:
    std::string_view className() const override { return "flixkit::plugin::TimerManager"; }
};
} // namespace other

using PluginFrontEndTest = plugintest::PluginTest;

} // namespace

// Builds its own front end instead of FlxG::plugins. The timer and tween entries are the very
// objects held in FlxTimer::manager and FlxTween::manager, and both start hidden while the path
// manager stays visible.
TEST_F(PluginFrontEndTest, MakesPathTimerAndTweenManagersInThatOrder) {
    PluginFrontEnd plugins;
    ASSERT_EQ(plugins.list.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PathManager>(plugins.list[0]));
    EXPECT_EQ(plugins.list[1], FlxTimer::manager);
    EXPECT_EQ(plugins.list[2], FlxTween::manager);
    EXPECT_FALSE(FlxTimer::manager->visible);
    EXPECT_FALSE(FlxTween::manager->visible);
    EXPECT_TRUE(plugins.list[0]->visible);
}

TEST_F(PluginFrontEndTest, AddGetRemove) {
    PluginFrontEnd& plugins = *FlxG::plugins;
    const auto second = std::make_shared<TimerManager>();
    // add() returns its argument even when it refuses it. The size stays at 3 because a
    // TimerManager is already listed.
    EXPECT_EQ(plugins.add(second), second);
    EXPECT_EQ(plugins.list.size(), 3u);
    // get<T> returns the first listed plugin that casts to T. That is the original timer manager,
    // not the refused one; FlxPlugin matches anything, so it gives list[0]; and it gives null when
    // nothing matches.
    EXPECT_EQ(plugins.get<TimerManager>(), FlxTimer::manager);
    EXPECT_EQ(plugins.get<FlxPlugin>(), plugins.list[0]);
    EXPECT_EQ(plugins.get<LoggingPlugin>(), nullptr);

    Log log;
    const auto mine = std::make_shared<LoggingPlugin>(log, "p");
    plugins.add(mine);
    EXPECT_EQ(plugins.list.size(), 4u);
    // Same simple name as the local LoggingPlugin in another namespace, so it is refused and the
    // size stays at 4.
    plugins.add(std::make_shared<other::LoggingPlugin>());
    EXPECT_EQ(plugins.list.size(), 4u);
    // Both report TimerManager behind a package prefix, one with "." and one with "::", so both
    // are refused.
    plugins.add(std::make_shared<other::PackagedTimer>());
    plugins.add(std::make_shared<other::NativeTimer>());
    EXPECT_EQ(plugins.list.size(), 4u);

    const auto stranger = std::make_shared<LoggingPlugin>(log, "q");
    // Removing a plugin that was never listed still returns it and leaves the list unchanged.
    EXPECT_EQ(plugins.remove(stranger), stranger);
    EXPECT_EQ(plugins.list.size(), 4u);
    EXPECT_EQ(plugins.remove(mine), mine);
    EXPECT_EQ(plugins.list.size(), 3u);

    // removeType returns true only when it took something out, so the second call, with no
    // TweenManager left, returns false.
    EXPECT_TRUE(plugins.removeType<TweenManager>());
    EXPECT_FALSE(plugins.removeType<TweenManager>());
    EXPECT_EQ(plugins.list.size(), 2u);
}

// Expected log: "gone" (exists false) gets no callback at all, and "idle" (active false) misses
// only update. Visibility is left at its default, so idle still draws.
TEST_F(PluginFrontEndTest, FanOutsFollowTheFlags) {
    PluginFrontEnd& plugins = *FlxG::plugins;
    plugins.list.clear();
    Log log;
    const auto gone = std::make_shared<LoggingPlugin>(log, "gone");
    gone->exists = false;
    const auto idle = std::make_shared<LoggingPlugin>(log, "idle");
    idle->active = false;
    // Different simple names would be needed for add(); the list is written directly here.
    plugins.list = {gone, idle};
    plugins.update();
    plugins.draw();
    plugins.onStateSwitch();
    plugins.onResize(800, 600);
    EXPECT_EQ(log, (Log{"idle.draw", "idle.onStateSwitch", "idle.onResize 800x600"}));
}

// Adder appends "late" during the update fan-out, and late.update still runs in that same pass.
// The loop therefore has to re-read the list's size as it goes, not walk a copy or a cached end.
TEST_F(PluginFrontEndTest, PluginAddedDuringAFanOutIsReached) {
    PluginFrontEnd& plugins = *FlxG::plugins;
    Log log;
    const auto late = std::make_shared<LoggingPlugin>(log, "late");

    class Adder : public FlxPlugin {
        FLX_CLASS_NAME(Adder)

    public:
        Adder(PluginFrontEnd& p, Ref<FlxPlugin> l) : plugins(p), late(std::move(l)) {}
        void update() override { plugins.list.push_back(late); }
        PluginFrontEnd& plugins;
        Ref<FlxPlugin> late;
    };
    plugins.add(std::make_shared<Adder>(plugins, late));
    plugins.update();
    EXPECT_EQ(log, (Log{"late.update"}));
}
