// The demonstration's script: the step each phase takes every frame, and the chain of texts whose
// completions (mostly after a pause) clear the last part and start the next.
#include <array>
#include <memory>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxCollision.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxVelocity.h"
#include "game/actors/Rocket.h"
#include "game/core/Weakly.h"
#include "game/effects/BloodSplatter.h"
#include "game/screens/InstructionsState.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxObject;
using flixkit::Ref;

namespace {

// Walking speed in pixels per second; the movement phases also use it for their up and down
// motion.
constexpr double kWalk = 125;
// Sprinting speed, used only by the two sprint phases.
constexpr double kSprint = 225;
// Speed of a rescued actor or pick-up as it flies off toward the top of the screen.
constexpr double kFlyOffSpeed = 1000;
// Seconds per typed character for every text in the chain.
constexpr double kDemoTypeDelay = 0.02;
// Seconds between two shots of a volley.
constexpr double kVolleyPeriod = 0.25;

// Contact is where both sprites' drawn pixels are fully opaque.
bool touches(const Ref<Entity>& a, const Ref<Entity>& b) {
    // An alpha threshold of 255 means only fully opaque pixels count.
    return flixkit::FlxCollision::pixelPerfectCheck(a, b, 255, FlxG::camera);
}

// Aimed once at the point and then kept, so the actor flies on past it.
void flyOffToward(const Ref<Entity>& actor, double x, double y) {
    // The velocity is set once here and nothing aims it again, so the actor keeps flying past the
    // point.
    flixkit::FlxVelocity::moveTowardsPoint(actor, flixkit::FlxPoint::weak(x, y), kFlyOffSpeed);
}

void setVelocity(const Ref<Entity>& actor, double vx, double vy) {
    actor->velocity->set(vx, vy);
}

void faceAndPlay(const Ref<Entity>& actor, std::int32_t facing, const char* animation) {
    actor->set_facing(facing);
    actor->animation->play(std::string(animation));
}

void play(const Ref<Entity>& actor, const char* animation) {
    actor->animation->play(std::string(animation));
}

// Null entries are skipped, so this can be given members that were never made.
void show(std::initializer_list<flixkit::FlxBasic*> items, bool visible) {
    for (auto* item : items)
        if (item) item->set_visible(visible);
}

} // namespace

// ---- phase steps ----------------------------------------------------------------------------------

void InstructionsState::stepPhase() {
    using Step = void (InstructionsState::*)();
    // Indexed by the Phase value, so the entries must follow the enum's order exactly. PHASE_COUNT
    // sizes the array, so a new phase needs its step at the same index.
    static constexpr std::array<Step, PHASE_COUNT> steps = {
        &InstructionsState::stepMovementLeft,  &InstructionsState::stepMovementRight,
        &InstructionsState::stepSprintRight,   &InstructionsState::stepSprintLeft,
        &InstructionsState::stepShoot,         &InstructionsState::stepRocket,
        &InstructionsState::stepBanker,        &InstructionsState::stepBankerPickup,
        &InstructionsState::stepShootPanther,  &InstructionsState::stepBimbo,
        &InstructionsState::stepBimboPickup,   &InstructionsState::stepNiqabi,
        &InstructionsState::stepNiqabiExplode, &InstructionsState::stepLaborer,
        &InstructionsState::stepDorsy,         &InstructionsState::stepSteak,
        &InstructionsState::stepSteakPickup,   &InstructionsState::stepRocketLauncher,
        &InstructionsState::stepNone,
    };
    // Every step uses player, so nothing steps before the cast exists.
    if (!player) return;
    (this->*steps[static_cast<std::size_t>(currentPhase)])();
}

// Right and down, then right and up.
void InstructionsState::stepMovementRight() {
    // Trace from x 50: the velocity is (125, 125) until x passes 100. After that only y flips to
    // -125 while x keeps 125, until x reaches 200 and the phase turns left.
    faceAndPlay(player, FlxObject::RIGHT, "walk_rocket");
    if (player->x <= 100)
        setVelocity(player, kWalk, kWalk);
    else if (player->x < 200)
        player->velocity->y = -kWalk;
    else
        currentPhase = Phase::MOVEMENT_LEFT;
}

// Left and down, then left and up, then at rest facing right until the chain moves on.
void InstructionsState::stepMovementLeft() {
    // Mirror of stepMovementRight: (-125, 125) until x drops below 100, then up, and at rest once
    // x is 50 or less. It keeps the walk animation from before until it stops.
    player->set_facing(FlxObject::LEFT);
    if (player->x >= 100) {
        setVelocity(player, -kWalk, kWalk);
    } else if (player->x > 50) {
        player->velocity->y = -kWalk;
    } else {
        // The player stays here each frame until onMovementComplete moves the phase to
        // SPRINT_RIGHT.
        faceAndPlay(player, FlxObject::RIGHT, "idle_rocket");
        setVelocity(player, 0, 0);
    }
}

