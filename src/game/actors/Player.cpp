/*
 * The player character. Each update reads the keyboard or the last active gamepad, moves within
 * the street bounds, and fires the gun or rockets from the play state's pooled groups. It triggers
 * the special attack at full approval and picks an animation named from pose, rocket possession
 * and current health. Health, lives, rockets, stamina and pause live in Globals and are updated
 * alongside the player's own fields. Dying costs a life. After 2 s with lives left, `reset`
 * restores full health, the health bar and a 2 s flicker. Pausing and boarding the chopper end all
 * input handling.
 */
#include "game/actors/Player.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include <algorithm>
#include "game/PlayState.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/PlayerMuzzleFlash.h"
#include "game/actors/Rocket.h"
#include "game/core/Flicker.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/core/StreetBounds.h"
#include "game/effects/BloodSplatter.h"
#include "game/effects/Hearts.h"
#include "platform/Std.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxKey;

double Player::SPEED = 175.0;
double Player::RUN_SPEED = 225.0;

namespace {

// Numeric key codes passed to the keyboard's `checkStatus`. Each is paired below with a gamepad
// button number in `justPressed`.
constexpr std::int32_t KEY_SHIFT = 16, KEY_CONTROL = 17, KEY_ALT = 18, KEY_SPACE = 32, KEY_LEFT = 37, KEY_UP = 38,
                       KEY_RIGHT = 39, KEY_DOWN = 40, KEY_P = 80;


// False when there is no keyboard object, so gamepad-only input still works.
bool keyIs(std::int32_t key, std::int32_t status) { return FlxG::keys && FlxG::keys->checkStatus(key, status); }

// Adds ten consecutive frames, `first` to `first + 9`, as one looping animation.
void addRange(flixkit::FlxAnimationController& anim, const std::string& name, std::int32_t first, std::int32_t rate) {
    std::vector<std::int32_t> frames;
    for (std::int32_t f = first; f < first + 10; ++f) frames.push_back(f);
    anim.add(name, frames, rate, true);
}

} // namespace

Player::Player(double X, double Y, double Z) : Entity(X, Y, Z) {
    // Names are prebuilt in rows `pose * 2 + rocket` and columns for health 0..5, so `poseName`
    // can return a reference without building strings every frame. For example, row 5 at column 3
    // holds "run_rocket_3".
    static const char* poseNames[] = {"idle_", "walk_", "run_", "jump_"};
    for (int pose = 0; pose < 4; ++pose)
        for (int rocket = 0; rocket < 2; ++rocket)
            for (int h = 0; h <= 5; ++h)
                _names[static_cast<std::size_t>(pose * 2 + rocket)][static_cast<std::size_t>(h)] =
                    std::string(poseNames[pose]) + (rocket ? "rocket_" : "") + std::to_string(h);

    loadGraphic(std::string("assets/images/Kolbo.png"), true, 216, 144);
    auto& anim = *animation;
    // Each lost health point moves 10 frames down the sheet: jump_5 is frame 3 and jump_3 is frame
    // 23. Rocket variants start 50 frames later.
    for (int h = 5; h >= 1; --h) anim.add("jump_" + std::to_string(h), {3 + 10 * (5 - h)}, 1, true);
    for (int h = 5; h >= 1; --h) anim.add("jump_rocket_" + std::to_string(h), {53 + 10 * (5 - h)}, 1, true);
    // At health 1, the idle poses use frames 106 and 107 instead of continuing the 10-frame step.
    for (int h = 5; h >= 1; --h) anim.add("idle_" + std::to_string(h), {h == 1 ? 106 : 4 + 10 * (5 - h)}, 1, true);
    for (int h = 5; h >= 1; --h)
        anim.add("idle_rocket_" + std::to_string(h), {h == 1 ? 107 : 54 + 10 * (5 - h)}, 1, true);
    // Walk and run share the same ten frames per health level and differ only in rate, 14 fps
    // against 20 fps. For example, walk_4 is frames 10–19.
    for (int h = 5; h >= 1; --h) addRange(anim, "walk_" + std::to_string(h), 10 * (5 - h), 14);
    for (int h = 5; h >= 1; --h) addRange(anim, "walk_rocket_" + std::to_string(h), 50 + 10 * (5 - h), 14);
    for (int h = 5; h >= 1; --h) addRange(anim, "run_" + std::to_string(h), 10 * (5 - h), 20);
    for (int h = 5; h >= 1; --h) addRange(anim, "run_rocket_" + std::to_string(h), 50 + 10 * (5 - h), 20);
    anim.add("death", {100, 101, 102, 103, 104, 105, 104, 105, 104, 105}, 10, false);

    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    Player::changeState(State::IDLE);
    // The hitbox is 100 px wide inside the 216 px frame, and `centerOffsets` shifts the drawing so
    // the box is centred (58 px offset).
    width = 100;
    height = 144;
    centerOffsets(true);
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    // Health is taken from the shared value, so a newly created Player starts with the health
    // recorded in Globals.
    health = Globals::playerHealth;
}

