#pragma once
// One screen booted headless on fresh statics, for the screen tests.
#include <cmath>
#include <functional>
#include <memory>

#include "game/support/PlayHarness.h"
#include "platform/net/SharedObject.h"
#include "support/EngineHarness.h"

namespace screentest {

// One screen booted headless on fresh statics; keys pressed and released over whole frames.
class ScreenRun {
public:
    template <class S> static std::unique_ptr<ScreenRun> of(const std::function<void()>& prepare = nullptr) {
        playtest::resetGameStatics();
        platform::SharedObject::resetCache();
        if (prepare) prepare();
        return std::unique_ptr<ScreenRun>(new ScreenRun(testsupport::EngineHarness::stateClass<S>()));
    }
    ~ScreenRun() {
        harness.reset();
        platform::SharedObject::resetCache();
        playtest::resetGameStatics();
    }
    template <class S> std::shared_ptr<S> state() { return harness->stateAs<S>(); }
    void tap(const char* key) {
        harness->platform().keyDown(key);
        harness->platformFrames(1);
        harness->platform().keyUp(key);
        harness->platformFrames(1);
    }
    void steps(int n) { harness->frames(n); }
    // The harness' frames are 16 ms long, and each is one step of game time.
    void seconds(double s) { harness->frames(static_cast<int>(std::ceil(s / 0.016))); }
    // Steps until `done` holds or the limit passes; returns the steps taken.
    int until(const std::function<bool()>& done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            harness->frames(1);
            ++n;
        }
        return n;
    }

    std::unique_ptr<testsupport::EngineHarness> harness;

private:
    explicit ScreenRun(flixkit::FlxStateClass cls) {
        harness = std::make_unique<testsupport::EngineHarness>(cls);
        harness->frames(1);
    }
};

} // namespace screentest
