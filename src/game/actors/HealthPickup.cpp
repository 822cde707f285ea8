#include "game/actors/HealthPickup.h"

#include <algorithm>

#include "game/PlayState.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "platform/Std.h"

namespace skorvex {

HealthPickup::HealthPickup(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/HealthPickup.png"), true, 42, 80);
    animation->add("default", {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1}, 16, true);
    animation->play("default");
}

void HealthPickup::update() {
    z = y + frameHeight;
    Entity::update();
}

void HealthPickup::changeState(State NewState) {
    Entity::changeState(NewState);
    if (NewState != State::COLLECTED) return;
    PlayState* state = Globals::globalGameState.get();
    if (state && state->player) {
        Player& player = *state->player;
        const bool fromOne = platform::Std::toInt(player.health) == 1;
        player.health = std::min(player.health + 1, 5.0);
        Globals::playerHealth = player.health;
        const auto index = static_cast<std::size_t>(std::clamp(platform::Std::toInt(player.health) - 1, 0, 4));
        if (index < state->healthBar.size() && state->healthBar[index]) {
            state->healthBar[index]->revive();
            if (fromOne && state->healthBar[0]) state->healthBar[0]->set_color(0x00FF00);
        }
    }
    kill();
}

} // namespace skorvex
