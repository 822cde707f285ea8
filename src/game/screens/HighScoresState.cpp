/*
 * Drives the high-score screen from the shared table. Create releases wave sheets, loads or
 * defaults the table, ranks the last score when Globals::validatePlayerScore is set, and builds
 * every sprite once, most of them hidden. Each frame, update picks display or entry mode, and
 * those change only visibility, text and colour. Pad and keyboard moves go through moveSlot and
 * moveLetter into Globals::playerInitials. confirmInitials hands the joined string to the table
 * and switches to display mode. A repeating timer flips showStartText and messageNum, which
 * display mode reads.
 */
#include "game/screens/HighScoresState.h"

#include <cstdio>
#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/WaveSheets.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

namespace {
// Row n's top is kRowTop + kRowStep * n: row 0 at 165, row 5 at 540.
constexpr double kRowTop = 165;
// A notice sits in the heading's place, above the first row.
constexpr double kTableNoticeY = 36;
constexpr double kRowStep = 75;
// Seconds a pad move holds off the next one; moveSlot and moveLetter set it and updateEntryMode
// counts it down to 0.
constexpr double kRepeatDelay = 0.25;
// Left edge of each entry letter, 66 px apart; shadows go 4 px right and 4 px down of these.
constexpr std::array<double, 3> kLetterX = {202, 268, 334};

Ref<flixkit::FlxBitmapFont> gridText(bool shadow, double x, double y, const std::string& text,
                                     const std::string& align) {
    // Shadow and plain text come from separate sheets; callers place the shadow copy 4 px right
    // and down of the plain one.
    auto font = std::make_shared<flixkit::FlxBitmapFont>(
        shadow ? "assets/fonts/BlockFontShadow.png" : "assets/fonts/BlockFont.png", 62, 64, Globals::textSet, 10, 2, 2);
    font->setText(text, false, 4, 2, align, false);
    font->x = x;
    font->y = y;
    return font;
}

Ref<flixkit::FlxSprite> centredLogo(const char* path) {
    auto logo = std::make_shared<flixkit::FlxSprite>(0, 30, path);
    logo->x = FlxG::width / 2.0 - logo->width / 2.0;
    logo->set_visible(false);
    return logo;
}

// Hat or stick past the threshold on one axis: -1, 0 or 1.
int padDirection(const Ref<flixkit::FlxGamepad>& pad, bool vertical) {
    // The hat counts by sign alone; the axis must pass analogMovementThreshold, so small drift
    // gives 0. Negatives are tested first, so hat up with stick down reads -1.
    const double hat = vertical ? pad->hat->y : pad->hat->x;
    const double axis = pad->getAxis(vertical ? 1 : 0);
    if (hat < 0 || axis < -Globals::analogMovementThreshold) return -1;
    if (hat > 0 || axis > Globals::analogMovementThreshold) return 1;
    return 0;
}

std::uint32_t rwb(int n) {
    const std::array<std::uint32_t, 6> cycle = {ColorCycler::RWB1, ColorCycler::RWB2, ColorCycler::RWB3,
                                                ColorCycler::RWB4, ColorCycler::RWB5, ColorCycler::RWB6};
    // n runs 1 to 6 and picks RWB1 to RWB6.
    return cycle[static_cast<std::size_t>(n - 1)];
}
} // namespace

std::string HighScoresState::rowLabel(int row, const std::string& initials) {
    return std::to_string(row) + "." + initials;
}

std::string HighScoresState::scoreLabel(std::int32_t score) {
    char text[16];
    // Zero-padded to eight digits: 12500 becomes "00012500".
    std::snprintf(text, sizeof text, "%08d", static_cast<int>(score));
    return text;
}

Ref<flixkit::FlxGamepad> HighScoresState::get_gamepad() const { return screenflow::gamepad(); }

