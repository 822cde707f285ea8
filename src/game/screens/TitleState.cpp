/*
 * Drives the title screen in two phases. Until onTagLineComplete runs, update only runs the base
 * state, while the optional notice, the two typed tag lines and a half-second gap play out through
 * timers and typing callbacks. onTagLineComplete then reveals the hidden flag, hero, logo and
 * fountains and starts the shine and text-flash timers. After that, each update recolours the
 * texts, counts down to the high-score table and reads ENTER, SPACE, ESC and access-code keys,
 * picking one Exit per step for leave to act on. Globals::enteredCode carries a typed code across
 * steps.
 */
#include "game/screens/TitleState.h"

#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/core/WaveSheets.h"
#include "game/screens/DebugState.h"
#include "game/screens/HiddenState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

namespace {
constexpr double kStarsY = 400;
// Seconds per typed character, used by both tag lines.
constexpr double kTitleTypeDelay = 0.05;
constexpr double kTitleNoticeY = 330;
// Longest code read. Once this many characters are entered, no more are appended.
constexpr std::size_t kCodeLength = 7;
constexpr std::int32_t kFirstDigitKey = 49;  // "1" on the main row
constexpr std::int32_t kFirstNumpadKey = 97; // "1" on the numeric pad

// The title's texts: the game's font, a shadow border in transparent black, no smoothing. They are
// drawn in white and take their cycling colours as a tint.
void titleFormat(flixkit::FlxText& text, int size, const std::string& align) {
    text.setFormat(Globals::TEXT_FONT, size, 0xFFFFFF, align, flixkit::FlxText::BORDER_SHADOW, 0x00000000);
    text.set_borderSize(4);
    text.set_borderQuality(1);
    text.antialiasing = false;
}

// Both lines sit at y 700. They type with no cursor and keep their text once typed, so both remain
// until the reveal.
Ref<flixkit::FlxTypeText> tagLine(double x, const std::string& line) {
    auto text = std::make_shared<flixkit::FlxTypeText>(x, 700, 0, line, 48, false);
    titleFormat(*text, 48, "left");
    text->showCursor = false;
    text->autoErase = false;
    return text;
}

// One fountain per star image. Each holds 25 particles at the screen's centre and kStarsY, and
// stays idle until onTagLineComplete starts it.
Ref<flixkit::FlxEmitterExt> starFountain(const char* image) {
    auto stars = std::make_shared<flixkit::FlxEmitterExt>(FlxG::width / 2.0, kStarsY, 25);
    stars->setRotation(-360, 360);
    stars->setMotion(0, 200, 1, 360, 200, 0.5);
    stars->makeParticles(std::string(image), 25, 16, false, 0);
    return stars;
}

} // namespace

using screenflow::hiddenSprite;

// Defers to the shared screen-flow pad.
Ref<flixkit::FlxGamepad> TitleState::get_gamepad() const { return screenflow::gamepad(); }

void TitleState::create() {
    // No game goes on from here: sheets a wave kept for the next one are not needed.
    WaveSheets::releaseAll();
    if (FlxG::camera) FlxG::camera->bgColor = 0x00000000;
    // Music from the previous screen stops, so the attract music starts only with the reveal.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing()) FlxG::sound->music->stop();

    // Streamed, added to the state, and handed to both tag lines as their typing sound.
    typingSound = std::make_shared<flixkit::FlxSound>();
    typingSound->loadStream("assets/sounds/Type.wav", false, false);
    add(typingSound);

    const double W = FlxG::width;
    // The flag and the hero are made hidden. onTagLineComplete shows them at once.
    background = hiddenSprite(0, 0, "assets/images/Flag.png");
    add(background);
    whiteStarExplosion = starFountain("assets/images/WhiteStar.png");
    add(whiteStarExplosion);
    redStarExplosion = starFountain("assets/images/RedStar.png");
    add(redStarExplosion);
    blueStarExplosion = starFountain("assets/images/BlueStar.png");
    add(blueStarExplosion);
    kolbo = hiddenSprite(280, 180, "assets/images/KolboTitle.png");
    add(kolbo);

    startText = std::make_shared<flixkit::FlxText>(0, 630, W, "PRESS ENTER TO PLAY", 60);
    titleFormat(*startText, 60, "center");
    startText->set_visible(false);
    add(startText);
    presentsText = std::make_shared<flixkit::FlxText>(100, 18, 0, "GORVANE AND FIZZWICK PRESENT", 36);
    titleFormat(*presentsText, 36, "left");
    tint(presentsText, ColorCycler::RedPulse);
    presentsText->set_visible(false);
    add(presentsText);

    tagLineText1 = tagLine(135, "NO ONE HAD THE GUTS...");
    add(tagLineText1);
    tagLineText2 = tagLine(650, "UNTIL NOW!");
    add(tagLineText2);

    titleLogo = std::make_shared<flixkit::FlxSprite>();
    titleLogo->loadGraphic(std::string("assets/images/TitleLogo.png"), true, 983, 96);
    titleLogo->x = W / 2 - titleLogo->width / 2;
    titleLogo->y = 78;
    // Plays frames 1 to 12 and comes to rest on frame 0. shineLogo replays it from shineTimer.
    titleLogo->animation->add("shine", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}, 24, false);
    titleLogo->set_visible(false);
    add(titleLogo);

    if (screenflow::addNotice(*this, _notice, kTitleNoticeY))
        delayTimer = flixkit::FlxTimer::create(
            screenflow::NOTICE_SECONDS, weakly(this, [](TitleState& s, auto&&...) { s.startTagLine1(); }), 1);
    else
        startTagLine1();
    flixkit::FlxState::create();
}

