#pragma once
// Fresh plugin managers (FlxTimer::manager, FlxTween::manager) for every test, and a step of game time
// run through the plugin front end as the frame loop runs it.
#include <gtest/gtest.h>

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/util/FlxRandom.h"

namespace plugintest {

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        flixkit::FlxG::plugins = std::make_shared<flixkit::PluginFrontEnd>();
        flixkit::FlxG::elapsed = 0.016;
        flixkit::FlxEase::resetStatics();
        flixkit::FlxRandom::resetStatics();
    }
    void TearDown() override {
        // Drops every timer and tween the test left running.
        flixkit::FlxG::plugins = std::make_shared<flixkit::PluginFrontEnd>();
        flixkit::FlxG::elapsed = 0;
        flixkit::FlxEase::resetStatics();
    }

    // One step: every plugin's update with FlxG::elapsed as set.
    static void step(int count = 1) {
        for (int i = 0; i < count; ++i) flixkit::FlxG::plugins->update();
    }
};

} // namespace plugintest
