#pragma once
// The first state of every run. It sets what holds for the whole run (no mouse pointer, the
// pixel-perfect scale mode, no auto-pause) and shows the two makers' logos in turn, each coming
// from white, held a second and going back to white; then the rating picture. No key skips them.
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/util/FlxTimer.h"

namespace skorvex {

class SplashState : public flixkit::FlxState {
    FLX_CLASS_NAME(SplashState)

public:
    SplashState() = default;

    void create() override;
    void destroy() override;

    virtual void onFizzwickDisplay();
    virtual void fizzwickFadeOut(flixkit::FlxTimer& timer);
    virtual void onFizzwickFade();
    virtual void onGVDisplay();
    virtual void GVFadeOut(flixkit::FlxTimer& timer);
    virtual void onFinalFade();

    flixkit::Ref<flixkit::FlxSprite> fizzwickLogo;
    flixkit::Ref<flixkit::FlxSprite> GVLogo;
    flixkit::Ref<flixkit::FlxTimer> logoTimer;
};

// The content-rating picture: revealed by a white flash, shown five seconds, then a fade to black
// and the title screen.
class RatingSplashState : public flixkit::FlxState {
    FLX_CLASS_NAME(RatingSplashState)

public:
    RatingSplashState() = default;

    void create() override;
    void update() override;
    void destroy() override;

    virtual void onFinalFade();

    flixkit::Ref<flixkit::FlxSprite> ratingScreen;
    double delayTimer = 5.0;
};

} // namespace skorvex
