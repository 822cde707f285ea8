// The sheets a wave shows: the list the room keeps against what a set-up really loads, the
// newspaper decoding them ahead, and a wave that is left no sheet short when the player skips it.
#include "game/core/WaveSheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"
#include "game/screens/NewsFlashState.h"
#include "game/support/PlayHarness.h"
#include "game/support/SheetWalk.h"
#include "platform/assets/Assets.h"
#include "support/DamagedAssets.h"
#include "support/EngineHarness.h"
#include "support/TestPaths.h"

using skorvex::Globals;
using skorvex::PlayState;
using skorvex::WaveSheets;

namespace wavesheetstest {

// The graphics cache, noting every image file it decodes.
class DecodeLog : public flixkit::BitmapFrontEnd {
public:
    flixkit::Ref<flixkit::CachedGraphics> addWithSpaces(const flixkit::GraphicSource& graphic,
                                                        std::int32_t frameWidth, std::int32_t frameHeight,
                                                        std::int32_t spacingX, std::int32_t spacingY,
                                                        bool unique, const std::string& key) override {
        const std::size_t before = _cache.size();
        auto entry =
            BitmapFrontEnd::addWithSpaces(graphic, frameWidth, frameHeight, spacingX, spacingY, unique, key);
        if (graphic.isPath() && _cache.size() > before) decoded.push_back(graphic.path());
        return entry;
    }
    std::vector<std::string> decoded;
};

// The engine on an empty screen with the logging cache, the game's statics fresh and set to a wave.
class Game {
public:
    explicit Game(int wave) {
        playtest::resetGameStatics();
        Globals::resetGameGlobals();
        Globals::currentWave = wave;
        Globals::currentZone = (wave - 1) / Globals::WAVES_PER_ZONE + 1;
        engine = std::make_unique<testsupport::EngineHarness>();
        log = std::make_shared<DecodeLog>();
        flixkit::FlxG::bitmap = log;
    }
    ~Game() {
        engine.reset();
        playtest::resetGameStatics();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Switches to the screen and steps until the play state is on (at most `limit` steps); what the
    // step that switched to it decoded is left in the log.
    std::shared_ptr<PlayState> stepIntoTheWave(int limit = 600) {
        for (int i = 0; i < limit && !engine->stateAs<PlayState>(); ++i) {
            log->decoded.clear();
            engine->frames(1);
        }
        return engine->stateAs<PlayState>();
    }
    std::shared_ptr<PlayState> setUpTheWave() {
        flixkit::FlxG::switchState(std::make_shared<PlayState>());
        return stepIntoTheWave();
    }

    std::unique_ptr<testsupport::EngineHarness> engine;
    std::shared_ptr<DecodeLog> log;
};

std::set<std::string> asSet(const std::vector<std::string>& list) {
    return {list.begin(), list.end()};
}

// The stale sheets of the running state's sprites (and that it has sprites at all).
std::vector<std::string> staleSheets(const flixkit::Ref<flixkit::FlxState>& state) {
    playtest::SheetWalk walk;
    walk.visit(state);
    EXPECT_GT(walk.seen, 100u);
    return walk.stale;
}

// The list cannot drift from the code: each wave's set-up, from a cold cache, decodes exactly the
// files the room lists for it, the ally's only when he came (wave 1 of seed 1 has him, with his
// arrow). The waves: the first (arrows over civilians), a crowd, a dusk zone's first, a later
// zone's first and the last (no lamps, no way out, its own skyline).
TEST(WaveSheets, TheListIsExactlyWhatTheWavesSetUpLoadsFromFiles) {
    bool allySeen = false;
    for (const int wave : {1, 4, 5, 13, 25}) {
        SCOPED_TRACE(wave);
        Game game(wave);
        const auto state = game.setUpTheWave();
        ASSERT_TRUE(state);
        const std::set<std::string> loaded = asSet(game.log->decoded);
        const std::vector<std::string> listed = WaveSheets::of(wave);
        EXPECT_EQ(asSet(listed).size(), listed.size()) << "each sheet once";
        for (const std::string& sheet : loaded)
            EXPECT_TRUE(asSet(listed).count(sheet))
                << "the set-up loads " << sheet << ", which is not listed";
        const auto ally = WaveSheets::byChance();
        for (const std::string& sheet : listed) {
            const bool chance = std::find(ally.begin(), ally.end(), sheet) != ally.end();
            if (!chance) {
                EXPECT_TRUE(loaded.count(sheet)) << sheet << " is listed, but the set-up never loads it";
            }
        }
        EXPECT_EQ(loaded.count("assets/images/Dorsy.png") > 0, state->dorsy != nullptr);
        EXPECT_EQ(loaded.count("assets/images/AssistArrow.png") > 0, state->dorsyArrow != nullptr);
        allySeen = allySeen || state->dorsyArrow;
    }
    EXPECT_TRUE(allySeen) << "no wave showed the ally and his arrow: pick waves that do";
}

// The newspaper decodes the wave's sheets while the player reads, so the set-up decodes none; the
// wave's sprites wear the very entries prepared.
TEST(WaveSheets, AfterTheNewspaperTheSetUpDecodesNothing) {
    Game game(5);
    flixkit::FlxG::switchState(std::make_shared<skorvex::NewsFlashState>());
    game.engine->frames(150); // under three seconds: the first page has not even left yet
    ASSERT_TRUE(game.engine->stateAs<skorvex::NewsFlashState>());
    const std::set<std::string> prepared = asSet(WaveSheets::held());
    EXPECT_EQ(prepared, asSet(WaveSheets::of(5)));
    const auto kolbo = flixkit::FlxG::bitmap->get("assets/images/Kolbo.png");
    ASSERT_TRUE(kolbo);
    EXPECT_TRUE(kolbo->persist);
    EXPECT_EQ(kolbo->assetsKey, "assets/images/Kolbo.png");

    const auto state = game.setUpTheWave();
    ASSERT_TRUE(state);
    EXPECT_EQ(game.log->decoded, std::vector<std::string>{});
    EXPECT_EQ(state->player->cachedGraphics, kolbo);
    EXPECT_EQ(staleSheets(state), std::vector<std::string>{});
    // What the wave took stays for the next; the ally's go when he did not come.
    const std::set<std::string> kept = asSet(WaveSheets::held());
    EXPECT_TRUE(kept.count("assets/images/Kolbo.png"));
    EXPECT_TRUE(kept.count("assets/images/SkyBackground2.png"));
    EXPECT_EQ(kept.count("assets/images/Dorsy.png") > 0, state->dorsy != nullptr);
}

// A player who leaves the newspaper at once still gets the whole wave: the set-up decodes what
// was not prepared (and finishes the image half read), and nothing prepared a second time.
TEST(WaveSheets, LeavingTheNewspaperEarlyStillGivesACompleteWave) {
    Game game(1);
    flixkit::FlxG::switchState(std::make_shared<skorvex::NewsFlashState>());
    game.engine->frames(8);
    const std::set<std::string> prepared = asSet(WaveSheets::held());
    EXPECT_FALSE(prepared.empty());
    EXPECT_LT(prepared.size(), WaveSheets::of(1).size());

    const auto state = game.setUpTheWave();
    ASSERT_TRUE(state);
    EXPECT_FALSE(game.log->decoded.empty());
    for (const std::string& sheet : game.log->decoded) EXPECT_FALSE(prepared.count(sheet)) << sheet;
    EXPECT_EQ(staleSheets(state), std::vector<std::string>{});
    const std::set<std::string> kept = asSet(WaveSheets::held());
    for (const char* sheet :
         {"assets/images/Kolbo.png", "assets/images/StreetTiles1.png", "assets/images/HUD.png"})
        EXPECT_TRUE(kept.count(sheet)) << sheet;
}

// The room lets go only of what it marked itself: an entry someone else keeps persistent stays,
// and stays theirs.
TEST(WaveSheets, WhatOthersKeepIsNeverLetGo) {
    Game game(1);
    const auto hud = flixkit::FlxG::bitmap->add(std::string("assets/images/HUD.png"));
    ASSERT_TRUE(hud);
    hud->persist = true;
    WaveSheets::prepare(1);
    while (WaveSheets::prepareStep()) {
    }
    EXPECT_FALSE(asSet(WaveSheets::held()).count("assets/images/HUD.png"));
    EXPECT_TRUE(asSet(WaveSheets::held()).count("assets/images/Kolbo.png"));
    WaveSheets::releaseAll();
    EXPECT_EQ(WaveSheets::held(), std::vector<std::string>{});
    EXPECT_FALSE(flixkit::FlxG::bitmap->get("assets/images/Kolbo.png"));
    EXPECT_EQ(flixkit::FlxG::bitmap->get("assets/images/HUD.png"), hud);
    EXPECT_TRUE(hud->persist);
}

// A sheet that cannot be read is not prepared; the preparation goes on with the others, and the
// set-up meets the damage itself, as it would have without the newspaper.
TEST(WaveSheets, ASheetThatCannotBeReadIsLeftToTheSetUp) {
    const std::string hud = "assets/images/HUD.png";
    testsupport::DamagedAssets damaged(hud);
    Game game(1);
    WaveSheets::prepare(1);
    for (int steps = 0; WaveSheets::prepareStep() && steps < 1000; ++steps) {
    }
    const std::set<std::string> prepared = asSet(WaveSheets::held());
    EXPECT_FALSE(prepared.count(hud));
    EXPECT_FALSE(flixkit::FlxG::bitmap->get(hud));
    EXPECT_EQ(prepared.size() + 1, WaveSheets::of(1).size());
    EXPECT_FALSE(game.engine->traced(hud));

    game.setUpTheWave();
    EXPECT_TRUE(game.engine->traced("\"" + hud + "\" could not be decoded"));
}

} // namespace wavesheetstest
