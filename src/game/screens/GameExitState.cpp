/*
 * Shows the exit-game dialog as a subscreen. A black box grows over 1.5 seconds, the yes/no prompt
 * appears on top of it and waits for a key, and then the box shrinks back and the subscreen
 * closes. The flag playerPrompt, set by the grow tween's completion and cleared by the first
 * answer, gates the key reading in update(). close() unpauses the game. On yes, it ends the run
 * when the dialog was opened over the play state and exits the program otherwise.
 */
#include "game/screens/GameExitState.h"

#include <memory>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/tweens/FlxEase.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/screens/ScreenFlow.h"
#include "platform/system/System.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxTween;

using screenflow::hiddenSprite;

namespace {
constexpr double kBoxSeconds = 1.5;
constexpr double kBoxScale = 32;
} // namespace

GameExitState::GameExitState(std::uint32_t BGColor) : flixkit::FlxSubState(BGColor) {
    // Drawn in front of the camera wherever the street has scrolled.
    const double scrollX = FlxG::camera ? FlxG::camera->scroll->x : 0.0;
    blackBox = std::make_shared<flixkit::FlxSprite>(0, 0, "assets/images/BlackBox.png");
    // The camera's scroll x is added so the box is centred in the current view rather than at
    // world x 0.
    blackBox->x = scrollX + FlxG::width / 2.0 - blackBox->width / 2.0;
    blackBox->y = FlxG::height / 2.0 - blackBox->height / 2.0;
    add(blackBox);

    promptText = screenflow::screenText(0, 275, FlxG::width, "EXIT GAME?", 60, "center", false);
    promptText->x = scrollX + FlxG::width / 2.0 - promptText->width / 2.0;
    yesText = screenflow::screenText(scrollX + 518, 350, FlxG::width, "YES", 60, "left", false, 0x00FF00);
    yesKey = hiddenSprite(scrollX + 418, 345, "assets/images/Key_Y.png");
    noText = screenflow::screenText(scrollX + 518, 425, FlxG::width, "NO", 60, "left", false, 0xFF0000);
    noKey = hiddenSprite(scrollX + 418, 420, "assets/images/Key_N.png");
    add(promptText);
    add(yesText);
    add(yesKey);
    add(noText);
    add(noKey);
    // The prompt stays hidden until the box has finished growing.
    showPrompt(false);
}

void GameExitState::showPrompt(bool visible) {
    for (const auto& text : {promptText, yesText, noText})
        if (text) text->set_visible(visible);
    for (const auto& key : {yesKey, noKey})
        if (key) key->set_visible(visible);
}

void GameExitState::create() {
    flixkit::FlxSubState::create();
    // The box grows once the dialog is open; callbacks hold the dialog weakly, as it may be
    // destroyed under a running tween.
    FlxTween::tween(blackBox, {{"scale.x", kBoxScale}, {"scale.y", kBoxScale}}, kBoxSeconds,
                    {.type = FlxTween::ONESHOT,
                     .complete = weakly(this,
                                        [](GameExitState& s, FlxTween& t) {
                                            // Skipped when destroy() has already cleared blackBox.
                                            if (s.blackBox) s.promptPlayer(&t);
                                        }),
                     .ease = flixkit::FlxEase::quadIn});
}

void GameExitState::promptPlayer(FlxTween*) { playerPrompt = true; }

void GameExitState::closePrompt() {
    FlxTween::tween(blackBox, {{"scale.x", 1.0}, {"scale.y", 1.0}}, kBoxSeconds,
                    {.type = FlxTween::ONESHOT,
                     .complete = weakly(this,
                                        [](GameExitState& s, FlxTween& t) {
                                            if (s.blackBox) s.onPromptClose(&t);
                                        }),
                     .ease = flixkit::FlxEase::quadOut});
}

void GameExitState::onPromptClose(FlxTween*) {
    if (blackBox) blackBox->kill();
    // Closing waits until the box has shrunk back to its original scale.
    close();
}

void GameExitState::update() {
    if (playerPrompt) {
        // The prompt is shown again and tinted on every frame while it is open.
        showPrompt(true);
        tint(promptText, ColorCycler::ValdromeUltraFlash);
        bool answered = true;
        // No is tested first, so Y and N together answer no.
        if (screenflow::keyJustPressed(screenflow::KEY_ESCAPE) || screenflow::keyJustPressed(screenflow::KEY_N))
            exitGame = false;
        else if (screenflow::keyJustPressed(screenflow::KEY_Y))
            exitGame = true;
        else
            answered = false;
        if (answered) {
            showPrompt(false);
            // Clearing the flag before the shrink ignores any further keys while the box closes.
            playerPrompt = false;
            closePrompt();
        }
    }
    flixkit::FlxSubState::update();
}

void GameExitState::close() {
    // Guards against a second close running the exit logic twice.
    if (_closed) return;
    _closed = true;
    // The parent is taken before the base close runs, and only a PlayState parent gets endGame().
    const auto parent = _parentState.lock();
    flixkit::FlxSubState::close();
    Globals::pauseGame = false;
    if (!exitGame) return;
    if (parent && parent->className() == "PlayState") {
        screenflow::endGame();
    } else {
        // Any other parent, or no parent at all, exits the program with status 0.
        platform::System::exit(0);
    }
}

void GameExitState::destroy() {
    // Releases the box, the texts and the key sprites before the base destroy.
    blackBox = nullptr;
    promptText = nullptr;
    yesText = nullptr;
    noText = nullptr;
    noKey = nullptr;
    yesKey = nullptr;
    flixkit::FlxSubState::destroy();
}

} // namespace skorvex