void HighScoresState::create() {
    // Every game ends here: the sheets its last wave kept are not needed before the next game.
    WaveSheets::releaseAll();
    // Choices in order: space at index 0, then A to Z at 1 to 26; playerInitialsIndex starts each
    // slot at 1, which is "A".
    validInitials = {" "};
    for (char c = 'A'; c <= 'Z'; ++c) validInitials.emplace_back(1, c);

    // An engaged but empty list; either the load or the defaults then fill it with six rows, which
    // the row loop below reads by index.
    Globals::highScores = std::vector<HighScoreData>();
    background = std::make_shared<flixkit::FlxSprite>(0, 0, "assets/images/DarkFlag.png");
    add(background);
    table.bind();
    if (!loadHighScores()) initializeHighScores();
    // A ranking score switches to entry mode at its row; otherwise scoreIndex stays 0. The flag is
    // cleared either way, so a later visit does not rank the same score again.
    if (Globals::validatePlayerScore) {
        scoreIndex = checkPlayerRanking();
        if (scoreIndex >= 0)
            playerNameEntryMode = true;
        else
            scoreIndex = 0;
    }
    Globals::validatePlayerScore = false;

    if (FlxG::sound) {
        // Entry mode starts the high-score music. Display mode starts the attract music only when
        // no track holds a channel, so one already playing carries on.
        if (playerNameEntryMode)
            FlxG::sound->playMusic(Globals::HIGHSCORE_BGM, 0.5, true);
        else if (!FlxG::sound->music || !FlxG::sound->music->channel())
            FlxG::sound->playMusic(Globals::ATTRACT_BGM, 0.5, true);
    }

    titleLogo1 = centredLogo("assets/images/DidaDorudereLogo.png");
    add(titleLogo1);
    titleLogo2 = centredLogo("assets/images/EnterInitialsLogo.png");
    add(titleLogo2);
    const auto& rows = *Globals::highScores;
    for (int n = 0; n < ROWS; ++n) {
        const double y = kRowTop + kRowStep * n;
        const auto& row = rows[static_cast<std::size_t>(n)];
        const std::string label = rowLabel(n + 1, row.PlayerInitials);
        const std::string score = scoreLabel(row.PlayerScore);
        const auto i = static_cast<std::size_t>(n);
        initialsShadows[i] = gridText(true, 74, y + 4, label, flixkit::FlxBitmapFont::ALIGN_LEFT);
        initialsLines[i] = gridText(false, 70, y, label, flixkit::FlxBitmapFont::ALIGN_LEFT);
        scoreShadows[i] = gridText(true, 436, y + 4, score, flixkit::FlxBitmapFont::ALIGN_RIGHT);
        scoreLines[i] = gridText(false, 432, y, score, flixkit::FlxBitmapFont::ALIGN_RIGHT);
        add(initialsShadows[i]);
        add(initialsLines[i]);
        add(scoreShadows[i]);
        add(scoreLines[i]);
    }

    const auto hidden = [this](Ref<flixkit::FlxText> text) {
        text->set_visible(false);
        add(text);
        return text;
    };
    startText = hidden(screenflow::screenText(0, 630, FlxG::width, "PRESS ENTER TO PLAY", 60));
    copyrightText = hidden(screenflow::screenText(0, 700, FlxG::width, "A FIZZWICK ARCADE PRODUCTION", 36));
    // Each key name is lit by a copy drawn over its place in the centred line. The places are
    // measured in the font the lines use, so the copies sit on their words whatever its widths.
    const auto width = [](const std::string& text) {
        // Measured with a left-aligned text at the instruction lines' size 48, so widths come from
        // the font's own glyphs.
        return screenflow::screenText(0, 0, 0, text, 48, "left")->get_textField()->get_textWidth();
    };
    const auto keyAt = [&](const std::string& line, const std::string& key, double y) {
        // For "[UP]/[DOWN] TO CHANGE LETTER", [DOWN] starts at the centred line's left edge plus
        // the width of "[UP]/".
        const double start = (FlxG::width - width(line)) / 2;
        return hidden(screenflow::screenText(start + width(line.substr(0, line.find(key))), y, 0, key, 48, "left"));
    };
    const std::string lines[3] = {"[UP]/[DOWN] TO CHANGE LETTER", "[LEFT]/[RIGHT] TO SELECT LETTER",
                                  "[ENTER] TO SAVE WHEN DONE"};
    instructionLines[0] = hidden(screenflow::screenText(0, 625, FlxG::width, lines[0], 48));
    highlights[0] = keyAt(lines[0], "[UP]", 625);
    highlights[1] = keyAt(lines[0], "[DOWN]", 625);
    instructionLines[1] = hidden(screenflow::screenText(0, 665, FlxG::width, lines[1], 48));
    highlights[2] = keyAt(lines[1], "[LEFT]", 665);
    highlights[3] = keyAt(lines[1], "[RIGHT]", 665);
    instructionLines[2] = hidden(screenflow::screenText(0, 705, FlxG::width, lines[2], 48));
    highlights[4] = keyAt(lines[2], "[ENTER]", 705);

    for (std::size_t k = 0; k < 3; ++k) {
        // Uses the initials in Globals::playerInitials, or "A" for a slot it lacks.
        const std::string letter = k < Globals::playerInitials.size() ? Globals::playerInitials[k] : "A";
        playerInitialShadows[k] = gridText(true, 0, 0, letter, flixkit::FlxBitmapFont::ALIGN_LEFT);
        playerInitials[k] = gridText(false, 0, 0, letter, flixkit::FlxBitmapFont::ALIGN_LEFT);
        playerInitialShadows[k]->set_visible(false);
        playerInitials[k]->set_visible(false);
        add(playerInitialShadows[k]);
        add(playerInitials[k]);
    }

    // onTextFlash runs on each 1.5 s tick of this timer.
    textTimer = flixkit::FlxTimer::create(1.5, weakly(this, [](HighScoresState& s, auto&&...) { s.onTextFlash(); }), 0);
    _noticeText = screenflow::addNotice(*this, _notice, kTableNoticeY);
}

