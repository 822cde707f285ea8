// The street's extent: the camera's bounds when it has them, the whole street when it has none, and
// every actor that keeps to the street reading the same edges either way.
#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRect.h"
#include "game/actors/Laborer.h"
#include "game/actors/Panther.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/core/StreetBounds.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;

TEST(StreetBounds, TheCameraBoundsOrElseTheWholeStreet) {
    playtest::PlayHarness play(1);
    FlxG::camera->setBounds(0, 0, 4000, 700, false);
    EXPECT_EQ(streetBounds().width, 4000);
    EXPECT_EQ(streetBounds().height, 700);
    FlxG::camera->bounds = nullptr;
    EXPECT_EQ(streetBounds().width, Globals::WORLD_WIDTH);
    EXPECT_EQ(streetBounds().height, Globals::WORLD_HEIGHT);
}

// Without bounds the actors once disagreed: some walked on past the street, some crashed.
TEST(StreetBounds, ActorsKeepToTheWholeStreetWhenTheCameraHasNoBounds) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    FlxG::camera->bounds = nullptr;
    const double right = Globals::WORLD_WIDTH, foot = Globals::WORLD_HEIGHT;

    // A civilian past the street's right end leaves it.
    const auto gone = std::make_shared<Laborer>(right + 10, 500, 500 + 106);
    gone->changeState(State::WANDERING);
    gone->update();
    EXPECT_FALSE(gone->alive);

    // An enemy below the street's foot turns back up.
    const auto low = std::make_shared<Panther>(FlxG::camera->scroll->x + 300, foot, foot + 144);
    low->changeState(State::WANDERING);
    low->update();
    EXPECT_TRUE(low->alive);
    EXPECT_LT(low->velocity->y, 0);

    // The player stops at the street's right end and at its foot.
    const auto player = std::make_shared<Player>(right - 20, foot, foot);
    player->velocity->set(0, 0);
    player->moveRight();
    player->moveDown();
    EXPECT_EQ(player->velocity->x, 0);
    EXPECT_EQ(player->velocity->y, 0);
}
