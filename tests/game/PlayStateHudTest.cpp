// The heads-up display's counters and the radar's mapping of the street, and where the spawner
// puts new enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/text/FlxText.h"
#include "game/PlayState.h"
#include "game/actors/Laborer.h"
#include "game/actors/Panther.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"

using flixkit::Ref;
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

namespace hudboxtest {

struct Rect {
    int left, top, right, bottom; // inclusive
};

// The ink of a text as drawn, in screen pixels (the display is fixed to the screen), or none.
std::optional<Rect> inkOf(flixkit::FlxText& text) {
    text.calcFrame();
    const auto pixels = text.get_pixels();
    if (!pixels) return std::nullopt;
    Rect ink{1 << 30, 1 << 30, -1, -1};
    for (int y = 0; y < pixels->height(); ++y)
        for (int x = 0; x < pixels->width(); ++x)
            if (pixels->getPixel32(x, y) >> 24) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
            }
    if (ink.right < 0) return std::nullopt;
    const int dx = static_cast<int>(text.x), dy = static_cast<int>(text.y);
    return Rect{ink.left + dx, ink.top + dy, ink.right + dx, ink.bottom + dy};
}

// The flat-filled window of the display picture around a point: the run of the point's own
// colour to the left, right, up and down.
Rect windowAround(const platform::BitmapData& art, int x, int y) {
    const std::uint32_t fill = art.getPixel32(x, y);
    const auto same = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < art.width() && py < art.height() && art.getPixel32(px, py) == fill;
    };
    Rect r{x, y, x, y};
    while (same(r.left - 1, y)) --r.left;
    while (same(r.right + 1, y)) ++r.right;
    while (same(x, r.top - 1)) --r.top;
    while (same(x, r.bottom + 1)) ++r.bottom;
    return r;
}

} // namespace hudboxtest

// Every counter, at every length it can reach, is drawn inside the window the display picture
// gives it, with at least one pixel of the window's fill between its ink and the window's edge.
TEST(PlayStateHud, CountersStayInsideTheirWindowsAtEveryLengthTheyReach) {
    using hudboxtest::Rect;
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto art = platform::Assets::getBitmapData("assets/images/HUD.png");
    ASSERT_TRUE(art);
    struct Counter {
        const char* name;
        Ref<flixkit::FlxText> text;
        std::int32_t* value; // null: the score, which only scoring writes
        std::vector<std::int32_t> values;
    };
    // Lives and rockets stop at 99, approval at 100; a zone's tallies are checked to four digits
    // and the score to the largest it can hold.
    const std::vector<std::int32_t> score = {0, 5, 40, 950, 9999, 10000, 123456, 9999999, 12345678, 2147483647};
    const std::vector<Counter> counters = {
        {"score", state->scoreText, nullptr, score},
        {"lives", state->extraLifeText, &Globals::playerLives, {0, 5, 88, 99}},
        {"rockets", state->rocketCountText, &Globals::playerRockets, {0, 10, 99}},
        {"approval", state->approvalRatingText, &Globals::playerApprovalRating, {0, 7, 88, 100}},
        {"labor", state->laborTallyText, &Globals::capturedLaborCount, {0, 8, 888, 8888}},
        {"kills", state->killsTallyText, &Globals::killsCount, {0, 1, 120, 1234}},
        {"saved", state->savedTallyText, &Globals::savedBimboCount, {0, 9, 999, 8080}},
    };
    for (const Counter& c : counters) {
        for (const std::int32_t value : c.values) {
            if (c.value) {
                *c.value = value;
                play.steps(1);
            } else {
                state->updateScore(value - Globals::playerScore);
            }
            SCOPED_TRACE(std::string(c.name) + " " + c.text->get_text());
            const auto ink = hudboxtest::inkOf(*c.text);
            ASSERT_TRUE(ink);
            const Rect window = hudboxtest::windowAround(*art, (ink->left + ink->right) / 2, (ink->top + ink->bottom) / 2);
            EXPECT_GT(ink->left, window.left) << "window " << window.left << ".." << window.right;
            EXPECT_LT(ink->right, window.right) << "window " << window.left << ".." << window.right;
            EXPECT_GT(ink->top, window.top) << "ink rows " << ink->top << ".." << ink->bottom << ", window "
                                            << window.top << ".." << window.bottom;
            EXPECT_LT(ink->bottom, window.bottom) << "ink rows " << ink->top << ".." << ink->bottom << ", window "
                                                  << window.top << ".." << window.bottom;
        }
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
