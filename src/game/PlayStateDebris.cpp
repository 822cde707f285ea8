// Debris: a rocket's blast area, bodies bursting into chunks, blood sprays, a bursting head,
// banknotes and tossed weapons, all particles of emitters made at set-up and reused in turn.
#include <cmath>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/PlayState.h"
#include "game/actors/Player.h"
#include "game/core/DebrisPool.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/Sounds.h"
#include "game/effects/Explosion.h"
#include "platform/Std.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

// With no source there is no blast. Only kinds that are caught in blasts are affected.
void PlayState::checkBlastArea(const Ref<Entity>& Source) {
    if (!Source) return;
    for (std::size_t i = 0; i < entities->members.size(); ++i) {
        const Ref<Entity> e = entities->members[i];
        // A labourer already collected is on its way to the tally, out of harm's reach.
        if (!e || !e->alive || e->currentState == State::COLLECTED) continue;
        const roster::Actor& kind = roster::of(e->className());
        if (!kind.caughtInBlasts) continue;
        // Within 150 pixels of the source, measured centre to centre, a body bursts with the
        // squish and is killed. Further out, a scattering kind on screen starts evading.
        if (centreDistance(*Source, *e) < 150) {
            blowChunks(e, true);
            e->kill();
        } else if (kind.scatters && e->isOnScreen() && e->currentState != State::DYING) {
            // A dying Bandito stays dying: the blast only scatters the living.
            e->changeState(State::EVADING);
        }
    }
}


namespace {
// Gives the emitter's particles their pictures: particle i shows frame i of the sheet, spinning
// and bouncing as chunks do.
void dressChunks(flixkit::FlxEmitter& emitter, const DebrisPool::Sheet& sheet, std::size_t count) {
    // A reused emitter hands out its particles from the first slot again, in the order dressed.
    emitter._marker = 0;
    // i counts only particles, so members that are not particles take no frame. Particles beyond
    // count are killed and do not exist, so the emitter launches just count of them.
    std::size_t i = 0;
    for (const auto& member : emitter.members) {
        auto* particle = dynamic_cast<flixkit::FlxParticle*>(member.get());
        if (!particle) continue;
        if (i >= count) {
            particle->kill();
            particle->exists = false;
            continue;
        }
        DebrisPool::wearChunk(*particle, sheet, static_cast<std::int32_t>(i));
        particle->animation->play("none", true);
        particle->elasticity = 0.3;
        particle->angularVelocity = 1080;
        // Each particle starts hidden.
        particle->set_visible(false);
        ++i;
    }
}
} // namespace

// Squish, used by blasts, adds a blood explosion and a squish sound before the chunks.
void PlayState::blowChunks(const Ref<Entity>& Victim, bool Squish) {
    if (!Victim) return;
    const auto [px, py] = graphicMidpoint(*Victim);
    if (Squish) {
        addExplosion(px - 64, py - 64, Victim->z + 1, ExplosionType::BLOOD);
        playSound("Squish");
    }
    const DebrisPool::Sheet sheet = roster::of(Victim->className()).chunks;
    // The pool hands out an emitter for this sheet's image, and it is kept in chunkEmitter.
    // Without a pool or a free emitter no chunks fly, but the blood below still does.
    if ((chunkEmitter = _debris ? _debris->next(DebrisPool::Kind::CHUNKS, sheet.image) : nullptr)) {
        chunkEmitter->set_x(px);
        chunkEmitter->set_y(py);
        dressChunks(*chunkEmitter, sheet, DebrisPool::chunkCount);
        chunkEmitter->setXSpeed(-150, 150);
        chunkEmitter->setYSpeed(-400, -200);
        chunkEmitter->bounce = 0.4;
        chunkEmitter->set_gravity(300);
        chunkEmitter->start(true, 3, 0.1, 8);
    }
    bloodBurst(px, py);
}

void PlayState::bloodBurst(double X, double Y) {
    // Without a pool or a free emitter, no blood is drawn at all.
    if (!(bloodEmitter = _debris ? _debris->next(DebrisPool::Kind::BLOOD) : nullptr)) return;
    bloodEmitter->set_x(X);
    bloodEmitter->set_y(Y);
    dressChunks(*bloodEmitter, DebrisPool::bloodDrops, DebrisPool::dropCount);
    bloodEmitter->setXSpeed(-150, 150);
    bloodEmitter->setYSpeed(-400, -200);
    bloodEmitter->set_gravity(400);
    // Unlike the chunks, the 25 drops are not started all at once (false), at 0.01-second
    // intervals.
    bloodEmitter->start(false, 3, 0.01, 25);
}

