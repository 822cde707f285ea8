/*
 * Runs the game-over overlay. The constructor builds and centres the text and plays "Tilt". Update
 * counts elapsed time, plays "Fired" once past one second, closes past six and tints the text each
 * frame. Close ends the game through the screen flow.
 */
#include "game/screens/GameOverState.h"

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;

GameOverState::GameOverState(std::uint32_t BGColor) : flixkit::FlxSubState(BGColor) {
    gameOverText = screenflow::screenText(0, 0, FlxG::width, "GAME OVER", 72);
    gameOverText->x = FlxG::width / 2.0 - gameOverText->width / 2.0;
    gameOverText->y = FlxG::height / 2.0 - 60;
    // Stays centred while the camera scrolls along the street.
    gameOverText->scrollFactor->x = 0;
    add(gameOverText);
    if (FlxG::sound) FlxG::sound->play("Tilt");
}

void GameOverState::update() {
    resetTimer += FlxG::elapsed;
    // firedPlayed keeps "Fired" to a single play, since resetTimer stays above 1.0 on every later
    // frame.
    if (resetTimer > 1.0 && !firedPlayed) {
        if (FlxG::sound) FlxG::sound->play("Fired");
        firedPlayed = true;
    }
    // Once resetTimer passes 6.0, this line calls close on each frame that update still runs.
    if (resetTimer > 6.0) close();
    tint(gameOverText, ColorCycler::ValdromeUltraFlash);
    flixkit::FlxSubState::update();
}

void GameOverState::close() {
    // _closed lets only the first close reach the base close and screenflow::endGame.
    if (_closed) return;
    _closed = true;
    flixkit::FlxSubState::close();
    screenflow::endGame();
}

void GameOverState::destroy() {
    gameOverText = nullptr;
    flixkit::FlxSubState::destroy();
}

} // namespace skorvex