flixkit::Ref<Player> Player::create(double X, double Y, double Z) {
    auto player = std::make_shared<Player>(X, Y, Z);
    // The arrival blink: the collision pass spares a blinking player.
    startFlicker(player, 2.0, Globals::playerFlickerRate);
    return player;
}

const std::string& Player::poseName(Pose pose, bool withRocket) const {
    // Clamped to 0..5 so any health value still indexes inside the name table.
    const std::int32_t h = std::clamp(platform::Std::toInt(health), 0, 5);
    return _names[static_cast<std::size_t>(static_cast<int>(pose) * 2 + (withRocket ? 1 : 0))]
                 [static_cast<std::size_t>(h)];
}

flixkit::Ref<flixkit::FlxGamepad> Player::get_gamepad() {
    if (!FlxG::gamepads) return nullptr;
    if (FlxG::gamepads->lastActive) return FlxG::gamepads->lastActive;
    return FlxG::gamepads->getByID(0);
}

std::int32_t Player::frameOffset(const std::vector<std::int32_t>& table) const {
    const auto current = animation ? animation->get_curAnim() : nullptr;
    // Any animation not starting with "idle_" reads the table at its current frame index. For
    // example, walking on frame 7 gives `table[7]`; an index past the table gives 0.
    if (current && current->name.rfind("idle_", 0) != 0) {
        const auto k = static_cast<std::size_t>(current->curFrame);
        return current->curFrame >= 0 && k < table.size() ? table[k] : 0;
    }
    // Idle, or no current animation, uses entry 4, or 0 when the table has fewer than five
    // entries.
    return table.size() >= 5 ? table[4] : 0;
}

std::int32_t Player::get_bulletOffset() { return frameOffset(bulletOffsets); }
std::int32_t Player::get_rocketOffset() { return frameOffset(rocketOffsets); }

bool Player::justPressed(std::int32_t key, std::int32_t button) {
    if (keyIs(key, FlxKey::JUST_PRESSED)) return true;
    const auto pad = get_gamepad();
    return pad && pad->justPressed(button);
}

void Player::update() {
    velocity->set(0, 0);
    if (currentState != State::DYING) {
        // Stores the muzzle-flash spot for `shootGun`. `x - offset->x` is the drawn frame's left
        // edge; facing right the flash sits 2 px past the frame's right side, facing left 22 px
        // before its left side.
        offset_y = y + frameOffset(muzzleOffsets);
        offset_x = x - offset->x + (facing == RIGHT ? frameWidth + 2 : -22);
    }
    // Pause is read before the pause check below, so P, pad button 7 or pad button 9 can also end
    // a pause.
    if (justPressed(KEY_P, 7) || [this] {
            const auto pad = get_gamepad();
            return pad && pad->justPressed(9);
        }())
        togglePause();
    // While paused or in the chopper, the update returns before `Entity::update`, and velocity was
    // already zeroed, so the player stays put.
    if (Globals::pauseGame || isInChopper) return;

    if (currentState == State::DYING) {
        // With no lives left, the player stays in DYING and the revive timer never runs.
        if (Globals::playerLives > 0) {
            reviveTimer += FlxG::elapsed;
            if (reviveTimer > 2.0) reset(x, y);
        }
    } else {
        // Counts down the 4 s set by `whistle`; nothing here reads it.
        if (whistleTimer > 0) whistleTimer -= FlxG::elapsed;
        readMovement();
        // Sprint is read after movement, because it only starts while this frame's velocity is
        // nonzero.
        readSprint();
        if (justPressed(KEY_CONTROL, 0)) facing == LEFT ? shootLeft() : shootRight();
        if (justPressed(KEY_ALT, 1)) fireRocket();
        if (justPressed(KEY_SPACE, 2)) {
            // The special attack needs approval of exactly 100; otherwise only the error sound
            // plays.
            if (Globals::playerApprovalRating == 100 && Globals::globalGameState)
                Globals::globalGameState->specialAttack();
            else
                playSound("Error");
        }
        chooseAnimation();
    }
    Entity::update();
    // Depth is set from y after the base update has moved the player, so draw order uses this
    // frame's position.
    z = y + frameHeight;
}