void PlayState::headBurst(const Ref<Entity>& Victim) {
    if (!Victim) return;
    const double px = graphicMidpoint(*Victim).x;
    // The head explosion sits 96 pixels left of the frame's middle and 22 above the victim's y.
    // The chunks and blood come from 36 below y.
    addExplosion(px - 96, Victim->y - 22, Victim->z + 1, ExplosionType::HEAD);
    playSound("Splat");
    if ((chunkEmitter = _debris ? _debris->next(DebrisPool::Kind::CHUNKS, DebrisPool::headChunks.image) : nullptr)) {
        chunkEmitter->set_x(px);
        chunkEmitter->set_y(Victim->y + 36);
        dressChunks(*chunkEmitter, DebrisPool::headChunks, DebrisPool::chunkCount);
        chunkEmitter->setXSpeed(-150, 150);
        chunkEmitter->setYSpeed(-400, -200);
        chunkEmitter->bounce = 0.4;
        chunkEmitter->set_gravity(300);
        chunkEmitter->start(true, 3);
    }
    bloodBurst(px, Victim->y + 36);
}

void PlayState::moneyBurst(double X, double Y, std::int32_t Count) {
    if (!(moneyEmitter = _debris ? _debris->next(DebrisPool::Kind::MONEY) : nullptr)) return;
    moneyEmitter->set_x(X);
    moneyEmitter->set_y(Y);
    moneyEmitter->_marker = 0;
    std::int32_t i = 0;
    for (const auto& member : moneyEmitter->members) {
        auto* particle = dynamic_cast<flixkit::FlxParticle*>(member.get());
        if (!particle) continue;
        // i counts every particle, including those past Count, so after the loop it is the
        // emitter's size. Particles past Count do not exist.
        if (i++ >= Count) {
            particle->exists = false;
            continue;
        }
        DebrisPool::wearBanknote(*particle);
        particle->animation->play("float", true, -1);
        particle->set_visible(false);
    }
    moneyEmitter->setXSpeed(-25, 25);
    moneyEmitter->setYSpeed(-100, -85);
    moneyEmitter->setRotation(0, 0);
    moneyEmitter->set_gravity(75);
    // Quantity is capped at the pool's size: a Count of 50 with 30 particles launches 30. A Count
    // of 0 starts nothing, though the emitter has still been taken from the pool.
    if (Count > 0) moneyEmitter->start(false, 12, 0.06, std::min<std::int32_t>(Count, i));
}

void PlayState::objectToss(const Ref<Entity>& Victim, const std::string& ClassName) {
    if (!Victim) return;
    using P = DebrisPool;
    DebrisPool::Sheet items[2];
    std::size_t n = 0;
    const roster::Actor& kind = roster::of(ClassName);
    if (kind.player) {
        if (!player) return;
        const bool alive = player->alive;
        if (!alive) items[n++] = P::rifle;
        // A dead player drops the rifle, plus the launcher when rockets remain. A living player
        // without rockets drops only the launcher. A living player with rockets drops nothing.
        if ((Globals::playerRockets > 0 && !alive) || (Globals::playerRockets == 0 && alive)) items[n++] = P::launcher;
    } else {
        // Other kinds drop each of their sheets that has an image.
        for (const DebrisPool::Sheet& item : kind.drops)
            if (item.image) items[n++] = item;
    }
    // A victim that drops nothing takes no emitter, so it cuts no other toss short.
    const auto emitter = n > 0 && _debris ? _debris->next(DebrisPool::Kind::OBJECT, items[0].image) : nullptr;
    if (!emitter) return;
    objectEmitter = emitter;
    const auto p = graphicMidpoint(*Victim);
    objectEmitter->set_x(p.x);
    objectEmitter->set_y(p.y);
    objectEmitter->_marker = 0;
    std::size_t i = 0;
    for (const auto& member : objectEmitter->members) {
        auto* particle = dynamic_cast<flixkit::FlxParticle*>(member.get());
        if (!particle) continue;
        if (i >= n) {
            particle->exists = false;
            continue;
        }
        DebrisPool::wearItem(*particle, items[i]);
        particle->set_visible(false);
        ++i;
    }
    objectEmitter->setXSpeed(-75, 75);
    objectEmitter->setYSpeed(-400, -200);
    objectEmitter->setRotation(360, 720);
    objectEmitter->set_gravity(600);
    // Each dropped item gets one particle, and all n are launched at once.
    objectEmitter->start(true, 3, 0.1, static_cast<std::int32_t>(n));
}


} // namespace skorvex
