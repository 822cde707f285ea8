/*
 * Shows the hero's portrait with one saying and its source between two waves, then moves to the
 * next wave. create draws a saying number not yet in Globals::kolboismsUsed, stores it in
 * kolboismNumber and builds the portrait and both texts from it. update waits for six seconds to
 * run out, a fresh ENTER press or pad button 7, and then asks for a two-second fade. Only when
 * that fade completes does onFinalFade advance Globals::currentWave, record the number as used and
 * switch to PlayState.
 */
#include "game/screens/KolboismState.h"

#include <algorithm>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/core/ColorCycler.h"
#include "game/core/Globals.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;

namespace {

// One table entry: text is the quoted saying with its line breaks already in place, and source is
// the smaller line shown beneath it.
struct Saying {
    const char* text;
    const char* source;
};

// Each line fits the width right of the portrait at the saying's size; three lines end above the
// source line.
const Saying SAYINGS_TABLE[KolboismState::SAYINGS] = {
    {"\"Rest is for the weary.\nI am merely\nmildly inconvenienced.\"", "Grit Monthly, March 1986"},
    {"\"A good plan today beats\na perfect plan\nnext Tuesday.\"", "Riverside Evening Post, 1987"},
    {"\"I never miss breakfast.\nBreakfast misses me\nwhen I'm gone.\"", "Breakfast Hour, Channel 9, 1988"},
    {"\"Some men are born heroes.\nI was born\nat six a.m. sharp.\"", "The Valdrome Gazette, May 1985"},
    {"\"The helicopter waits\nfor no one. Except me.\nIt always waits for me.\"", "Airfield Open Day speech, 1989"},
    {"\"Two things I trust:\nmy boots and my aim.\nThe boots are winning.\"", "Hard Ground Quarterly, Winter 1986"},
    {"\"Sleep when the street\nis quiet. The street\nis never quiet.\"", "Late Night with Dale Corrow, 1988"},
    {"\"Lunch is the most\nimportant meal of the day,\nafter the other two.\"", "Harbour City Food Fair, 1987"},
    {"\"I don't fear the dark.\nThe dark checks under\nits bed for me.\"", "Campfire Tales Radio Hour, 1986"},
    {"\"Every wave ends.\nThat's why they call\nit a wave.\"", "Surf & Iron Weekly, July 1988"},
    {"\"My approval rating is\nlike my haircut:\nshort and rising.\"", "The Morning Ledger, 1989"},
    {"\"I counted to ten once.\nIt took all afternoon.\nWorth it.\"", "Kids' Numbers Hour, 1985"},
    {"\"Fear knocked on my door.\nI told it to wipe\nits feet first.\"", "Doorstep Magazine, October 1987"},
    {"\"When the going gets tough,\nthe tough get\na sandwich.\"", "Second Avenue Deli opening, 1986"},
    {"\"Nobody gets left behind.\nNot even Gary.\nEspecially not Gary.\"", "Unit reunion dinner, 1988"},
    {"\"The only thing I ever lost\nwas my sunglasses.\nTwice. Same day.\"", "Lost & Found Weekly, 1987"},
    {"\"A rocket a day\nkeeps the trouble\nfar, far away.\"", "Backyard Science Show, 1989"},
    {"\"Heroes don't look\nat explosions. They\nlook at the camera.\"", "Action Film Digest, Spring 1988"},
};

// The same key code as screenflow::KEY_ENTER, kept local to this file.
constexpr std::int32_t KEY_ENTER = 13;

} // namespace

// The screen leaves by itself six seconds after it opens unless a key cuts this short.
KolboismState::KolboismState() : flixkit::FlxState() { delayTimer = 6.0; }

// Collects every number from 1 to SAYINGS that is absent from the used list, then picks one of
// them by random index. For example, with 3 and 7 used, 16 numbers remain and the index is drawn
// from 0 to 15.
std::int32_t KolboismState::drawSaying() {
    std::vector<std::int32_t> unused;
    const auto& used = Globals::kolboismsUsed;
    for (std::int32_t n = 1; n <= SAYINGS; ++n)
        if (!used || std::find(used->begin(), used->end(), n) == used->end()) unused.push_back(n);
    // Every saying shown already: the game goes on with any of them rather than waiting forever.
    if (unused.empty()) return flixkit::FlxRandom::intRanged(1, SAYINGS);
    // The random index runs from 0 to size - 1, so each remaining number is equally likely.
    return unused[static_cast<std::size_t>(flixkit::FlxRandom::intRanged(0, static_cast<std::int32_t>(unused.size()) - 1))];
}