void HighScoresState::onTextFlash() {
    showStartText = !showStartText;
    // messageNum moves on only as the prompt reappears: shown as 1, hidden, shown as 2, hidden,
    // shown as 1.
    if (showStartText) messageNum = messageNum >= 2 ? 1 : messageNum + 1;
}

void HighScoresState::colourRows() {
    for (std::size_t i = 0; i < ROWS; ++i) {
        std::uint32_t initials = rwb(static_cast<int>(i) + 1);
        // Initials run forward through the cycle and scores run backward, so row 1's score takes
        // RWB6 and row 6's takes RWB1.
        std::uint32_t score = rwb(ROWS - static_cast<int>(i));
        // The row numbered lastHighScoreEntryNumber flashes in both columns unless playerScore is
        // 0.
        if (Globals::playerScore != 0 && Globals::lastHighScoreEntryNumber == static_cast<int>(i) + 1)
            initials = score = ColorCycler::ValdromeUltraFlash;
        initialsLines[i]->set_color(initials);
        scoreLines[i]->set_color(score);
    }
}

void HighScoresState::update() {
    ColorCycler::Update();
    if (playerNameEntryMode)
        updateEntryMode();
    else
        updateDisplayMode();
}

void HighScoresState::updateDisplayMode() {
    startText->set_text(messageNum == 1 ? "PRESS ENTER TO PLAY" : "PRESS SPACE FOR \"HOW TO PLAY\"");
    startText->set_visible(showStartText);
    // The logo gives way while the notice is visible, since the notice sits in the heading's
    // place.
    titleLogo1->set_visible(!noticeShown());
    copyrightText->set_visible(true);
    titleLogo2->set_visible(false);
    for (const auto& t : instructionLines) t->set_visible(false);
    for (const auto& t : highlights) t->set_visible(false);
    for (std::size_t k = 0; k < 3; ++k) {
        playerInitials[k]->set_visible(false);
        playerInitialShadows[k]->set_visible(false);
    }
    colourRows();
    tint(startText, ColorCycler::ValdromeFlash8);
    // While the exit dialog is open, the countdown, every key and the base update are skipped
    // until onCloseDialog clears the flag.
    if (exitDialogActive) return;

    // attractTimer counts down only in display mode, so after initials are entered the 10 s start
    // from there; on expiry the music is set to 0.5 volume and the screen moves on.
    attractTimer -= FlxG::elapsed;
    if (attractTimer <= 0) {
        if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(0.5);
        screenflow::goToAfterHighScores();
    }
    if (screenflow::keyJustPressed(screenflow::KEY_ESCAPE)) {
        exitDialogActive = true;
        screenflow::openExitDialog(*this, weakly(this, &HighScoresState::onCloseDialog));
    }
    if (screenflow::keyJustPressed(screenflow::KEY_SPACE)) screenflow::goToInstructions();
    if (screenflow::startJustPressed()) screenflow::startNewGame();
    flixkit::FlxState::update();
}

