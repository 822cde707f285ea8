// The helicopter's hover, the bomb under it, the food pick-up's healing on arrival, and the last
// wave's missing way out.
#include <gtest/gtest.h>

#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/Chopper.h"
#include "game/actors/DaisyCutter.h"
#include "game/actors/HealthPickup.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;

// With 0.5 s steps, after i updates t = 0.5i, whatever the construction point. At i = 1, x ≈ 7200
// + 30 × 0.479 = 7214.38 and y ≈ 400 + 15 × 0.841 = 412.62.
TEST(Chopper, HoversAFigureOfEightWithTheBombUnderIt) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.5;
    const auto chopper = std::make_shared<Chopper>(100, 100, 0);
    const auto bomb = std::make_shared<DaisyCutter>(0, 0, 0, chopper);
    EXPECT_EQ(chopper->currentState, State::HOVERING);
    for (int i = 1; i <= 10; ++i) {
        chopper->update();
        bomb->update();
        const double t = 0.5 * i;
        EXPECT_NEAR(chopper->x, 7200 + 30 * std::sin(t), 1e-9);
        EXPECT_NEAR(chopper->y, 400 + 15 * std::sin(2 * t), 1e-9);
        EXPECT_EQ(chopper->z, 720);
        EXPECT_EQ(bomb->x, chopper->x + 215);
        EXPECT_EQ(bomb->y, chopper->y + 80);
        // The bomb's depth is its own y plus 110, so it follows the hover height.
        EXPECT_EQ(bomb->z, bomb->y + 108 + 2);
        // Silent until more than 4 s have passed.
        if (chopper->chopperBlades) {
            // The blades play only for t > 4, that is from the ninth step on.
            EXPECT_EQ(chopper->chopperBlades->get_playing(), t > 4) << t;
        }
    }
    // Taking off: only outside velocity moves it.
    chopper->changeState(State::TAKING_OFF);
    const double x = chopper->x, y = chopper->y;
    chopper->update();
    EXPECT_EQ(chopper->x, x);
    EXPECT_EQ(chopper->y, y);
}

// A pickup heals by 1, capped at 5. At 1.0 health it revives block 1; at 4.5 it revives block 4;
// at 5.0 it revives none, since -1 matches no index. Block 0 turns green only when health was 1
// before.
TEST(HealthPickup, HealsOnArrivalUpToFive) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto state = play.state();
    Player& player = *state->player;
    struct Case {
        double before;
        double after;
        int revived;
    };
    for (const Case c : {Case{1.0, 2.0, 1}, Case{4.5, 5.0, 4}, Case{5.0, 5.0, -1}}) {
        SCOPED_TRACE(c.before);
        player.health = c.before;
        // Every block is killed and whitened first, so only what the pickup changes shows
        // afterwards.
        for (const auto& block : state->healthBar) {
            block->kill();
            block->set_color(0xFFFFFF);
        }
        const auto food = std::make_shared<HealthPickup>(FlxG::camera->scroll->x + 500, 600, 680);
        const int lastLine = Globals::lastPhraseSelection;
        // Collecting picks a new phrase at once, but health changes only when the pickup dies on
        // arrival.
        food->changeState(State::COLLECTED);
        EXPECT_NE(Globals::lastPhraseSelection, lastLine);
        food->update();
        EXPECT_EQ(player.health, c.before); // not before arrival
        for (int i = 0; i < 200 && food->alive; ++i) food->update();
        EXPECT_FALSE(food->alive);
        EXPECT_EQ(player.health, c.after);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(state->healthBar[static_cast<std::size_t>(i)]->alive, i == c.revived) << i;
        EXPECT_EQ(state->healthBar[0]->color == 0x00FF00, c.before == 1.0);
    }
}

// Wave 25 has neither a helicopter nor an exit arrow; five steps run the play state with both
// absent.
TEST(LevelObjects, TheLastWaveHasNoHelicopterAndNoExit) {
    playtest::PlayHarness play(25);
    EXPECT_EQ(play.state()->chopper, nullptr);
    EXPECT_EQ(play.state()->exitArrow, nullptr);
    play.steps(5);
}
