// Killed enemies and the Clerics and Converts a wave spawns come back as new ones; so do civilians
// that left the street: a respawned actor is indistinguishable from one just made,
// at once and over the steps that follow with the same random draws; the play state reuses only
// killed actors that nothing else refers to.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/actors/Bandito.h"
#include "game/actors/Banker.h"
#include "game/actors/Bimbo.h"
#include "game/actors/Cleric.h"
#include "game/actors/Convert.h"
#include "game/actors/Laborer.h"
#include "game/actors/IMFGoon.h"
#include "game/actors/Niqabi.h"
#include "game/actors/Panther.h"
#include "game/actors/SuperPanther.h"
#include "game/core/Globals.h"
#include "game/effects/Exclaimation.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;
using flixkit::FlxG;
using flixkit::FlxObject;

namespace respawntest {

// Everything about an actor that its update, drawing or the collision pass can read.
std::string describe(const Entity& e) {
    std::ostringstream o;
    const auto anim = e.animation ? e.animation->get_curAnim() : nullptr;
    o << "pos " << e.x << "," << e.y << " z " << e.z << " last " << e.last->x << "," << e.last->y << " size "
      << e.width << "x" << e.height << "\nvel " << e.velocity->x << "," << e.velocity->y << " acc "
      << e.acceleration->x << "," << e.acceleration->y << " drag " << e.drag->x << "," << e.drag->y << " max "
      << e.maxVelocity->x << "," << e.maxVelocity->y << " angle " << e.angle << " angVel "
      << e.angularVelocity << "\nhealth " << e.health << " alive " << e.alive << " exists " << e.exists
      << " visible " << e.visible << " active " << e.active << " moves " << e.moves << " immovable "
      << e.immovable << " touching " << e.touching << "/" << e.wasTouching << " collisions "
      << e.allowCollisions << "\nfacing " << e.facing << " flip " << e.flipX << e.flipY << " alpha "
      << e.alpha << " color " << e.color << " colored " << e.isColored << " scale " << e.scale->x << ","
      << e.scale->y << " offset " << e.offset->x << "," << e.offset->y << " origin " << e.origin->x << ","
      << e.origin->y << "\nstate " << static_cast<int>(e.currentState) << " previous "
      << static_cast<int>(e.previousState) << " target " << (e.target ? "set" : "none") << " score "
      << e.scoreValue << " anchor " << e.offset_x << "," << e.offset_y << "\nanim "
      << (anim ? anim->name : "-") << " frame " << (anim ? anim->curFrame : -1) << " finished "
      << (anim && anim->finished) << " index " << e.animation->frameIndex;
    for (const auto& [name, a] : e.animation->_animations)
        o << "\n  " << name << " " << a->curFrame << " " << a->curIndex << " " << a->finished << a->paused
          << " " << a->_frameTimer;
    return o.str();
}

// How an actor leaves the street: killed outright, shot down to its death animation, collected
// and flown off the top, or headless (a Cleric's shortened hitbox) and then killed.
enum class Exit { Killed, ShotDead, Collected, Headless };

// What a tongue emitter and its particles show and will do next.
std::string describe(const flixkit::FlxEmitter& e) {
    std::ostringstream o;
    o << "at " << e.get_x() << "," << e.get_y() << " on " << e.on << " exists " << e.exists << " alive "
      << e.alive << " visible " << e.visible << " quantity " << e._quantity << " counter " << e._counter
      << " timer " << e._timer << " wait " << e._waitForKill << " turn " << e._marker << " life "
      << e.life.min << "-" << e.life.max << " freq " << e.frequency;
    // A particle waiting to be launched shows nothing and is given its place, speed, alpha and life
    // at launch: only what it keeps through a launch counts.
    for (const auto& p : e.members) {
        const auto anim = p->animation->get_curAnim();
        o << "\n  " << p->exists << p->alive << p->visible << " facing " << p->facing << " flip " << p->flipX
          << " anim " << (anim ? anim->curFrame : -1) << " " << p->animation->frameIndex;
        if (!p->exists) continue;
        o << " pos " << p->x << "," << p->y << " vel " << p->velocity->x << "," << p->velocity->y << " alpha "
          << p->alpha << " scale " << p->scale->x << " angle " << p->angle << " color " << p->color
          << " life " << p->lifespan << "/" << p->maxLifespan;
    }
    return o.str();
}

// A life on the street: chasing a target, walking, hurt, tinted, then gone by `exit` and left dead.
template <class T> void liveAndDie(T& actor, const flixkit::Ref<Entity>& target, Exit exit) {
    actor.target = target;
    actor.changeState(State::CHASING);
    for (int i = 0; i < 90; ++i) actor.update();
    actor.hurt(1);
    actor.set_alpha(0.5);
    actor.set_color(0xFF0000);
    actor.scale->set(1.5, 1.5);
    actor.acceleration->set(3, 4);
    actor.angle = 12;
    for (int i = 0; i < 30; ++i) actor.update();
    switch (exit) {
    case Exit::Killed: actor.kill(); break;
    case Exit::ShotDead: actor.hurt(actor.health); break;
    case Exit::Collected: actor.changeState(State::COLLECTED); break;
    case Exit::Headless:
        actor.changeState(State::RUNNING_AWAY);
        for (int i = 0; i < 30; ++i) actor.update();
        actor.kill();
        break;
    }
    for (int i = 0; i < 600 && actor.alive; ++i) actor.update();
    ASSERT_FALSE(actor.alive);
    for (int i = 0; i < 90; ++i) actor.update();
}

template <class T> void expectRespawnLikeNew(const char* name, Exit exit = Exit::Killed) {
    SCOPED_TRACE(name);
    playtest::PlayHarness play(1);
    FlxG::elapsed = 1.0 / 60;
    const double S = FlxG::camera->scroll->x;
    const auto target = std::make_shared<Entity>(S + 600, 560, 690);

    auto used = std::make_shared<T>(S + 100, 500, 640, FlxObject::RIGHT);
    liveAndDie(*used, target, exit);
    used->respawn(S + 300, 450, 594, FlxObject::LEFT);
    const auto fresh = std::make_shared<T>(S + 300, 450, 594, FlxObject::LEFT);
    ASSERT_EQ(describe(*used), describe(*fresh));

    // The same steps from the same random state: step for step alike.
    std::vector<std::string> freshSteps, usedSteps;
    for (auto [actor, steps] : {std::pair{fresh.get(), &freshSteps}, std::pair{used.get(), &usedSteps}}) {
        flixkit::FlxRandom::set_globalSeed(7);
        actor->changeState(State::WANDERING);
        for (int i = 0; i < 240; ++i) {
            actor->update();
            steps->push_back(describe(*actor));
        }
    }
    for (std::size_t i = 0; i < freshSteps.size(); ++i)
        ASSERT_EQ(usedSteps[i], freshSteps[i]) << "step " << i;
}

} // namespace respawntest

