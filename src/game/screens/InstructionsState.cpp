/*
 * Builds the how-to-play screen and runs its frame. create adds the backdrop, four entity groups,
 * the cast and the texts in that order, then starts the first text with the player walking right.
 * update cycles the colours and tints the shown texts every frame; unless the exit dialog is open,
 * it also steps the phase and checks the skip and exit keys. The two tables pair each control
 * picture and text with the member it fills through a pointer to member, so buildTexts,
 * colourTexts and destroy all walk the same rows.
 */
#include "game/screens/InstructionsState.h"

#include <array>
#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/Rocket.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/screens/ScreenFlow.h"
#include "platform/text/TextField.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

namespace {

// Written to the camera's bgColor in create, and only when a camera exists.
constexpr std::uint32_t kBackground = 0xFF08105A;
// Shadow colour shared by the typewriter texts and the skip prompt.
constexpr std::uint32_t kShadow = 0x404040;
// Length of the fade to the title, whether a skip key or the end of the text chain starts it.
constexpr double kFinalFadeSeconds = 2.0;

// One control picture: the member it fills, its image, its position and whether it shows from the
// start. Only the movement picture starts shown; the text chain reveals the others.
struct ControlPicture {
    Ref<flixkit::FlxSprite> InstructionsState::*member;
    const char* picture;
    double x, y;
    bool visible;
};

// In the order they are made; each control picture is followed by its text.
constexpr std::array<ControlPicture, 5> kControls = {{
    {&InstructionsState::movementControls, "assets/images/PlayMovement.png", 65, 175, true},
    {&InstructionsState::shootControls, "assets/images/PlayShoot.png", 151, 214, false},
    {&InstructionsState::rocketControls, "assets/images/PlayRocket.png", 151, 214, false},
    {&InstructionsState::sprintControls, "assets/images/PlaySprint.png", 81, 360, false},
    {&InstructionsState::specialControls, "assets/images/PlaySpecial.png", 81, 360, false},
}};

using TextMember = InstructionsState::TypeTextRef InstructionsState::*;

// One typewriter text: the member it fills, its position, the colour it cycles through and its
// words. cycle holds the address of a ColorCycler static, not a copy, so colourTexts reads the
// value that ColorCycler::Update has just set.
struct TypedLine {
    TextMember member;
    double x, y;
    std::uint32_t* cycle; // the ColorCycler colour it takes while shown
    const char* text;
};

// In the order they are made (after the control pictures they explain).
const std::array<TypedLine, 13> kTexts = {{
    {&InstructionsState::movementText, 440, 200, &ColorCycler::ValdromeFlash8,
     "MOVE KOLBO WITH THE KEYBOARD\nARROW KEYS OR USE THE GAMEPAD\nLEFT ANALOG STICK / D-PAD."},
    {&InstructionsState::shootText, 440, 200, &ColorCycler::ValdromeFlash8,
     "SHOOT YOUR ASSAULT RIFLE\nWITH THE KEYBOARD CTRL KEY\nOR GAMEPAD \"A\" BUTTON."},
    {&InstructionsState::rocketText, 440, 200, &ColorCycler::ValdromeFlash8,
     "LAUNCH ROCKETS (IF EQUIPPED)\nWITH THE KEYBOARD ALT KEY\nOR GAMEPAD \"B\" BUTTON."},
    {&InstructionsState::sprintText, 440, 330, &ColorCycler::RGB,
     "YOU CAN SPRINT AS LONG AS\nYOUR STAMINA BAR IS FILLED\nUSING THE KEYBOARD SHIFT\n"
     "KEY OR GAMEPAD \"Y\" BUTTON."},
    {&InstructionsState::specialText, 440, 330, &ColorCycler::ValdromeUltraFlash,
     "LAUNCH A SPECIAL ATTACK (IF\nYOUR APPROVAL RATING IS AT\n100%) USING THE KEYBOARD SPACE\n"
     "KEY OR GAMEPAD \"X\" BUTTON."},
    {&InstructionsState::bankerText, 90, 200, &ColorCycler::ValdromeFlash8,
     "SAVE THE BANKERS FROM THE PANTHER GANG (IN\nFLASHING SHADES) BY RUNNING INTO THEM."},
    {&InstructionsState::pantherText, 95, 200, &ColorCycler::ValdromeFlash8,
     "ENEMIES TAKE MULTIPLE SHOTS BEFORE THEY DIE..."},
    {&InstructionsState::bimboText, 105, 200, &ColorCycler::ValdromeFlash8,
     "RESCUE BLONDES FROM THE HYPNOTISTS BEFORE\nTHEY ARE TURNED INTO GANG RECRUITS!"},
    {&InstructionsState::niqabiText, 60, 200, &ColorCycler::ValdromeFlash8,
     "WATCH OUT FOR BOMBERS! THEY EXPLODE NEAR YOU\nLEAVING BEHIND A HAILSTORM OF SHRAPNEL."},
    {&InstructionsState::laborerText, 90, 200, &ColorCycler::ValdromeFlash8,
     "ROUND UP THE RUNAWAY BUILDERS TO FINISH THE\nCITY PARK. THEY COUNT FOR MORE UNHURT!"},
    {&InstructionsState::dorsyText, 90, 200, &ColorCycler::ValdromeFlash8,
     "GRAB DORSY, IF YOU CAN FIND HER, AS AN ALLY\nAGAINST YOUR ENEMIES BY RUNNING INTO HER\nON THE STREET."},
    {&InstructionsState::steakText, 90, 320, &ColorCycler::RGB,
     "PICKUP KOLBO STEAKS TO INCREASE YOUR HEALTH."},
    {&InstructionsState::rocketLauncherText, 90, 370, &ColorCycler::ValdromeUltraFlash,
     "PICKUP ROCKET LAUNCHERS TO INCREASE YOUR\nSUPPLY OF ROCKETS."},
}};

// Point size of every typewriter text; the skip prompt sets its own size of 28.
constexpr double kTextSize = 36;

// Makes a white typewriter text with no cursor and autoErase off, so a finished text stays up
// until the chain hides it.
Ref<flixkit::FlxTypeText> typewriterText(double x, double y, const char* text) {
    auto field = std::make_shared<flixkit::FlxTypeText>(x, y, 0, text, kTextSize, false);
    field->set_font(Globals::TEXT_FONT);
    field->showCursor = false;
    field->autoErase = false;
    field->antialiasing = false;
    // Only a base colour: colourTexts retints every shown text each frame.
    field->set_color(0xFFFFFF);
    field->setBorderStyle(flixkit::FlxText::BORDER_SHADOW, kShadow, 4.0, 1.0);
    return field;
}

} // namespace