void Player::togglePause() {
    PlayState* state = Globals::globalGameState.get();
    // Under the exit dialog (or any dialog over the wave) only the dialog may end the pause.
    if (state && (state->subState || state->_requestedSubState)) return;
    Globals::pauseGame = !Globals::pauseGame;
    if (state) state->showPauseBanner(Globals::pauseGame);
    if (Globals::pauseGame) {
        if (FlxG::sound) FlxG::sound->pause();
        // Stopping the rumble happens only on pause; resuming does not restart it here.
        if (state) state->stopStampedeRumble();
    } else if (FlxG::sound) {
        FlxG::sound->resume();
    }
}

void Player::readMovement() {
    const auto pad = get_gamepad();
    // Any nonzero stick or hat value counts as a direction, with no dead zone.
    const double ax = pad ? pad->getAxisValue(0) : 0, ay = pad ? pad->getAxisValue(1) : 0;
    const double hx = pad && pad->hat ? pad->hat->x : 0, hy = pad && pad->hat ? pad->hat->y : 0;
    // Left is tested before right and up before down, so when both are held the first wins.
    if (keyIs(KEY_LEFT, FlxKey::PRESSED) || ax < 0 || hx < 0)
        moveLeft();
    else if (keyIs(KEY_RIGHT, FlxKey::PRESSED) || ax > 0 || hx > 0)
        moveRight();
    if (keyIs(KEY_UP, FlxKey::PRESSED) || ay < 0 || hy < 0)
        moveUp();
    else if (keyIs(KEY_DOWN, FlxKey::PRESSED) || ay > 0 || hy > 0)
        moveDown();
}

void Player::readSprint() {
    // Sprint starts only on a fresh press, with stamina above 0, while moving.
    if (justPressed(KEY_SHIFT, 3) && Globals::playerStaminaLevel > 0 && (velocity->x != 0 || velocity->y != 0)) {
        playSound("KolboSprint");
        isSprintActive = true;
    }
    const auto pad = get_gamepad();
    // Sprint ends on release of Shift or pad button 3, and also on death or reset.
    if (keyIs(KEY_SHIFT, FlxKey::JUST_RELEASED) || (pad && pad->justReleased(3))) isSprintActive = false;
}

void Player::fireRocket() {
    if (Globals::playerRockets < 1) {
        playSound("Error");
        return;
    }
    facing == LEFT ? shootRocketLeft() : shootRocketRight();
    // With unlimited rockets, the count is never reduced and the toss below never happens.
    if (Globals::unlimitedRockets) return;
    Globals::playerRockets -= 1;
    // The toss happens only when the last rocket is spent, not on later empty presses.
    if (Globals::playerRockets == 0 && Globals::globalGameState)
        Globals::globalGameState->objectToss(std::dynamic_pointer_cast<Entity>(shared_from_this()), "Player");
}

void Player::chooseAnimation() {
    const bool rockets = Globals::playerRockets > 0;
    const bool moving = velocity->x != 0 || velocity->y != 0;
    // Velocity is zeroed at the top of each update, so `moving` reflects only this frame's input.
    const Pose pose = !moving ? Pose::IDLE : isSprintActive ? Pose::RUN : Pose::WALK;
    animation->play(poseName(pose, rockets));
}

void Player::moveRight() {
    const double speed = isSprintActive ? RUN_SPEED : SPEED;
    // At the street's right edge, horizontal velocity is zeroed instead of adding speed, so the
    // player cannot step past `streetBounds().width`.
    if (x + width >= streetBounds().width)
        velocity->x = 0;
    else
        velocity->x += speed;
    set_facing(RIGHT);
}

void Player::moveLeft() {
    const double speed = isSprintActive ? RUN_SPEED : SPEED;
    if (x <= 0)
        velocity->x = 0;
    else
        velocity->x -= speed;
    set_facing(LEFT);
}

void Player::moveUp() {
    const double speed = isSprintActive ? RUN_SPEED : SPEED;
    // The upper limit applies to the feet: the player stops once y + frameHeight reaches
    // `horizonLimit`.
    if (Globals::horizonLimit >= y + frameHeight)
        velocity->y = 0;
    else
        velocity->y -= speed;
}