// Numbers are 1-based, so entry Number - 1 is read, and a number out of range yields an empty
// text.
std::string KolboismState::saying(std::int32_t Number) {
    return Number >= 1 && Number <= SAYINGS ? SAYINGS_TABLE[Number - 1].text : "";
}

std::string KolboismState::source(std::int32_t Number) {
    return Number >= 1 && Number <= SAYINGS ? SAYINGS_TABLE[Number - 1].source : "";
}

// Both getters read kolboismNumber, so they give the drawn saying only after create has set it.
std::string KolboismState::getNextQuote() const { return saying(kolboismNumber); }
std::string KolboismState::getNextQuoteSource() const { return source(kolboismNumber); }

// Unlike screenflow::gamepad, this gives null when there is no pad manager, and update checks for
// that before asking about buttons.
flixkit::Ref<flixkit::FlxGamepad> KolboismState::get_gamepad() {
    if (!FlxG::gamepads) return nullptr;
    if (FlxG::gamepads->lastActive) return FlxG::gamepads->lastActive;
    return FlxG::gamepads->getByID(0);
}

// The order matters here: kolboismNumber is drawn before the texts are built, because their
// contents come from it.
void KolboismState::create() {
    FlxG::camera->bgColor = 0xFF000000;
    // The screen starts from black, flashing over two seconds.
    if (FlxG::cameras) FlxG::cameras->flash(0xFF000000, 2);
    kolboismNumber = drawSaying();
    kolboHead = std::make_shared<flixkit::FlxSprite>(80, 0, std::string("assets/images/KolboSmug.png"));
    // Only the height is centred; x stays at 80, and the texts start at x 355 to its right.
    kolboHead->y = FlxG::height / 2.0 - kolboHead->height / 2;
    add(kolboHead);
    quoteText = std::make_shared<flixkit::FlxText>(355, 305, 0, getNextQuote());
    quoteText->setFormat(Globals::TEXT_FONT, 32, 0xFFFFFFFF, std::nullopt, flixkit::FlxText::BORDER_SHADOW, 0x404040);
    quoteText->set_borderSize(4);
    quoteText->set_borderQuality(1);
    quoteText->antialiasing = false;
    add(quoteText);
    quoteSourceText = std::make_shared<flixkit::FlxText>(355, 465, 0, getNextQuoteSource());
    quoteSourceText->setFormat(Globals::TEXT_FONT, 18, 0xFFFFFFFF, std::nullopt, flixkit::FlxText::BORDER_SHADOW,
                               0x404040);
    quoteSourceText->set_borderSize(2);
    quoteSourceText->set_borderQuality(1);
    quoteSourceText->antialiasing = false;
    add(quoteSourceText);
    flixkit::FlxState::create();
}

// Any of the three triggers asks for the fade on every step it holds, and fadeOut ignores requests
// while one is running, so onFinalFade runs once.
void KolboismState::update() {
    ColorCycler::Update();
    if (delayTimer > 0) delayTimer -= FlxG::elapsed;
    // JUST_PRESSED makes only a new press of ENTER count, not a key still held down.
    const bool enter = FlxG::keys && FlxG::keys->checkStatus(KEY_ENTER, flixkit::FlxKey::JUST_PRESSED);
    const auto pad = get_gamepad();
    if (delayTimer <= 0 || enter || (pad && pad->justPressed(7))) {
        screenflow::fadeOut(*this, &KolboismState::onFinalFade, 2);
    }
    flixkit::FlxState::update();
}

// The wave counter moves on and the used list is created on first use. The number is recorded only
// here, after the fade, so it counts as shown once the screen has finished.
void KolboismState::onFinalFade() {
    Globals::currentWave += 1;
    if (!Globals::kolboismsUsed) Globals::kolboismsUsed = std::vector<std::int32_t>();
    Globals::kolboismsUsed->push_back(kolboismNumber);
    FlxG::switchState(std::make_shared<PlayState>());
}

// Drops the screen's references to its sprite and texts before the base class tears down the rest.
void KolboismState::destroy() {
    kolboHead = nullptr;
    quoteText = nullptr;
    quoteSourceText = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