void TitleState::startTagLine1() {
    if (!tagLineText1) return;
    tagLineText1->start(kTitleTypeDelay, false, false, typingSound, std::vector<std::string>{},
                        weakly(this, [](TitleState& s, auto&&...) { s.onTagLine1Complete(); }));
}

void TitleState::onTagLine1Complete() {
    // A half-second gap between the two typed lines.
    delayTimer = flixkit::FlxTimer::create(0.5, weakly(this, &TitleState::startTagLine2), 1);
}

void TitleState::startTagLine2(flixkit::FlxTimer&) {
    if (!tagLineText2) return;
    tagLineText2->start(kTitleTypeDelay, false, false, typingSound, std::vector<std::string>{},
                        weakly(this, [](TitleState& s, auto&&...) { s.onTagLineComplete(); }));
}

// Ends the typed phase. Setting tagLineComplete lets update read input and count down, and the end
// of the camera shake plays a voice clip.
void TitleState::onTagLineComplete() {
    if (!titleLogo) return; // destroyed
    if (FlxG::sound) FlxG::sound->play("ShowTitleScreen");
    for (const auto& stars : {whiteStarExplosion, redStarExplosion, blueStarExplosion})
        stars->start(false, 0, 0.2);
    background->set_visible(true);
    presentsText->set_visible(true);
    kolbo->set_visible(true);
    startText->set_visible(true);
    tagLineComplete = true;
    titleLogo->set_visible(true);
    titleLogo->animation->play("shine");
    shineTimer = flixkit::FlxTimer::create(3, weakly(this, &TitleState::shineLogo), 0);
    textTimer = flixkit::FlxTimer::create(1.5, weakly(this, &TitleState::onTextFlash), 0);
    if (FlxG::sound) FlxG::sound->playMusic(Globals::ATTRACT_BGM, 0.5, true);
    if (FlxG::camera) FlxG::camera->shake(0.01, 0.5, weakly(this, &TitleState::kolboVoice));
}

void TitleState::shineLogo(flixkit::FlxTimer&) {
    if (titleLogo) titleLogo->animation->play("shine");
}

// Toggles every 1.5 s, and the message advances only when the text reappears. Starting shown with
// message 1: the first tick hides it, the second shows message 2, and the fourth shows message 1
// again.
void TitleState::onTextFlash(flixkit::FlxTimer&) {
    showStartText = !showStartText;
    if (showStartText) messageNum = messageNum >= 2 ? 1 : messageNum + 1;
}

void TitleState::kolboVoice() {
    const std::vector<std::int32_t> last{Globals::lastSoundSelection};
    // The previous pick goes in as the third argument, and the new pick is stored for next time. n
    // lies in 1 to 5 and indexes VOICE_CLIPS as n - 1.
    const std::int32_t n = flixkit::FlxRandom::intRanged(1, 5, &last);
    Globals::lastSoundSelection = n;
    if (FlxG::sound) FlxG::sound->play(VOICE_CLIPS[n - 1]);
}

