/*
 * Plays the zone intro as a two-phase state machine in update. loadPaper adds a spinning newspaper
 * image at scale 0; zoomIn grows it to double size, snaps it upright and holds it; zoomOut shrinks
 * it away and loads the next page until page 3 is done. After that the game switches straight to
 * PlayState, while CANCELLED takes the faded route instead. WaveSheets::prepare in create,
 * followed by prepareStep on every update, spreads the wave's decoding across the intro.
 */
#include "game/screens/NewsFlashState.h"

#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/PlayState.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/WaveSheets.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;

namespace {
// The scale grows by 0.1 at most once every 0.05 s. Going from 0 to 2 therefore takes 20 steps, at
// least one second, and the shrink takes the same.
constexpr double kStepSeconds = 0.05;
constexpr double kStep = 0.1;
constexpr double kFullScale = 2;
constexpr double kHoldSeconds = 3;

// Fades out the music if there is any to fade.
void fadeMusicOut() {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->fadeOut(1, 0);
}
} // namespace

flixkit::Ref<flixkit::FlxGamepad> NewsFlashState::get_gamepad() const { return screenflow::gamepad(); }

void NewsFlashState::create() {
    if (FlxG::camera) FlxG::camera->bgColor = 0;
    if (FlxG::sound) {
        // Any music still playing is stopped before the newspaper track starts, looping.
        if (FlxG::sound->music && FlxG::sound->music->channel()) FlxG::sound->music->stop();
        FlxG::sound->playMusic(Globals::NEWSFLASH_BGM, 1, true);
    }
    // The skip hint shows for only the first half second; update hides it once elapsedTimer passes
    // 0.5.
    skipText = std::make_shared<flixkit::FlxText>(225, 630, 0, "PRESS ENTER TO SKIP", 60);
    skipText->setFormat(Globals::TEXT_FONT, 60, 0xFFFFFFFF, std::nullopt, flixkit::FlxText::BORDER_SHADOW, 0x404040);
    skipText->set_borderSize(4);
    skipText->antialiasing = false;
    add(skipText);
    loadPaper(nextPaper);
    currentState = ScaleState::ZOOMING_IN;
    // The zone's first wave follows: its sheets are decoded while the player reads.
    WaveSheets::prepare(Globals::currentWave);
    flixkit::FlxState::create();
}

// The image name comes from the zone and page; for example, zone 2, page 3 gives
// assets/images/Newspaper2_3.png. Each page starts at scale 0, spinning at 720 degrees per second,
// and is centred on the screen.
void NewsFlashState::loadPaper(std::int32_t page) {
    const std::string path = "assets/images/Newspaper" + std::to_string(Globals::currentZone) + "_" +
                             std::to_string(page) + ".png";
    newspaper = std::make_shared<flixkit::FlxSprite>(0, 0, path);
    newspaper->x = FlxG::width / 2.0 - newspaper->width / 2.0;
    newspaper->y = FlxG::height / 2.0 - newspaper->height / 2.0;
    newspaper->scale->set(0, 0);
    newspaper->angularVelocity = 720;
    newspaper->set_visible(true);
    add(newspaper);
}

void NewsFlashState::zoomIn() {
    // scaleTimer is reset only when a step is taken, so the growth rate does not depend on frame
    // length.
    if (newspaper->scale->x < kFullScale) {
        if (scaleTimer > kStepSeconds) {
            newspaper->scale->set(newspaper->scale->x + kStep, newspaper->scale->y + kStep);
            scaleTimer = 0;
        }
        return;
    }
    // Rounding or a final step may land the scale just past 2, so it is snapped to exactly 2, and
    // the spin is stopped and set upright.
    newspaper->angularVelocity = 0;
    newspaper->scale->set(kFullScale, kFullScale);
    newspaper->set_angle(0);
    issueTimer += FlxG::elapsed;
    // issueTimer counts only while the page is at full size, so each page holds for three seconds
    // once fully grown.
    if (issueTimer > kHoldSeconds) {
        issueTimer = 0;
        currentState = ScaleState::ZOOMING_OUT;
        // On the last page the music fades while that page shrinks, so it is silent by the time
        // the wave starts.
        if (nextPaper == 3) fadeMusicOut();
    }
}

void NewsFlashState::zoomOut() {
    if (newspaper->scale->x > 0) {
        if (scaleTimer > kStepSeconds) {
            newspaper->scale->set(newspaper->scale->x - kStep, newspaper->scale->y - kStep);
            scaleTimer = 0;
        }
        return;
    }
    newspaper->angularVelocity = 0;
    newspaper->set_visible(false);
    // The old sprite stays among the state's members, so it is hidden before the reference is
    // dropped.
    newspaper = nullptr;
    ++nextPaper;
    // After page 3 the state switches straight to PlayState without a fade.
    if (nextPaper > 3) {
        FlxG::switchState(std::make_shared<PlayState>());
        return;
    }
    loadPaper(nextPaper);
    currentState = ScaleState::ZOOMING_IN;
}

void NewsFlashState::update() {
    ColorCycler::Update();
    WaveSheets::prepareStep();
    tint(skipText, ColorCycler::ValdromeFlash8);
    elapsedTimer += FlxG::elapsed;
    scaleTimer += FlxG::elapsed;
    if (elapsedTimer > 0.5) skipText->set_visible(false);
    switch (currentState) {
    case ScaleState::ZOOMING_IN:
        if (newspaper) zoomIn();
        break;
    case ScaleState::ZOOMING_OUT:
        if (newspaper) zoomOut();
        break;
    // This is asked on every step while cancelled; the fade ignores repeats, so onFadeOut runs
    // once.
    case ScaleState::CANCELLED:
        fadeMusicOut();
        screenflow::fadeOut(*this, &NewsFlashState::onFadeOut);
        break;
    }
    const auto pad = get_gamepad();
    // ENTER counts while held, not only on a fresh press. The pad from screenflow::gamepad is used
    // without a null check.
    if ((FlxG::keys && FlxG::keys->checkStatus(screenflow::KEY_ENTER, flixkit::FlxKey::PRESSED)) ||
        pad->justPressed(7) || pad->justPressed(9))
        currentState = ScaleState::CANCELLED;
    flixkit::FlxState::update();
}

void NewsFlashState::onFadeOut() { FlxG::switchState(std::make_shared<PlayState>()); }

void NewsFlashState::destroy() {
    newspaper = nullptr;
    skipText = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
