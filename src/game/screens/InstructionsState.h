#pragma once
// The how-to-play screen of the attract loop: a demonstration that plays by itself in front of a
// fixed picture while typewriter texts explain what is shown. ENTER (held) or pad button 7 or 9
// skips to the title; ESC opens the exit dialog. Left alone it runs to its end and fades to the
// title.
//
// Two clocks drive it and never wait for each other: the texts set the pace (each finished text,
// usually after a delay, hides itself and starts the next part), and the phase, stepped every
// frame, moves the actors, tests their contacts and may hand over to the next phase.
//
// One class in four files, by concern: the frame (InstructionsState.cpp), the cast
// (InstructionsStateCast.cpp), the phase steps and the text chain (InstructionsStateScript.cpp),
// and the shots and the explosion (InstructionsStateEffects.cpp).
#include <cstdint>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"
#include "flixkit/addons/text/FlxTypeText.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/util/FlxTimer.h"
#include "game/core/Entity.h"

namespace skorvex {

class PlayerBullet;
class Rocket;

// The demonstration's steps; the values keep their indices (the first phase is MOVEMENT_RIGHT).
enum class Phase {
    MOVEMENT_LEFT,
    MOVEMENT_RIGHT,
    SPRINT_RIGHT,
    SPRINT_LEFT,
    SHOOT,
    ROCKET,
    BANKER,
    BANKER_PICKUP,
    SHOOT_PANTHER,
    BIMBO,
    BIMBO_PICKUP,
    NIQABI,
    NIQABI_EXPLODE,
    LABORER,
    DORSY,
    STEAK,
    STEAK_PICKUP,
    ROCKET_LAUNCHER,
    NONE,
};
constexpr int PHASE_COUNT = static_cast<int>(Phase::NONE) + 1;

class InstructionsState : public flixkit::FlxState {
    FLX_CLASS_NAME(InstructionsState)

public:
    explicit InstructionsState(std::int32_t MaxSize = 0) : flixkit::FlxState(MaxSize) {}

    void create() override;
    void update() override;
    void destroy() override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad() const;
    // The text chain: each runs when a text has finished or its delay is over.
    virtual void onMovementComplete();
    virtual void onSprintComplete();
    virtual void clearMovementItems(flixkit::FlxTimer& Timer);
    virtual void onShootComplete();
    virtual void clearShootItems(flixkit::FlxTimer& Timer);
    virtual void onRocketComplete();
    virtual void clearRocketItems(flixkit::FlxTimer& Timer);
    virtual void onSpecialComplete();
    virtual void onBankerComplete();
    virtual void clearBankerItems(flixkit::FlxTimer& Timer);
    virtual void onPantherComplete();
    virtual void clearPantherItems(flixkit::FlxTimer& Timer);
    virtual void onBimboComplete();
    virtual void clearBimboItems(flixkit::FlxTimer& Timer);
    virtual void onNiqabiComplete();
    virtual void clearNiqabiItems(flixkit::FlxTimer& Timer);
    virtual void onLaborerComplete();
    virtual void clearLaborerItems(flixkit::FlxTimer& Timer);
    virtual void onDorsyComplete();
    virtual void onSteakComplete();
    virtual void onRocketLauncherComplete();
    virtual void clearPickupItems(flixkit::FlxTimer& Timer);
    virtual void onFinalFade();
    virtual void onCloseDialog();
    // The shots and the explosion.
    virtual void onRifleShoot(flixkit::FlxTimer& Timer);
    virtual void onRocketShoot(flixkit::FlxTimer& Timer);
    virtual void explode();
    virtual void blowChunks();
    virtual void bloodBurst(double X, double Y);

    using TypeTextRef = flixkit::Ref<flixkit::FlxTypeText>;
    using SpriteRef = flixkit::Ref<flixkit::FlxSprite>;
    using EntityRef = flixkit::Ref<Entity>;
    using EntityGroup = flixkit::FlxTypedGroup<Entity>;

    flixkit::Ref<flixkit::FlxEmitter> chunkEmitter;
    flixkit::Ref<flixkit::FlxEmitter> bloodEmitter;
    flixkit::Ref<flixkit::FlxTimer> delayTimer;
    flixkit::Ref<flixkit::FlxTimer> shotTimer;
    Phase currentPhase = Phase::NONE; // set by create
    SpriteRef instructionsScreen;
    SpriteRef movementControls, shootControls, rocketControls, specialControls, sprintControls;
    EntityRef player;
    flixkit::Ref<PlayerBullet> bullet;
    flixkit::Ref<Rocket> rocket;
    flixkit::Ref<flixkit::FlxEmitter> smokeEmitter;
    EntityRef banker, superPanther, cleric, bimbo, niqabi, laborer, dorsy, kolboSteak, rocketLauncher;
    TypeTextRef movementText, shootText, rocketText, specialText, sprintText, bankerText, pantherText,
        bimboText, niqabiText, laborerText, dorsyText, steakText, rocketLauncherText;
    flixkit::Ref<flixkit::FlxText> continueText;
    bool exitDialogActive = false;
    flixkit::Ref<EntityGroup> pickups;
    flixkit::Ref<EntityGroup> entities;
    flixkit::Ref<EntityGroup> bullets;
    flixkit::Ref<EntityGroup> shards;
    double fuseCounter = 0;

    // The fade to black that ends on the title; a request while one runs does nothing.
    void startFinalFade();

private:
    void buildCast();
    void buildTexts();
    void colourTexts();
    void openExitDialog();

    // One frame of the current phase.
    void stepPhase();
    void stepMovementLeft();
    void stepMovementRight();
    void stepSprintRight();
    void stepSprintLeft();
    void stepShoot();
    void stepRocket();
    void stepBanker();
    void stepBankerPickup();
    void stepShootPanther();
    void stepBimbo();
    void stepBimboPickup();
    void stepNiqabi();
    void stepNiqabiExplode();
    void stepLaborer();
    void stepDorsy();
    void stepSteak();
    void stepSteakPickup();
    void stepRocketLauncher();
    void stepNone() {}

    // The chain's two timers and its text starts, each calling back through a weak reference.
    void delayTo(double Seconds, void (InstructionsState::*Then)(flixkit::FlxTimer&));
    void volleyTo(std::int32_t Shots, void (InstructionsState::*Then)(flixkit::FlxTimer&));
    void startText(const TypeTextRef& Text, void (InstructionsState::*Then)());
};

} // namespace skorvex