void Player::moveDown() {
    const double speed = isSprintActive ? RUN_SPEED : SPEED;
    // The lower limit is the street height, again measured at the feet.
    if (y + frameHeight >= streetBounds().height)
        velocity->y = 0;
    else
        velocity->y += speed;
}

void Player::shootRight() { shootGun(false); }
void Player::shootLeft() { shootGun(true); }
void Player::shootRocketRight() { shootRocket(false); }
void Player::shootRocketLeft() { shootRocket(true); }

void Player::shootGun(bool left) {
    PlayState* state = Globals::globalGameState.get();
    if (!state || !state->playerBullets) return;
    const auto self = std::dynamic_pointer_cast<Entity>(shared_from_this());
    state->addPlayerMuzzleFlash(offset_x, offset_y, z, self);
    const auto bullet = state->playerBullets->recycle();
    if (bullet) {
        // Bullets spawn 24 px past the frame's right edge, or a bullet-width plus 22 px left of
        // its left edge. Their height comes from the current animation frame.
        bullet->x = left ? x - offset->x - bullet->frameWidth - 22 : x - offset->x + frameWidth + 24;
        bullet->y = y + get_bulletOffset();
        bullet->z = z;
        bullet->set_facing(left ? LEFT : RIGHT);
    }
    playSound("GunShot");
}

void Player::shootRocket(bool left) {
    PlayState* state = Globals::globalGameState.get();
    if (!state || !state->playerRockets) return;
    const auto rocket = state->playerRockets->recycle();
    if (rocket) {
        // Rockets overlap the frame by 35 px on the firing side instead of starting outside it.
        rocket->x = left ? x - offset->x - rocket->frameWidth + 35 : x - offset->x + frameWidth - 35;
        rocket->y = y + get_rocketOffset();
        rocket->z = z;
        rocket->set_facing(left ? LEFT : RIGHT);
    }
    playSound("RocketLaunch");
}

void Player::changeState(State NewState) {
    if (NewState == State::DYING) {
        playSound("PlayerDie");
        Globals::playerLives -= 1;
        animation->play("death");
        // `alive` is cleared without calling `kill`, so update keeps running the DYING branch that
        // leads to `reset`.
        alive = false;
        isSprintActive = false;
        Globals::playerStaminaLevel = 0;
        if (Globals::globalGameState)
            Globals::globalGameState->objectToss(std::dynamic_pointer_cast<Entity>(shared_from_this()), "Player");
    } else if (NewState == State::IN_CHOPPER) {
        isInChopper = true;
    }
    Entity::changeState(NewState);
}

void Player::hurt(double Damage) {
    playSound("FleshHit");
    // In god mode, the hit sound still plays but neither health value drops.
    if (!Globals::playerGodMode) {
        health -= Damage;
        Globals::playerHealth -= Damage;
    }
    // Any hit that brings health to 0 or below switches to DYING, and no blood or hit cry follows.
    if (health <= 0) {
        changeState(State::DYING);
        return;
    }
    if (PlayState* state = Globals::globalGameState.get(); state && state->displayList)
        state->addBloodSplatter(x + offset->x, y + origin->y, z + 1,
                                                                std::dynamic_pointer_cast<Entity>(shared_from_this()));
    // Each of the two hit cries is equally likely.
    playSound(flixkit::FlxRandom::intRanged(1, 2) == 1 ? "PlayerHit1" : "PlayerHit2");
}

void Player::reset(double X, double Y) {
    startFlicker(std::dynamic_pointer_cast<flixkit::FlxObject>(shared_from_this()), 2.0, Globals::playerFlickerRate);
    health = 5;
    // Depth comes from the new Y before the base reset, because `update` returns early and does
    // not set it.
    z = Y + frameHeight;
    changeState(State::IDLE);
    reviveTimer = 0;
    if (PlayState* state = Globals::globalGameState.get())
        for (const auto& block : state->healthBar) {
            if (!block) continue;
            block->set_color(0x00FF00);
            block->revive();
        }
    isSprintActive = false;
    Globals::playerStaminaLevel = 100;
    Globals::playerHealth = 5;
    // The base reset runs last, after the state is already IDLE.
    Entity::reset(X, Y);
}

void Player::whistle() {
    playSound("Whistle");
    if (PlayState* state = Globals::globalGameState.get(); state && state->displayList)
        state->addHearts(x + offset->x, y, z, std::dynamic_pointer_cast<Entity>(shared_from_this()));
    // Starts the 4 s countdown that `update` decreases.
    whistleTimer = 4.0;
}

} // namespace skorvex