void HighScoresState::updateEntryMode() {
    // Counted down and clamped to exactly 0, since padReady tests for equality with 0.
    if (Globals::analogStickDelay > 0) {
        Globals::analogStickDelay -= FlxG::elapsed;
        if (Globals::analogStickDelay < 0) Globals::analogStickDelay = 0;
    }
    titleLogo1->set_visible(false);
    startText->set_visible(false);
    copyrightText->set_visible(false);
    titleLogo2->set_visible(!noticeShown());
    for (const auto& t : instructionLines) t->set_visible(true);
    for (const auto& t : highlights) t->set_visible(true);

    // The entry letters sit on the ranked row: scoreIndex 2 puts them at 165 + 75 * 2 = 315.
    initialsYPos = kRowTop + kRowStep * scoreIndex;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string& letter = Globals::playerInitials[k];
        playerInitials[k]->set_text(letter);
        playerInitialShadows[k]->set_text(letter);
        playerInitials[k]->x = kLetterX[k];
        playerInitials[k]->y = initialsYPos;
        playerInitialShadows[k]->x = kLetterX[k] + 4;
        playerInitialShadows[k]->y = initialsYPos + 4;
        playerInitials[k]->set_visible(true);
        playerInitialShadows[k]->set_visible(true);
        // The selected slot cycles through RGB; the other two flash.
        playerInitials[k]->set_color(static_cast<int>(k) == currentSelectInitial ? ColorCycler::RGB
                                                                                 : ColorCycler::ValdromeUltraFlash);
    }
    colourRows();
    for (const auto& t : instructionLines) tint(t, ColorCycler::ValdromeFlash8);
    for (const auto& t : highlights) tint(t, ColorCycler::ValdromeUltraFlash);

    // Confirming clears playerNameEntryMode, so the movement checks below are skipped in the same
    // frame.
    if (screenflow::startJustPressed()) confirmInitials();
    if (playerNameEntryMode) {
        // A hat or stick move sets the repeat delay, so it makes at most one move a step and
        // repeats every 0.25 s while held; keys act once per press.
        const auto pad = get_gamepad();
        const int across = padDirection(pad, false);
        const int down = padDirection(pad, true);
        const auto padReady = [] { return Globals::analogStickDelay == 0; };
        // Keys ignore the delay but still set it, so a pad move straight after a key press waits
        // 0.25 s.
        if (screenflow::keyJustPressed(screenflow::KEY_LEFT) || (across < 0 && padReady())) moveSlot(-1);
        if (screenflow::keyJustPressed(screenflow::KEY_RIGHT) || (across > 0 && padReady())) moveSlot(1);
        if (screenflow::keyJustPressed(screenflow::KEY_UP) || (down < 0 && padReady())) moveLetter(-1);
        if (screenflow::keyJustPressed(screenflow::KEY_DOWN) || (down > 0 && padReady())) moveLetter(1);
    }
    flixkit::FlxState::update();
}

void HighScoresState::confirmInitials() {
    std::string initials;
    for (const auto& letter : Globals::playerInitials) initials += letter;
    table.confirmInitials(initials);
    // The ranked row's labels change here even when the table could not write the slot.
    const auto i = static_cast<std::size_t>(scoreIndex);
    initialsLines[i]->set_text(rowLabel(scoreIndex + 1, initials));
    initialsShadows[i]->set_text(rowLabel(scoreIndex + 1, initials));
    playerNameEntryMode = false;
    // Key state is reset after the confirming press, before display mode starts reading start and
    // space.
    if (FlxG::keys) FlxG::keys->reset();
}

void HighScoresState::moveSlot(int step) {
    Globals::analogStickDelay = kRepeatDelay;
    if (FlxG::sound) FlxG::sound->play("Click");
    // Wraps over the three slots: from 0, a step of -1 gives (0 - 1 + 3) % 3 = 2.
    currentSelectInitial = (currentSelectInitial + step + 3) % 3;
}

void HighScoresState::moveLetter(int step) {
    Globals::analogStickDelay = kRepeatDelay;
    if (FlxG::sound) FlxG::sound->play("Thud");
    const auto slot = static_cast<std::size_t>(currentSelectInitial);
    const int count = static_cast<int>(validInitials.size());
    // Wraps over the 27 choices: from space (0), a step of -1 gives (0 - 1 + 27) % 27 = 26, which
    // is "Z".
    playerInitialsIndex[slot] = (playerInitialsIndex[slot] + step + count) % count;
    Globals::playerInitials[slot] = validInitials[static_cast<std::size_t>(playerInitialsIndex[slot])];
}

void HighScoresState::destroy() {
    // Drops the slot binding without writing, so a row whose initials were never confirmed stays
    // out of the stored table.
    table.destroy();
    if (textTimer) textTimer->destroy();
    textTimer = nullptr;
    background = titleLogo1 = titleLogo2 = nullptr;
    for (auto* list : {&initialsLines, &initialsShadows, &scoreLines, &scoreShadows})
        for (auto& t : *list) t = nullptr;
    for (auto* list : {&playerInitials, &playerInitialShadows})
        for (auto& t : *list) t = nullptr;
    startText = copyrightText = _noticeText = nullptr;
    for (auto& t : instructionLines) t = nullptr;
    for (auto& t : highlights) t = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
