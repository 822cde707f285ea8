// The play state over whole steps: set-up of a wave, depth order, pause and focus, game over, the
// special attacks and the hand-over fixes of the collision pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/animation/FlxAnimationController.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxTimer.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "game/actors/Chopper.h"
#include "game/actors/Dorsy.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/LevelExit.h"
#include "game/actors/Missile.h"
#include "game/actors/Panther.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/Redneck.h"
#include "game/actors/Rocket.h"
#include "game/core/EngineParts.h"
#include "game/effects/Shrapnel.h"
#include "game/screens/ExitState.h"
#include "game/screens/GameExitState.h"
#include "game/screens/GameOverState.h"
#include "game/screens/HighScoreTable.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/KolboismState.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/TitleState.h"
#include "game/support/PlayHarness.h"
#include "platform/assets/Assets.h"
#include "platform/media/AudioDevice.h"
#include "platform/net/SharedObject.h"
#include "support/DamagedAssets.h"
#include "support/NewCounter.h"
#include "support/TestPaths.h"

using skorvex::Entity;
using skorvex::Globals;
using skorvex::PlayState;
using skorvex::State;

namespace playtest {

template <class T> int living(const flixkit::FlxTypedGroup<T>& group) { return group.countLiving(); }

bool inList(const PlayState& state, const Entity* e) {
    return std::any_of(state.displayList->members.begin(), state.displayList->members.end(),
                       [e](const auto& m) { return m.get() == e; });
}

bool sortedByDepth(const PlayState& state) {
    const auto& list = state.displayList->members;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i - 1] && list[i] && list[i - 1]->z > list[i]->z) return false;
    return true;
}

// Puts an enemy bullet on the player, at the player's depth, flying left.
void bulletOnPlayer(PlayState& state) {
    const auto b = state.enemyBullets->members[0];
    b->revive();
    b->setPosition(state.player->x + 10, state.player->y + 50);
    b->z = state.player->z;
    b->set_facing(flixkit::FlxObject::LEFT);
}

} // namespace playtest

TEST(PlayStateSetUp, PoolsLampsAndTheDisplayOfAWave) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    ASSERT_TRUE(state);
    EXPECT_EQ(Globals::globalGameState, state);
    // Every pool is exactly full and all dead; a full pool refuses more.
    EXPECT_EQ(state->playerBullets->length, 50);
    EXPECT_EQ(state->enemyBullets->length, 75);
    EXPECT_EQ(state->playerRockets->length, 10);
    EXPECT_EQ(state->stampede->length, 50);
    EXPECT_EQ(state->shrapnel->length, 125);
    EXPECT_EQ(state->missiles->length, 6);
    EXPECT_EQ(playtest::living(*state->playerBullets) + playtest::living(*state->missiles) +
                  playtest::living(*state->stampede),
              0);
    state->playerBullets->add(std::make_shared<skorvex::PlayerBullet>());
    EXPECT_EQ(state->playerBullets->length, 50);

    EXPECT_EQ(state->lampPosts->length, 16);
    ASSERT_EQ(state->healthBar.size(), 5u);
    for (const auto& block : state->healthBar) EXPECT_TRUE(block->alive);
    EXPECT_TRUE(playtest::inList(*state, state->player.get()));
    // Wave 1: eight bankers and eight labourers, four panthers and four super panthers at once.
    EXPECT_EQ(state->entities->length, 24);
    EXPECT_EQ(state->waveData->currentPanthers, 4);
    EXPECT_EQ(state->waveData->currentSuperPanthers, 4);
    EXPECT_EQ(flixkit::FlxG::camera->bounds->width, 8192);
    EXPECT_TRUE(state->spawnTimer);
}

TEST(PlayStateSetUp, TheLastWaveHasNoLampsNoHealthAndOnlyGoons) {
    playtest::PlayHarness play(25);
    const auto state = play.state();
    EXPECT_EQ(state->lampPosts->length, 0);
    int health = 0;
    for (const auto& p : state->pickups->members)
        if (p && p->className() == "HealthPickup") ++health;
    EXPECT_EQ(health, 0);
    EXPECT_EQ(state->waveData->currentIMFGoons, 18);
    EXPECT_FALSE(state->daisyCutter); // 25 is not a multiple of 4
}

