// The labourer: panic and flight ranges, the collected flight to the tally, and what each way of
// leaving the street is worth.
#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/EnemyFrame.h"
#include "game/actors/Laborer.h"
#include "game/actors/Panther.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;

namespace civiliantest {
// A wandering labourer whose frame centre lies `d` px right of the target's position.
flixkit::Ref<Laborer> laborerBeside(const flixkit::Ref<Entity>& target, double d) {
    auto l = std::make_shared<Laborer>();
    l->x = target->x + d - l->origin->x;
    l->y = target->y - l->origin->y;
    l->z = l->y + l->frameHeight;
    l->target = target;
    l->changeState(State::WANDERING);
    l->velocity->set(0, 0);
    return l;
}
} // namespace civiliantest

TEST(Laborer, PanicsInsideTwoHundredAndCalmsBeyondFourHundred) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 400, 600, 700);
    const auto calm = civiliantest::laborerBeside(target, 200);
    calm->update();
    EXPECT_EQ(calm->currentState, State::WANDERING);
    const auto l = civiliantest::laborerBeside(target, 199);
    l->update();
    EXPECT_EQ(l->currentState, State::EVADING);
    l->update();
    EXPECT_GT(l->velocity->x, 0); // away from the target
    for (int i = 0; i < 400 && l->currentState == State::EVADING; ++i) l->update();
    EXPECT_EQ(l->currentState, State::WANDERING);
    // No target (the player is in the helicopter): back to wandering at once.
    l->changeState(State::RUNNING_AWAY);
    l->target = nullptr;
    l->update();
    EXPECT_EQ(l->currentState, State::WANDERING);
}

TEST(Laborer, EachWayOfLeavingIsWorthItsOwn) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 400, 600, 700);
    const int score = Globals::playerScore;

    // Captured: counted only on reaching the top, never bounced or removed on the way.
    const auto caught = civiliantest::laborerBeside(target, 300);
    caught->changeState(State::COLLECTED);
    int steps = 0;
    while (caught->alive && steps < 200) {
        EXPECT_EQ(Globals::capturedLaborCount, 0);
        caught->update();
        ++steps;
    }
    EXPECT_FALSE(caught->alive);
    EXPECT_EQ(Globals::capturedLaborCount, 1);
    EXPECT_EQ(Globals::playerScore, score + 100);
    EXPECT_EQ(Globals::killsCount, 0);

    // Shot twice: runs after the first, dies with a kill after the second.
    const auto shot = civiliantest::laborerBeside(target, 300);
    shot->hurt(1.0);
    EXPECT_EQ(shot->currentState, State::WANDERING); // the collision pass sends it running
    shot->hurt(1.0);
    EXPECT_EQ(shot->currentState, State::DYING);
    for (int i = 0; i < 200 && shot->alive; ++i) shot->update();
    EXPECT_FALSE(shot->alive);
    EXPECT_EQ(Globals::killsCount, 1);
    EXPECT_EQ(Globals::playerScore, score + 200);

    // Walked off the world's side: nothing.
    const auto gone = civiliantest::laborerBeside(target, 300);
    gone->x = FlxG::camera->bounds->width + 1;
    gone->update();
    EXPECT_FALSE(gone->alive);
    EXPECT_EQ(Globals::playerScore, score + 200);
    EXPECT_EQ(Globals::capturedLaborCount, 1);
}

TEST(Laborer, ABlastSparesOneAlreadyCollected) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto centre = std::make_shared<Entity>(FlxG::camera->scroll->x + 400, 600, 700);
    const auto caught = civiliantest::laborerBeside(centre, 50);
    const auto standing = civiliantest::laborerBeside(centre, 60);
    caught->changeState(State::COLLECTED);
    state->entities->add(caught);
    state->entities->add(standing);
    state->checkBlastArea(centre);
    EXPECT_TRUE(caught->alive);
    EXPECT_FALSE(standing->alive);
}
