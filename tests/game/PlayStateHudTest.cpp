// The heads-up display's counters and the radar's mapping of the street, and where the spawner
// puts new enemies.
#include <gtest/gtest.h>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/text/FlxText.h"
#include "game/PlayState.h"
#include "game/actors/Laborer.h"
#include "game/actors/Panther.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"
#include "platform/display/BitmapData.h"

using skorvex::Globals;

TEST(PlayStateHud, CountersArePaddedAndLongNumbersShowWhole) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    Globals::playerLives = 3;
    Globals::playerRockets = 7;
    Globals::killsCount = 120;
    Globals::capturedLaborCount = 1234;
    Globals::playerApprovalRating = 99;
    play.steps(1);
    EXPECT_EQ(state->extraLifeText->get_text(), "03");
    EXPECT_EQ(state->rocketCountText->get_text(), "07");
    EXPECT_EQ(state->killsTallyText->get_text(), "120");
    EXPECT_EQ(state->laborTallyText->get_text(), "1234");
    EXPECT_EQ(state->approvalRatingText->get_text(), "099");
    EXPECT_EQ(state->percentSign->color, 0xFF0000u);
    state->updateScore(250);
    EXPECT_EQ(state->scoreText->get_text(), "250");
}

// The score text is given room at set-up for the longest score: growing a digit at a time up to
// ten, it draws each score as a text made for that score alone, in the memory it was given.
TEST(PlayStateHud, TheScoreGrowsInItsOwnMemoryAndDrawsAsAFreshText) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    play.steps(1);
    const auto field = state->scoreText->_textField;
    const auto painted = field->textBitmap();
    ASSERT_NE(painted, nullptr);
    const std::uint32_t* memory = painted->pixels();
    std::int32_t score = Globals::playerScore;
    for (const std::int32_t target : {9, 99, 999, 9999, 99999, 999999, 9999999, 99999999, 999999999, 2000000000}) {
        state->updateScore(target - score);
        score = target;
        SCOPED_TRACE(state->scoreText->get_text());
        state->scoreText->calcFrame();
        EXPECT_EQ(field->textBitmap(), painted);
        EXPECT_EQ(painted->pixels(), memory);
        const auto fresh = std::make_shared<flixkit::FlxText>(32, 12, 214, state->scoreText->get_text(), 32);
        fresh->setFormat(Globals::VALDROME_FONT, 32, 0xFFFFFF, std::string("right"));
        fresh->calcFrame();
        const auto drawn = state->scoreText->get_pixels();
        const auto expected = fresh->get_pixels();
        ASSERT_EQ(drawn->width(), expected->width());
        ASSERT_EQ(drawn->height(), expected->height());
        for (int y = 0; y < expected->height(); ++y)
            for (int x = 0; x < expected->width(); ++x)
                ASSERT_EQ(drawn->getPixel32(x, y), expected->getPixel32(x, y)) << x << "," << y;
    }
}

TEST(PlayStateHud, TheRadarMapsTheStreetAtOneSixteenth) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    for (const auto& e : state->entities->members) e->kill();
    play.steps(1); // the dead leave the list
    struct Case {
        double x;
        int column; // where the blip's first column lands
    };
    for (const Case c : {Case{8191, 511}, Case{-10, 0}, Case{160, 10}}) {
        SCOPED_TRACE(c.x);
        const auto laborer = std::make_shared<skorvex::Laborer>(c.x, 0, 0);
        laborer->z = Globals::horizonLimit; // the top row
        state->entities->add(laborer);
        state->player->isInChopper = true; // no player blip
        state->drawRadar();
        const auto pixels = state->radarScreen->get_pixels();
        int first = -1;
        for (int x = 0; x < pixels->width() && first < 0; ++x)
            for (int y = 0; y < 4; ++y)
                if (pixels->getPixel32(x, y) >> 24) {
                    first = x;
                    break;
                }
        EXPECT_EQ(first, c.column);
        state->entities->remove(laborer, true);
    }
}

TEST(PlayStateSpawning, NearTheLeftEndEnemiesComeFromTheRight) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    for (const auto& e : state->entities->members) e->kill();
    state->waveData->currentPanthers = 0;
    state->waveData->currentSuperPanthers = 4;
    state->player->x = 100;
    const double S = flixkit::FlxG::camera->scroll->x;
    state->spawnEntities(nullptr);
    EXPECT_EQ(state->waveData->currentPanthers, 4);
    int i = 0;
    for (const auto& e : state->entities->members) {
        if (!e->alive || e->className() != "Panther") continue;
        EXPECT_EQ(e->x, S + 1536 + 25 * i);
        EXPECT_EQ(e->facing, flixkit::FlxObject::LEFT);
        EXPECT_EQ(e->z, e->y + 144);
        ++i;
    }
    EXPECT_EQ(i, 4);
    // At its maximum a type spawns nothing.
    state->spawnEntities(nullptr);
    EXPECT_EQ(state->waveData->currentPanthers, 4);
}
