// The wave's population: civilians, the ally, pick-ups, the helicopter and the exit at the start;
// enemies topped up from the wave table on every spawn tick; hunters paired with their prey.
#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "game/PlayState.h"
#include "game/actors/ArrowHighlight.h"
#include "game/actors/Banker.h"
#include "game/actors/Bimbo.h"
#include "game/actors/Chopper.h"
#include "game/actors/Cleric.h"
#include "game/actors/Convert.h"
#include "game/actors/DaisyCutter.h"
#include "game/actors/Dorsy.h"
#include "game/actors/HealthPickup.h"
#include "game/actors/Laborer.h"
#include "game/actors/LevelExit.h"
#include "game/actors/Player.h"
#include "game/actors/RocketLauncher.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/StreetBounds.h"
#include "platform/Std.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxObject;
using flixkit::FlxRandom;
using flixkit::Ref;

namespace {

double chance() { return FlxRandom::floatRanged(0, 100); }

} // namespace

void PlayState::spawnEntities(flixkit::FlxTimer*) {
    if (!player || !waveData || !displayList) return;
    const double W = FlxG::width;
    const double boundsWidth = streetBounds().width;
    const bool L = player->x >= W / 2;
    const bool R = player->x <= boundsWidth - W / 2;
    const double S = FlxG::camera->scroll->x;
    const double leftLine = S - W / 2, rightLine = S + W + W / 2;
    const WaveData& w = *waveData;
    for (const roster::Actor& kind : roster::rows()) {
        if (!kind.maxOnStreet || w.*kind.maxOnStreet == 0) continue;
        const std::int32_t missing = w.*kind.maxOnStreet - w.*kind.onStreet;
        if (kind.spawnsInColumn) spawnColumn(kind, missing, L, R, leftLine, rightLine);
        else spawnType(kind, missing, L, R, leftLine, rightLine);
    }
}

namespace {
// Side and facing of one enemy: drawn when both sides are open, else the open side.
void chooseSide(bool L, bool R, bool& left, std::int32_t& facing) {
    if (L && R) {
        left = chance() < 50;
        facing = left ? FlxObject::LEFT : FlxObject::RIGHT;
    } else if (L) {
        left = true;
        facing = FlxObject::LEFT;
    } else {
        left = false;
        facing = FlxObject::LEFT;
    }
}
} // namespace

Ref<Entity> PlayState::takeSpare(const std::type_info& Type) {
    for (std::size_t i = 0; i < _spareActors.size(); ++i) {
        Ref<Entity>& spare = _spareActors[i];
        // Only one that nothing else holds: a stale target or field must not see it come back.
        if (spare.use_count() != 1) continue;
        const Entity& actor = *spare;
        if (typeid(actor) != Type) continue;
        Ref<Entity> taken = std::move(spare);
        _spareActors[i] = std::move(_spareActors.back());
        _spareActors.pop_back();
        return taken;
    }
    return nullptr;
}

Ref<Convert> PlayState::spawnConvert(double X, double Y, double Z, std::int32_t Facing) {
    return std::static_pointer_cast<Convert>(roster::of<Convert>().spawn(*this, X, Y, Z, Facing));
}

flixkit::Ref<flixkit::FlxEmitter> PlayState::spareTongue() {
    for (const auto& tongue : _tongues) {
        if (tongue->exists) continue;
        // Held by the list and, while it is one, the state's members: by nothing else, so no Cleric
        // will kill it under another's attack.
        const bool member = std::find(members.begin(), members.end(), tongue) != members.end();
        if (tongue.use_count() != (member ? 2 : 1)) continue;
        if (member) remove(tongue, true);
        return tongue;
    }
    return nullptr;
}

void PlayState::keepTongue(const flixkit::Ref<flixkit::FlxEmitter>& Emitter) {
    if (Emitter) _tongues.push_back(Emitter);
}

void PlayState::keepSpares() {
    // Civilians are made only when a wave is set up, so a dead one could never come back within its
    // wave; kept, one would only hold its hunter (its target) and take a slot an enemy could use.
    for (const auto& e : entities->members) {
        if (!e || e->alive || _spareActors.size() == _spareActors.capacity()) continue;
        if (roster::of(e->className()).spare) _spareActors.push_back(e);
    }
}

void PlayState::spawnType(const roster::Actor& Kind, std::int32_t Count, bool L, bool R, double leftLine,
                          double rightLine) {
    for (std::int32_t i = 0; i < Count; ++i) {
        bool left = false;
        std::int32_t facing = FlxObject::LEFT;
        chooseSide(L, R, left, facing);
        const double x = left ? leftLine - 25 * i : rightLine + 25 * i;
        spawnOne(Kind, x, FlxRandom::intRanged(400, 600), facing);
    }
}

