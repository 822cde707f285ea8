#include "game/screens/SplashState.h"

#include <memory>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;

namespace {
constexpr std::uint32_t kSplashWhite = 0xFFFFFFFFu;

flixkit::Ref<flixkit::FlxSprite> centred(const char* path) {
    auto logo = std::make_shared<flixkit::FlxSprite>(0, 0, path);
    logo->x = FlxG::width / 2.0 - logo->width / 2.0;
    logo->y = FlxG::height / 2.0 - logo->height / 2.0;
    return logo;
}

// Camera and timer callbacks reach the screen weakly: a switch may drop it first.
template <class S, class F> auto weakly(S* self, F f) {
    std::weak_ptr<S> weak = self->template sharedFromThis<S>();
    return [weak, f](auto&&... args) {
        if (auto s = weak.lock()) f(*s, args...);
    };
}

void fade(std::uint32_t colour, bool fadeIn, flixkit::FlxCamera::Callback done, bool force = false) {
    if (FlxG::cameras) FlxG::cameras->fade(colour, 1.0, fadeIn, std::move(done), force);
}
} // namespace

void SplashState::create() {
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    FlxG::set_scaleMode(std::make_shared<flixkit::PixelPerfectScaleMode>());
    if (FlxG::camera) FlxG::camera->bgColor = kSplashWhite;
    fade(kSplashWhite, true, weakly(this, [](SplashState& s) { s.onFizzwickDisplay(); }));
    FlxG::autoPause = false;
    fizzwickLogo = centred("assets/images/FizzwickLogo.png");
    add(fizzwickLogo);
    GVLogo = centred("assets/images/GVLogo.png");
    GVLogo->set_visible(false);
    add(GVLogo);
    flixkit::FlxState::create();
}

void SplashState::onFizzwickDisplay() {
    logoTimer = flixkit::FlxTimer::create(1, weakly(this, [](SplashState& s, flixkit::FlxTimer& t) {
                                              s.fizzwickFadeOut(t);
                                          }),
                                          1);
}

void SplashState::fizzwickFadeOut(flixkit::FlxTimer&) {
    fade(kSplashWhite, false, weakly(this, [](SplashState& s) { s.onFizzwickFade(); }));
}

void SplashState::onFizzwickFade() {
    if (fizzwickLogo) fizzwickLogo->set_visible(false);
    if (GVLogo) GVLogo->set_visible(true);
    // Forced: the screen is still filled with white, where an unforced fade would be ignored.
    fade(kSplashWhite, true, weakly(this, [](SplashState& s) { s.onGVDisplay(); }), true);
}

void SplashState::onGVDisplay() {
    logoTimer = flixkit::FlxTimer::create(1, weakly(this, [](SplashState& s, flixkit::FlxTimer& t) {
                                              s.GVFadeOut(t);
                                          }),
                                          1);
}

void SplashState::GVFadeOut(flixkit::FlxTimer&) {
    fade(kSplashWhite, false, weakly(this, [](SplashState& s) { s.onFinalFade(); }));
}

void SplashState::onFinalFade() { FlxG::switchState(std::make_shared<RatingSplashState>()); }

void SplashState::destroy() {
    fizzwickLogo = nullptr;
    GVLogo = nullptr;
    flixkit::FlxState::destroy();
}

void RatingSplashState::create() {
    if (FlxG::camera) FlxG::camera->bgColor = kSplashWhite;
    if (FlxG::cameras) FlxG::cameras->flash(kSplashWhite, 1.0);
    ratingScreen = std::make_shared<flixkit::FlxSprite>(0, 0, "assets/images/RatingScreen.png");
    add(ratingScreen);
    flixkit::FlxState::create();
}

void RatingSplashState::update() {
    if (delayTimer > 0) delayTimer -= FlxG::elapsed;
    // Asked every step once due; the camera ignores the repeats, so the title is asked for once.
    if (delayTimer <= 0) fade(0xFF000000u, false, weakly(this, [](RatingSplashState& s) { s.onFinalFade(); }));
    flixkit::FlxState::update();
}

void RatingSplashState::onFinalFade() { screenflow::goToTitle(); }

void RatingSplashState::destroy() {
    ratingScreen = nullptr;
    // The white backdrop of the start-up screens is theirs alone; the cameras stay across switches.
    if (FlxG::camera) FlxG::camera->bgColor = 0xFF000000u;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
