#include "game/core/Sounds.h"

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"

namespace skorvex {

void playSound(const char* name) {
    if (flixkit::FlxG::sound) flixkit::FlxG::sound->play(name);
}

void playExplosionSound() {
    static const char* const names[] = {"Explosion1", "Explosion2", "Explosion3", "Explosion4"};
    playSound(names[flixkit::FlxRandom::intRanged(1, 4) - 1]);
}

} // namespace skorvex
