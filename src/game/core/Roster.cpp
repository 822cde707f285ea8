/*
 * Holds the constant table of actor rows and the two ways to read it: by class name, or every row
 * in table order. Each row's spawn function comes from one template. That template reuses a spare
 * of its class held by the play state, or else makes a new actor, and can record the result in a
 * per-class field of the state. The name index is built and sorted at compile time from the table,
 * so a lookup is a binary search over pointers. A name without a row yields the all-default
 * `unlisted` row.
 */
#include "game/core/Roster.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "game/PlayState.h"
#include "game/actors/Bandito.h"
#include "game/actors/Cleric.h"
#include "game/actors/Convert.h"
#include "game/actors/IMFGoon.h"
#include "game/actors/Niqabi.h"
#include "game/actors/Panther.h"
#include "game/actors/SuperPanther.h"
#include "game/effects/Exclaimation.h"

// The one file of core/ that names the actor classes: the table is where they are registered.
namespace skorvex::roster {

namespace {

using flixkit::Ref;
using P = DebrisPool;

// Last, when given, points at the PlayState field that keeps the newest actor of the class. Its
// default of null means no field is written, and `if constexpr` removes the assignment for those
// instantiations.
template <class T, Ref<T> PlayState::*Last = nullptr>
Ref<Entity> spawn(PlayState& state, double X, double Y, double Z, std::int32_t Facing) {
    // The spare is asked for by T's exact typeid. static_pointer_cast converts it without a
    // runtime check, and an empty pointer means the state had no spare of that class.
    Ref<T> actor = std::static_pointer_cast<T>(state.takeSpare(typeid(T)));
    // A reused actor is reset by respawn with the same arguments the constructor takes, so a
    // reused actor and a new one start from the same position, depth and facing.
    if (actor) actor->respawn(X, Y, Z, Facing);
    else actor = std::make_shared<T>(X, Y, Z, Facing);
    if constexpr (Last != nullptr) state.*Last = actor;
    return actor;
}

// Default-constructs one for the spare pool. Rows whose spare is left null get no spares made for
// them.
template <class T> Ref<Entity> spare() { return std::make_shared<T>(); }

// The enemies the spawner tops up come in the order it spawns them.
constexpr Actor kRows[] = {
    {.name = "Convert",
     .spawn = spawn<Convert>,
     .spare = spare<Convert>,
     .sparesPer = &WaveData::Bimbos,
     .sheet = "assets/images/Convert.png",
     .frameWidth = 86,
     .frameHeight = 146,
     .scoreValue = 150,
     .givesApproval = true,
     .dyingSound = "FemaleDie",
     .radarBrush = &PlayState::convertBlip,
     .chunks = P::convertChunks,
     .explodesWhenShot = true,
     .caughtInBlasts = true,
     .hitBySpecialAttacks = true},
    {.name = "Panther",
     .spawn = spawn<Panther, &PlayState::panther>,
     .spare = spare<Panther>,
     .maxOnStreet = &WaveData::maxPanthers,
     .onStreet = &WaveData::currentPanthers,
     .firstState = State::CHASING,
     .sheet = "assets/images/Panther.png",
     .frameWidth = 152,
     .frameHeight = 144,
     .scoreValue = 250,
     .givesApproval = true,
     .dyingStopFrame = 4,
     .dyingSound = "Arrgghh",
     .radarBrush = &PlayState::pantherBlip,
     .chunks = P::pantherChunks,
     .drops = {P::ak},
     .caughtInBlasts = true,
     .hitBySpecialAttacks = true},
    {.name = "SuperPanther",
     .spawn = spawn<SuperPanther, &PlayState::superPanther>,
     .spare = spare<SuperPanther>,
     .maxOnStreet = &WaveData::maxSuperPanthers,
     .onStreet = &WaveData::currentSuperPanthers,
     .firstState = State::WANDERING,
     .sheet = "assets/images/SuperPanther.png",
     .frameWidth = 152,
     .frameHeight = 144,
     .scoreValue = 500,
     .givesApproval = true,
     .dyingStopFrame = 3,
     .dyingSound = "Arrgghh",
     .radarBrush = &PlayState::pantherBlip,
     .chunks = P::pantherChunks,
     .drops = {P::ak},
     .prey = "Banker",
     .caughtInBlasts = true,
     .hitBySpecialAttacks = true},
    {.name = "Niqabi",
     .spawn = spawn<Niqabi, &PlayState::niqabi>,
     .spare = spare<Niqabi>,
     .maxOnStreet = &WaveData::maxNiqabis,
     .onStreet = &WaveData::currentNiqabis,
     .firstState = State::WANDERING,
     .sheet = "assets/images/Niqabi.png",
     .frameWidth = 72,
     .frameHeight = 122,
     .scoreValue = 150,
     .givesApproval = true,
     .dyingSound = "FemaleDie",
     .radarBrush = &PlayState::niqabiBlip,
     .chunks = P::niqabiChunks,
     .explodesWhenShot = true,
     .caughtInBlasts = true,
     .hitBySpecialAttacks = true},
    {.name = "Bandito",
     .spawn = spawn<Bandito, &PlayState::bandito>,
     .spare = spare<Bandito>,
     .maxOnStreet = &WaveData::maxBanditos,
     .onStreet = &WaveData::currentBanditos,
     .firstState = State::SHOOTING,
     .spawnsInColumn = true,
     .sheet = "assets/images/Bandito.png",
     .frameWidth = 136,
     .frameHeight = 162,
     .scoreValue = 250,
     .givesApproval = true,
     .dyingStopFrame = 4,
     .dyingSound = "Aye",
     .radarBrush = &PlayState::banditoBlip,
     .chunks = P::banditoChunks,
     .drops = {P::pistol, P::pistol},
     .scatters = true,
     .caughtInBlasts = true,
     .hitBySpecialAttacks = true,
     .liftedPhrase = Phrase::GENERAL,
     .phraseLift = 15},
    {.name = "Cleric",
     .spawn = spawn<Cleric, &PlayState::cleric>,
     .spare = spare<Cleric>,
     .maxOnStreet = &WaveData::maxClerics,
     .onStreet = &WaveData::currentClerics,
     .firstState = State::WANDERING,
     .sheet = "assets/images/Cleric.png",
     .frameWidth = 72,
     .frameHeight = 158,
     .scoreValue = 500,
     .givesApproval = true,
     .radarBrush = &PlayState::clericBlip,
     .chunks = P::clericChunks,
     .prey = "Bimbo",
     .losesHead = true,
     .caughtInBlasts = true,
     .hitBySpecialAttacks = true},
    {.name = "IMFGoon",
     .spawn = spawn<IMFGoon, &PlayState::imfGoon>,
     .spare = spare<IMFGoon>,
     .maxOnStreet = &WaveData::maxIMFGoons,
     .onStreet = &WaveData::currentIMFGoons,
     .firstState = State::CHASING,
     .sheet = "assets/images/IMFGoon.png",
     .frameWidth = 114,
     .frameHeight = 130,
     .scoreValue = 250,
     .dyingStopFrame = 4,
     .dyingSound = "BankerDie",
     .radarBrush = &PlayState::bankerBlip,
     .chunks = P::imfGoonChunks,
     .drops = {P::uzi, P::briefcase},
     .caughtInBlasts = true},
    {.name = "Bimbo",
     .placedAtStart = &WaveData::Bimbos,
     .sheet = "assets/images/Bimbo.png",
     .frameWidth = 86,
     .frameHeight = 150,
     .radarBrush = &PlayState::bimboBlip,
     .panicsOnRadar = true,
     .friendly = true,
     .collectSound = "Pickup",
     .whistledAt = true,
     .civilian = true,
     .arrowLift = 88},
    {.name = "Laborer",
     .placedAtStart = &WaveData::Laborers,
     .sheet = "assets/images/Laborer.png",
     .frameWidth = 64,
     .frameHeight = 106,
     .radarBrush = &PlayState::laborerBlip,
     .chunks = P::laborerChunks,
     .collectSound = "Pickup",
     .playerCheers = true,
     .civilian = true,
     .runsWhenShot = true,
     .caughtInBlasts = true,
     .hitBySpecialAttacks = true,
     .arrowLift = 86,
     .liftedPhrase = Phrase::GENERAL,
     .phraseLift = 30},
    {.name = "Banker",
     .placedAtStart = &WaveData::Bankers,
     .sheet = "assets/images/Banker.png",
     .frameWidth = 112,
     .frameHeight = 158,
     .radarBrush = &PlayState::bankerBlip,
     .panicsOnRadar = true,
     .drops = {P::briefcase},
     .friendly = true,
     .collectSound = "CashIn",
     .shotByEnemies = true,
     .civilian = true,
     .arrowLift = 60,
     .liftedPhrase = Phrase::THANK_YOU,
     .phraseLift = 15},
    {.name = "Dorsy",
     .sheet = "assets/images/Dorsy.png",
     .frameWidth = 218,
     .frameHeight = 152,
     .drops = {P::g3},
     .huntsEnemies = true,
     .arrowLift = 88},
    {.name = "Player", .player = true},
    {.name = "HealthPickup", .pickup = Pickup::HEALTH},
    {.name = "LevelExit", .pickup = Pickup::EXIT},
    {.name = "RocketLauncher", .pickup = Pickup::ROCKETS},
};

// The rows by name, for the lookup.
constexpr auto kByName = [] {
    // The index holds pointers into kRows, one per row, so no row is copied and kRows itself keeps
    // the roster order that rows() returns.
    std::array<const Actor*, std::size(kRows)> index{};
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = &kRows[i];
    // string_view comparison is byte-wise and case-sensitive; for example "Bandito" sorts before
    // "Banker" because 'd' < 'k'. of() must search with this same ordering or lower_bound would
    // land on the wrong row.
    std::sort(index.begin(), index.end(), [](const Actor* a, const Actor* b) { return a->name < b->name; });
    return index;
}();

} // namespace

// Value-initialized from the member defaults: every pointer is null, every flag false and every
// number zero, with pickup NONE and chunks the default laborerChunks. A pass that reads it
// therefore acts on nothing.
const Actor unlisted{};

// lower_bound returns the first row whose name is not less than className, and the equality test
// rejects a near miss. For example, "Bank" lands on "Banker", which differs, so the result is
// unlisted; "player" misses "Player" because case counts.
const Actor& of(std::string_view className) {
    const auto it = std::lower_bound(kByName.begin(), kByName.end(), className,
                                     [](const Actor* row, std::string_view name) { return row->name < name; });
    return it != kByName.end() && (*it)->name == className ? **it : unlisted;
}

// The span views the static table itself, so it stays valid for the whole program and lists the
// rows in declaration order.
std::span<const Actor> rows() { return kRows; }

} // namespace skorvex::roster