void TitleState::update() {
    ColorCycler::Update();
    // A sound a step while the title waits: the first wave's set-up then has none left to decode.
    prepareNextStreetSound();
    // Before the reveal, and once leaving, only the base update runs: no input and no attract
    // countdown.
    if (!tagLineComplete || _leaving) {
        flixkit::FlxState::update();
        return;
    }
    startText->set_text(messageNum == 1 ? "PRESS ENTER TO PLAY" : "PRESS SPACE FOR \"HOW TO PLAY\"");
    startText->set_visible(showStartText);
    tint(startText, ColorCycler::ValdromeFlash8);
    tint(presentsText, ColorCycler::RedPulse);
    tint(tagLineText1, ColorCycler::ValdromeUltraFlash);
    tint(tagLineText2, ColorCycler::ValdromeUltraFlash);
    // While the exit dialog is open, the texts keep cycling but the countdown and all keys stop.
    if (exitDialogActive) return;

    Exit exit = Exit::None;
    // Counts only after the reveal and outside the dialog. After ATTRACT_TIME it asks for the
    // high-score table.
    attractTimer -= FlxG::elapsed;
    if (attractTimer <= 0) exit = Exit::HighScores;
    if (screenflow::startJustPressed()) {
        // Game globals are reset only when a new game is asked for.
        Globals::resetGameGlobals();
        exit = Exit::NewGame;
    }
    if (screenflow::keyJustPressed(screenflow::KEY_SPACE)) exit = Exit::Instructions;
    // A dialog asked for in the step that leaves the screen is dropped with it.
    const bool escape = screenflow::keyJustPressed(screenflow::KEY_ESCAPE);
    // Access codes are read last, so a matched code overrides any other exit asked for in the same
    // step.
    if (const Exit code = readAccessCode(); code != Exit::None) exit = code;
    if (exit != Exit::None)
        leave(exit);
    else if (escape)
        openExitDialog();
    flixkit::FlxState::update();
}

// Appends this step's keys to the shared code. Digits 1 to 9 come from either the main row or the
// numeric pad, key codes 49 to 57 or 97 to 105; zero is never read. Then come capital letters that
// appear in easterEggCode.
TitleState::Exit TitleState::readAccessCode() {
    std::string& entered = Globals::enteredCode;
    if (entered.size() < kCodeLength) {
        for (std::int32_t d = 0; d < 9; ++d)
            if (screenflow::keyJustPressed(kFirstDigitKey + d) || screenflow::keyJustPressed(kFirstNumpadKey + d))
                entered += static_cast<char>('1' + d);
        std::string letters;
        // Each letter of the easter-egg code is checked only once, so a repeated letter is
        // appended once per press.
        for (const char c : Globals::easterEggCode)
            if (c >= 'A' && c <= 'Z' && letters.find(c) == std::string::npos) letters += c;
        for (const char c : letters)
            if (screenflow::keyJustPressed(c)) entered += c;
    }
    // Checked every step. A match clears the code and returns its exit.
    if (entered == Globals::debugModeCode) {
        entered.clear();
        return Exit::DebugMenu;
    }
    if (entered == Globals::easterEggCode) {
        entered.clear();
        return Exit::Hidden;
    }
    return Exit::None;
}

void TitleState::openExitDialog() {
    exitDialogActive = true;
    // exitDialogActive stays set until the dialog's close callback clears it.
    screenflow::openExitDialog(*this, weakly(this, &TitleState::onCloseDialog));
}

void TitleState::leave(Exit exit) {
    // Set first, so that later updates read nothing while a switch or a fade is under way.
    // Exit::None undoes it.
    _leaving = true;
    switch (exit) {
    case Exit::HighScores: FlxG::switchState(std::make_shared<HighScoresState>()); break;
    case Exit::NewGame: FlxG::switchState(std::make_shared<NewsFlashState>()); break;
    case Exit::Instructions: screenflow::goToInstructions(); break;
    case Exit::DebugMenu: FlxG::switchState(std::make_shared<DebugState>()); break;
    case Exit::Hidden: FlxG::switchState(std::make_shared<HiddenState>()); break;
    case Exit::None: _leaving = false; break;
    }
}

void TitleState::destroy() {
    kolbo = titleLogo = background = nullptr;
    presentsText = startText = nullptr;
    whiteStarExplosion = redStarExplosion = blueStarExplosion = nullptr;
    // The partly typed code is a global, so it is cleared here rather than carried into the next
    // visit.
    Globals::enteredCode.clear();
    // All three timers are destroyed so none of their callbacks fires after the screen is gone.
    for (auto* timer : {&shineTimer, &delayTimer, &textTimer}) {
        if (*timer) (*timer)->destroy();
        *timer = nullptr;
    }
    flixkit::FlxState::destroy();
}

} // namespace skorvex