// A copy of the staged asset folder whose map of one wave is cut in half, read as the asset library
// until the copy goes away.
class DamagedMapFolder : public testsupport::DamagedAssets {
public:
    explicit DamagedMapFolder(int wave = 1) : DamagedAssets("assets/data/Map" + std::to_string(wave) + ".tmx") {}
};

TEST(PlayStateSetUp, AWaveWhoseMapCannotBeReadGoesBackToTheTitle) {
    DamagedMapFolder assets;
    std::optional<playtest::PlayHarness> play;
    const auto scores = [&] { return play->engine().saveDir() / "highscores.sol"; };
    play.emplace(1);
    // A table saved earlier, to see that it is left alone.
    std::ofstream(scores(), std::ios::binary) << "a table saved earlier";
    play->steps(3);
    EXPECT_TRUE(std::dynamic_pointer_cast<skorvex::TitleState>(play->engine().state()));
    EXPECT_TRUE(
        play->engine().traced("Wave 1 could not be set up, so the game returns to the title screen: The map "
                              "\"assets/data/Map1.tmx\" could not be read: XML parse error at line"));
    play->steps(60);
    std::ifstream saved(scores(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>()),
              "a table saved earlier");
}

namespace playtest {

// Ends the wave in the helicopter and skips the saying that follows, so the next wave is set up.
void flyToTheNextWave(PlayHarness& play) {
    const auto state = play.state();
    state->chopper->changeState(State::TAKING_OFF);
    state->player->changeState(State::IN_CHOPPER);
    state->persistentUpdate = true;
    state->openSubState(std::make_shared<skorvex::ExitState>());
    for (int i = 0; i < 600 && !play.engine().stateAs<skorvex::KolboismState>(); ++i) play.steps(1);
    play.steps(150);
    play.tap("ENTER");
    for (int i = 0; i < 300 && play.engine().stateAs<skorvex::KolboismState>(); ++i) play.steps(1);
    play.steps(2);
}

// The text on the screen that tells the player a map could not be read; null when none shows.
std::shared_ptr<flixkit::FlxText> mapNotice(const flixkit::FlxState& screen) {
    for (const auto& member : screen.members)
        if (const auto text = std::dynamic_pointer_cast<flixkit::FlxText>(member);
            text && text->visible && text->get_text().find("COULD NOT BE READ") != std::string::npos)
            return text;
    return nullptr;
}

} // namespace playtest

// Wave 2's map is damaged: a game with a score ends as game over does, ranked and with its
// initials entered, and the table first tells the player which map could not be read.
TEST(PlayStateSetUp, ADamagedMapAfterTheFirstWaveRanksTheScoreAndSaysWhy) {
    DamagedMapFolder assets(2);
    playtest::PlayHarness play(1, [] { Globals::playerGodMode = true; });
    Globals::playerScore = 200000;
    playtest::flyToTheNextWave(play);
    const auto table = play.engine().stateAs<skorvex::HighScoresState>();
    ASSERT_TRUE(table);
    EXPECT_TRUE(
        play.engine().traced("Wave 2 could not be set up, so the game ends at the high-score table: "));
    EXPECT_FALSE(Globals::playerGodMode);
    ASSERT_TRUE(table->playerNameEntryMode);
    EXPECT_EQ(table->scoreIndex, 2);
    const auto notice = playtest::mapNotice(*table);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->get_text(), "A FILE OF WAVE 2 COULD NOT BE READ:\nassets/data/Map2.tmx");
    EXPECT_FALSE(table->titleLogo2->visible); // the notice takes the heading's place
    // Inside the screen, above the first row.
    EXPECT_LE(notice->get_textField()->get_textWidth() + 8, 1024);
    EXPECT_LT(notice->y + notice->get_textField()->get_textHeight(), 165);
    play.engine().platform().saveCapture("damaged-map-table.png");

    play.tap("DOWN");
    play.tap("ENTER");
    EXPECT_FALSE(table->playerNameEntryMode);
    play.steps(static_cast<int>(skorvex::screenflow::NOTICE_SECONDS / 0.016));
    EXPECT_FALSE(playtest::mapNotice(*table));
    EXPECT_TRUE(table->titleLogo1->visible);
    platform::SharedObject::resetCache();
    const auto list = platform::SharedObject::getLocal("highscores", std::string())->data().get("scoreData");
    ASSERT_EQ(list.size(), 7u);
    const auto row = skorvex::HighScoreTable::readRow(list.at(2));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->PlayerInitials, "BAA");
    EXPECT_EQ(row->PlayerScore, 200000);
}