TEST(Respawn, EachReusedEnemyIsLikeANewOne) {
    respawntest::expectRespawnLikeNew<Panther>("Panther");
    respawntest::expectRespawnLikeNew<SuperPanther>("SuperPanther");
    respawntest::expectRespawnLikeNew<IMFGoon>("IMFGoon");
    respawntest::expectRespawnLikeNew<Niqabi>("Niqabi");
    respawntest::expectRespawnLikeNew<Bandito>("Bandito");
    respawntest::expectRespawnLikeNew<Cleric>("Cleric");
    respawntest::expectRespawnLikeNew<Cleric>("headless Cleric", respawntest::Exit::Headless);
    respawntest::expectRespawnLikeNew<Convert>("Convert");
}

TEST(Respawn, EachCivilianBackFromLeavingTheStreetIsLikeANewOne) {
    using respawntest::Exit;
    respawntest::expectRespawnLikeNew<Bimbo>("rescued Bimbo", Exit::Collected);
    respawntest::expectRespawnLikeNew<Bimbo>("killed Bimbo", Exit::Killed);
    respawntest::expectRespawnLikeNew<Banker>("rescued Banker", Exit::Collected);
    respawntest::expectRespawnLikeNew<Banker>("Banker shot dead", Exit::ShotDead);
    respawntest::expectRespawnLikeNew<Laborer>("captured Laborer", Exit::Collected);
    respawntest::expectRespawnLikeNew<Laborer>("Laborer shot dead", Exit::ShotDead);
}

