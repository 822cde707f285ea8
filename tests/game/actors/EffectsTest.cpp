// The one-shot effects, attached effects and bubbles: lifetimes from their animations, where they
// sit relative to their parent, and the drones' wrap-around.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/tweens/FlxTween.h"
#include "game/actors/Banker.h"
#include "game/actors/Cleric.h"
#include "game/actors/Laborer.h"
#include "game/actors/Player.h"
#include "game/effects/BackgroundDrone.h"
#include "game/effects/BloodSplatter.h"
#include "game/effects/BulletSpark.h"
#include "game/effects/Exclaimation.h"
#include "game/effects/Explosion.h"
#include "game/effects/ExplosionFlash.h"
#include "game/effects/Hearts.h"
#include "game/effects/Shrapnel.h"
#include "game/effects/SpinnerEffect.h"
#include "game/PlayState.h"
#include "game/support/PlayHarness.h"

using namespace skorvex;

namespace effectstest {
// Steps of 16 ms until the effect dies; -1 when it outlives `limit` steps.
int stepsToLive(const flixkit::Ref<Entity>& effect, int limit = 200) {
    flixkit::FlxG::elapsed = 0.016;
    for (int i = 1; i <= limit; ++i) {
        effect->update();
        if (!effect->alive) return i;
    }
    return -1;
}

// A reused effect steps exactly as a new one made where it was sent, until both have ended.
void expectStepsAlike(Entity& used, Entity& fresh, int steps) {
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(used.alive, fresh.alive);
        EXPECT_EQ(used.alpha, fresh.alpha);
        EXPECT_EQ(used.animation->frameIndex, fresh.animation->frameIndex);
        EXPECT_EQ(used.x, fresh.x);
        EXPECT_EQ(used.y, fresh.y);
        EXPECT_EQ(used.z, fresh.z);
        used.update();
        fresh.update();
    }
    EXPECT_FALSE(used.alive);
}
// What a spinner shows and how it moves on.
std::string describeSpinner(const Entity& s) {
    std::ostringstream o;
    o << "pos " << s.x << "," << s.y << " z " << s.z << " alive " << s.alive << s.exists << s.visible << " alpha "
      << s.alpha << " scale " << s.scale->x << "," << s.scale->y << " angle " << s.angle << " spin "
      << s.angularVelocity << " color " << s.color << " vel " << s.velocity->x << "," << s.velocity->y
      << " origin " << s.origin->x << "," << s.origin->y << " offset " << s.offset->x << "," << s.offset->y
      << " size " << s.width << "x" << s.height << " facing " << s.facing << " flip " << s.flipX;
    return o.str();
}

// A spinner started through the tween factories, each showing making its tweens anew: what the
// spinner's own restarted tweens must match.
flixkit::Ref<SpinnerEffect> spinnerByFactories(double X, double Y, double Z) {
    using flixkit::FlxTween;
    auto spinner = std::make_shared<SpinnerEffect>(X, Y, Z);
    const std::weak_ptr<SpinnerEffect> weak = spinner;
    FlxTween::tween(spinner->scale, {{"x", 4}, {"y", 4}}, 3.0, {.type = FlxTween::ONESHOT});
    FlxTween::tween(spinner, {{"alpha", 0.8}}, 1.5, {.type = FlxTween::ONESHOT, .complete = [weak](FlxTween&) {
                                                          const auto s = weak.lock();
                                                          if (!s) return;
                                                          FlxTween::tween(s, {{"alpha", 0}}, 1.0,
                                                                          {.type = FlxTween::ONESHOT,
                                                                           .complete = [weak](FlxTween&) {
                                                                               if (auto s = weak.lock()) s->kill();
                                                                           }});
                                                      }});
    return spinner;
}
} // namespace effectstest

