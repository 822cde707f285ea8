/*
 * Test doubles that append a text entry to a shared log each time the engine calls them, so tests
 * can check which calls happened and in what order. Each double holds the shared log pointer, and
 * count and indexOf read it back. Entries take the form "<name>.<method>", with extra text for
 * resize sizes, forced destroys and check results. logSignals adds listeners that write the
 * engine's signal names into the same log, so signals and object calls interleave in one sequence.
 */
#pragma once
// Recording stand-ins shared by the game-object, globals and state tests: input managers, a bitmap
// font, a plugin, a sound front end and states that write what happens to them into one event log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/interfaces/IFlxInput.h"
#include "flixkit/plugin/FlxPlugin.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/text/pxText/PxBitmapFont.h"

namespace enginetest {

using Log = std::shared_ptr<std::vector<std::string>>;

inline Log makeLog() {
    return std::make_shared<std::vector<std::string>>();
}

// Counts exact matches, such as how often "state1.update" ran.
inline int count(const Log& log, const std::string& entry) {
    int n = 0;
    for (const std::string& e : *log)
        if (e == entry) ++n;
    return n;
}

// Gives the first match's index, or -1 when absent, so tests can compare where two entries fall.
inline std::ptrdiff_t indexOf(const Log& log, const std::string& entry) {
    for (std::size_t i = 0; i < log->size(); ++i)
        if ((*log)[i] == entry) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// None of the overrides calls the base class, so a log entry is their only effect.
class RecordingInput : public flixkit::IFlxInput {
public:
    RecordingInput(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    void reset() override { log->push_back(name + ".reset"); }
    void update() override { log->push_back(name + ".update"); }
    void onFocus() override { log->push_back(name + ".onFocus"); }
    void onFocusLost() override { log->push_back(name + ".onFocusLost"); }
    void destroy() override { log->push_back(name + ".destroy"); }
    Log log;
    std::string name;
};

// An input manager that runs a check when it is reset.
class CheckingInput : public RecordingInput {
public:
    CheckingInput(Log log, std::function<std::string()> check)
        : RecordingInput(std::move(log), "input"), check(std::move(check)) {}
    // The reset entry carries the text the check returns at that moment, letting a test capture
    // engine state during the reset.
    void reset() override { log->push_back("input.reset: " + check()); }
    std::function<std::string()> check;
};

// A bitmap font that runs a check when the font store disposes of it.
class LoggingFont : public flixkit::PxBitmapFont {
public:
    LoggingFont(Log log, std::function<std::string()> check) : log(std::move(log)), check(std::move(check)) {}
    // Records instead of calling the base destroy, with the check's text appended.
    void destroy() override { log->push_back("font.destroy: " + check()); }
    Log log;
    std::function<std::string()> check;
};

class RecordingPlugin : public flixkit::FlxPlugin {
    FLX_CLASS_NAME(RecordingPlugin)

public:
    explicit RecordingPlugin(Log log) : log(std::move(log)) {}
    void update() override { log->push_back("plugin.update"); }
    void draw() override { log->push_back("plugin.draw"); }
    void onStateSwitch() override { log->push_back("plugin.onStateSwitch"); }
    // Logs the size in the form "plugin.onResize 640x480".
    void onResize(std::int32_t w, std::int32_t h) override {
        log->push_back("plugin.onResize " + std::to_string(w) + "x" + std::to_string(h));
    }
    Log log;
};

class RecordingSound : public flixkit::SoundFrontEnd {
    FLX_CLASS_NAME(RecordingSound)

public:
    explicit RecordingSound(Log log) : log(std::move(log)) {}
    void update() override { log->push_back("sound.update"); }
    // A forced destroy is logged apart from a plain one.
    void destroy(bool force) override { log->push_back(force ? "sound.destroy(force)" : "sound.destroy"); }
    void onFocus() override { log->push_back("sound.onFocus"); }
    void onFocusLost() override { log->push_back("sound.onFocusLost"); }
    Log log;
};

// A state that logs its life under its name. Its log is a static so that instances made by a
// state class (resets, the initial state) log too.
class LoggingState : public flixkit::FlxState {
    FLX_CLASS_NAME(LoggingState)

public:
    // Shared by every instance made with the default constructor; nothing here ever empties it.
    static inline Log sharedLog = makeLog();
    static inline int made = 0;

    // made is incremented before use, so the first such state is "state1", then "state2".
    LoggingState() : log(sharedLog), name("state" + std::to_string(++made)) {}
    LoggingState(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}

    void create() override { log->push_back(name + ".create"); }
    // The entry is written before the base update runs, so it comes before anything the base
    // update logs.
    void update() override {
        log->push_back(name + ".update");
        flixkit::FlxState::update();
    }
    void draw() override {
        log->push_back(name + ".draw");
        flixkit::FlxState::draw();
    }
    // Logs before the base destroy, for the same ordering.
    void destroy() override {
        log->push_back(name + ".destroy");
        flixkit::FlxState::destroy();
    }
    // The focus hooks only log; they skip the base class.
    void onFocus() override { log->push_back(name + ".onFocus"); }
    void onFocusLost() override { log->push_back(name + ".onFocusLost"); }
    void onResize(std::int32_t w, std::int32_t h) override {
        log->push_back(name + ".onResize " + std::to_string(w) + "x" + std::to_string(h));
    }

    Log log;
    std::string name;
};

class LoggingSubState : public flixkit::FlxSubState {
    FLX_CLASS_NAME(LoggingSubState)

public:
    // color goes to the FlxSubState base; the default is 0.
    LoggingSubState(Log log, std::string name, std::uint32_t color = 0)
        : FlxSubState(color), log(std::move(log)), name(std::move(name)) {}

    void create() override { log->push_back(name + ".create"); }
    void update() override {
        log->push_back(name + ".update");
        flixkit::FlxSubState::update();
    }
    void draw() override {
        log->push_back(name + ".draw");
        flixkit::FlxSubState::draw();
    }
    void destroy() override {
        log->push_back(name + ".destroy");
        flixkit::FlxSubState::destroy();
    }

    Log log;
    std::string name;
};

// Adds signal listeners that log every engine signal.
inline void logSignals(const Log& log) {
    auto& s = *flixkit::FlxG::signals;
    // add captures log by reference only for this call; each listener copies log and name, so it
    // keeps the log alive after logSignals returns.
    const auto add = [&log](const flixkit::Ref<flixkit::FlxSignal0>& signal, const std::string& name) {
        signal->add(flixkit::FlxSignalListener<>([log, name] { log->push_back(name); }));
    };
    add(s.stateSwitched, "stateSwitched");
    add(s.gameReset, "gameReset");
    add(s.gameStarted, "gameStarted");
    add(s.preUpdate, "preUpdate");
    add(s.postUpdate, "postUpdate");
    add(s.preDraw, "preDraw");
    add(s.postDraw, "postDraw");
    add(s.focusGained, "focusGained");
    add(s.focusLost, "focusLost");
    // gameResized passes two sizes, so it needs its own listener type.
    s.gameResized->add(
        flixkit::FlxSignalListener<std::int32_t, std::int32_t>([log](std::int32_t w, std::int32_t h) {
            log->push_back("gameResized " + std::to_string(w) + "x" + std::to_string(h));
        }));
}

} // namespace enginetest
