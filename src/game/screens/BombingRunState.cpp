/*
 * Plays the end-of-zone cut-scene as a chain of timers and tween completions. create() builds the
 * parallax clouds and the screen-pinned helicopter group and starts two timers. Pilot and hero
 * then hand lines to each other through pilotSpeak and playerSpeak, and the last line schedules
 * the bomb drop. Each tween's completion starts the next step until fadeOut switches to the tally.
 * update() scrolls the camera, shakes the helicopter and carries its riders along, and the steps
 * check the fields that destroy() clears.
 */
#include "game/screens/BombingRunState.h"

#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/util/FlxRandom.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/TallyState.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxTimer;
using flixkit::FlxTween;
using flixkit::Ref;

namespace {
constexpr double kChopperY = 150;
constexpr double kExplosionTop = 500;

// A scroll factor of 0 keeps a sprite fixed on screen while the camera scrolls beneath it.
void pinToScreen(flixkit::FlxObject& object) { object.scrollFactor->set(0, 0); }
} // namespace

bool BombingRunState::skyColour(std::int32_t wave, std::uint32_t& colour) {
    if (wave < 1 || wave >= Globals::LAST_WAVE) return false;
    // Zones rotate through three colours. If WAVES_PER_ZONE is 4, wave 9 gives (8 / 4) % 3 = 2,
    // the default case.
    switch (((wave - 1) / Globals::WAVES_PER_ZONE) % 3) {
    case 0: colour = 0xFF0000FF; break;
    case 1: colour = 0xFFD6189C; break;
    default: colour = 0xFFC0C0C0; break;
    }
    return true;
}

Ref<flixkit::FlxGamepad> BombingRunState::get_gamepad() const { return screenflow::gamepad(); }

Ref<FlxTimer> BombingRunState::after(double seconds, void (BombingRunState::*step)(FlxTimer*), std::int32_t loops) {
    // Wraps a member step as a timer callback bound through weakly(); loops defaults to 1, a
    // single firing.
    return FlxTimer::create(seconds, weakly(this, [step](BombingRunState& s, FlxTimer& timer) { (s.*step)(&timer); }),
                            loops);
}

flixkit::TweenCallback BombingRunState::then(void (BombingRunState::*step)(FlxTween*)) {
    return weakly(this, [step](BombingRunState& s, FlxTween& tween) { (s.*step)(&tween); });
}