void PlayState::spawnColumn(const roster::Actor& Kind, std::int32_t Count, bool L, bool R, double leftLine,
                            double rightLine) {
    if (Count <= 0) return;
    bool left = false;
    std::int32_t facing = FlxObject::LEFT;
    chooseSide(L, R, left, facing);
    double x = left ? leftLine : rightLine;
    double y = FlxRandom::intRanged(400, 500);
    for (std::int32_t i = 0; i < Count; ++i) {
        spawnOne(Kind, x, y, facing);
        x += 25;
        y += 25;
    }
}

void PlayState::spawnOne(const roster::Actor& Kind, double X, double Y, std::int32_t Facing) {
    const Ref<Entity> enemy = Kind.spawn(*this, X, Y, Y + Kind.frameHeight, Facing);
    enemy->changeState(Kind.firstState);
    displayList->add(enemy);
    entities->add(enemy);
    waveData.get()->*Kind.onStreet += 1;
}

void PlayState::loadEntities(std::int32_t Wave) {
    const double W = FlxG::width;
    const bool arrows = Globals::marksCivilians(Wave);
    auto placeCivilian = [&](const Ref<Entity>& civilian, ArrowType type) {
        const double lift = roster::of(civilian->className()).arrowLift;
        civilian->changeState(State::WANDERING);
        displayList->add(civilian);
        entities->add(civilian);
        if (arrows)
            displayList->add(std::make_shared<ArrowHighlight>(civilian->x + civilian->frameWidth / 2.0 - 30,
                                                              civilian->y - lift, civilian->z, type, 2.0, civilian));
    };
    for (std::int32_t i = 0; i < waveData->Bimbos; ++i) {
        const std::int32_t facing = chance() < 50 ? FlxObject::LEFT : FlxObject::RIGHT;
        const double y = FlxRandom::intRanged(400, 600);
        bimbo = std::make_shared<Bimbo>(W / 2 + 350 * i, y, y + roster::of<Bimbo>().frameHeight, facing);
        placeCivilian(bimbo, ArrowType::RESCUE);
    }
    // A Convert for every Bimbo, made now rather than when she turns; the spares also keep room for
    // every enemy killed while converts are about.
    // Each enemy class likewise gets as many spares as the wave keeps of it on the street, and one
    // for the last spawned, which the state holds: the spawner refills the street while the last
    // ones killed are still falling or held, and would otherwise build new ones in a step.
    const WaveData& w = *waveData;
    const auto count = [](std::int32_t n) { return static_cast<std::size_t>(std::max(n, 0)); };
    // The classes the spawner tops up keep as many spares as the street holds of them, and one more.
    const auto sparesOf = [&](const roster::Actor& kind) -> std::int32_t {
        if (kind.sparesPer) return w.*kind.sparesPer;
        if (!kind.maxOnStreet) return 0;
        const std::int32_t max = w.*kind.maxOnStreet;
        return max > 0 ? max + 1 : 0;
    };
    std::size_t enemies = 0;
    for (const roster::Actor& kind : roster::rows())
        if (kind.maxOnStreet) enemies += count(w.*kind.maxOnStreet) + 1;
    _spareActors.reserve(_spareActors.size() + 64 + count(w.Bimbos) + enemies);
    for (const roster::Actor& kind : roster::rows())
        if (kind.spare)
            for (std::int32_t i = 0, n = sparesOf(kind); i < n; ++i) _spareActors.push_back(kind.spare());
    // A tongue emitter for each Cleric the wave keeps on the street and a few whose streams are
    // still running; made at a first attack they would be built in the middle of a step.
    if (waveData->maxClerics > 0)
        for (std::int32_t i = 0; i < waveData->maxClerics + 4; ++i)
            keepTongue(Cleric::newTongue(0, 0, FlxObject::RIGHT));
    for (std::int32_t i = 0; i < waveData->Laborers; ++i) {
        const std::int32_t facing = chance() < 50 ? FlxObject::LEFT : FlxObject::RIGHT;
        const double y = FlxRandom::intRanged(450, 600);
        laborer = std::make_shared<Laborer>(W / 2 + 350 * i, y, y + roster::of<Laborer>().frameHeight, facing);
        placeCivilian(laborer, ArrowType::CAPTURE);
    }
    for (std::int32_t i = 0; i < waveData->Bankers; ++i) {
        const std::int32_t facing = chance() < 50 ? FlxObject::LEFT : FlxObject::RIGHT;
        const double y = FlxRandom::intRanged(400, 600);
        banker = std::make_shared<Banker>(W / 2 + 350 * i, y, y + roster::of<Banker>().frameHeight, facing);
        placeCivilian(banker, ArrowType::RESCUE);
    }

    spawnEntities(nullptr);

    if (Globals::dorsyAlwaysActive || Globals::dorsyActive) {
        dorsy = std::make_shared<Dorsy>(400, 600, 752, player);
        displayList->add(dorsy);
    } else if (chance() < 30) {
        const double x = FlxRandom::intRanged(2048, 6144);
        const double y = FlxRandom::intRanged(400, 600);
        dorsy = std::make_shared<Dorsy>(x, y, y + roster::of<Dorsy>().frameHeight, player);
        dorsyArrow = std::make_shared<ArrowHighlight>(dorsy->x + dorsy->frameWidth / 2.0 - 30,
                                                      dorsy->y - roster::of<Dorsy>().arrowLift, dorsy->z,
                                                      ArrowType::ASSIST, -1.0, dorsy);
        displayList->add(dorsyArrow);
        Globals::dorsyHealth = 15.0;
        displayList->add(dorsy);
    }

    {
        const double x = FlxRandom::intRanged(512, 4096);
        const double y = FlxRandom::intRanged(550, 650);
        rocketLauncher = std::make_shared<RocketLauncher>(x, y, y + 28);
        pickups->add(rocketLauncher);
    }
    if (Globals::currentWave != Globals::LAST_WAVE) {
        const std::int32_t k = FlxRandom::intRanged(4, 6);
        for (std::int32_t j = 0; j < k; ++j) {
            const double y = FlxRandom::intRanged(550, 650);
            healthPickup = std::make_shared<HealthPickup>(1024 + 1024 * j, y, y + 80);
            pickups->add(healthPickup);
        }
    }
    // The last wave has no way out: it is played until the player falls.
    if (Globals::currentWave >= Globals::LAST_WAVE) return;
    chopper = std::make_shared<Chopper>(7200, 400, 670);
    displayList->add(chopper);
    if (Globals::endsZone(Globals::currentWave)) {
        daisyCutter = std::make_shared<DaisyCutter>(7415, 530, 638, chopper);
        displayList->add(daisyCutter);
    }
    chopperFloor = std::make_shared<SubEntity>(7428, 621, 621, chopper, 225, 171);
    chopperFloor->loadGraphic(std::string("assets/images/ChopperFloor.png"), false, 184, 22);
    displayList->add(chopperFloor);
    exitArrow = std::make_shared<LevelExit>(7500, 640, 742);
    exitArrow->loadGraphic(std::string("assets/images/UpArrow.png"), true, 60, 102);
    exitArrow->animation->add("default", {0, 1, 2, 3, 4, 5}, 12, true);
    exitArrow->animation->play("default");
    pickups->add(exitArrow);
    displayList->add(exitArrow);
}