// update calls justPressed on the result without a null check, so this must return a usable pad.
Ref<flixkit::FlxGamepad> InstructionsState::get_gamepad() const {
    return screenflow::gamepad();
}

// The order matters. Things added earlier draw beneath, so the backdrop goes first and the texts
// last. The groups must exist before buildCast, which puts actors into pickups and entities.
void InstructionsState::create() {
    // With no camera the background colour is simply not set.
    if (FlxG::camera) FlxG::camera->bgColor = kBackground;
    instructionsScreen =
        std::make_shared<flixkit::FlxSprite>(0, 0, std::string("assets/images/InstructionsScreen.png"));
    add(instructionsScreen);
    // The order of the groups here also sets their draw order: pick-ups at the bottom, shards on
    // top.
    for (auto* group : {&pickups, &entities, &bullets, &shards}) {
        *group = std::make_shared<EntityGroup>();
        add(*group);
    }
    // The player is added straight to the state after the groups, so it draws above every grouped
    // actor.
    buildCast();
    buildTexts();
    // Start of the text chain: onMovementComplete runs once the movement text has finished typing.
    startText(movementText, &InstructionsState::onMovementComplete);
    // Until this line currentPhase is NONE, whose step does nothing.
    currentPhase = Phase::MOVEMENT_RIGHT;
}