void BombingRunState::create() {
    std::uint32_t sky = 0;
    if (FlxG::camera && skyColour(Globals::currentWave, sky)) FlxG::camera->bgColor = sky;
    if (FlxG::cameras) FlxG::cameras->fade(0xFF000000u, 1, true);

    const auto clouds = [this](const char* path, double factor, double y) {
        auto layer = std::make_shared<flixkit::FlxBackdrop>(std::string(path), factor, 0, true, false);
        layer->setPosition(0, y);
        add(layer);
        return layer;
    };
    // Scroll factors of 0.25, 0.5 and 1.0 move the three layers at different speeds as update()
    // scrolls the camera, which gives depth.
    cloudLayer1 = clouds("assets/images/CloudLayer1.png", 0.25, 0);
    cloudLayer2 = clouds("assets/images/CloudLayer2.png", 0.5, 256);
    cloudLayer3 = clouds("assets/images/CloudLayer3.png", 1.0, 512);

    chopperFloor = std::make_shared<flixkit::FlxSprite>();
    chopperFloor->loadGraphic(std::string("assets/images/ChopperFloor.png"), false, 184, 22);
    pinToScreen(*chopperFloor);
    add(chopperFloor);

    daisyCutter = std::make_shared<DaisyCutter>();
    pinToScreen(*daisyCutter);
    add(daisyCutter);

    chopper = std::make_shared<Chopper>();
    chopper->x = FlxG::width / 2.0 - chopper->frameWidth / 2.0;
    chopper->y = kChopperY;
    pinToScreen(*chopper);
    chopper->changeState(State::IDLE); // no hovering of its own: this scene shakes it
    add(chopper);
    // The riders sit at fixed offsets from the helicopter, and placeRiders() repeats these offsets
    // every frame.
    chopperFloor->setPosition(chopper->x + 225, chopper->y + 171);
    daisyCutter->setPosition(chopper->x + 215, chopper->y + 80);

    player = std::make_shared<flixkit::FlxSprite>();
    player->loadGraphic(std::string("assets/images/Kolbo.png"), true, 216, 144);
    player->animation->add("idle", {4}, 1, true);
    player->animation->play(std::string("idle"));
    player->setFacingFlip(flixkit::FlxObject::LEFT, true, false);
    player->set_facing(flixkit::FlxObject::LEFT);
    player->setPosition(chopper->x + 255, chopper->y + 56);
    pinToScreen(*player);
    add(player);

    explosion = std::make_shared<flixkit::FlxSprite>();
    explosion->loadGraphic(std::string("assets/images/MegaBlast.png"), false, 1024, 600);
    // Starts just below the bottom edge, out of sight until showExplosion raises it.
    explosion->setPosition(0, FlxG::height);
    pinToScreen(*explosion);
    add(explosion);

    // A loop count of 0 keeps this timer firing every second to recentre the shaking helicopter.
    // The pilot's first line comes after one second.
    chopperTimer = after(1, &BombingRunState::adjustChopperPosition, 0);
    pilotTimer = after(1, &BombingRunState::pilotSpeak);

    skipText = std::make_shared<flixkit::FlxText>(225, 630, 0, "PRESS ENTER TO SKIP", 60);
    skipText->setFormat(Globals::TEXT_FONT, 60, 0xFFFFFFFF, std::nullopt, flixkit::FlxText::BORDER_SHADOW, 0);
    skipText->set_borderSize(4);
    skipText->set_borderQuality(1);
    skipText->antialiasing = false;
    pinToScreen(*skipText);
    add(skipText);

    if (FlxG::sound) {
        attackSiren = FlxG::sound->load(std::string("assets/sounds/AttackSiren.wav"), 1, true, true);
        chopperBlades = FlxG::sound->load(std::string("assets/sounds/Chopper.wav"), 1, true, true);
        if (chopperBlades) chopperBlades->play();
    }
    flixkit::FlxState::create();
}

void BombingRunState::placeRiders() {
    chopperFloor->setPosition(chopper->x + 225, chopper->y + 171);
    // Once the bomb falls, its y belongs to the drop tween, so the bomb no longer follows the
    // helicopter.
    if (!bombDrop) daisyCutter->setPosition(chopper->x + 215, chopper->y + 80);
    player->setPosition(chopper->x + 255, chopper->y + 56);
}

void BombingRunState::update() {
    if (!chopper) return; // destroyed
    // The camera moves five pixels left per frame. The pinned sprites stay put, so only the clouds
    // move.
    if (FlxG::camera) FlxG::camera->scroll->x = FlxG::camera->scroll->x - 5;
    ColorCycler::Update();
    tint(skipText, ColorCycler::ValdromeFlash8);
    explosion->set_color(ColorCycler::ExplosionFlash);

    // The shake drifts; adjustChopperPosition pulls the helicopter back every second.
    const int a = flixkit::FlxRandom::intRanged(-3, 3);
    const int b = flixkit::FlxRandom::intRanged(-3, 3);
    // Each axis moves by -3 to 3 pixels per frame, so the offset can wander until the next
    // recentring tween.
    chopper->setPosition(chopper->x + a, chopper->y + b);
    placeRiders();

    // ENTER or pad button 7 starts the closing fade from any point of the scene.
    if (screenflow::keyJustPressed(screenflow::KEY_ENTER) || get_gamepad()->justPressed(7)) fadeOut(nullptr);
    flixkit::FlxState::update();
}

void BombingRunState::adjustChopperPosition(FlxTimer*) {
    if (!chopper) return;
    FlxTween::tween(chopper, {{"x", FlxG::width / 2.0 - chopper->frameWidth / 2.0}, {"y", kChopperY}}, 0.5,
                    {.ease = flixkit::FlxEase::quadIn});
}