// A tile sheet cut short by a broken download: the wave is not played with a black street; the
// notice names the sheet, not the map.
TEST(PlayStateSetUp, ADamagedTileSheetEndsTheGameNamingTheSheet) {
    testsupport::DamagedAssets assets("assets/images/StreetTiles1.png", 3000);
    playtest::PlayHarness play(1);
    play.steps(3);
    const auto title = play.engine().stateAs<skorvex::TitleState>();
    ASSERT_TRUE(title);
    EXPECT_TRUE(play.engine().traced("Wave 1 could not be set up, so the game returns to the title screen: The image "
                                     "\"assets/images/StreetTiles1.png\" could not be read: "));
    const auto notice = playtest::mapNotice(*title);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->get_text(), "A FILE OF WAVE 1 COULD NOT BE READ:\nassets/images/StreetTiles1.png");
    EXPECT_LE(notice->get_textField()->get_textWidth() + 8, 1024);
    play.engine().platform().saveCapture("damaged-sheet-title.png");
}

// Without a score the game goes back to the title, whose tag lines wait while the notice shows.
TEST(PlayStateSetUp, ADamagedMapAfterTheFirstWaveWithoutAScoreSaysWhyOnTheTitle) {
    DamagedMapFolder assets(2);
    playtest::PlayHarness play(1, [] { Globals::unlimitedRockets = true; });
    playtest::flyToTheNextWave(play);
    const auto title = play.engine().stateAs<skorvex::TitleState>();
    ASSERT_TRUE(title);
    EXPECT_FALSE(Globals::unlimitedRockets); // the cheats end with the game
    EXPECT_TRUE(
        play.engine().traced("Wave 2 could not be set up, so the game returns to the title screen: "));
    const auto notice = playtest::mapNotice(*title);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->get_text(), "A FILE OF WAVE 2 COULD NOT BE READ:\nassets/data/Map2.tmx");
    play.steps(static_cast<int>(skorvex::screenflow::NOTICE_SECONDS / 0.016) - 10);
    play.engine().platform().saveCapture("damaged-map-title.png");
    EXPECT_TRUE(playtest::mapNotice(*title));
    EXPECT_EQ(title->tagLineText1->get_text(), "");
    play.steps(30);
    EXPECT_FALSE(playtest::mapNotice(*title));
    EXPECT_NE(title->tagLineText1->get_text(), "");
}

TEST(PlayStateStep, AShotIsDrawnInDepthOrderTheSameStep) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    play.key("CONTROL", true);
    const auto fired = std::find_if(state->playerBullets->members.begin(), state->playerBullets->members.end(),
                                    [](const auto& b) { return b->alive; });
    ASSERT_NE(fired, state->playerBullets->members.end());
    EXPECT_TRUE(playtest::inList(*state, fired->get()));
    EXPECT_TRUE(playtest::sortedByDepth(*state));
    EXPECT_EQ((*fired)->z, state->player->z);
    play.key("CONTROL", false);
}

TEST(PlayStatePause, PauseKeyFreezesTheStreetAndIsIgnoredUnderTheExitDialog) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    play.key("RIGHT", true);
    play.tap("P");
    ASSERT_TRUE(Globals::pauseGame);
    const double x = state->player->x;
    play.steps(10);
    EXPECT_EQ(state->player->x, x);
    // ESCAPE while paused does nothing: the step ends before it is read.
    play.tap("ESCAPE");
    EXPECT_FALSE(state->subState);
    play.tap("P");
    EXPECT_FALSE(Globals::pauseGame);
    play.key("RIGHT", false);

    play.tap("ESCAPE");
    play.steps(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<skorvex::GameExitState>(state->subState));
    EXPECT_TRUE(Globals::pauseGame);
    play.tap("P");
    play.steps(1);
    EXPECT_TRUE(Globals::pauseGame) << "P must not un-pause the wave under the exit dialog";
}

