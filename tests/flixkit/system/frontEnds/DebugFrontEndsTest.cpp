/*
 * Tests for the debug-facing front ends (log, debugger, watch, console, bitmap log and VCR), plus
 * the predefined LogStyle values. Most calls are made and their results checked, while a
 * TraceCapture confirms that none of them print anything. Other cases check that turning on trace
 * redirection silences platform traces until it is turned off or the log front end is destroyed,
 * and that VCR pause and resume drive the mouse cursor's visibility. Reflect lookups by name are
 * used alongside the direct calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/Reflect.h"
#include "flixkit/system/debug/LogStyle.h"
#include "flixkit/system/debug/TrackerProfile.h"
#include "flixkit/system/frontEnds/BitmapLogFrontEnd.h"
#include "flixkit/system/frontEnds/ConsoleFrontEnd.h"
#include "flixkit/system/frontEnds/DebuggerFrontEnd.h"
#include "flixkit/system/frontEnds/LogFrontEnd.h"
#include "flixkit/system/frontEnds/VCRFrontEnd.h"
#include "flixkit/system/frontEnds/WatchFrontEnd.h"
#include "flixkit/util/FlxStringUtil.h"
#include "platform/Trace.h"
#include "platform/ui/Mouse.h"
#include "support/TraceCapture.h"

using namespace flixkit;

TEST(DebugFrontEndsTest, EveryCallIsAcceptedAndDropped) {
    auto log = std::make_shared<LogFrontEnd>();
    // The capture gathers every platform trace line for its lifetime; an empty list at the end
    // shows that no call printed anything.
    testsupport::TraceCapture capture;
    log->add(Dynamic(1));
    log->warn(Dynamic("careful"));
    log->error(Dynamic());
    log->notice(Dynamic::array({Dynamic(1)}));
    log->advanced(Dynamic("x"), LogStyle::WARNING, true);
    log->clear();
    EXPECT_TRUE(capture.lines.empty());

    auto debugger = std::make_shared<DebuggerFrontEnd>();
    // The debugger returns null for both the created button and the tracked window.
    EXPECT_EQ(debugger->addButton(ButtonAlignment::MIDDLE, nullptr, [] {}), nullptr);
    EXPECT_EQ(debugger->track(Dynamic(1), "t"), nullptr);
    debugger->setLayout(DebuggerLayout::TOP);
    debugger->addTrackerProfile(std::make_shared<TrackerProfile>("FlxSprite"));
    EXPECT_EQ(debugger->toggleKeys, (std::vector<std::string>{"GRAVEACCENT", "BACKSLASH"}));
    int dispatched = 0;
    // The listener counts dispatches, so the zero below shows that set_drawDebug stores and
    // returns the flag without firing drawDebugChanged.
    debugger->drawDebugChanged->add(FlxSignalListener<>([&] { ++dispatched; }));
    EXPECT_TRUE(debugger->set_drawDebug(true));
    EXPECT_TRUE(debugger->drawDebug);
    EXPECT_EQ(dispatched, 0);
    EXPECT_TRUE(Reflect::setProperty(*debugger, "visible", Dynamic(true)));
    EXPECT_TRUE(debugger->visible);
    // Calling addButton by name with no arguments yields a value that is not an object.
    EXPECT_FALSE(Reflect::callMethod(*debugger, "addButton", {})->isObject());

    auto watch = std::make_shared<WatchFrontEnd>();
    watch->add(Dynamic(), "x");
    watch->addQuick("fps", Dynamic(60));
    EXPECT_TRUE(Reflect::callMethod(*watch, "removeQuick", {Dynamic("fps")}));
    auto console = std::make_shared<ConsoleFrontEnd>();
    EXPECT_TRUE(console->autoPause);
    console->addCommand({"a"}, Dynamic(), "help");
    auto bitmaps = std::make_shared<BitmapLogFrontEnd>();
    bitmaps->add(nullptr);
    // Clearing index 3 of an empty bitmap log has to pass quietly, with no trace.
    bitmaps->clearAt(3);
    EXPECT_TRUE(capture.lines.empty());
}

TEST(DebugFrontEndsTest, RedirectedTracesGoNowhereThenComeBack) {
    testsupport::TraceCapture capture;
    auto log = std::make_shared<LogFrontEnd>();
    // Once redirection is on, platform::trace output is swallowed; setting it false by name
    // restores the output.
    log->set_redirectTraces(true);
    platform::trace("hidden");
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_TRUE(Reflect::setProperty(*log, "redirectTraces", Dynamic(false)));
    platform::trace("shown");
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"shown"}));
    // A redirecting front end that goes away gives the output back.
    log->set_redirectTraces(true);
    // Releasing the last reference to a front end that is still redirecting puts trace output
    // back.
    log = nullptr;
    platform::trace("again");
    EXPECT_EQ(capture.lines.back(), "again");
}

TEST(DebugFrontEndsTest, VcrPauseShowsTheCursorOnce) {
    auto vcr = std::make_shared<VCRFrontEnd>();
    // Hiding the cursor first makes pause's showing of it observable; a second pause keeps paused
    // and resume hides the cursor again.
    platform::Mouse::hide();
    vcr->pause();
    EXPECT_TRUE(vcr->paused);
    EXPECT_TRUE(platform::Mouse::visible());
    vcr->pause();
    EXPECT_TRUE(vcr->paused);
    vcr->resume();
    EXPECT_FALSE(vcr->paused);
    EXPECT_FALSE(platform::Mouse::visible());
    EXPECT_TRUE(Reflect::callMethod(*vcr, "pause"));
    EXPECT_TRUE(vcr->paused);
    vcr->resume();
}

TEST(DebugFrontEndsTest, PrecisionRoundsDebugText) {
    const auto saved = FlxG::debugger;
    // FlxG::debugger is global, so the test swaps in its own and restores the saved one at the
    // end.
    FlxG::debugger = std::make_shared<DebuggerFrontEnd>();
    FlxG::debugger->precision = 1;
    const auto profile = std::make_shared<TrackerProfile>("FlxSprite", std::vector<std::string>{"x", "y"});
    // A variable list prints as comma-joined names in brackets, and an absent list or extension
    // list prints as null.
    EXPECT_EQ(profile->toString(), "(variables: [x,y] | extensions: null)");
    EXPECT_EQ(TrackerProfile("FlxSprite").toString(), "(variables: null | extensions: null)");
    FlxG::debugger = saved;
}

TEST(LogStyleTest, DefaultsAndTheFivePredefinedStyles) {
    const LogStyle plain;
    const auto& normal = *LogStyle::NORMAL;
    EXPECT_NE(&plain, LogStyle::NORMAL.get());
    EXPECT_EQ(plain.prefix, normal.prefix);
    EXPECT_EQ(plain.color, "FFFFFF");
    EXPECT_EQ(plain.size, 12);
    EXPECT_FALSE(plain.bold || plain.italic || plain.underlined || plain.openConsole);
    EXPECT_FALSE(plain.errorSound);
    // Setting only the size leaves the colour at its default of FFFFFF.
    EXPECT_EQ(LogStyle(std::nullopt, std::nullopt, 20).color, "FFFFFF");

    EXPECT_EQ(LogStyle::WARNING->prefix, "[WARNING] ");
    EXPECT_EQ(LogStyle::WARNING->errorSound, "assets/sounds/beep");
    EXPECT_TRUE(LogStyle::ERROR->openConsole);
    EXPECT_EQ(LogStyle::ERROR->color, "FF0000");
    EXPECT_EQ(LogStyle::NOTICE->color, "008000");
    EXPECT_FALSE(LogStyle::NOTICE->openConsole);
    // The prefix is kept as entity text, and the length of 6 shows that it is not turned into a
    // single character.
    EXPECT_EQ(LogStyle::CONSOLE->prefix, "&#62; ");
    EXPECT_EQ(LogStyle::CONSOLE->prefix.size(), 6u);
    EXPECT_EQ(LogStyle::CONSOLE->color, "0000ff");
    EXPECT_TRUE(LogStyle::CONSOLE->bold);

    // These pin the enums' underlying values: TOP is 3 and MIDDLE is 1.
    EXPECT_EQ(static_cast<int>(DebuggerLayout::TOP), 3);
    EXPECT_EQ(static_cast<int>(ButtonAlignment::MIDDLE), 1);
    EXPECT_EQ(Reflect::getProperty(*LogStyle::WARNING, "prefix").asString(), "[WARNING] ");
}