void BombingRunState::pilotSpeak(FlxTimer*) {
    switch (nextPilotPhrase) {
    case 1:
        playSound("PilotOrdersSir");
        phraseDelay = 1.5;
        break;
    case 2:
        playSound("PilotIdentifyTarget");
        phraseDelay = 1.5;
        break;
    case 3:
        playSound(flixkit::FlxRandom::floatRanged(0, 100) < 50 ? "PilotYesSir" : "PilotDelightedToSir");
        if (skipText) skipText->set_visible(false);
        break;
    default: break;
    }
    if (nextPilotPhrase <= 3) {
        playerTimer = after(phraseDelay, &BombingRunState::playerSpeak);
        ++nextPilotPhrase;
    }
}

void BombingRunState::playerSpeak(FlxTimer*) {
    switch (nextPlayerPhrase) {
    case 1:
        playSound("KolboBlast");
        phraseDelay = 2.0;
        break;
    case 2:
        playSound("KolboSuffer");
        phraseDelay = 2.0;
        break;
    default: break;
    }
    if (nextPlayerPhrase <= 2) {
        pilotTimer = after(phraseDelay, &BombingRunState::pilotSpeak);
        ++nextPlayerPhrase;
        // The pilot's confirmation timer keeps running; only the handle moves on to the drop.
        if (nextPlayerPhrase == 3) pilotTimer = after(3.5, &BombingRunState::dropBomb);
    }
}

void BombingRunState::dropBomb(FlxTimer*) {
    if (!daisyCutter) return;
    if (attackSiren) {
        attackSiren->set_volume(0.25);
        attackSiren->play();
    }
    // Stops placeRiders() from moving the bomb along with the helicopter.
    bombDrop = true;
    // The bomb falls to 100 pixels past the bottom edge in 2 s while it turns to -45 degrees over
    // 3 s. The end of the fall starts a 2 s wait before the blast.
    FlxTween::tween(daisyCutter, {{"y", FlxG::height + 100.0}}, 2,
                    {.complete = then(&BombingRunState::impactDelay), .ease = flixkit::FlxEase::quadIn});
    FlxTween::angle(daisyCutter, 0, -45, 3);
}

void BombingRunState::impactDelay(FlxTween*) { explosionTimer = after(2, &BombingRunState::showExplosion); }

void BombingRunState::showExplosion(FlxTimer*) {
    if (!explosion) return;
    if (attackSiren) attackSiren->fadeOut(1, 0);
    // The blast rises to y 500 over 3 s, then sinks back below the edge over 3 s and starts the
    // fade. Without a skip, that fade begins about 19.5 s after create().
    playSound("MegaExplosion");
    FlxTween::tween(explosion, {{"y", kExplosionTop}}, 3,
                    {.complete = then(&BombingRunState::explosionRecede), .ease = flixkit::FlxEase::quadOut});
}

void BombingRunState::explosionRecede(FlxTween*) {
    if (!explosion) return;
    FlxTween::tween(explosion, {{"y", static_cast<double>(FlxG::height)}}, 3,
                    {.complete = then(&BombingRunState::fadeOut), .ease = flixkit::FlxEase::quadIn});
}

void BombingRunState::fadeOut(FlxTween*) {
    // The helicopter sound fades along with the 2-second screen fade, and onFadeOutComplete then
    // opens the tally.
    screenflow::fadeOut(*this, &BombingRunState::onFadeOutComplete, 2);
    if (chopperBlades) chopperBlades->fadeOut(2, 0);
}

void BombingRunState::onFadeOutComplete() { FlxG::switchState(std::make_shared<TallyState>()); }

void BombingRunState::destroy() {
    skipText = nullptr;
    chopper = nullptr;
    chopperFloor = nullptr;
    cloudLayer1 = cloudLayer2 = cloudLayer3 = nullptr;
    daisyCutter = nullptr;
    player = explosion = nullptr;
    attackSiren = chopperBlades = nullptr;
    // Every timer is destroyed before its reference is dropped, including the endlessly repeating
    // recentring timer.
    for (auto* timer : {&pilotTimer, &playerTimer, &chopperTimer, &explosionTimer}) {
        if (*timer) (*timer)->destroy();
        *timer = nullptr;
    }
    flixkit::FlxState::destroy();
}

} // namespace skorvex
