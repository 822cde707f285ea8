#include "game/actors/RocketLauncher.h"

namespace skorvex {

// An animated pick-up whose depth z follows its feet, y plus frame height, each step, so it sorts
// among walkers on the street.
RocketLauncher::RocketLauncher(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/RocketLauncherPickup.png"), true, 78, 112);
    animation->add("default", {0, 1, 2, 3, 4, 5}, 15, true);
    animation->play("default");
}

void RocketLauncher::update() {
    z = y + frameHeight;
    Entity::update();
}

} // namespace skorvex