// Runs while the sprint text types: the player sprints right to x 500, then back.
void InstructionsState::stepSprintRight() {
    faceAndPlay(player, FlxObject::RIGHT, "run_rocket");
    if (player->x >= 500)
        currentPhase = Phase::SPRINT_LEFT;
    else
        setVelocity(player, kSprint, 0);
}

void InstructionsState::stepSprintLeft() {
    play(player, "run_rocket");
    player->set_facing(FlxObject::LEFT);
    // At x 50 the player is back at its start, and the shoot phase holds it there.
    if (player->x <= 50)
        currentPhase = Phase::SHOOT;
    else
        setVelocity(player, -kSprint, 0);
}

// Only holds the player still, facing right. The shots come from the volley timer, not from this
// step.
void InstructionsState::stepShoot() {
    play(player, "idle_rocket");
    player->set_facing(FlxObject::RIGHT);
    setVelocity(player, 0, 0);
}

// onRocketShoot switches to this phase. The smoke is kept 5 pixels below the rocket as it flies.
void InstructionsState::stepRocket() {
    if (smokeEmitter && rocket) smokeEmitter->setPosition(rocket->x, rocket->y + 5);
}

// Until contact, the player walks right while the banker runs left and the panther follows at 130.
// On contact everyone stops and the banker flies off toward (950, 0).
void InstructionsState::stepBanker() {
    show({banker.get(), superPanther.get()}, true);
    if (touches(player, banker)) {
        faceAndPlay(banker, FlxObject::RIGHT, "captured");
        flyOffToward(banker, 950, 0);
        player->velocity->x = 0;
        superPanther->velocity->x = 0;
        play(player, "idle_rocket");
        play(superPanther, "idle");
        currentPhase = Phase::BANKER_PICKUP;
        return;
    }
    play(banker, "run");
    play(superPanther, "attack");
    play(player, "walk_rocket");
    player->velocity->x = kWalk;
    banker->velocity->x = -kWalk;
    superPanther->velocity->x = -130;
}

void InstructionsState::stepBankerPickup() {
    // The banker is removed only once it has flown up to y 0 or above.
    if (banker->y > 0) return;
    banker->kill();
    currentPhase = Phase::SHOOT_PANTHER;
}

// Each live bullet on the panther hurts it once; the hit that leaves it at 1 lays it down.
void InstructionsState::stepShootPanther() {
    for (const auto& shot : bullets->members) {
        if (!shot || !shot->exists || !touches(shot, superPanther)) continue;
        superPanther->hurt(1);
        shot->kill();
        // Trace of the three-shot volley on health 4: 4 to 3 and 3 to 2 each splash blood and
        // knock the panther 25 pixels right, and 2 to 1 plays the death.
        if (superPanther->health == 1) {
            play(superPanther, "death");
        } else {
            add(std::make_shared<BloodSplatter>(0, 0, 0, superPanther, SplatterType::SPLASH));
            flixkit::FlxTween::tween(superPanther, {{"x", superPanther->x + 25}}, 0.1);
        }
    }
}

// The same as stepBanker, with the blonde as the rescued actor and the cleric as the pursuer.
void InstructionsState::stepBimbo() {
    show({bimbo.get(), cleric.get()}, true);
    if (touches(player, bimbo)) {
        faceAndPlay(bimbo, FlxObject::RIGHT, "captured");
        flyOffToward(bimbo, 950, 0);
        player->velocity->x = 0;
        cleric->velocity->x = 0;
        play(player, "idle_rocket");
        play(cleric, "idle");
        currentPhase = Phase::BIMBO_PICKUP;
        return;
    }
    play(bimbo, "run");
    play(cleric, "run");
    play(player, "walk_rocket");
    player->velocity->x = kWalk;
    bimbo->velocity->x = -kWalk;
    cleric->velocity->x = -130;
}

void InstructionsState::stepBimboPickup() {
    // The phase does not change here; it waits for clearBimboItems to move it to NIQABI.
    if (bimbo->y <= 0) bimbo->kill();
}