TEST(Respawn, SpawningReusesOnlyKilledEnemiesNothingHolds) {
    // Wave 1 sends Panthers; the spawn timer brings them back to the wave's count.
    playtest::PlayHarness play(1, [] { Globals::playerGodMode = true; });
    auto state = play.state();
    play.steps(2);
    const auto pantherOf = [&](std::size_t skip) -> flixkit::Ref<Panther> {
        for (const auto& e : state->entities->members)
            if (auto p = std::dynamic_pointer_cast<Panther>(e); p && p->alive && skip-- == 0) return p;
        return nullptr;
    };
    // Let the first spawns come.
    for (int i = 0; i < 600 && !pantherOf(1); ++i) play.steps(1);
    flixkit::Ref<Panther> held = pantherOf(0);
    flixkit::Ref<Panther> freed = pantherOf(1);
    ASSERT_TRUE(held && freed);
    Panther* const heldAddress = held.get();
    Panther* const freedAddress = freed.get();
    // One stays someone's target; the other is let go entirely.
    const auto seeker = std::make_shared<Entity>();
    seeker->target = held;
    held->kill();
    freed->kill();
    state->panther = nullptr;
    held = freed = nullptr;
    play.steps(1);
    ASSERT_FALSE(seeker->target->alive);
    for (int i = 0; i < 1200; ++i) {
        bool back = false;
        for (const auto& e : state->entities->members) back = back || e.get() == freedAddress;
        if (back) break;
        play.steps(1);
    }
    bool freedBack = false, heldBack = false;
    for (const auto& e : state->entities->members) {
        freedBack = freedBack || e.get() == freedAddress;
        heldBack = heldBack || e.get() == heldAddress;
    }
    EXPECT_TRUE(freedBack);
    EXPECT_FALSE(heldBack);
    EXPECT_FALSE(seeker->target->alive);
}

TEST(Respawn, SpawnedClericsAndConvertsAreKilledOnesNothingHolds) {
    playtest::PlayHarness play(1, [] { Globals::playerGodMode = true; });
    auto state = play.state();
    const double S = FlxG::camera->scroll->x;
    const auto inEntities = [&](const Entity* e) {
        for (const auto& m : state->entities->members)
            if (m.get() == e) return true;
        return false;
    };
    // One of each, killed and let go of entirely.
    auto cleric = std::make_shared<Cleric>(S + 400, 500, 658, FlxObject::LEFT);
    auto convert = state->spawnConvert(S + 500, 500, 646, FlxObject::LEFT);
    const Entity* const clericAddress = cleric.get();
    const Entity* const convertAddress = convert.get();
    for (const flixkit::Ref<Entity>& e : {flixkit::Ref<Entity>(cleric), flixkit::Ref<Entity>(convert)}) {
        state->displayList->add(e);
        state->entities->add(e);
        e->kill();
    }
    cleric = nullptr;
    convert = nullptr;
    play.steps(1);
    ASSERT_FALSE(inEntities(clericAddress));

    // The spawn tick's Cleric is the killed one, back on the street as the wave puts it there.
    auto& wave = *state->waveData;
    wave.maxPanthers = wave.maxSuperPanthers = wave.maxNiqabis = wave.maxBanditos = wave.maxIMFGoons = 0;
    wave.currentClerics = 0;
    wave.maxClerics = 1;
    state->spawnEntities(nullptr);
    ASSERT_EQ(state->cleric.get(), clericAddress);
    EXPECT_TRUE(state->cleric->alive);
    EXPECT_EQ(state->cleric->currentState, State::WANDERING);
    EXPECT_EQ(state->cleric->health, 8.0);
    EXPECT_EQ(wave.currentClerics, 1);
    EXPECT_TRUE(inEntities(clericAddress));

    // A converted Bimbo becomes the killed Convert.
    const auto bimbo = std::make_shared<Bimbo>(S + 300, 480, 630, FlxObject::RIGHT);
    state->displayList->add(bimbo);
    state->entities->add(bimbo);
    bimbo->changeState(State::TRANSFORMING);
    for (int i = 0; i < 600 && bimbo->alive; ++i) play.steps(1);
    ASSERT_FALSE(bimbo->alive);
    ASSERT_TRUE(inEntities(convertAddress));
    const auto* back = static_cast<const Convert*>(convertAddress);
    EXPECT_TRUE(back->alive);
    EXPECT_EQ(back->currentState, State::WANDERING);
}