TEST(PlayStatePause, FocusEndsOnlyAPauseThatFocusLossMade) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    state->onFocusLost();
    EXPECT_TRUE(Globals::pauseGame);
    EXPECT_TRUE(Globals::lostScreenFocus);
    state->onFocus();
    EXPECT_FALSE(Globals::pauseGame);

    play.tap("P");
    ASSERT_TRUE(Globals::pauseGame);
    state->onFocusLost();
    state->onFocus();
    EXPECT_TRUE(Globals::pauseGame);
    EXPECT_FALSE(Globals::lostScreenFocus);
}

TEST(PlayStateGameOver, TheLastLifeOpensGameOverOnce) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    play.steps(130); // past the arrival blink
    Globals::playerLives = 1;
    state->player->health = 1;
    playtest::bulletOnPlayer(*state);
    play.steps(2);
    EXPECT_EQ(state->player->currentState, State::DYING);
    EXPECT_EQ(Globals::playerLives, 0);
    EXPECT_TRUE(state->gameOver);
    EXPECT_TRUE(Globals::validatePlayerScore);
    const auto first = state->subState;
    ASSERT_TRUE(std::dynamic_pointer_cast<skorvex::GameOverState>(first));
    play.steps(5);
    EXPECT_EQ(state->subState, first);
    EXPECT_TRUE(playtest::inList(*state, state->player.get())) << "the dead player stays drawn";
    // With no life left there is no revive: the player lies in the last frame of its death.
    play.steps(180);
    EXPECT_EQ(state->player->currentState, State::DYING);
    EXPECT_FALSE(state->player->alive);
    EXPECT_EQ(state->player->animation->get_name(), std::optional<std::string>("death"));
    EXPECT_TRUE(state->player->animation->get_finished());
    EXPECT_EQ(state->player->animation->frameIndex, 105);
}

TEST(PlayStateCollisions, GodModeKeepsTheLifeBlocks) {
    playtest::PlayHarness play(1, [] { Globals::playerGodMode = true; });
    const auto state = play.state();
    play.steps(130);
    playtest::bulletOnPlayer(*state);
    play.steps(1);
    EXPECT_EQ(state->player->health, 5);
    for (const auto& block : state->healthBar) EXPECT_TRUE(block->alive);

    Globals::playerGodMode = false;
    play.steps(130);
    playtest::bulletOnPlayer(*state);
    play.steps(1);
    EXPECT_EQ(state->player->health, 4);
    EXPECT_FALSE(state->healthBar[4]->alive);
}

TEST(PlayStateCollisions, ADyingPlayerDoesNotBoardTheHelicopter) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    play.steps(2);
    state->player->changeState(State::DYING);
    state->player->setPosition(state->exitArrow->x, state->exitArrow->y);
    state->player->z = state->exitArrow->z;
    play.steps(2);
    EXPECT_FALSE(state->player->isInChopper);
    EXPECT_TRUE(state->exitArrow->alive);
}

TEST(PlayStateCollisions, TheHelicopterIsBoardedByTouchingTheExit) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    play.steps(2);
    state->player->setPosition(state->exitArrow->x, state->exitArrow->y + state->exitArrow->frameHeight - 144);
    play.steps(1);
    EXPECT_TRUE(state->player->isInChopper);
    EXPECT_EQ(state->player->currentState, State::IN_CHOPPER);
    EXPECT_FALSE(state->exitArrow->alive);
    play.steps(30); // the 0.33 s ride, then the take-off sub-state
    EXPECT_TRUE(state->subState);
}

TEST(PlayStateCollisions, DeadActorsLeaveBothLists) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto before = state->entities->length;
    const auto victim = state->entities->members[0];
    victim->kill();
    play.steps(1);
    EXPECT_EQ(state->entities->length, before - 1);
    EXPECT_FALSE(playtest::inList(*state, victim.get()));
}

