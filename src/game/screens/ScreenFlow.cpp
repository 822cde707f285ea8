#include "game/screens/ScreenFlow.h"

#include <utility>

#include "flixkit/FlxCamera.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "game/core/Globals.h"
#include "game/screens/GameExitState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/InstructionsState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/TitleState.h"
#include "game/screens/WantedListState.h"

namespace skorvex::screenflow {

using flixkit::FlxG;
using flixkit::Ref;

Ref<flixkit::FlxGamepad> gamepad() {
    if (!FlxG::gamepads) return std::make_shared<flixkit::FlxGamepad>(0);
    if (FlxG::gamepads->lastActive) return FlxG::gamepads->lastActive;
    return FlxG::gamepads->getByID(0);
}

bool keyJustPressed(std::int32_t keyCode) {
    return FlxG::keys && FlxG::keys->checkStatus(keyCode, flixkit::FlxKey::JUST_PRESSED);
}

bool startJustPressed() {
    if (keyJustPressed(KEY_ENTER)) return true;
    const auto pad = gamepad();
    return pad->justPressed(7) || pad->justPressed(9);
}

void fadeOutThen(std::function<void()> done, double seconds, std::uint32_t colour) {
    if (FlxG::cameras) FlxG::cameras->fade(colour, seconds, false, std::move(done));
}

void goToTitle() {
    FlxG::switchState(std::make_shared<TitleState>());
}

void goToAfterHighScores() {
    FlxG::switchState(std::make_shared<WantedListState>());
}

void goToInstructions() {
    FlxG::switchState(std::make_shared<InstructionsState>());
}

void startNewGame() {
    Globals::resetGameGlobals();
    FlxG::switchState(std::make_shared<NewsFlashState>());
}

void openExitDialog(flixkit::FlxState& screen, std::function<void()> onClose) {
    screen.persistentUpdate = true;
    auto dialog = std::make_shared<GameExitState>();
    dialog->closeCallback = std::move(onClose);
    screen.openSubState(dialog);
}

Ref<flixkit::FlxText> screenText(double x, double y, double width, const std::string& text, int size,
                                 const std::string& align, bool shadow, std::uint32_t colour) {
    auto field = std::make_shared<flixkit::FlxText>(x, y, width, text, size);
    field->setFormat(Globals::TEXT_FONT, size, colour, align,
                     shadow ? flixkit::FlxText::BORDER_SHADOW : flixkit::FlxText::BORDER_NONE, 0x00000000);
    if (shadow) field->set_borderSize(4);
    field->antialiasing = false;
    return field;
}

Ref<flixkit::FlxSprite> hiddenSprite(double x, double y, const char* image) {
    auto sprite = std::make_shared<flixkit::FlxSprite>(x, y, image);
    sprite->set_visible(false);
    return sprite;
}

} // namespace skorvex::screenflow