TEST(Respawn, AFinishedTongueNothingHoldsComesBackLikeANewOne) {
    // Its stream cut short by its Cleric's death, or run to its end.
    for (const bool cutShort : {true, false}) {
        SCOPED_TRACE(cutShort ? "cut short" : "run out");
        playtest::PlayHarness play(1);
        auto state = play.state();
        FlxG::elapsed = 1.0 / 60;
        const double S = FlxG::camera->scroll->x;
        const auto cleric = [&] { return std::make_shared<Cleric>(S + 300, 450, 608, FlxObject::LEFT); };
        const auto first = cleric(), second = cleric(), third = cleric(), fourth = cleric();

        first->tongueAttack(S + 210, 520, FlxObject::LEFT);
        flixkit::FlxEmitter* const used = first->tongueEmitter.get();
        for (int i = 0; i < 30; ++i) used->update();
        if (cutShort) {
            first->kill();
        } else {
            for (int i = 0; i < 600 && used->exists; ++i) used->update();
            // Still held by its Cleric: another attack gets a new one.
            second->tongueAttack(S + 410, 520, FlxObject::RIGHT);
            EXPECT_NE(second->tongueEmitter.get(), used);
            first->respawn(S + 200, 450, 608, FlxObject::LEFT);
        }
        ASSERT_FALSE(used->exists);

        // Let go of, it is handed out again and added last, once, as a new one would be.
        third->tongueAttack(S + 610, 530, FlxObject::RIGHT);
        ASSERT_EQ(third->tongueEmitter.get(), used);
        EXPECT_EQ(state->members.back().get(), used);
        EXPECT_EQ(std::count(state->members.begin(), state->members.end(), third->tongueEmitter), 1);
        // With no finished one about, the same attack makes a new one.
        fourth->tongueAttack(S + 610, 530, FlxObject::RIGHT);
        const auto fresh = fourth->tongueEmitter;
        ASSERT_NE(fresh.get(), used);
        ASSERT_EQ(respawntest::describe(*used), respawntest::describe(*fresh));

        // The whole stream from the same random state, step for step alike.
        std::vector<std::string> freshSteps, usedSteps;
        for (auto [emitter, steps] : {std::pair{fresh.get(), &freshSteps}, std::pair{used, &usedSteps}}) {
            flixkit::FlxRandom::set_globalSeed(7);
            for (int i = 0; i < 240; ++i) {
                emitter->update();
                steps->push_back(respawntest::describe(*emitter));
            }
        }
        for (std::size_t i = 0; i < freshSteps.size(); ++i)
            ASSERT_EQ(usedSteps[i], freshSteps[i]) << "step " << i;
    }
}