// The fuse burns only while the bomber stands within reach of the player.
void InstructionsState::stepNiqabi() {
    niqabi->set_visible(true);
    // The bomber walks right while it is more than 50 pixels left of the player.
    if (niqabi->x < player->x - 50) {
        play(niqabi, "attack");
        niqabi->velocity->x = kWalk;
        return;
    }
    niqabi->velocity->x = 0;
    play(niqabi, "exploding");
    fuseCounter += FlxG::elapsed;
    // fuseCounter sums the frame times; once they pass one second the bomber goes and the
    // explosion runs. At 60 frames per second that takes about 61 frames.
    if (fuseCounter > 1.0) {
        niqabi->kill();
        explode();
        currentPhase = Phase::NIQABI_EXPLODE;
    }
}

// Each live shard that reaches the player pushes it back and bleeds it once.
void InstructionsState::stepNiqabiExplode() {
    for (const auto& shard : shards->members) {
        if (!shard || !shard->exists || !touches(shard, player)) continue;
        // Each hit knocks the player 50 pixels right over a tenth of a second.
        flixkit::FlxTween::tween(player, {{"x", player->x + 50}}, 0.1);
        add(std::make_shared<BloodSplatter>(0, 0, 0, player, SplatterType::SPLASH));
        shard->kill();
    }
}

// The builder starts at x 50 walking right at 64 while the player walks left toward it. On contact
// it flies off, and the phase rests at NONE until the chain moves on.
void InstructionsState::stepLaborer() {
    laborer->set_visible(true);
    player->set_facing(FlxObject::LEFT);
    if (touches(player, laborer)) {
        faceAndPlay(laborer, FlxObject::RIGHT, "captured");
        flyOffToward(laborer, 950, 0);
        player->velocity->x = 0;
        play(player, "idle_rocket");
        currentPhase = Phase::NONE;
        return;
    }
    play(laborer, "walk");
    play(player, "walk_rocket");
    player->velocity->x = -kWalk;
    laborer->velocity->x = 64;
}

// While they touch both stay at rest, facing each other.
void InstructionsState::stepDorsy() {
    dorsy->set_visible(true);
    player->set_facing(FlxObject::RIGHT);
    // The facing is set RIGHT every frame and flipped to LEFT only while they touch.
    if (touches(player, dorsy)) {
        player->set_facing(FlxObject::LEFT);
        play(dorsy, "idle_weapon");
        player->velocity->x = 0;
        dorsy->velocity->x = 0;
        play(player, "idle_rocket");
        return;
    }
    play(dorsy, "wander");
    play(player, "walk_rocket");
    player->velocity->x = kWalk;
    dorsy->velocity->x = -96;
}

// Nothing stops the player from here on: it walks off the screen on the left, the ally behind.
void InstructionsState::stepSteak() {
    kolboSteak->set_visible(true);
    player->velocity->x = -kWalk;
    play(player, "walk_rocket");
    // The ally starts following once the player has walked back to x 500.
    if (player->x <= 500) {
        dorsy->velocity->x = -kWalk;
        play(dorsy, "walk");
    }
    // The steak flies off toward (100, 0). Its removal waits in STEAK_PICKUP for the chain's next
    // text.
    if (touches(player, kolboSteak)) {
        flyOffToward(kolboSteak, 100, 0);
        currentPhase = Phase::STEAK_PICKUP;
    }
}

void InstructionsState::stepSteakPickup() {
    if (kolboSteak->y <= 0) kolboSteak->kill();
}

void InstructionsState::stepRocketLauncher() {
    rocketLauncher->set_visible(true);
    // The player keeps the leftward walk that stepSteak gave it, until it reaches the launcher at
    // x 100.
    if (touches(player, rocketLauncher)) {
        rocketLauncher->kill();
        currentPhase = Phase::NONE;
    }
}

// ---- the text chain -------------------------------------------------------------------------------

void InstructionsState::startText(const TypeTextRef& Text, void (InstructionsState::*Then)()) {
    // The lambda ignores whatever arguments the completion passes and calls Then on the state.
    Text->start(kDemoTypeDelay, false, false, nullptr, std::vector<std::string>{},
                weakly(this, [Then](InstructionsState& s, auto&&...) { (s.*Then)(); }));
}

void InstructionsState::delayTo(double Seconds, void (InstructionsState::*Then)(flixkit::FlxTimer&)) {
    // A new delay replaces delayTimer, so only the latest delay is held here.
    delayTimer = flixkit::FlxTimer::create(Seconds, weakly(this, Then));
}

void InstructionsState::volleyTo(std::int32_t Shots, void (InstructionsState::*Then)(flixkit::FlxTimer&)) {
    // The timer fires Shots times, once every kVolleyPeriod: six shots take 1.5 seconds.
    shotTimer = flixkit::FlxTimer::create(kVolleyPeriod, weakly(this, Then), Shots);
}