TEST(PlayStateAlly, AHitWhileDyingDoesNotDieAgain) {
    playtest::PlayHarness play(1, [] { Globals::dorsyAlwaysActive = true; });
    const auto state = play.state();
    ASSERT_TRUE(state->dorsy);
    Globals::dorsyAlwaysActive = false;
    state->dorsy->health = 1;
    state->dorsy->hurt(1);
    ASSERT_EQ(state->dorsy->currentState, State::DYING);
    const State before = state->dorsy->previousState;
    state->dorsy->hurt(1);
    EXPECT_EQ(state->dorsy->previousState, before);
    EXPECT_FALSE(Globals::dorsyActive);
}

TEST(PlayStateScoring, ExtraLivesAndApprovalCaps) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    Globals::playerScore = 24700;
    Globals::playerLives = 99;
    state->updateScore(500);
    EXPECT_EQ(Globals::playerLives, 99);
    EXPECT_EQ(Globals::extraLifeThreshold, 50000);
    Globals::playerLives = 3;
    state->updateScore(60000); // past two thresholds: one life per call
    EXPECT_EQ(Globals::playerLives, 4);
    state->updateScore(0);
    EXPECT_EQ(Globals::playerLives, 5);

    Globals::playerApprovalRating = 98;
    state->increaseApprovalRating(5);
    EXPECT_EQ(Globals::playerApprovalRating, 100);
}

TEST(PlayStateSpecialAttacks, ASecondStrikeKeepsItsMissiles) {
    playtest::PlayHarness play(1, [] {
        Globals::maxApproval = true;
        Globals::playerApprovalRating = 100;
    });
    const auto state = play.state();
    // Draws below 50 pick the stampede; find seeds that give two drone strikes in a row.
    std::vector<flixkit::Ref<flixkit::FlxTimer>> strikes;
    for (int tries = 0; tries < 40 && strikes.size() < 2; ++tries) {
        const auto before = state->missileTimer;
        state->specialAttack();
        if (state->missileTimer != before) strikes.push_back(state->missileTimer);
    }
    ASSERT_EQ(strikes.size(), 2u);
    // The first strike's launch ends its own timer, not the second strike's.
    strikes[0]->complete(*strikes[0]);
    EXPECT_FALSE(strikes[0]->complete);
    EXPECT_TRUE(strikes[1]->complete);
    EXPECT_EQ(Globals::playerApprovalRating, 100);
    play.steps(100); // 1.6 s: both missile timers have fired
    EXPECT_GT(state->missiles->countLiving(), 0);
    play.steps(250); // every banner timer has ended
    EXPECT_FALSE(state->specialAttackActive);
}

TEST(PlayStateSpecialAttacks, TheStampedeRunsFromTheLeftOfTheView) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    for (int tries = 0; tries < 40 && state->stampede->countLiving() == 0; ++tries) {
        Globals::playerApprovalRating = 100;
        state->specialAttack();
    }
    ASSERT_EQ(state->stampede->countLiving(), 50);
    const double S = flixkit::FlxG::camera->scroll->x;
    for (const auto& r : state->stampede->members) {
        EXPECT_GE(r->x, S - 900);
        EXPECT_LE(r->x, S - 100);
        EXPECT_EQ(r->z, r->y + r->frameHeight);
        EXPECT_TRUE(playtest::inList(*state, r.get()));
    }
    play.steps(600);
    EXPECT_EQ(state->stampede->countLiving(), 0);
}

namespace playtest {

// What the particles of an emitter (the live ones, or all) show: picture and frame.
struct Shown {
    std::string picture;
    std::int32_t frame;
};
std::vector<Shown> shown(const flixkit::FlxEmitter& emitter, bool liveOnly = true) {
    std::vector<Shown> out;
    for (const auto& m : emitter.members) {
        const auto* p = dynamic_cast<const flixkit::FlxParticle*>(m.get());
        if (!p || (liveOnly && !p->exists)) continue;
        out.push_back({p->cachedGraphics ? p->cachedGraphics->key : std::string(), p->animation->frameIndex});
    }
    return out;
}

flixkit::Ref<Entity> firstOf(const PlayState& state, std::string_view className) {
    for (const auto& e : state.entities->members)
        if (e && e->className() == className) return e;
    return nullptr;
}

} // namespace playtest