TEST(Respawn, AFinishedBubbleComesBackOnlyAsOneOfTheSameMaking) {
    playtest::PlayHarness play(1);
    auto state = play.state();
    const double S = FlxG::camera->scroll->x;
    const auto speaker = std::make_shared<Laborer>(S + 200, 500, 606, FlxObject::RIGHT);
    state->displayList->add(speaker);
    const Exclaimation* first = state->addBubble(S + 200, 470, 606, Phrase::HELP_ME, speaker).get();
    for (int i = 0; i < 600 && first->alive; ++i) play.steps(1);
    ASSERT_FALSE(first->alive);
    play.steps(1);

    // Another phrase makes a new bubble; the same phrase over the same kind of speaker reuses it.
    const Exclaimation* thanks = state->addBubble(S + 300, 470, 606, Phrase::THANK_YOU, speaker).get();
    EXPECT_NE(thanks, first);
    const auto again = state->addBubble(S + 260, 480, 610, Phrase::HELP_ME, speaker);
    ASSERT_EQ(again.get(), first);
    const auto fresh = std::make_shared<Exclaimation>(S + 260, 480, 610, Phrase::HELP_ME, speaker);
    EXPECT_EQ(respawntest::describe(*again), respawntest::describe(*fresh));
    EXPECT_EQ(again->parentReference, speaker);
    EXPECT_EQ(again->y_offset, fresh->y_offset);

    // The same phrase over another kind of speaker reuses it too, at that speaker's height.
    const auto banker = std::make_shared<Banker>(S + 400, 500, 640, FlxObject::RIGHT);
    state->displayList->add(banker);
    for (int i = 0; i < 600 && thanks->alive; ++i) play.steps(1);
    ASSERT_FALSE(thanks->alive);
    play.steps(1);
    const auto overBanker = state->addBubble(S + 400, 470, 640, Phrase::THANK_YOU, banker);
    ASSERT_EQ(overBanker.get(), thanks);
    const auto freshOverBanker = std::make_shared<Exclaimation>(S + 400, 470, 640, Phrase::THANK_YOU, banker);
    EXPECT_EQ(overBanker->y_offset, 15);
    EXPECT_EQ(respawntest::describe(*overBanker), respawntest::describe(*freshOverBanker));
    EXPECT_EQ(overBanker->parentReference, banker);
}

TEST(Respawn, BubblesMadeAtSetUpAreLikeNewOnesForEveryPhraseAndSpeaker) {
    playtest::PlayHarness play(1);
    auto state = play.state();
    FlxG::elapsed = 1.0 / 60;
    const double S = FlxG::camera->scroll->x;
    const flixkit::Ref<Entity> speakers[] = {
        std::make_shared<Laborer>(S + 200, 500, 606), std::make_shared<Banker>(S + 300, 480, 640),
        std::make_shared<Bandito>(S + 400, 520, 650), std::make_shared<Cleric>(S + 500, 500, 658)};
    for (int p = 0; p <= static_cast<int>(Phrase::ALLAHU_AKBAR); ++p)
        for (const auto& speaker : speakers) {
            const auto phrase = static_cast<Phrase>(p);
            SCOPED_TRACE(std::to_string(p) + " over " + std::string(speaker->className()));
            const auto taken = state->addBubble(speaker->x, speaker->y - 36, speaker->z, phrase, speaker);
            const auto fresh = std::make_shared<Exclaimation>(speaker->x, speaker->y - 36, speaker->z, phrase, speaker);
            ASSERT_EQ(taken->frameWidth, fresh->frameWidth);
            ASSERT_EQ(taken->y_offset, fresh->y_offset);
            ASSERT_EQ(respawntest::describe(*taken), respawntest::describe(*fresh));
            // Step for step alike until both are gone.
            for (int i = 0; i < 70; ++i) {
                taken->update();
                fresh->update();
                ASSERT_EQ(respawntest::describe(*taken), respawntest::describe(*fresh)) << "step " << i;
            }
            EXPECT_FALSE(taken->alive);
        }
}
