/*
 * Animated pickup that heals the player. Switching it to COLLECTED plays one of three voice lines,
 * and the line chosen is never the one picked last time. After that, each update steers it toward
 * a point 100 px right of the camera's left edge, at the top of the world. Once its y reaches 0,
 * it heals and kills itself. Healing goes through the global play state to reach both the player
 * and the health bar blocks.
 */
#include "game/actors/HealthPickup.h"

#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxVelocity.h"
#include "game/PlayState.h"
#include "game/actors/EnemyFrame.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "platform/Std.h"

namespace skorvex {

using flixkit::FlxG;

namespace {
// Indexed by `line - 1`, so a random pick of 1, 2 or 3 maps in order onto these three sound names.
const char* const FOOD_LINES[] = {"TheBest", "NothingBetter", "FavoriteFood"};
} // namespace

HealthPickup::HealthPickup(double X, double Y, double Z) : Entity(X, Y, Z) {
    loadGraphic(std::string("assets/images/HealthPickup.png"), true, 42, 80);
    // Ping-pong loop: 0 up to 7 and back down to 1. Wrapping from 1 to 0 never shows the same
    // frame twice in a row.
    animation->add("default", {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1}, 16, true);
    animation->play("default");
    currentState = State::IDLE;
}

void HealthPickup::changeState(State NewState) {
    if (NewState == State::COLLECTED) {
        // Never the same line twice in a row.
        const std::vector<std::int32_t> last{Globals::lastPhraseSelection};
        // The previous choice is passed as the exclusion list. If the last line was 2, only 1 or 3
        // can come out, and the result is stored for the next pickup.
        const std::int32_t line = flixkit::FlxRandom::intRanged(1, 3, &last);
        Globals::lastPhraseSelection = line;
        if (line >= 1 && line <= 3) playSound(FOOD_LINES[line - 1]);
    }
    // The base state change runs after the sound, so COLLECTED is set whatever line was chosen.
    Entity::changeState(NewState);
}

void HealthPickup::update() {
    if (currentState == State::COLLECTED) {
        // The destination follows the camera's scroll every frame at 1000 px/s, so the pickup
        // chases the view's upper-left area even while the view moves.
        flixkit::FlxVelocity::moveTowardsPoint(this, flixkit::FlxPoint::weak(FlxG::camera->scroll->x + 100, 0), 1000);
        // Arrival is judged only by reaching the top of the world (y <= 0), not by reaching the x
        // target.
        if (y <= 0) {
            heal();
            kill();
        }
    }
    // Depth is the sprite's bottom edge, so draw order follows screen height like the other street
    // actors.
    z = y + frameHeight;
    Entity::update();
}

void HealthPickup::heal() {
    PlayState* state = Globals::globalGameState.get();
    // Returns without any effect when there is no play state or player, or when health is already
    // 5 or more.
    if (!state || !state->player || !(state->player->health < 5.0)) return;
    Player& player = *state->player;
    // When health is exactly 1 before the heal, the first health block is set back to green.
    if (player.health == 1.0 && !state->healthBar.empty() && state->healthBar[0])
        state->healthBar[0]->set_color(0x00FF00);
    // Capped at 5, so health 4.5 becomes 5, not 5.5.
    player.health = std::min(player.health + 1.0, 5.0);
    Globals::playerHealth = player.health;
    // Health is converted to a block index: health 3 after the heal gives index 2, which revives
    // the third block. Out-of-range indices and null blocks are skipped.
    const std::int32_t index = platform::Std::toInt(player.health) - 1;
    if (index >= 0 && static_cast<std::size_t>(index) < state->healthBar.size() && state->healthBar[static_cast<std::size_t>(index)])
        state->healthBar[static_cast<std::size_t>(index)]->revive();
}

} // namespace skorvex
