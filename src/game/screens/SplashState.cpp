/*
 * Runs the two start-up screens. SplashState chains fades and one-second timers to show the first
 * logo and then the second, each coming in from white and going out to white, and finally switches
 * to RatingSplashState. Each callback is wrapped with weakly, so a step does not run once its
 * screen is gone. RatingSplashState flashes in the rating image, waits out delayTimer, fades to
 * black and goes to the title.
 */
#include "game/screens/SplashState.h"

#include <memory>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"
#include "flixkit/util/FlxColor.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxColor;
using flixkit::FlxG;

namespace {
// Builds a sprite of the image centred on the game area.
flixkit::Ref<flixkit::FlxSprite> centred(const char* path) {
    auto logo = std::make_shared<flixkit::FlxSprite>(0, 0, path);
    logo->x = FlxG::width / 2.0 - logo->width / 2.0;
    logo->y = FlxG::height / 2.0 - logo->height / 2.0;
    return logo;
}

// The logos come in from white over a second.
void fadeInFromWhite(flixkit::FlxCamera::Callback done, bool force = false) {
    // The true argument fades in from colour. When force is set, the fade starts even while the
    // screen is still filled with white.
    if (FlxG::cameras) FlxG::cameras->fade(FlxColor::WHITE, 1.0, true, std::move(done), force);
}
} // namespace

// Start-up settings applied once here: the mouse is hidden, pixel-perfect scaling is used, and the
// white background matches the fade colour around the logo.
void SplashState::create() {
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    FlxG::set_scaleMode(std::make_shared<flixkit::PixelPerfectScaleMode>());
    if (FlxG::camera) FlxG::camera->bgColor = FlxColor::WHITE;
    fadeInFromWhite(weakly(this, &SplashState::onFizzwickDisplay));
    // With auto-pause off, the game keeps running when its window loses focus.
    FlxG::autoPause = false;
    fizzwickLogo = centred("assets/images/FizzwickLogo.png");
    add(fizzwickLogo);
    GVLogo = centred("assets/images/GVLogo.png");
    // The second logo is added now but stays hidden until the first has faded to white.
    GVLogo->set_visible(false);
    add(GVLogo);
    flixkit::FlxState::create();
}

void SplashState::onFizzwickDisplay() {
    // Each logo is shown for one second after its fade-in completes, then its fade-out begins.
    logoTimer = flixkit::FlxTimer::create(1, weakly(this, &SplashState::fizzwickFadeOut), 1);
}

void SplashState::fizzwickFadeOut(flixkit::FlxTimer&) {
    screenflow::fadeOut(*this, &SplashState::onFizzwickFade, 1.0, FlxColor::WHITE);
}

void SplashState::onFizzwickFade() {
    if (fizzwickLogo) fizzwickLogo->set_visible(false);
    if (GVLogo) GVLogo->set_visible(true);
    // Forced: the screen is still filled with white, where an unforced fade would be ignored.
    fadeInFromWhite(weakly(this, &SplashState::onGVDisplay), true);
}

void SplashState::onGVDisplay() {
    logoTimer = flixkit::FlxTimer::create(1, weakly(this, &SplashState::GVFadeOut), 1);
}

void SplashState::GVFadeOut(flixkit::FlxTimer&) {
    screenflow::fadeOut(*this, &SplashState::onFinalFade, 1.0, FlxColor::WHITE);
}

void SplashState::onFinalFade() { FlxG::switchState(std::make_shared<RatingSplashState>()); }

void SplashState::destroy() {
    fizzwickLogo = nullptr;
    GVLogo = nullptr;
    flixkit::FlxState::destroy();
}

void RatingSplashState::create() {
    if (FlxG::camera) FlxG::camera->bgColor = FlxColor::WHITE;
    if (FlxG::cameras) FlxG::cameras->flash(FlxColor::WHITE, 1.0);
    ratingScreen = std::make_shared<flixkit::FlxSprite>(0, 0, "assets/images/RatingScreen.png");
    add(ratingScreen);
    flixkit::FlxState::create();
}

void RatingSplashState::update() {
    // Once due, the fade is asked for on every step; the camera ignores the repeats, so
    // onFinalFade runs once.
    if (delayTimer > 0) delayTimer -= FlxG::elapsed;
    // Asked every step once due; the camera ignores the repeats, so the title is asked for once.
    if (delayTimer <= 0) screenflow::fadeOut(*this, &RatingSplashState::onFinalFade);
    flixkit::FlxState::update();
}

void RatingSplashState::onFinalFade() { screenflow::goToTitle(); }

void RatingSplashState::destroy() {
    ratingScreen = nullptr;
    // The white backdrop of the start-up screens is theirs alone; the cameras stay across switches.
    if (FlxG::camera) FlxG::camera->bgColor = FlxColor::BLACK;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
