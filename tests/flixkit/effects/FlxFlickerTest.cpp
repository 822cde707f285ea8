#include "flixkit/effects/FlxFlicker.h"

#include <gtest/gtest.h>

#include "flixkit/FlxObject.h"
#include "flixkit/plugin/PluginTestSupport.h"

namespace flickertest {

using flixkit::FlxFlicker;
using flixkit::FlxObject;

class FlxFlickerTest : public plugintest::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        FlxFlicker::resetStatics();
        flixkit::FlxG::elapsed = 0.04;
        object = std::make_shared<FlxObject>();
    }
    void TearDown() override {
        FlxFlicker::resetStatics();
        PluginTest::TearDown();
    }
    // Steps until the object stops flickering (at most `limit` steps); the number of toggles seen.
    int run(int limit = 1000) {
        int toggles = 0;
        for (int i = 0; i < limit && FlxFlicker::isFlickering(object); ++i) {
            const bool before = object->visible;
            step();
            if (object->visible != before) ++toggles;
        }
        return toggles;
    }
    flixkit::Ref<FlxObject> object;
};

TEST_F(FlxFlickerTest, DefaultsToggleTwentyFiveTimesThenShowTheObject) {
    int progress = 0, completed = 0;
    FlxFlicker::flicker(object, 1, 0.04, true, true, [&](FlxFlicker&) { ++completed; },
                        [&](FlxFlicker&) {
                            ++progress;
                            EXPECT_EQ(completed, 0); // progress runs before completion
                        });
    EXPECT_TRUE(object->visible); // start does not toggle
    EXPECT_TRUE(FlxFlicker::isFlickering(object));
    run();
    EXPECT_EQ(progress, 25);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(object));
}

TEST_F(FlxFlickerTest, ShortAndNegativeDurations) {
    struct Case {
        double duration;
        int toggles;
    };
    for (const Case c : {Case{0.01, 1}, Case{0, 1}, Case{-0.2, 5}}) {
        bool done = false;
        FlxFlicker::flicker(object, c.duration, 0.04, false, true, [&](FlxFlicker&) { done = true; });
        EXPECT_EQ(run(), c.toggles) << c.duration;
        EXPECT_TRUE(done);
        EXPECT_FALSE(object->visible); // the end visibility
        object->visible = true;
    }
}

TEST_F(FlxFlickerTest, RestartAndStopRules) {
    bool done = false;
    FlxFlicker::flicker(object, 1, 0.04, false, true, [&](FlxFlicker&) { done = true; });
    step();
    EXPECT_FALSE(object->visible);
    FlxFlicker::flicker(object, 5, 1, true, false); // not forced: nothing changes
    step();
    EXPECT_TRUE(object->visible);
    step();
    EXPECT_FALSE(object->visible);
    FlxFlicker::flicker(object, 0.2, 0.04); // forced: visible first, toggles one interval later
    EXPECT_TRUE(object->visible);
    FlxFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(done);
    EXPECT_FALSE(FlxFlicker::isFlickering(object));
    step(10);
    EXPECT_TRUE(object->visible);
}

TEST_F(FlxFlickerTest, CallbacksMayRestartTheirOwnObject) {
    int restarts = 0;
    FlxFlicker::flicker(object, 1, 0.04, true, true, nullptr, [&](FlxFlicker&) {
        if (restarts++ == 0) FlxFlicker::flicker(object, 0.08, 0.04);
    });
    // Step 1 toggles and the restart shows the object again; the new flicker toggles twice.
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(object->visible);
}

TEST_F(FlxFlickerTest, AnObjectGoneWithItsStateIsNotKept) {
    FlxFlicker::flicker(object, 1);
    step();
    // A state switch drops every timer; the old state's objects go away.
    flixkit::FlxG::plugins = std::make_shared<flixkit::PluginFrontEnd>();
    const flixkit::WeakRef<FlxObject> gone = object;
    object = nullptr;
    EXPECT_TRUE(gone.expired());
    object = std::make_shared<FlxObject>();
    EXPECT_FALSE(FlxFlicker::isFlickering(object));
    EXPECT_TRUE(FlxFlicker::_boundObjects.empty());
    FlxFlicker::flicker(object, 0.04, 0.04, false);
    EXPECT_EQ(run(), 1);
}

// Flickers readied at set-up, and flickers (their timers and bindings) handed out again after
// they end, run exactly as new ones: the same toggles, callbacks and end visibility each round.
TEST_F(FlxFlickerTest, PooledFlickersRunAsNewOnes) {
    FlxFlicker::preAllocate(1);
    EXPECT_EQ(FlxFlicker::_pool.length(), 1);
    FlxFlicker::preAllocate(1); // already ready
    EXPECT_EQ(FlxFlicker::_pool.length(), 1);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const bool endVisible = round % 2 == 0;
        int progress = 0, completed = 0;
        FlxFlicker::flicker(object, 0.2, 0.04, endVisible, true, [&](FlxFlicker&) { ++completed; },
                            [&](FlxFlicker&) { ++progress; });
        EXPECT_EQ(FlxFlicker::_pool.length(), 0);
        // Five toggles; the last leaves the object hidden, then the end visibility applies.
        EXPECT_EQ(run(), endVisible ? 4 : 5);
        EXPECT_EQ(progress, 5);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(object->visible, endVisible);
        EXPECT_EQ(FlxFlicker::_pool.length(), 1);
        object->visible = true;
    }
    // A flickering object counts as one of those readied for.
    FlxFlicker::flicker(object, 1);
    FlxFlicker::preAllocate(2);
    EXPECT_EQ(FlxFlicker::_pool.length(), 1);
    FlxFlicker::stopFlickering(object);
    EXPECT_EQ(FlxFlicker::_pool.length(), 2);
}

} // namespace flickertest
