#pragma once
// The character the user steers: walks the street in eight directions, sprints on stamina, fires
// the gun and rockets, launches the special attack, pauses the game, is hurt, dies and revives
// while lives remain. Its animations come in five sets by health, with and without the launcher.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Entity.h"

namespace flixkit {
class FlxGamepad;
} // namespace flixkit

namespace skorvex {

class PlayState;

class Player : public Entity {
    FLX_CLASS_NAME(Player)

public:
    static double SPEED;
    static double RUN_SPEED;

    // Built and its arrival blink started (the blink needs the shared object).
    static flixkit::Ref<Player> create(double X = 0, double Y = 0, double Z = 0);

    Player(double X = 0, double Y = 0, double Z = 0);

    double whistleTimer = 0;
    std::int32_t whistleRange = 100;
    bool isInChopper = false;
    bool isSprintActive = false;
    double reviveTimer = 0;
    double remainingRumbleTime = 0;
    std::vector<std::int32_t> bulletOffsets{55, 53, 49, 45, 49, 55, 53, 49, 45, 49};
    std::vector<std::int32_t> muzzleOffsets{50, 48, 44, 40, 44, 50, 48, 44, 40, 44};
    std::vector<std::int32_t> rocketOffsets{71, 69, 65, 61, 65, 71, 69, 65, 61, 65};

    void update() override;
    void reset(double X, double Y) override;
    void hurt(double Damage) override;
    void changeState(State NewState) override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad();
    virtual std::int32_t get_bulletOffset();
    virtual std::int32_t get_rocketOffset();
    virtual void shootRight();
    virtual void shootLeft();
    virtual void shootRocketRight();
    virtual void shootRocketLeft();
    virtual void moveRight();
    virtual void moveLeft();
    virtual void moveUp();
    virtual void moveDown();
    virtual void whistle();

    // The animation names by health (index 1 … 5), made once so a step builds no strings.
    enum class Pose { IDLE, WALK, RUN, JUMP };
    const std::string& poseName(Pose pose, bool withRocket) const;

private:
    // The frame-offset rule: the shown frame's entry while a moving animation plays, else entry 4.
    std::int32_t frameOffset(const std::vector<std::int32_t>& table) const;
    void togglePause();
    void readMovement();
    void readSprint();
    void fire();
    void fireRocket();
    void chooseAnimation();
    void shootGun(bool left);
    void shootRocket(bool left);
    bool justPressed(std::int32_t key, std::int32_t button);

    std::array<std::array<std::string, 6>, 8> _names;
};

} // namespace skorvex
