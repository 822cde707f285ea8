/*
 * Holds the helpers that every screen shares. Each move between screens is a FlxG::switchState to
 * a new screen object, applied at once. Fades go through fadeOutThen to the cameras, and screen
 * texts share one builder. leaveUnplayableWave decides between the two exits that end a game,
 * based on the score.
 */
#include "game/screens/ScreenFlow.h"

#include <string>
#include <utility>

#include "flixkit/FlxCamera.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/util/FlxTimer.h"
#include "game/core/Globals.h"
#include "game/screens/GameExitState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/InstructionsState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/TitleState.h"
#include "game/screens/WantedListState.h"
#include "platform/Trace.h"

namespace skorvex::screenflow {

using flixkit::FlxG;
using flixkit::Ref;

// With no pad manager a fresh pad 0 object is returned, so callers can ask about buttons without a
// null check.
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

// The false argument makes this a fade out to colour. With no cameras nothing fades, and done
// never runs.
void fadeOutThen(std::function<void()> done, double seconds, std::uint32_t colour) {
    if (FlxG::cameras) FlxG::cameras->fade(colour, seconds, false, std::move(done));
}

void goToTitle(std::string notice) {
    FlxG::switchState(std::make_shared<TitleState>(std::move(notice)));
}

void goToAfterHighScores() {
    FlxG::switchState(std::make_shared<WantedListState>());
}

void goToInstructions() {
    FlxG::switchState(std::make_shared<InstructionsState>());
}

// The globals are reset before the newspaper is created, since that screen reads the current zone
// and wave.
void startNewGame() {
    Globals::resetGameGlobals();
    FlxG::switchState(std::make_shared<NewsFlashState>());
}

void endGame(std::string notice) {
    Globals::resetCheatValues();
    FlxG::switchState(std::make_shared<HighScoresState>(std::move(notice)));
}

// With wave 5 and file "a.png", the notice reads "A FILE OF WAVE 5 COULD NOT BE READ:" followed by
// a new line and a.png. With an empty file it reads "WAVE 5 COULD NOT BE SET UP". A score of 0
// sends the player to the title instead of the table.
void leaveUnplayableWave(std::int32_t wave, const std::string& file, const std::string& reason) {
    const std::string number = std::to_string(wave);
    const bool ranked = Globals::playerScore > 0;
    platform::trace("Wave " + number + " could not be set up, so the game " +
                    (ranked ? "ends at the high-score table: " : "returns to the title screen: ") + reason);
    std::string notice = file.empty() ? "WAVE " + number + " COULD NOT BE SET UP"
                                      : "A FILE OF WAVE " + number + " COULD NOT BE READ:\n" + file;
    if (ranked) {
        // Set before endGame, so that the high-score screen ranks this score.
        Globals::validatePlayerScore = true;
        endGame(std::move(notice));
    } else {
        // Cheats chosen for this game must not carry into the next one started from the title.
        Globals::resetCheatValues();
        goToTitle(std::move(notice));
    }
}

void openExitDialog(flixkit::FlxState& screen, std::function<void()> onClose) {
    // Lets the screen go on updating beneath the dialog while it is open.
    screen.persistentUpdate = true;
    auto dialog = std::make_shared<GameExitState>();
    dialog->closeCallback = std::move(onClose);
    screen.openSubState(dialog);
}

Ref<flixkit::FlxText> screenText(double x, double y, double width, const std::string& text, int size,
                                 const std::string& align, bool shadow, std::uint32_t colour) {
    auto field = std::make_shared<flixkit::FlxText>(x, y, width, text, size);
    // The shadow border is drawn in colour 0x00000000 and widened to 4 only when shadow is asked
    // for; otherwise the text has no border.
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

Ref<flixkit::FlxText> addNotice(flixkit::FlxState& screen, const std::string& text, double y) {
    if (text.empty()) return nullptr;
    auto notice = screenText(0, y, FlxG::width, text, 36);
    screen.add(notice);
    // The timer holds only a weak reference. If the screen and its text are gone before
    // NOTICE_SECONDS pass, lock fails and the callback does nothing.
    const std::weak_ptr<flixkit::FlxText> shown = notice;
    flixkit::FlxTimer::create(
        NOTICE_SECONDS,
        [shown](flixkit::FlxTimer&) {
            if (const auto n = shown.lock()) n->set_visible(false);
        },
        1);
    return notice;
}

} // namespace skorvex::screenflow
