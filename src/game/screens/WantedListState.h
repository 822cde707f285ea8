#pragma once
// The attract screen of the most-wanted profiles: a framed picture over a scrolling backdrop, the
// type's name and eight lines of description typed out with a click, the type's figure walking on
// the spot at double size, a blinking start prompt and a credit line. Each visit that runs its
// full time shows the next of the five profiles; 10 s after the description is typed the screen
// moves on to the warning (when the next profile number is even) or the instructions (odd).
#include <cstdint>
#include <string>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/addons/display/FlxBackdrop.h"
#include "flixkit/addons/text/FlxTypeText.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/util/FlxTimer.h"

namespace skorvex {

class WantedListState : public flixkit::FlxState {
    FLX_CLASS_NAME(WantedListState)

public:
    WantedListState() = default;

    flixkit::Ref<flixkit::FlxTimer> textTimer;
    flixkit::Ref<flixkit::FlxSprite> background;
    flixkit::Ref<flixkit::FlxSprite> titleLogo;
    flixkit::Ref<flixkit::FlxBackdrop> wantedBackdrop;
    flixkit::Ref<flixkit::FlxTypeText> typedText;
    flixkit::Ref<flixkit::FlxTypeText> wantedNameText;
    flixkit::Ref<flixkit::FlxSound> typingSound;
    flixkit::Ref<flixkit::FlxText> startText;
    flixkit::Ref<flixkit::FlxText> copyrightText;
    bool descriptionComplete = false;
    bool exitDialogActive = false;
    bool showStartText = true;
    double attractTimer = 10.0;
    std::int32_t messageNum = 1;
    flixkit::Ref<flixkit::FlxSprite> wantedCharacter;

    // A profile's name and its eight description lines; empty outside 1..5.
    static std::string profileName(std::int32_t profile);
    static std::string profileDescription(std::int32_t profile);

    void create() override;
    void update() override;
    void destroy() override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad() const;
    virtual void onCloseDialog() { exitDialogActive = false; }
    virtual void onNameComplete();
    virtual void onDescriptionComplete() { descriptionComplete = true; }
    virtual std::string getNextWantedDescription() const;
    virtual std::string getNextWantedName() const;
    virtual void onTextFlash(flixkit::FlxTimer* timer);

private:
    flixkit::Ref<flixkit::FlxTypeText> typewriter(double y, const std::string& text);
    void makeFigure();
    void readKeys();
    // Set once the attract time has moved the profile on, so a slow switch cannot move it twice.
    bool _leaving = false;
};

} // namespace skorvex
