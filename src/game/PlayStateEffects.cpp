// The wave's short-lived effects come from pools filled at set-up, so shooting, hits and blasts do
// not allocate while the wave runs.
#include <algorithm>

#include "flixkit/FlxObject.h"
#include "flixkit/plugin/TweenManager.h"
#include "flixkit/tweens/misc/VarTween.h"
#include "game/PlayState.h"
#include "game/actors/Bandito.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerMuzzleFlash.h"
#include "game/core/EffectPool.h"
#include "game/effects/BloodSplatter.h"
#include "game/effects/BulletSpark.h"
#include "game/effects/Exclaimation.h"
#include "game/effects/Explosion.h"
#include "game/effects/ExplosionFlash.h"
#include "game/effects/Hearts.h"
#include "game/effects/MuzzleFlash.h"
#include "game/effects/SpinnerEffect.h"

namespace skorvex {

using flixkit::Ref;

struct EffectPools {
    EffectPool<ExplosionFlash> flashes;
    EffectPool<Explosion> fires, bloods, heads;
    EffectPool<BulletSpark> sparks;
    EffectPool<BloodSplatter> splatters;
    EffectPool<MuzzleFlash> muzzles;
    EffectPool<PlayerMuzzleFlash> playerMuzzles;
    EffectPool<BanditoMuzzleFlash> banditoMuzzles;
    EffectPool<Hearts> hearts;
};

namespace {
// Enough for a busy screen (a drone strike lands a dozen missiles, each with its flash and blast,
// while the street fights on); a pool grows by one when its busiest moment needs more. A strike
// that catches a crowd sets one fire and one flash per victim, and fires outlast their flashes.
constexpr std::size_t kBlasts = 64, kFlashes = 96, kFires = 160, kSplatters = 32, kMuzzles = 24;
// Half the tween manager's spares: more hits than that within a tenth of a second would be a lot.
constexpr std::size_t kShoveTweens = 16;

std::shared_ptr<EffectPools> makePools() {
    auto pools = std::make_shared<EffectPools>();
    pools->flashes.fill(kFlashes, [] { return std::make_shared<ExplosionFlash>(); });
    pools->fires.fill(kFires, [] { return std::make_shared<Explosion>(0, 0, 0, ExplosionType::FIRE); });
    pools->bloods.fill(kBlasts, [] { return std::make_shared<Explosion>(0, 0, 0, ExplosionType::BLOOD); });
    pools->heads.fill(8, [] { return std::make_shared<Explosion>(0, 0, 0, ExplosionType::HEAD); });
    pools->sparks.fill(kMuzzles, [] { return std::make_shared<BulletSpark>(); });
    pools->splatters.fill(kSplatters,
                          [] { return std::make_shared<BloodSplatter>(0, 0, 0, nullptr, SplatterType::SPLASH); });
    pools->muzzles.fill(kMuzzles, [] { return std::make_shared<MuzzleFlash>(0, 0, 0, nullptr); });
    // One whistle at a time, at most one every few seconds, each hearts' animation one second.
    pools->hearts.fill(2, [] { return std::make_shared<Hearts>(0, 0, 0, nullptr); });
    pools->playerMuzzles.fill(kMuzzles, [] { return std::make_shared<PlayerMuzzleFlash>(0, 0, 0, nullptr); });
    pools->banditoMuzzles.fill(kMuzzles, [] { return std::make_shared<BanditoMuzzleFlash>(0, 0, 0, nullptr, 0); });
    return pools;
}
} // namespace

PlayState::Midpoint PlayState::graphicMidpoint(Entity& Actor) {
    if (!_midpoint) _midpoint = std::make_shared<flixkit::FlxPoint>();
    Actor.getGraphicMidpoint(_midpoint);
    return {_midpoint->x, _midpoint->y};
}

void PlayState::makeSpareBubbles() {
    // As many of each phrase as the wave has actors who say it (a crowd walking in speaks up in one
    // step), and a couple more; a busier moment makes more.
    constexpr int kPhrases = static_cast<int>(Phrase::ALLAHU_AKBAR) + 1, kMore = 2;
    std::int32_t speakers[kPhrases] = {};
    if (waveData) {
        const WaveData& w = *waveData;
        const auto say = [&](Phrase p, std::int32_t n) { speakers[static_cast<int>(p)] += std::max(n, 0); };
        for (Phrase p : {Phrase::HELP, Phrase::OVER_HERE, Phrase::OH_NO, Phrase::THANK_YOU}) say(p, w.Bankers);
        for (Phrase p : {Phrase::HELP_ME, Phrase::SAVE_ME, Phrase::SCREAM, Phrase::THANK_YOU, Phrase::MY_HERO})
            say(p, w.Bimbos);
        say(Phrase::GENERAL, w.Laborers);
        say(Phrase::GENERAL, w.maxBanditos);
        say(Phrase::ALLAHU_AKBAR, w.maxClerics);
    }
    std::size_t total = 0;
    for (std::int32_t n : speakers) total += static_cast<std::size_t>(n + kMore);
    // Room for the ones made later too, so every finished bubble can wait here.
    _spareBubbles.reserve(total + 16);
    for (int p = 0; p < kPhrases; ++p)
        for (std::int32_t i = 0; i < speakers[p] + kMore; ++i) {
            auto bubble = std::make_shared<Exclaimation>(0, 0, 0, static_cast<Phrase>(p), nullptr);
            bubble->kill();
            _spareBubbles.push_back(std::move(bubble));
        }
}

void PlayState::makeSpinners() {
    // A Bimbo is converted once, unless her Cleric dies mid-conversion and another takes her up:
    // one spinner each, and room to keep the rare extra one.
    const std::size_t count = waveData ? static_cast<std::size_t>(std::max(waveData->Bimbos, 0)) : 0;
    _spinners.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        auto spinner = std::make_shared<SpinnerEffect>();
        spinner->kill();
        _spinners.push_back(std::move(spinner));
    }
}