// The first five rows of kTexts must explain the five rows of kControls, in the same order,
// because they are paired by index.
void InstructionsState::buildTexts() {
    // Pictures and texts interleave: each control picture comes just before its text.
    const auto addControl = [this](const ControlPicture& c) {
        auto picture = std::make_shared<flixkit::FlxSprite>(0, 0, std::string(c.picture));
        picture->setPosition(c.x, c.y);
        picture->set_visible(c.visible);
        this->*c.member = picture;
        add(picture);
    };
    const auto addText = [this](const TypedLine& t) {
        this->*t.member = typewriterText(t.x, t.y, t.text);
        add(this->*t.member);
    };
    // Index 0 to 4: each picture is added, and then its text, so the text draws over the picture.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        addControl(kControls[i]);
        addText(kTexts[i]);
    }
    // The remaining eight texts have no picture.
    for (std::size_t i = kControls.size(); i < kTexts.size(); ++i) addText(kTexts[i]);

    // A plain FlxText as wide as the screen, not a typewriter text, so it shows in full at once.
    continueText = std::make_shared<flixkit::FlxText>(0, 0, FlxG::width, "PRESS ENTER TO SKIP");
    continueText->setFormat(Globals::TEXT_FONT, 28, 0xFFFFFFFF, "center");
    continueText->setBorderStyle(flixkit::FlxText::BORDER_SHADOW, kShadow, 4.0, 1.0);
    // Placed after setFormat so the measured width is final; when width equals FlxG::width, x
    // comes out as 0.
    continueText->x = FlxG::width / 2.0 - continueText->width / 2.0;
    continueText->y = 720;
    continueText->antialiasing = false;
    add(continueText);
}

// A null or hidden text keeps its colour; the skip prompt is tinted every frame with RedPulse.
void InstructionsState::colourTexts() {
    for (const auto& t : kTexts) {
        const auto& text = this->*t.member;
        if (text && text->visible) tint(text, *t.cycle);
    }
    tint(continueText, ColorCycler::RedPulse);
}

// ColorCycler::Update runs before the tinting, so every text takes this frame's colours.
void InstructionsState::update() {
    ColorCycler::Update();
    colourTexts();
    // While the dialog is open, the phase step, the key checks and the base update are all
    // skipped, so the members are not updated.
    if (exitDialogActive) return;
    stepPhase();
    if (screenflow::keyJustPressed(screenflow::KEY_ESCAPE)) openExitDialog();
    const auto pad = get_gamepad();
    // ENTER counts while held, but pad buttons 7 and 9 only on the frame they go down. Holding
    // ENTER calls startFinalFade every frame, which relies on repeat requests doing nothing.
    if ((FlxG::keys && FlxG::keys->checkStatus(screenflow::KEY_ENTER, flixkit::FlxKey::PRESSED)) ||
        pad->justPressed(7) || pad->justPressed(9))
        startFinalFade();
    flixkit::FlxState::update();
}

// The flag is set before the dialog opens, so the next update already returns early. onCloseDialog
// clears it through a weak callback.
void InstructionsState::openExitDialog() {
    exitDialogActive = true;
    screenflow::openExitDialog(*this, weakly(this, &InstructionsState::onCloseDialog));
}

void InstructionsState::startFinalFade() {
    screenflow::fadeOut(*this, &InstructionsState::onFinalFade, kFinalFadeSeconds);
}

void InstructionsState::onFinalFade() {
    // The wanted list goes on to its next profile: only a new game starts the profiles again.
    const std::int32_t profile = Globals::nextWantedProfile;
    // The reset also wipes nextWantedProfile, so the saved value is written back on the next line.
    Globals::resetGameGlobals();
    Globals::nextWantedProfile = profile;
    screenflow::goToTitle();
}

void InstructionsState::onCloseDialog() {
    exitDialogActive = false;
}

// The timers are destroyed first, so no pending delay or volley fires into a state that is being
// torn down.
void InstructionsState::destroy() {
    if (delayTimer) delayTimer->destroy();
    if (shotTimer) shotTimer->destroy();
    delayTimer = shotTimer = nullptr;
    instructionsScreen = nullptr;
    movementControls = shootControls = rocketControls = specialControls = sprintControls = nullptr;
    // The texts are released through the same table that built them, so a new row needs no extra
    // line here.
    for (const auto& t : kTexts) this->*t.member = nullptr;
    continueText = nullptr;
    pickups = entities = bullets = shards = nullptr;
    chunkEmitter = bloodEmitter = smokeEmitter = nullptr;
    bullet = nullptr;
    rocket = nullptr;
    player = banker = superPanther = cleric = bimbo = niqabi = laborer = dorsy = kolboSteak = rocketLauncher =
        nullptr;
    // The base destroy runs last, after every member reference has been dropped.
    flixkit::FlxState::destroy();
}

} // namespace skorvex
