// The player under keyboard control inside a running wave: street edges, sprint and stamina,
// rockets and the launcher, hurt and revive.
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Player.h"
#include "game/actors/Rocket.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using skorvex::Globals;
using skorvex::Player;
using skorvex::State;

TEST(Player, StopsAtTheStreetEdgesButStillTurns) {
    playtest::PlayHarness play(1);
    const auto p = play.state()->player;
    // At x = 0, pressing LEFT sets no velocity but still turns the player left.
    p->x = 0;
    play.key("LEFT", true);
    EXPECT_EQ(p->velocity->x, 0);
    EXPECT_EQ(p->facing, flixkit::FlxObject::LEFT);
    play.key("LEFT", false);
    // Feet on the horizon: no further up.
    p->y = Globals::horizonLimit - p->frameHeight;
    play.key("UP", true);
    EXPECT_EQ(p->velocity->y, 0);
    play.key("UP", false);
    // LEFT and RIGHT together go left.
    p->x = 500;
    play.key("LEFT", true);
    play.key("RIGHT", true);
    EXPECT_EQ(p->velocity->x, -Player::SPEED);
    play.key("LEFT", false);
    play.key("RIGHT", false);
}

// Shift alone while standing starts no sprint. With RIGHT held it gives RUN_SPEED, and four steps
// drain 1.0 stamina, so 0.25 a step.
TEST(Player, SprintNeedsMotionAndStaminaAndDrainsTheBar) {
    playtest::PlayHarness play(1);
    const auto p = play.state()->player;
    play.key("SHIFT", true);
    EXPECT_FALSE(p->isSprintActive) << "standing still";
    play.key("SHIFT", false);
    play.key("RIGHT", true);
    play.key("SHIFT", true);
    EXPECT_TRUE(p->isSprintActive);
    play.steps(1);
    EXPECT_EQ(p->velocity->x, Player::RUN_SPEED);
    const double before = Globals::playerStaminaLevel;
    play.steps(4);
    EXPECT_NEAR(Globals::playerStaminaLevel, before - 1.0, 1e-9);
    // From 0.1 a single step drains stamina to 0, never below, and sprinting stops.
    Globals::playerStaminaLevel = 0.1;
    play.steps(1);
    EXPECT_EQ(Globals::playerStaminaLevel, 0);
    EXPECT_FALSE(p->isSprintActive);
    play.key("SHIFT", false);
    play.key("RIGHT", false);
}

// Firing the last rocket leaves one live rocket and zero in stock, and switches to an animation
// whose name starts with idle_5; rfind at 0 is a prefix test.
TEST(Player, TheLastRocketThrowsTheLauncherAway) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    Globals::playerRockets = 1;
    play.tap("ALT");
    EXPECT_EQ(Globals::playerRockets, 0);
    EXPECT_EQ(state->playerRockets->countLiving(), 1);
    EXPECT_EQ(state->player->animation->get_curAnim()->name.rfind("idle_5", 0), 0u);
    play.tap("ALT"); // none left: nothing fires
    EXPECT_EQ(state->playerRockets->countLiving(), 1);

    // With unlimited rockets, firing leaves the count at 3.
    Globals::unlimitedRockets = true;
    Globals::playerRockets = 3;
    play.tap("ALT");
    EXPECT_EQ(Globals::playerRockets, 3);
}

TEST(Player, DiesAtZeroHealthAndRevivesWhileLivesRemain) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto p = state->player;
    // One point of damage at health 1 starts dying: a life is lost, the player is no longer alive,
    // and stamina empties.
    p->health = 1;
    Globals::playerLives = 3;
    p->hurt(1);
    EXPECT_EQ(p->currentState, State::DYING);
    EXPECT_EQ(Globals::playerLives, 2);
    EXPECT_FALSE(p->alive);
    EXPECT_EQ(Globals::playerStaminaLevel, 0);
    play.steps(125); // more than 2 s of dying
    // With lives left, the player comes back idle with full health 5, mirrored in Globals, and
    // every health block is alive.
    EXPECT_EQ(p->currentState, State::IDLE);
    EXPECT_TRUE(p->alive);
    EXPECT_EQ(p->health, 5);
    EXPECT_EQ(Globals::playerHealth, 5);
    for (const auto& block : state->healthBar) EXPECT_TRUE(block->alive);
}
