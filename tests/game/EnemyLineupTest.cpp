// A golden frame of the enemies that are not gunmen of the first waves, on the street in their
// own states: SuperPanther, Bandito, Niqabi, Convert, and a Cleric with and without its head.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Bandito.h"
#include "game/actors/Cleric.h"
#include "game/actors/Convert.h"
#include "game/actors/Niqabi.h"
#include "game/actors/SuperPanther.h"
#include "game/support/PlayHarness.h"
#include "support/TestPaths.h"

namespace lineuptest {
// Puts the actor on the street in `state`, drawn and met by the collision pass.
void place(skorvex::PlayState& state, const flixkit::Ref<skorvex::Entity>& actor, skorvex::State first,
           skorvex::State then) {
    actor->changeState(first);
    if (then != first) actor->changeState(then);
    state.displayList->add(actor);
    state.entities->add(actor);
}
} // namespace lineuptest

TEST(EnemyGolden, EachEnemyTypeOnTheStreet) {
    using namespace skorvex;
    playtest::PlayHarness play(2);
    play.steps(260); // faded in, the wave's banners gone
    const auto state = play.state();
    // Only the player and the street: the wave's own people and arrows leave.
    for (const auto& e : state->displayList->members) {
        if (!e) continue;
        const std::string_view c = e->className();
        if (c == "Laborer" || c == "Bimbo" || c == "Banker" || c == "ArrowHighlight" || c == "Panther" ||
            c == "IMFGoon" || c == "Dorsy")
            e->Entity::kill();
    }
    const double left = flixkit::FlxG::camera->scroll->x;
    using flixkit::FlxObject;
    lineuptest::place(*state, std::make_shared<SuperPanther>(left + 330, 420, 564, FlxObject::LEFT),
                      State::WANDERING, State::EVADING);
    lineuptest::place(*state, std::make_shared<Bandito>(left + 430, 470, 632, FlxObject::LEFT), State::SHOOTING,
                      State::SHOOTING);
    lineuptest::place(*state, std::make_shared<Niqabi>(left + 580, 430, 552, FlxObject::LEFT), State::WANDERING,
                      State::WANDERING);
    lineuptest::place(*state, std::make_shared<Convert>(left + 680, 480, 626, FlxObject::RIGHT),
                      State::WANDERING, State::WANDERING);
    lineuptest::place(*state, std::make_shared<Cleric>(left + 790, 420, 578, FlxObject::LEFT), State::WANDERING,
                      State::WANDERING);
    lineuptest::place(*state, std::make_shared<Cleric>(left + 900, 470, 628, FlxObject::RIGHT),
                      State::WANDERING, State::RUNNING_AWAY);
    play.steps(3);
    const auto frame = play.engine().platform().capture();
    ASSERT_TRUE(frame);
    const std::string name = "game-enemies-" + play.engine().platform().rendererName() + ".png";
    const bool haveGolden = std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name);
    if (!haveGolden && !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
}