void PlayState::assignTarget(const std::string& ClassName, const Ref<Entity>& Seeker) {
    if (!Seeker || !entities) return;
    const roster::Actor& seeker = roster::of(ClassName);
    // A Cleric that has lost its head hunts no one.
    if (seeker.losesHead && Seeker->currentState == State::RUNNING_AWAY) return;
    for (const auto& e : entities->members) {
        if (!e || !e->alive) continue;
        const std::string_view c = e->className();
        if (!seeker.prey.empty() && c == seeker.prey) {
            if (!e->target && !Seeker->target && Seeker->isOnScreen() && e->isOnScreen()) {
                e->target = Seeker;
                Seeker->target = e;
            }
        }
        if (seeker.huntsEnemies && !Seeker->target && e->isOnScreen() && !roster::of(c).civilian) Seeker->target = e;
    }
}

void PlayState::mobAttack(const Ref<FlxObject>&, const Ref<FlxObject>& Target) {
    const auto e = std::dynamic_pointer_cast<Entity>(Target);
    // A labourer already collected is on its way to the tally, out of the herd's reach.
    if (!e || e->currentState == State::COLLECTED) return;
    if (roster::of(e->className()).hitBySpecialAttacks) {
        blowChunks(e, true);
        e->kill();
    }
}

void PlayState::banditoScatter(const Ref<Entity>& Dead) {
    if (!Dead) return;
    for (const auto& e : entities->members) {
        if (!e || !e->alive || e->currentState == State::DYING || !roster::of(e->className()).scatters) continue;
        if (e->isOnScreen() && e->currentState == State::SHOOTING && centreDistance(*Dead, *e) < 250)
            e->changeState(State::EVADING);
    }
}

} // namespace skorvex