// The sprint starts while the movement text stays up; both pictures are shown together.
void InstructionsState::onMovementComplete() {
    currentPhase = Phase::SPRINT_RIGHT;
    sprintControls->set_visible(true);
    startText(sprintText, &InstructionsState::onSprintComplete);
}

void InstructionsState::onSprintComplete() {
    delayTo(3, &InstructionsState::clearMovementItems);
}

void InstructionsState::clearMovementItems(flixkit::FlxTimer&) {
    show({movementText.get(), movementControls.get(), sprintText.get(), sprintControls.get()}, false);
    shootControls->set_visible(true);
    startText(shootText, &InstructionsState::onShootComplete);
    volleyTo(6, &InstructionsState::onRifleShoot);
}

void InstructionsState::onShootComplete() {
    delayTo(2, &InstructionsState::clearShootItems);
}

void InstructionsState::clearShootItems(flixkit::FlxTimer&) {
    show({shootText.get(), shootControls.get()}, false);
    rocketControls->set_visible(true);
    startText(rocketText, &InstructionsState::onRocketComplete);
    // A single shot after a quarter second, and onRocketShoot itself switches the phase to ROCKET.
    volleyTo(1, &InstructionsState::onRocketShoot);
}

void InstructionsState::onRocketComplete() {
    // No pause: the special text types under the rocket text, at y 330 against 200.
    specialControls->set_visible(true);
    startText(specialText, &InstructionsState::onSpecialComplete);
}

void InstructionsState::onSpecialComplete() {
    delayTo(2, &InstructionsState::clearRocketItems);
}

void InstructionsState::clearRocketItems(flixkit::FlxTimer&) {
    show({rocketText.get(), rocketControls.get(), specialText.get(), specialControls.get()}, false);
    currentPhase = Phase::BANKER;
    startText(bankerText, &InstructionsState::onBankerComplete);
}

void InstructionsState::onBankerComplete() {
    delayTo(2, &InstructionsState::clearBankerItems);
}

void InstructionsState::clearBankerItems(flixkit::FlxTimer&) {
    bankerText->set_visible(false);
    startText(pantherText, &InstructionsState::onPantherComplete);
    currentPhase = Phase::SHOOT_PANTHER;
    // Three shots are exactly enough to bring the panther from 4 health to its death.
    volleyTo(3, &InstructionsState::onRifleShoot);
}

void InstructionsState::onPantherComplete() {
    delayTo(2, &InstructionsState::clearPantherItems);
}

void InstructionsState::clearPantherItems(flixkit::FlxTimer&) {
    pantherText->set_visible(false);
    currentPhase = Phase::BIMBO;
    startText(bimboText, &InstructionsState::onBimboComplete);
}

void InstructionsState::onBimboComplete() {
    delayTo(2, &InstructionsState::clearBimboItems);
}

void InstructionsState::clearBimboItems(flixkit::FlxTimer&) {
    bimboText->set_visible(false);
    // The pursuer does not fly off like the blonde, so it is removed here.
    cleric->kill();
    currentPhase = Phase::NIQABI;
    startText(niqabiText, &InstructionsState::onNiqabiComplete);
}

void InstructionsState::onNiqabiComplete() {
    delayTo(2, &InstructionsState::clearNiqabiItems);
}

void InstructionsState::clearNiqabiItems(flixkit::FlxTimer&) {
    niqabiText->set_visible(false);
    currentPhase = Phase::LABORER;
    startText(laborerText, &InstructionsState::onLaborerComplete);
}

void InstructionsState::onLaborerComplete() {
    delayTo(2, &InstructionsState::clearLaborerItems);
}

void InstructionsState::clearLaborerItems(flixkit::FlxTimer&) {
    laborerText->set_visible(false);
    currentPhase = Phase::DORSY;
    // Already shown here, although stepDorsy shows it again each frame.
    dorsy->set_visible(true);
    startText(dorsyText, &InstructionsState::onDorsyComplete);
}

// No pause here: the ally's text stays up while the two pick-up texts stack below it.
void InstructionsState::onDorsyComplete() {
    currentPhase = Phase::STEAK;
    startText(steakText, &InstructionsState::onSteakComplete);
}

void InstructionsState::onSteakComplete() {
    currentPhase = Phase::ROCKET_LAUNCHER;
    startText(rocketLauncherText, &InstructionsState::onRocketLauncherComplete);
}

void InstructionsState::onRocketLauncherComplete() {
    delayTo(3, &InstructionsState::clearPickupItems);
}

void InstructionsState::clearPickupItems(flixkit::FlxTimer&) {
    show({dorsyText.get(), steakText.get(), rocketLauncherText.get()}, false);
    // End of the chain: after the last pause the screen fades to the title.
    startFinalFade();
}

} // namespace skorvex