void PlayState::readyTweens() {
    // Three tweens of every spinner may run at once (its fade starts as its brightening ends), beside
    // the wave's other short tweens (shoves, fades), as many as the manager keeps spares for.
    if (const auto& manager = flixkit::FlxTween::manager) {
        manager->reserve(3 * _spinners.capacity() + flixkit::TweenManager::MAX_SPARES);
        // Spare tweens for the shoves of hits: each lasts a tenth of a second, and a hit needs one.
        manager->fillSpares<flixkit::VarTween>(kShoveTweens, [](flixkit::VarTween& t) { t.reserveValues(2); });
    }
    // Tweens reach the street's sprites and points by name (a shove moves an actor's x; a spinner
    // tweens its alpha and its scale's x and y): the property tables are built now rather than at
    // the wave's first such tween.
    if (player) {
        player->propertyTable();
        player->scale->propertyTable();
    }
    if (!_spinners.empty()) {
        _spinners.front()->propertyTable();
        _spinners.front()->scale->propertyTable();
    }
}

Ref<SpinnerEffect> PlayState::addSpinner(double X, double Y, double Z) {
    Ref<SpinnerEffect> spinner;
    for (const auto& spare : _spinners)
        if (spare.use_count() == 1 && spare->spent()) {
            spinner = spare;
            spinner->launch(X, Y, Z);
            break;
        }
    if (!spinner) {
        spinner = SpinnerEffect::create(X, Y, Z);
        if (_spinners.size() < _spinners.capacity()) _spinners.push_back(spinner);
    }
    if (displayList) displayList->add(spinner);
    return spinner;
}

EffectPools& PlayState::effectPools() {
    if (!_effects) _effects = makePools();
    return *_effects;
}

