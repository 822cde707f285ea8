/*
 * Each step a bullet takes the shared cycler's current colour, flies along its facing at SPEED and
 * dies once it is outside the view.
 */
#include "game/actors/PlayerBullet.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/core/ColorCycler.h"

namespace skorvex {

double PlayerBullet::SPEED = 500.0;

PlayerBullet::PlayerBullet() : Entity() { loadGraphic(std::string("assets/images/GunBullet.png"), false, 38, 4); }

void PlayerBullet::update() {
    using flixkit::FlxG;
    set_color(ColorCycler::ValdromeUltraFlash);
    if (facing == LEFT) velocity->x = -SPEED;
    if (facing == RIGHT) velocity->x = SPEED;
    const double scrollX = FlxG::camera->scroll->x;
    // Dead once its left edge passes the view's right side, or its right edge falls behind the
    // scroll x.
    if (x > scrollX + FlxG::width || scrollX > x + frameWidth) kill();
    Entity::update();
}

} // namespace skorvex
