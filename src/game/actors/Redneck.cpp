/*
 * A stampede runner that runs right at RUN_SPEED with two independent random timers: one may
 * trigger a yell, the other re-picks its vertical drift. The street's top and bottom override that
 * drift to turn it back inward. It is killed once its x reaches the view's right edge.
 */
#include "game/actors/Redneck.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/core/StreetBounds.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;

double Redneck::RUN_SPEED = 250.0;

namespace {
// Ten consecutive frame numbers from first, e.g. 10 gives 10 … 19, one row of looks on the sheet.
std::vector<std::int32_t> tenFrom(std::int32_t first) {
    std::vector<std::int32_t> frames;
    for (std::int32_t f = first; f < first + 10; ++f) frames.push_back(f);
    return frames;
}
} // namespace

Redneck::Redneck(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/Redneck.png"), true, 70, 138);
    animation->add("Bubba", tenFrom(0), 20, true);
    animation->add("Earl", tenFrom(10), 20, true);
    animation->add("Jethro", tenFrom(20), 20, true);
    velocity->set(0, 0);
    static const char* looks[] = {"Bubba", "Earl", "Jethro"};
    // intRanged(1, 3) minus one picks an index from 0 to 2, so each runner starts in one of the
    // three looks at random.
    animation->play(looks[FlxRandom::intRanged(1, 3) - 1], true, -1);
    set_facing(RIGHT);
}

void Redneck::update() {
    // Depth is the feet line, so runners sort against the other walkers.
    z = y + frameHeight;
    velocity->x = RUN_SPEED;
    yellTimer += FlxG::elapsed;
    if (yellTimer > yellThreshold) {
        yellTimer = 0;
        yellThreshold = FlxRandom::floatRanged(2, 4);
        // Each time the 2–4 second timer lapses there is a 25% chance of one of the three yells.
        if (FlxRandom::floatRanged(0, 100) < 25) {
            static const char* yells[] = {"YeeHaa", "WoooHaaa", "YipYipYipYip"};
            const char* yell = yells[FlxRandom::intRanged(1, 3) - 1];
            playSound(yell);
        }
    }
    wanderTimer += FlxG::elapsed;
    if (wanderTimer > wanderThreshold) {
        wanderTimer = 0;
        wanderThreshold = FlxRandom::floatRanged(1, 3);
        // The second roll is made only when the first fails, so down is 25%, up 0.75 × 0.25 =
        // 18.75% and level the remaining 56.25%.
        if (FlxRandom::floatRanged(0, 100) < 25)
            velocity->y = RUN_SPEED;
        else if (FlxRandom::floatRanged(0, 100) < 25)
            velocity->y = -RUN_SPEED;
        else
            velocity->y = 0;
    }
    // Checked after the wander roll so the band edges win: at or above the horizon it heads down,
    // at the street's bottom it heads up.
    if (z <= Globals::horizonLimit)
        velocity->y = RUN_SPEED;
    else if (z >= streetBounds().height)
        velocity->y = -RUN_SPEED;
    if (x >= FlxG::camera->scroll->x + FlxG::width) kill();
    Entity::update();
}

} // namespace skorvex
