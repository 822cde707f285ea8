// Score, extra lives and approval, and the two special attacks a full approval rating pays for.
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxTimer.h"
#include "game/PlayState.h"
#include "game/actors/MegaDrone.h"
#include "game/actors/Missile.h"
#include "game/actors/Redneck.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/Sounds.h"
#include "game/effects/Explosion.h"
#include "game/effects/ExplosionFlash.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;
using flixkit::Ref;

namespace {
} // namespace

void PlayState::updateScore(std::int32_t Points) {
    Globals::playerScore += Points;
    // This writes the plain number, unpadded.
    if (scoreText) scoreText->set_text(std::to_string(Globals::playerScore));
    // One call grants at most one life and moves the threshold one interval. A jump from 9900 to
    // 25000, against a threshold of 10000 and an interval of 10000, gives one life and a threshold
    // of 20000; the next call gives the second.
    if (Globals::playerScore >= Globals::extraLifeThreshold) {
        playSound("ExtraLife");
        Globals::playerLives = std::min(Globals::playerLives + 1, 99);
        Globals::extraLifeThreshold += Globals::extraLifeInterval;
    }
}

void PlayState::increaseApprovalRating(std::int32_t Points) {
    // The early return means "Yeah" plays only on the call that reaches 100. An overshoot is
    // clamped, so 95 + 10 gives 100.
    if (Globals::playerApprovalRating == 100) return;
    Globals::playerApprovalRating += Points;
    if (Globals::playerApprovalRating >= 100) {
        playSound("Yeah");
        Globals::playerApprovalRating = 100;
    }
}

void PlayState::specialAttack() {
    if (specialAttackText) {
        specialAttackText->setPosition(FlxG::width / 2.0 - specialAttackText->get_width() / 2, FlxG::height / 2.0 - 60);
        specialAttackText->set_visible(true);
    }
    specialAttackActive = true;
    // The rating is spent unless Globals::maxApproval holds it at full.
    if (!Globals::maxApproval) Globals::playerApprovalRating = 0;
    playSound("WantSome");
    const double S = FlxG::camera->scroll->x;
    // Each timer hands itself to its callback, which ends that timer and no other: a second attack
    // started while the first runs replaces the fields, and the first timers must still end well.
    auto complete = [this](flixkit::FlxTimer& t) { specialAttackComplete(&t); };
    // An even chance picks between a stampede of supporters and a drone strike.
    if (FlxRandom::floatRanged(0, 100) < 50) {
        specialAttackTimer = startOwnTimer(5, complete, 1);
        if (specialAttackText) specialAttackText->set_text("KOLBO SUPPORTERS!");
        for (std::int32_t i = 0; i < Globals::stampedeCount; ++i) {
            const auto runner = stampede->recycle();
            if (!runner) continue;
            // Runners come from 100 to 900 pixels left of the view and are placed within the band
            // from y 530 down to the screen's bottom, with z at their bottom edge.
            runner->x = S + FlxRandom::intRanged(-900, -100);
            runner->y = FlxRandom::intRanged(530, 768 - runner->frameHeight);
            runner->z = runner->y + runner->frameHeight;
            displayList->add(runner);
        }
    } else {
        // The drone starts just off the left edge at y 300, facing right. Its missiles follow
        // after 1.5 seconds, and the attack ends after 5.
        auto drone = std::make_shared<MegaDrone>();
        drone->x = S - drone->frameWidth;
        drone->y = 300;
        drone->set_facing(flixkit::FlxObject::RIGHT);
        displayList->add(drone);
        specialAttackTimer = startOwnTimer(5, complete, 1);
        missileTimer = startOwnTimer(1.5, [this](flixkit::FlxTimer& t) { launchMissiles(&t); }, 1);
        if (specialAttackText) specialAttackText->set_text("DRONE ATTACK!");
    }
}

void PlayState::launchMissiles(flixkit::FlxTimer* Timer) {
    playSound("DroneFlyBy");
    const double S = FlxG::camera->scroll->x, W = FlxG::width;
    for (int i = 0; i < 6; ++i) {
        const auto missile = missiles->recycle();
        if (!missile) continue;
        // The six missiles fly in rows at y 460, 510, … 710. Even rows come from the right, facing
        // left, and odd rows come from the left, facing right.
        missile->y = 460 + 50 * i;
        if (i % 2 == 0) {
            missile->x = S + W + FlxRandom::intRanged(100, 900);
            missile->set_facing(flixkit::FlxObject::LEFT);
        } else {
            missile->x = S + FlxRandom::intRanged(-900, -100);
            missile->set_facing(flixkit::FlxObject::RIGHT);
        }
        displayList->add(missile);
    }
    // The timer that fired, not whichever the field holds now: a second strike's timer must survive.
    if (Timer) Timer->destroy();
}

void PlayState::missileAttack(const Ref<flixkit::FlxObject>&, const Ref<flixkit::FlxObject>& Target) {
    // Only entities whose roster kind is hit by special attacks are affected.
    const auto e = std::dynamic_pointer_cast<Entity>(Target);
    // As with any blast: a labourer already collected is out of reach.
    if (!e || e->currentState == State::COLLECTED) return;
    const roster::Actor& kind = roster::of(e->className());
    if (!kind.hitBySpecialAttacks) return;
    const auto [px, py] = graphicMidpoint(*e);
    addExplosionFlash(px - 151, e->z - 220, e->z - 1);
    addExplosion(px - 64, py - 64, e->z, ExplosionType::FIRE);
    playExplosionSound();
    FlxG::camera->flash(0xFFFFFFFF, 0.1, nullptr, false);
    FlxG::camera->shake(0.01, 0.5);
    // A running kind that loses its head bursts in blood. All others are blown to chunks, and
    // either way the target dies.
    if (kind.losesHead && e->currentState == State::RUNNING_AWAY)
        bloodBurst(px, e->z - 64);
    else
        blowChunks(e, false);
    e->kill();
}

// This ends the attack and hides its text whichever timer fired. A strike's missile timer ends
// itself in launchMissiles.
void PlayState::specialAttackComplete(flixkit::FlxTimer* Timer) {
    specialAttackActive = false;
    if (specialAttackText) specialAttackText->set_visible(false);
    if (Timer) Timer->destroy();
}

} // namespace skorvex
