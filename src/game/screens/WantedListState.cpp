/*
 * Builds the most-wanted attract screen from a fixed table of five profiles, picked by the shared
 * Globals::nextWantedProfile. create() lays out the backdrop, frame, logo, two typewriter texts
 * and the walking figure, then starts only the name typing. The name's completion callback starts
 * the description, and the description's completion sets descriptionComplete, which lets update()
 * count attractTimer down. A 1.5 s timer drives onTextFlash, which blinks the prompt and switches
 * its message. readKeys() leaves when the countdown ends, first advancing the shared profile
 * number, and otherwise answers the escape, space, enter and gamepad inputs.
 */
#include "game/screens/WantedListState.h"

#include <array>
#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/WarningState.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

namespace {

// One table row: the display name, the sprite sheet path, the frame size in pixels, the inclusive
// frame range of the walk animation, the figure's position, and the eight description lines.
struct Profile {
    const char* name;
    const char* image;
    int frameWidth, frameHeight;
    int firstFrame, lastFrame;
    double x, y;
    std::array<const char*, 8> lines;
};

// Cartoon villains of the street, and the labourer the player brings in alive. At most 27
// characters a line, each narrow enough for the panel right of the figure.
const std::array<Profile, 5> PROFILES = {{
    {"NIQABI", "assets/images/Niqabi.png", 72, 122, 0, 9, 150, 360,
     {"HEIGHT: 5 FT 6 IN", "WEIGHT: 115 TO 135 POUNDS", "BUILD: SLIGHT AND NIMBLE", "OCCUPATION: WHEELMAN",
      "HAIR: SHORT AND PURPLE", "EYES: SHIFTY", "CAUTION: HURLS POTS",
      "FROM THE ROOFTOPS."}},
    {"BLACK PANTHER", "assets/images/Panther.png", 152, 144, 10, 19, 80, 338,
     {"HEIGHT: 6 FT 3 IN", "WEIGHT: 170 TO 190 POUNDS", "BUILD: BUILT LIKE A SAFE", "OCCUPATION: SAFECRACKER",
      "HAIR: SLICKED BACK", "EYES: NEVER SEEN TO BLINK", "CAUTION: FAST ON THE",
      "TRIGGER. USE COVER."}},
    {"CLERIC", "assets/images/Cleric.png", 72, 158, 0, 9, 150, 324,
     {"HEIGHT: 5 FT 10 IN", "WEIGHT: 160 TO 180 POUNDS", "BUILD: LONG AND BONY", "OCCUPATION: SCHEMER",
      "HAIR: WILD AND SILVER", "EYES: A HYPNOTIC STARE", "CAUTION: SENDS HIS GANG",
      "AHEAD. NEVER FIGHTS FAIR."}},
    {"DAY LABORER", "assets/images/Laborer.png", 64, 106, 0, 9, 150, 376,
     {"HEIGHT: 5 FT 8 IN", "WEIGHT: 150 TO 175 POUNDS", "BUILD: STURDY", "OCCUPATION: BRICKLAYER",
      "HAIR: UNDER A HARD HAT", "EYES: ON THE NEXT JOB", "BRING IN ALIVE AND UNHURT", "FOR THE ZONE BONUS."}},
    {"BANDITO", "assets/images/Bandito.png", 136, 162, 0, 8, 125, 316,
     {"HEIGHT: 6 FT 0 IN", "WEIGHT: 210 TO 240 POUNDS", "BUILD: BARREL-CHESTED", "OCCUPATION: TRAIN ROBBER",
      "HAIR: SINGED AT THE EDGES", "EYES: RED FROM NO SLEEP", "CAUTION: LOBS DYNAMITE",
      "IF CORNERED. KEEP BACK."}},
}};

// Maps the 1-based profile number to its row, so 3 gives PROFILES[2] (CLERIC). Numbers outside
// 1..5, such as 0 or 6, give nullptr, and every caller must handle that.
const Profile* profileOf(std::int32_t number) {
    if (number < 1 || number > static_cast<std::int32_t>(PROFILES.size())) return nullptr;
    return &PROFILES[static_cast<std::size_t>(number - 1)];
}

// The delay passed as the first argument of start() for both typewriters, so the name and the
// description type at the same pace.
constexpr double kWantedTypeDelay = 0.05;

} // namespace

