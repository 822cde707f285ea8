/*
 * Shows the warning picture with a 1 s fade in from black and counts attractTimer down. Once it
 * reaches zero, it fades out and onFinalFade goes to the title. Escape opens the exit dialog and
 * pauses the countdown and input until onCloseDialog; space goes to the instructions, and start
 * begins a game.
 */
#include "game/screens/WarningState.h"

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "game/core/ColorCycler.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;

flixkit::Ref<flixkit::FlxGamepad> WarningState::get_gamepad() const { return screenflow::gamepad(); }

void WarningState::create() {
    warningScreen = std::make_shared<flixkit::FlxSprite>(0, 0, std::string("assets/images/WarningScreen.png"));
    add(warningScreen);
    // Skipped when no camera front end exists, and then the picture appears at once.
    if (FlxG::cameras) FlxG::cameras->fade(0xFF000000u, 1, true);
    flixkit::FlxState::create();
}

void WarningState::update() {
    ColorCycler::Update(); // nothing here cycles, but the screens that follow expect the cycles moving
    // A null warningScreen means destroy() has run. While the dialog is open, the base update is
    // skipped as well.
    if (exitDialogActive || !warningScreen) return;

    attractTimer -= FlxG::elapsed;
    if (attractTimer <= 0) screenflow::fadeOut(*this, &WarningState::onFinalFade); // asked every step
    if (screenflow::keyJustPressed(screenflow::KEY_ESCAPE)) {
        exitDialogActive = true;
        screenflow::openExitDialog(*this, weakly(this, &WarningState::onCloseDialog));
    }
    if (screenflow::keyJustPressed(screenflow::KEY_SPACE)) screenflow::goToInstructions();
    if (screenflow::startJustPressed()) screenflow::startNewGame();
    flixkit::FlxState::update();
}

void WarningState::onFinalFade() { screenflow::goToTitle(); }

void WarningState::destroy() {
    warningScreen = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
