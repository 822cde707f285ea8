/*
 * A helicopter that, while HOVERING, adds up time and sets its position each frame to a small
 * sine-driven wobble around world point (7200, 400). Its looping rotor sound starts after four
 * seconds and fades with distance from the camera's target. z is pinned at 720 every update.
 */
#include "game/actors/Chopper.h"

#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"

namespace skorvex {

using flixkit::FlxG;

Chopper::Chopper(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/Chopper.png"), true, 958, 270);
    animation->add("default", {0, 1}, 16, true);
    animation->play("default");
    if (FlxG::sound) chopperBlades = FlxG::sound->load(std::string("assets/sounds/Chopper.wav"), 1, true, true);
    if (chopperBlades) {
        const flixkit::Ref<flixkit::FlxObject> listener = FlxG::camera ? FlxG::camera->target : nullptr;
        // The sound's volume follows the distance to the camera's target, over a 2048 px radius.
        chopperBlades->proximity(x, y, listener, 2048, true);
    }
    currentState = State::HOVERING;
}

void Chopper::update() {
    if (currentState == State::HOVERING) {
        timeElapsed += FlxG::elapsed;
        hover();
    }
    z = 720;
    Entity::update();
}

void Chopper::hover() {
    const double t = timeElapsed;
    if (t > 4 && chopperBlades && !chopperBlades->get_playing()) chopperBlades->play();
    x_offset = 30 * std::sin(t);
    // x = 30·sin t and y = 30·sin t·cos t trace a figure eight. Example: t = π/2 gives offsets
    // (30, 0).
    y_offset = 30 * std::sin(t) * std::cos(t);
    setPosition(7200 + x_offset, 400 + y_offset);
}

void Chopper::destroy() {
    chopperBlades = nullptr;
    Entity::destroy();
}

} // namespace skorvex