std::string WantedListState::profileName(std::int32_t profile) {
    const Profile* p = profileOf(profile);
    return p ? p->name : "";
}

// Joins the lines with '\n' only between them, skipping the separator while text is still empty:
// "A", "B" gives "A\nB" with no trailing newline.
std::string WantedListState::profileDescription(std::int32_t profile) {
    const Profile* p = profileOf(profile);
    if (!p) return "";
    std::string text;
    for (const char* line : p->lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

// Both getters read Globals::nextWantedProfile on every call, so the texts follow whatever number
// is current when create() runs.
std::string WantedListState::getNextWantedName() const { return profileName(Globals::nextWantedProfile); }
std::string WantedListState::getNextWantedDescription() const {
    return profileDescription(Globals::nextWantedProfile);
}

Ref<flixkit::FlxGamepad> WantedListState::get_gamepad() const { return screenflow::gamepad(); }

// Makes a typed text at x 360 and the given y, with field width FlxG::width − 30 and size 48, and
// adds it to the state so it updates and draws. It is returned without being started. With the
// cursor hidden and autoErase off, the finished text stays on screen.
Ref<flixkit::FlxTypeText> WantedListState::typewriter(double y, const std::string& text) {
    auto typed = std::make_shared<flixkit::FlxTypeText>(360, y, FlxG::width - 30, text, 48, false);
    typed->set_font(Globals::TEXT_FONT);
    typed->showCursor = false;
    typed->autoErase = false;
    typed->set_color(0xFFFFFF);
    typed->set_borderStyle(flixkit::FlxText::BORDER_SHADOW);
    typed->set_borderColor(0x00000000);
    typed->set_borderSize(4);
    typed->set_borderQuality(1);
    add(typed);
    return typed;
}

// Leaves wantedCharacter null and adds nothing when the profile number is out of range. update()
// and destroy() never touch the figure, so that case needs no guard elsewhere.
void WantedListState::makeFigure() {
    const Profile* p = profileOf(Globals::nextWantedProfile);
    if (!p) return;
    wantedCharacter = std::make_shared<flixkit::FlxSprite>(p->x, p->y);
    // Loads the sheet as animated frames of the profile's size. The loop below lists the inclusive
    // range, so the Panther's 10..19 gives ten frames, looped at 10 per second and drawn at double
    // scale.
    wantedCharacter->loadGraphic(std::string(p->image), true, p->frameWidth, p->frameHeight, true);
    std::vector<std::int32_t> frames;
    for (int f = p->firstFrame; f <= p->lastFrame; ++f) frames.push_back(f);
    wantedCharacter->animation->add("walk", frames, 10, true);
    wantedCharacter->animation->play(std::string("walk"));
    wantedCharacter->scale->set(2, 2);
    add(wantedCharacter);
}

void WantedListState::create() {
    // The sound is made first because both typewriters get it as their typing sound in start().
    typingSound = std::make_shared<flixkit::FlxSound>();
    typingSound->loadStream("assets/sounds/Type.wav", false, false);
    add(typingSound);

    // Horizontal repeat only, moving left at 85 px/s. It is added before the FBI frame, so the
    // frame draws over the scrolling band.
    wantedBackdrop = std::make_shared<flixkit::FlxBackdrop>(std::string("assets/images/WantedBackdrop.png"), 1, 0,
                                                            true, false);
    wantedBackdrop->setPosition(61, 205);
    wantedBackdrop->velocity->set(-85, 0);
    add(wantedBackdrop);
    background = std::make_shared<flixkit::FlxSprite>(0, 0, std::string("assets/images/FBI.png"));
    add(background);
    titleLogo = std::make_shared<flixkit::FlxSprite>(0, 60, std::string("assets/images/MostWantedLogo.png"));
    // Centres the logo: on a screen 1280 wide, a logo 600 wide gets x = 640 − 300 = 340.
    titleLogo->x = FlxG::width / 2.0 - titleLogo->width / 2.0;
    add(titleLogo);

    wantedNameText = typewriter(201, getNextWantedName());
    typedText = typewriter(253, getNextWantedDescription());
    makeFigure();

    // Only the name starts typing here. Its completion callback goes through weakly(this, ...) to
    // onNameComplete, which starts the description.
    wantedNameText->start(kWantedTypeDelay, false, false, typingSound, std::vector<std::string>(),
                          weakly(this, [](WantedListState& s, auto&&...) { s.onNameComplete(); }));

    startText = screenflow::screenText(0, 630, FlxG::width, "PRESS ENTER TO PLAY", 60);
    startText->set_borderQuality(1);
    add(startText);
    copyrightText = screenflow::screenText(0, 700, FlxG::width, "(C) 2026 FIZZWICK AND GORVANE", 36);
    copyrightText->set_borderQuality(1);
    add(copyrightText);

    // textTimer is not added to the state, so destroy() ends it explicitly.
    textTimer = flixkit::FlxTimer::create(
        1.5, weakly(this, [](WantedListState& s, flixkit::FlxTimer& timer) { s.onTextFlash(&timer); }), 0);
    flixkit::FlxState::create();
}

void WantedListState::onNameComplete() {
    // typedText is null once destroy() has run, and then nothing is started.
    if (!typedText) return;
    typedText->start(kWantedTypeDelay, false, false, typingSound, std::vector<std::string>(),
                     weakly(this, [](WantedListState& s, auto&&...) { s.onDescriptionComplete(); }));
}

// Starting from visible with message 1, successive calls give hidden; visible with message 2;
// hidden; visible with message 3, wrapped to 1. So each visible period shows the other message.
void WantedListState::onTextFlash(flixkit::FlxTimer*) {
    showStartText = !showStartText;
    if (showStartText && ++messageNum == 3) messageNum = 1;
}

void WantedListState::readKeys() {
    // Runs once, when the countdown has ended. The profile number wraps after maxWantedProfiles,
    // and the new number's parity picks the next screen: with a maximum of 5, 1 becomes 2 (even,
    // warning screen), and 5 becomes 6, wrapped to 1 (odd, instructions).
    if (attractTimer <= 0 && !_leaving) {
        _leaving = true;
        Globals::nextWantedProfile += 1;
        if (Globals::nextWantedProfile > Globals::maxWantedProfiles) Globals::nextWantedProfile = 1;
        if (Globals::nextWantedProfile % 2 == 0)
            FlxG::switchState(std::make_shared<WarningState>());
        else
            screenflow::goToInstructions();
    }
    if (screenflow::keyJustPressed(screenflow::KEY_ESCAPE)) {
        // Setting exitDialogActive makes update() skip the prompt, the countdown, the keys and the
        // base update until onCloseDialog clears it.
        exitDialogActive = true;
        screenflow::openExitDialog(*this, weakly(this, &WantedListState::onCloseDialog));
    }
    if (screenflow::keyJustPressed(screenflow::KEY_SPACE)) screenflow::goToInstructions();
    // Held ENTER counts here, unlike on the other attract screens.
    const auto pad = get_gamepad();
    // The FlxG::keys check lets this line run when no keyboard object exists. Either of two
    // gamepad buttons also starts a game.
    if ((FlxG::keys && FlxG::keys->checkStatus(screenflow::KEY_ENTER, flixkit::FlxKey::PRESSED)) || pad->justPressed(7) ||
        pad->justPressed(9))
        screenflow::startNewGame();
}

void WantedListState::update() {
    // The colour cycles and the two tints keep running while the exit dialog is open. Returning
    // early also skips FlxState::update, so the typing, the backdrop and the figure pause with it.
    if (!startText) return; // destroyed
    ColorCycler::Update();
    tint(startText, ColorCycler::ValdromeFlash8);
    tint(wantedNameText, ColorCycler::RedPulse);
    if (exitDialogActive) return;

    startText->set_text(messageNum == 1 ? "PRESS ENTER TO PLAY" : "PRESS SPACE FOR \"HOW TO PLAY\"");
    startText->set_visible(showStartText);
    // The countdown starts only once the description has finished typing. From 10.0 at 60 frames
    // per second, that is about 600 frames.
    if (descriptionComplete) attractTimer -= FlxG::elapsed;
    readKeys();
    flixkit::FlxState::update();
}

void WantedListState::destroy() {
    // Clearing startText is what update() checks at its top to tell that the screen has been
    // destroyed.
    background = titleLogo = wantedCharacter = nullptr;
    wantedBackdrop = nullptr;
    typedText = wantedNameText = nullptr;
    typingSound = nullptr;
    startText = copyrightText = nullptr;
    if (textTimer) textTimer->destroy();
    textTimer = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