// Debris emitters are handed out again and again: whatever a reused emitter showed before, each
// burst shows its own sheet, particle i on frame i.
TEST(PlayStateDebris, ReusedEmittersShowEachBurstsOwnPictures) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto panther = playtest::firstOf(*state, "Panther");
    const auto laborer = playtest::firstOf(*state, "Laborer");
    ASSERT_TRUE(panther && laborer);
    const std::pair<flixkit::Ref<Entity>, std::string> bursts[] = {
        {panther, "assets/images/PantherChunks.png"}, {laborer, "assets/images/LaborerChunks.png"},
        {panther, "assets/images/PantherChunks.png"}, {laborer, "assets/images/LaborerChunks.png"}};
    std::set<const flixkit::FlxEmitter*> used;
    for (int round = 0; round < 8; ++round) // past every ring's size
        for (const auto& [victim, sheet] : bursts) {
            state->blowChunks(victim, false);
            used.insert(state->chunkEmitter.get());
            play.steps(1);
            const auto chunks = playtest::shown(*state->chunkEmitter);
            ASSERT_EQ(chunks.size(), 8u);
            for (std::size_t i = 0; i < chunks.size(); ++i) {
                EXPECT_EQ(chunks[i].picture, sheet);
                EXPECT_EQ(chunks[i].frame, static_cast<std::int32_t>(i));
            }
            for (const auto& drop : playtest::shown(*state->bloodEmitter, false))
                EXPECT_EQ(drop.picture, "assets/images/BloodParticles.png");
        }
    EXPECT_EQ(used.size(), 24u); // two sheets' rings, each used in turn
    state->headBurst(panther);
    play.steps(1);
    EXPECT_EQ(playtest::shown(*state->chunkEmitter)[3].picture, "assets/images/HeadChunks.png");

    // Tossed items: an emitter that showed a pistol pair shows an uzi and a briefcase next.
    for (int i = 0; i < 20; ++i) {
        const bool goon = i % 3 == 0;
        state->objectToss(panther, goon ? "IMFGoon" : "Bandito");
        play.steps(1);
        const auto items = playtest::shown(*state->objectEmitter);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].picture, goon ? "assets/images/Uzi.png" : "assets/images/Pistol.png");
        EXPECT_EQ(items[1].picture, goon ? "assets/images/Briefcase.png" : "assets/images/Pistol.png");
    }

    // A victim that drops nothing stops no toss in flight.
    state->objectToss(panther, "Panther");
    const auto flying = state->objectEmitter;
    play.steps(1);
    ASSERT_EQ(playtest::shown(*flying).size(), 1u);
    for (const char* nothing : {"Cleric", "Niqabi", "Laborer"}) state->objectToss(panther, nothing);
    EXPECT_EQ(state->objectEmitter, flying);
    play.steps(1);
    EXPECT_EQ(playtest::shown(*flying).size(), 1u);
}

// The wave's set-up makes what any burst of the street's sounds takes (sound objects, channels,
// listener entries): bursts beyond what the mixer plays at once allocate nothing, and every sound
// that got a channel completes.
TEST(PlayStateSounds, BurstsOfStreetSoundsAfterTheSetUpNeedNoMemory) {
    playtest::PlayHarness play(22, [] { Globals::playerGodMode = true; });
    const std::int32_t pool = flixkit::FlxG::sound->list->length;
    int completed = 0;
    int started = 0;
    int refused = 0;
    std::uint64_t made = 0;
    for (const int burst : {platform::AudioDevice::kChannels + 4, 2 * platform::AudioDevice::kChannels}) {
        const std::uint64_t before = testsupport::newCalls();
        for (int i = 0; i < burst; ++i) {
            const auto sound = flixkit::FlxG::sound->play(i % 2 ? "Pop" : "GunShot", 1, false, true,
                                                          [&completed] { ++completed; });
            (sound->get_playing() ? started : refused) += 1;
        }
        made += testsupport::newCalls() - before;
        // Whole platform frames: they send the completions.
        play.engine().platformFrames(2);
    }
    play.engine().platformFrames(120);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(flixkit::FlxG::sound->list->length, pool);
    EXPECT_GT(started, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(completed, started);
}
