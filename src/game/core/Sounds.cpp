#include "game/core/Sounds.h"

#include <string_view>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"

namespace skorvex {

namespace {
// Every sound a wave may play, decoded before it starts: decoded at its first play, the bigger
// ones would hold up a step.
// clang-format off
constexpr const char* const kStreetSounds[] = {
    "Arrgghh", "Aye", "BankerDie", "Busted", "CashIn", "ClericAkbar",
    "ClericDie", "DorsyAmerica", "DorsyDarnRight", "DorsyDeath", "DorsyDogGoneIt", "DorsyHangInThere",
    "DorsyHelpsOnTheWay", "DorsyHit1", "DorsyHit2", "DorsyWooHaa", "DroneFlyBy", "EnemyGunShot",
    "EvilLaugh", "Explosion1", "Explosion2", "Explosion3", "Explosion4", "ExtraLife",
    "FavoriteFood", "FemaleDie", "FemaleHelpMe", "FemaleMyHero", "FemaleSaveMe", "FemaleScream",
    "FemaleThankYou", "FleshHit", "GorySquish", "GunShot", "KolboBlast", "KolboSprint",
    "KolboSuffer", "MaleDie", "MaleHelp", "MaleOverHere", "MaleThankYou", "MegaExplosion",
    "MetalClank", "MilitantYell", "MissileFlyBy", "NothingBetter", "OhNo", "Pickup",
    "PlayerDie", "PlayerHit1", "PlayerHit2", "Pop", "QuickWhoosh", "Reload",
    "RocketLaunch", "Splat", "Squish", "StartGrowl", "TheBest", "Thud",
    "Transform", "WantSome", "Whistle", "WoooHaaa", "Yeah", "YeeHaa",
    "YipYipYipYip"};
// clang-format on

} // namespace

std::span<const char* const> streetSounds() {
    return kStreetSounds;
}

bool prepareNextStreetSound() {
    if (!flixkit::FlxG::sound) return false;
    // The sound front end keeps what it decodes (or found missing) for as long as it lives.
    const auto& cached = flixkit::FlxG::sound->_soundCache;
    for (const char* name : kStreetSounds)
        if (cached.find(std::string_view(name)) == cached.end()) {
            flixkit::FlxG::sound->cache(name);
            return true;
        }
    return false;
}

void playSound(const char* name) {
    if (flixkit::FlxG::sound) flixkit::FlxG::sound->play(name);
}

void playExplosionSound() {
    static const char* const names[] = {"Explosion1", "Explosion2", "Explosion3", "Explosion4"};
    playSound(names[flixkit::FlxRandom::intRanged(1, 4) - 1]);
}

} // namespace skorvex
