#pragma once
// The attract screen of the warning picture: fades in from black, stays 10 s, fades out and
// returns to the title. Answers the attract keys like the other attract screens.
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/input/gamepad/FlxGamepad.h"

namespace skorvex {

class WarningState : public flixkit::FlxState {
    FLX_CLASS_NAME(WarningState)

public:
    WarningState() = default;

    flixkit::Ref<flixkit::FlxSprite> warningScreen;
    double attractTimer = 10.0;
    bool exitDialogActive = false;

    void create() override;
    void update() override;
    void destroy() override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad() const;
    virtual void onCloseDialog() { exitDialogActive = false; }
    virtual void onFinalFade();
};

} // namespace skorvex
