// From the helicopter to the next wave: the take-off, the sayings screen and its table, and a
// draw that never waits forever.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "game/PlayState.h"
#include "game/actors/Chopper.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/core/WaveSheets.h"
#include "game/screens/ExitState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/KolboismState.h"
#include "game/support/PlayHarness.h"
#include "game/support/SheetWalk.h"
#include "support/TestPaths.h"

using namespace skorvex;

TEST(Sayings, EverySayingFitsItsScreen) {
    for (int n = 1; n <= KolboismState::SAYINGS; ++n) {
        SCOPED_TRACE(n);
        const std::string text = KolboismState::saying(n), source = KolboismState::source(n);
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        EXPECT_GE(lines, 2);
        EXPECT_LE(lines, 3); // three lines at size 32 end above the source line
        EXPECT_GE(text.size(), 44u);
        EXPECT_LE(text.size(), 178u);
        EXPECT_EQ(text.front(), '"');
        EXPECT_EQ(text.back(), '"');
        EXPECT_GE(source.size(), 10u);
        EXPECT_LE(source.size(), 52u);
        EXPECT_EQ(source.find('\n'), std::string::npos);
    }
    EXPECT_EQ(KolboismState::saying(0), "");
    EXPECT_EQ(KolboismState::source(19), "");
}

TEST(Sayings, TheDrawAvoidsTheUsedAndNeverWaitsForever) {
    playtest::resetGameStatics();
    Globals::kolboismsUsed = std::vector<std::int32_t>();
    std::set<int> seen;
    for (int i = 0; i < KolboismState::SAYINGS; ++i) {
        const int n = KolboismState::drawSaying();
        EXPECT_TRUE(seen.insert(n).second) << n;
        Globals::kolboismsUsed->push_back(n);
    }
    EXPECT_EQ(seen.size(), 18u);
    // All used (and a damaged list with strays): still a saying from the table.
    Globals::kolboismsUsed->push_back(99);
    const int n = KolboismState::drawSaying();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 18);
    Globals::kolboismsUsed.reset();
    EXPECT_GE(KolboismState::drawSaying(), 1);
    playtest::resetGameStatics();
}

TEST(WaveChain, TakeOffThenASayingThenTheNextWave) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const int score = Globals::playerScore;
    state->chopper->changeState(State::TAKING_OFF);
    state->player->changeState(State::IN_CHOPPER);
    state->persistentUpdate = true;
    state->openSubState(std::make_shared<ExitState>());
    int frames = 0;
    while (!play.engine().stateAs<KolboismState>() && frames < 600) {
        play.steps(1);
        ++frames;
        if (const auto ps = play.engine().stateAs<PlayState>(); frames > 2 && ps && ps->chopper && ps->player) {
            // The rider stays aboard.
            EXPECT_EQ(ps->player->x, ps->chopper->x + 305);
        }
    }
    const auto sayings = play.engine().stateAs<KolboismState>();
    ASSERT_TRUE(sayings);
    EXPECT_EQ(Globals::currentWave, 1); // the wave changes only when the sayings screen leaves
    const int shown = sayings->kolboismNumber;
    play.steps(150); // out of the opening flash
    if (const auto frame = play.engine().platform().capture())
        frame->savePNG((testsupport::outputDir() / "sayings-screen.png").string());
    play.tap("ENTER");
    frames = 0;
    while (!play.engine().stateAs<PlayState>() && frames < 300) {
        play.steps(1);
        ++frames;
    }
    ASSERT_TRUE(play.engine().stateAs<PlayState>());
    EXPECT_LT(frames, 150); // ENTER cut the six seconds short
    EXPECT_EQ(Globals::currentWave, 2);
    ASSERT_TRUE(Globals::kolboismsUsed);
    EXPECT_EQ(*Globals::kolboismsUsed, std::vector<std::int32_t>{shown});
    EXPECT_EQ(Globals::playerScore, score);
}

namespace wavechaintest {

flixkit::Ref<flixkit::CachedGraphics> sheet(const char* image) {
    return flixkit::FlxG::bitmap->get(std::string("assets/images/") + image);
}

int keptSheets() {
    int kept = 0;
    for (const auto& [key, entry] : flixkit::FlxG::bitmap->_cache)
        if (entry && entry->persist && !entry->assetsKey.empty()) ++kept;
    return kept;
}

// The sprites of the running wave whose sheet was let go of (none may be).
std::vector<std::string> staleSheets(const flixkit::Ref<flixkit::FlxState>& state) {
    playtest::SheetWalk walk;
    walk.visit(state);
    EXPECT_GT(walk.seen, 100u);
    return walk.stale;
}

} // namespace wavechaintest

// The sheets a wave decoded stay through the screens that follow it. The next wave takes the ones
// it uses without decoding them again and lets the others go, except the crowd that ends a zone:
// it keeps the enemies for the next zone's first wave. The end of the game lets go of all.
TEST(WaveChain, TheNextWaveTakesTheLastOnesSheetsAndLetsTheRestGo) {
    using wavechaintest::sheet;
    playtest::PlayHarness play(3);
    const auto player = sheet("Kolbo.png");
    const auto panther = sheet("Panther.png");
    ASSERT_TRUE(player);
    ASSERT_TRUE(panther);
    const auto playerPixels = player->bitmap;
    const auto nextWave = [&](std::int32_t wave) {
        flixkit::FlxG::switchState(std::make_shared<KolboismState>());
        play.steps(30);
        EXPECT_TRUE(play.engine().stateAs<KolboismState>());
        EXPECT_EQ(sheet("Kolbo.png"), player);
        Globals::currentWave = wave;
        Globals::currentZone = (wave - 1) / Globals::WAVES_PER_ZONE + 1;
        flixkit::FlxG::switchState(std::make_shared<PlayState>());
        play.steps(1);
        ASSERT_TRUE(play.engine().stateAs<PlayState>());
        // Every sprite of the new wave still draws from a live sheet, kept ones included.
        EXPECT_EQ(wavechaintest::staleSheets(play.engine().state()), std::vector<std::string>{});
    };
    EXPECT_EQ(wavechaintest::staleSheets(play.engine().state()), std::vector<std::string>{});

    // Wave 4, the crowd: no panthers, whose sheet stays for the wave after.
    nextWave(4);
    EXPECT_EQ(sheet("Panther.png"), panther);
    for (const char* image : {"Cleric.png", "Bimbo.png"})
        EXPECT_TRUE(sheet(image)) << image;

    // Wave 5: dusk, and the enemies again.
    nextWave(5);
    EXPECT_EQ(sheet("Kolbo.png"), player);
    EXPECT_EQ(player->bitmap, playerPixels);
    EXPECT_FALSE(playerPixels->disposed());
    EXPECT_EQ(sheet("Panther.png"), panther);
    for (const char* image : {"SkyBackground1.png", "Cleric.png", "Bimbo.png"})
        EXPECT_FALSE(sheet(image)) << image;
    EXPECT_TRUE(sheet("SkyBackground2.png"));

    flixkit::FlxG::switchState(std::make_shared<HighScoresState>());
    play.steps(1);
    EXPECT_EQ(wavechaintest::keptSheets(), 0);
    EXPECT_EQ(WaveSheets::held(), std::vector<std::string>{});
    EXPECT_FALSE(sheet("Kolbo.png"));
    EXPECT_TRUE(playerPixels->disposed());
}
