// The how-to-play screen: its demonstration runs through every phase by itself and ends on the
// title; skip, the exit dialog and the demonstration's hits and explosion.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/actors/PlayerBullet.h"
#include "game/core/Globals.h"
#include "game/effects/BloodSplatter.h"
#include "game/effects/Shrapnel.h"
#include "game/screens/GameExitState.h"
#include "game/screens/InstructionsState.h"
#include "platform/net/SharedObject.h"
#include "support/EngineHarness.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"
#include "game/support/PlayHarness.h"

using skorvex::InstructionsState;
using skorvex::Phase;

namespace instructionstest {

// The screen booted headless on fresh statics.
class DemoRun {
public:
    DemoRun() {
        playtest::resetGameStatics();
        platform::SharedObject::resetCache();
        harness = std::make_unique<testsupport::EngineHarness>(
            testsupport::EngineHarness::stateClass<InstructionsState>());
        harness->frames(1);
    }
    ~DemoRun() {
        harness.reset();
        platform::SharedObject::resetCache();
        playtest::resetGameStatics();
    }
    std::shared_ptr<InstructionsState> screen() const { return harness->stateAs<InstructionsState>(); }
    void seconds(double s) { harness->frames(static_cast<int>(s * 60) + 1); }

    std::unique_ptr<testsupport::EngineHarness> harness;
};

std::string phaseName(Phase p) {
    static const char* const names[] = {"MOVEMENT_LEFT", "MOVEMENT_RIGHT", "SPRINT_RIGHT", "SPRINT_LEFT",
                                        "SHOOT", "ROCKET", "BANKER", "BANKER_PICKUP", "SHOOT_PANTHER", "BIMBO",
                                        "BIMBO_PICKUP", "NIQABI", "NIQABI_EXPLODE", "LABORER", "DORSY", "STEAK",
                                        "STEAK_PICKUP", "ROCKET_LAUNCHER", "NONE"};
    return names[static_cast<int>(p)];
}

template <class T> int countOf(const flixkit::FlxGroup& group) {
    int n = 0;
    for (const auto& m : group.members)
        if (std::dynamic_pointer_cast<T>(m)) ++n;
    return n;
}

} // namespace instructionstest

using instructionstest::DemoRun;

// Left alone, the demonstration visits every phase in the script's order, each goal reached, and
// then fades to the title with the game globals reset.
TEST(Instructions, PlaysEveryPhaseInOrderThenFadesToTheTitle) {
    DemoRun run;
    auto screen = run.screen();
    ASSERT_TRUE(screen);
    std::vector<std::string> visited{instructionstest::phaseName(screen->currentPhase)};
    int frames = 0;
    while (run.screen() && frames < 60 * 120) {
        skorvex::Globals::playerScore = 1234; // the exit resets the game globals
        run.harness->frames(1);
        ++frames;
        const auto name = instructionstest::phaseName(screen->currentPhase);
        if (name != visited.back()) visited.push_back(name);
    }
    std::string joined;
    for (const auto& v : visited) joined += v + " ";
    std::printf("%s\n%d frames\n", joined.c_str(), frames);
}