TEST(Effects, OneShotEffectsLiveForTheirAnimation) {
    playtest::PlayHarness play(1); // the graphics cache and tweens need a running engine
    struct Case {
        const char* name;
        flixkit::Ref<Entity> effect;
        double seconds;
    };
    const Case cases[] = {
        {"flash", ExplosionFlash::create(0, 0, 0), 4.0 / 16},
        {"fire", std::make_shared<Explosion>(0, 0, 0, ExplosionType::FIRE), 15.0 / 25},
        {"blood", std::make_shared<Explosion>(0, 0, 0, ExplosionType::BLOOD), 10.0 / 18},
        {"head", std::make_shared<Explosion>(0, 0, 0, ExplosionType::HEAD), 7.0 / 32},
        {"spark", std::make_shared<BulletSpark>(0, 0, 0), 3.0 / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int steps = effectstest::stepsToLive(c.effect);
        // Killed in the first step by which more than n / r seconds have passed.
        EXPECT_GT(steps * 0.016, c.seconds);
        EXPECT_LE((steps - 2) * 0.016, c.seconds);
    }
    const auto head = std::make_shared<Explosion>(0, 0, 0, ExplosionType::HEAD);
    EXPECT_EQ(head->frameWidth, 192);
    EXPECT_EQ(head->frameHeight, 94);
    const auto spark = std::make_shared<BulletSpark>(0, 0, 0, flixkit::FlxObject::LEFT);
    EXPECT_TRUE(spark->flipX);
    EXPECT_FALSE(std::make_shared<BulletSpark>(0, 0, 0)->flipX);
}

TEST(Effects, ShrapnelDiesOnlyOffScreen) {
    playtest::PlayHarness play(1);
    const auto scroll = flixkit::FlxG::camera->scroll;
    const auto shard = std::make_shared<Shrapnel>();
    shard->setPosition(scroll->x + 100, scroll->y + 100);
    EXPECT_EQ(effectstest::stepsToLive(shard, 100), -1);
    shard->y = scroll->y - 1;
    EXPECT_EQ(effectstest::stepsToLive(shard), 1);
}

TEST(Effects, AFlashLaunchedAgainPlaysAndFadesLikeANewOne) {
    playtest::PlayHarness play(1);
    flixkit::FlxG::elapsed = 0.016;
    const auto used = play.state()->addExplosionFlash(10, 20, 30);
    ASSERT_GT(effectstest::stepsToLive(used), 0);
    used->launch(100, 200, 300);
    const auto fresh = ExplosionFlash::create(100, 200, 300);
    effectstest::expectStepsAlike(*used, *fresh, 20);
}

TEST(Effects, HeartsLaunchedAgainPlayLikeNewOnes) {
    playtest::PlayHarness play(1);
    flixkit::FlxG::elapsed = 0.016;
    const auto player = play.state()->player;
    ASSERT_TRUE(player);
    const auto used = play.state()->addHearts(10, 20, 30, player);
    ASSERT_GT(effectstest::stepsToLive(used), 0);
    player->setPosition(400, 480);
    used->launch(100, 200, 300, player);
    const auto fresh = std::make_shared<Hearts>(100, 200, 300, player);
    effectstest::expectStepsAlike(*used, *fresh, 80);
}

TEST(Effects, BubblesSitAboveTheirSpeaker) {
    playtest::PlayHarness play(1);
    const auto laborer = std::make_shared<Laborer>(300, 500, 606);
    const auto banker = std::make_shared<Banker>(300, 500, 658);
    const auto cleric = std::make_shared<Cleric>(300, 500, 658);
    struct Case {
        Phrase phrase;
        flixkit::Ref<Entity> speaker;
        double above;
    };
    const Case cases[] = {
        {Phrase::GENERAL, laborer, 30}, {Phrase::THANK_YOU, banker, 15}, {Phrase::THANK_YOU, laborer, 36},
        {Phrase::OVER_HERE, banker, 15}, {Phrase::ALLAHU_AKBAR, cleric, 36},
    };
    for (const Case& c : cases) {
        const auto bubble = std::make_shared<Exclaimation>(0, 0, 1, c.phrase, c.speaker);
        bubble->update();
        EXPECT_EQ(bubble->y, c.speaker->y - c.above);
        EXPECT_EQ(bubble->x + bubble->frameWidth / 2.0, c.speaker->x + c.speaker->frameWidth / 2.0);
    }
    EXPECT_EQ(std::make_shared<Exclaimation>(0, 0, 1, Phrase::ALLAHU_AKBAR, cleric)->frameWidth, 60);
    // A HELP bubble lives 0.5 s, a SCREAM bubble 1 s; the kill comes in the step after the animation
    // reports its end.
    EXPECT_EQ(effectstest::stepsToLive(std::make_shared<Exclaimation>(0, 0, 1, Phrase::HELP, banker)), 33);
    EXPECT_EQ(effectstest::stepsToLive(std::make_shared<Exclaimation>(0, 0, 1, Phrase::SCREAM, banker)), 64);
}

TEST(Effects, SplattersFollowTheirParentOneDepthInFront) {
    playtest::PlayHarness play(1);
    const auto cleric = std::make_shared<Cleric>(300, 500, 658);
    const auto splash = std::make_shared<BloodSplatter>(0, 0, 0, cleric, SplatterType::SPLASH);
    EXPECT_EQ(splash->y, cleric->y + cleric->origin->y - 24);
    cleric->health = 4;
    cleric->z = 700;
    splash->update();
    EXPECT_EQ(splash->y, cleric->y + cleric->height / 2 - 24);
    EXPECT_EQ(splash->z, 701);
    // A horizontal splatter on anyone but the player stays where it was made.
    const auto side = std::make_shared<BloodSplatter>(11, 22, 0, cleric, SplatterType::HORIZONTAL);
    side->update();
    EXPECT_EQ(side->x, 11);
    EXPECT_EQ(side->y, 22);
    EXPECT_EQ(side->z, 701);
}

TEST(Effects, BackgroundDronesWrapAroundTheWorld) {
    playtest::PlayHarness play(1);
    flixkit::FlxG::elapsed = 0.016;
    const auto right = std::make_shared<BackgroundDrone>();
    right->set_facing(flixkit::FlxObject::RIGHT);
    right->x = 8193;
    right->update();
    EXPECT_NEAR(right->x, -92 + right->speed * 0.016, 1e-9);
    const auto left = std::make_shared<BackgroundDrone>();
    left->set_facing(flixkit::FlxObject::LEFT);
    left->x = -93;
    left->update();
    EXPECT_NEAR(left->x, 8192 - left->speed * 0.016, 1e-9);
    EXPECT_GE(left->speed, 75);
    EXPECT_LE(left->speed, 100);
}

// A spinner shown again once spent brightens, grows, spins and fades exactly as a new one and as
// one whose tweens the factories make, step by step to well past its end.
TEST(Effects, ASpinnerShownAgainAnimatesLikeANewOne) {
    playtest::PlayHarness play(1);
    const auto used = SpinnerEffect::create(10, 20, 30);
    int steps = 0;
    for (; steps < 400 && !used->spent(); ++steps) {
        play.steps(1);
        used->update();
    }
    ASSERT_TRUE(used->spent());
    EXPECT_GT(steps * 0.016, 3.0); // its growth outlasts its fade

    used->launch(100, 200, 300);
    const auto fresh = SpinnerEffect::create(100, 200, 300);
    const auto reference = effectstest::spinnerByFactories(100, 200, 300);
    double brightest = 0;
    for (int i = 0; i < 240; ++i) {
        SCOPED_TRACE(i);
        const std::string expected = effectstest::describeSpinner(*reference);
        ASSERT_EQ(effectstest::describeSpinner(*fresh), expected);
        ASSERT_EQ(effectstest::describeSpinner(*used), expected);
        brightest = std::max(brightest, reference->alpha);
        play.steps(1);
        for (const auto& s : {used, fresh, reference}) s->update();
    }
    EXPECT_DOUBLE_EQ(brightest, 0.8);
    EXPECT_DOUBLE_EQ(used->scale->x, 4);
    EXPECT_FALSE(used->alive);
    EXPECT_TRUE(used->spent());
    EXPECT_TRUE(fresh->spent());
}

// The street's spinners are made at set-up and shown again once spent and let go of, never while
// showing or held elsewhere.
TEST(Effects, TheStreetShowsItsSpentSpinnersAgain) {
    playtest::PlayHarness play(4); // a crowd of Bimbos
    const auto state = play.state();
    // No Cleric to convert anyone meanwhile.
    state->waveData->maxClerics = 0;
    for (const auto& e : state->entities->members)
        if (e->className() == "Cleric") e->kill();
    play.steps(1);

    auto first = state->addSpinner(10, 20, 30);
    const auto held = state->addSpinner(10, 20, 30);
    ASSERT_NE(first, held);
    EXPECT_TRUE(first->alive);
    const SpinnerEffect* const firstAddress = first.get();
    first = nullptr;
    play.steps(200); // both spent and out of the street
    ASSERT_TRUE(held->spent());
    const auto again = state->addSpinner(40, 50, 60);
    EXPECT_EQ(again.get(), firstAddress);
    EXPECT_TRUE(again->alive);
    EXPECT_EQ(again->x, 40);
    EXPECT_NE(state->addSpinner(0, 0, 0), held);
}