Ref<Exclaimation> PlayState::addBubble(double X, double Y, double Z, Phrase Phrase, const Ref<Entity>& Parent) {
    Ref<Exclaimation> bubble;
    // The latest finished first: the bubbles made at set-up wait at the front.
    for (std::size_t i = _spareBubbles.size(); i-- > 0;) {
        if (_spareBubbles[i]->phrase() != Phrase) continue;
        bubble = std::move(_spareBubbles[i]);
        _spareBubbles[i] = std::move(_spareBubbles.back());
        _spareBubbles.pop_back();
        bubble->respawn(X, Y, Z, Parent);
        break;
    }
    if (!bubble) bubble = std::make_shared<Exclaimation>(X, Y, Z, Phrase, Parent);
    if (displayList) displayList->add(bubble);
    return bubble;
}

Ref<Hearts> PlayState::addHearts(double X, double Y, double Z, const Ref<Entity>& Parent) {
    auto hearts = effectPools().hearts.take([] { return std::make_shared<Hearts>(0, 0, 0, nullptr); });
    hearts->launch(X, Y, Z, Parent);
    if (displayList) displayList->add(hearts);
    return hearts;
}

Ref<ExplosionFlash> PlayState::addExplosionFlash(double X, double Y, double Z) {
    EffectPools& pools = effectPools();
    auto e = pools.flashes.take([] { return std::make_shared<ExplosionFlash>(); });
    e->launch(X, Y, Z);
    if (displayList) displayList->add(e);
    return e;
}

Ref<Explosion> PlayState::addExplosion(double X, double Y, double Z, ExplosionType Type) {
    EffectPools& pools = effectPools();
    auto& pool = Type == ExplosionType::FIRE ? pools.fires : Type == ExplosionType::BLOOD ? pools.bloods : pools.heads;
    auto e = pool.take([Type] { return std::make_shared<Explosion>(0, 0, 0, Type); });
    e->launch(X, Y, Z);
    if (displayList) displayList->add(e);
    return e;
}

Ref<BulletSpark> PlayState::addBulletSpark(double X, double Y, double Z, std::int32_t Facing) {
    EffectPools& pools = effectPools();
    auto e = pools.sparks.take([] { return std::make_shared<BulletSpark>(); });
    e->launch(X, Y, Z, Facing);
    if (displayList) displayList->add(e);
    return e;
}

Ref<BloodSplatter> PlayState::addBloodSplatter(double X, double Y, double Z, const Ref<Entity>& Parent) {
    EffectPools& pools = effectPools();
    auto e = pools.splatters.take(
        [] { return std::make_shared<BloodSplatter>(0, 0, 0, nullptr, SplatterType::SPLASH); });
    e->launch(X, Y, Z, Parent);
    if (displayList) displayList->add(e);
    return e;
}

Ref<MuzzleFlash> PlayState::addMuzzleFlash(double X, double Y, double Z, const Ref<Entity>& Parent) {
    EffectPools& pools = effectPools();
    auto e = pools.muzzles.take([] { return std::make_shared<MuzzleFlash>(0, 0, 0, nullptr); });
    e->launch(X, Y, Z, Parent);
    if (displayList) displayList->add(e);
    return e;
}

Ref<PlayerMuzzleFlash> PlayState::addPlayerMuzzleFlash(double X, double Y, double Z, const Ref<Entity>& Parent) {
    EffectPools& pools = effectPools();
    auto e = pools.playerMuzzles.take([] { return std::make_shared<PlayerMuzzleFlash>(0, 0, 0, nullptr); });
    e->launch(X, Y, Z, Parent);
    if (displayList) displayList->add(e);
    return e;
}

Ref<BanditoMuzzleFlash> PlayState::addBanditoMuzzleFlash(double X, double Y, double Z, const Ref<Bandito>& Parent,
                                                         std::int32_t FiringPistol) {
    EffectPools& pools = effectPools();
    auto e = pools.banditoMuzzles.take([] { return std::make_shared<BanditoMuzzleFlash>(0, 0, 0, nullptr, 0); });
    e->launch(X, Y, Z, Parent, FiringPistol);
    if (displayList) displayList->add(e);
    return e;
}

} // namespace skorvex
