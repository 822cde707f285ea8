/*
 * Runs the debug menu as five rows, each a label text and a value text bound to the menu's fields
 * through rows(). create(), update(), changeValue() and destroy() all walk the rows in the same
 * order. update() redraws the selected row's colours and the value texts every frame and reads the
 * arrow keys. changeValue() edits the selected field, and startGame() copies the choices into
 * Globals and switches to the play state.
 */
#include "game/screens/DebugState.h"

#include <cstdio>
#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxColor.h"
#include "game/PlayState.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

using flixkit::FlxColor;

namespace {
constexpr std::uint32_t kGreen = 0xFF00FF00u; // full green, which has no colour name

Ref<flixkit::FlxText> menuText(double x, double y, double width, const std::string& text, int size,
                               std::uint32_t colour, const std::string& align) {
    // Drawn in white and tinted: the rows change colour every few steps.
    auto field = std::make_shared<flixkit::FlxText>(x, y, width, text, size);
    field->setFormat(Globals::TEXT_FONT, size, 0xFFFFFF, align);
    field->antialiasing = false;
    tint(field, colour);
    return field;
}

// A full-width line, centred on the screen.
Ref<flixkit::FlxText> centredLine(double y, const std::string& text, int size, std::uint32_t colour) {
    auto field = menuText(0, 0, FlxG::width, text, size, colour, "center");
    // The line is built at full screen width and then centred by its own width.
    field->x = FlxG::width / 2.0 - field->width / 2.0;
    field->y = y;
    return field;
}
} // namespace

std::int32_t DebugState::zoneOfWave(std::int32_t wave) {
    // Waves from LAST_WAVE upward give zone 0. Otherwise, if WAVES_PER_ZONE is 4, wave 5 gives (5
    // - 1) / 4 + 1 = 2.
    return wave >= Globals::LAST_WAVE ? 0 : (wave - 1) / Globals::WAVES_PER_ZONE + 1;
}

std::array<DebugState::Row, DebugState::ROWS> DebugState::rows() {
    // The row order matches the label array in create() and the 1-based selectedTextLine. The wave
    // row has no flag and shows levelNumber.
    return {{{&levelSelectText, &levelSelectValueText, nullptr},
             {&godModeText, &godModeValueText, &playerGodMode},
             {&rocketsText, &rocketsValueText, &unlimitedRockets},
             {&dorsyText, &dorsyValueText, &dorsyActive},
             {&maxApprovalText, &maxApprovalValueText, &maxApproval}}};
}

void DebugState::create() {
    // Any music that is playing stops while the menu is open.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing()) FlxG::sound->music->stop();

    titleText = centredLine(60, "SECRET DEBUG MENU", 72, FlxColor::WHITE);
    add(titleText);
    const char* labels[ROWS] = {"LEVEL SELECT", "PLAYER INVINCIBLE", "INFINITE ROCKETS", "DORSY ALWAYS ACTIVE",
                                "MAX APPROVAL RATING"};
    double y = 200;
    int n = 0;
    for (const Row& row : rows()) {
        *row.label = menuText(100, y, 0, labels[n++], 60, FlxColor::WHITE, "left");
        add(*row.label);
        *row.value = menuText(790, y, 0, "", 60, FlxColor::RED, "left");
        add(*row.value);
        // The rows sit 50 pixels apart, from y 200 down to y 400.
        y += 50;
    }
    instructionText1 = centredLine(530, "[UP ARROW]/[DOWN ARROW] TO CHOOSE OPTION", 36, kGreen);
    add(instructionText1);
    instructionText2 = centredLine(560, "[LEFT ARROW]/[RIGHT ARROW] TO CHANGE VALUES", 36, kGreen);
    add(instructionText2);
    instructionText3 = centredLine(590, "[ENTER] TO ACCEPT AND START GAME", 36, kGreen);
    add(instructionText3);
    char version[32];
    // Prints the version number with one decimal, cut to the 32-byte buffer if it is longer.
    std::snprintf(version, sizeof version, "VERSION: %.1f", Globals::GAME_VERSION);
    gameVersionText = centredLine(675, version, 36, FlxColor::WHITE);
    add(gameVersionText);
    flixkit::FlxState::create();
}

void DebugState::update() {
    ColorCycler::Update();
    tint(titleText, ColorCycler::ValdromeFlash1);
    std::int32_t line = 1;
    for (const Row& row : rows()) {
        // line counts from 1, like selectedTextLine. The chosen row flashes, and the others return
        // to white labels and red values.
        const bool selected = line++ == selectedTextLine;
        tint(*row.label, selected ? ColorCycler::ValdromeUltraFlash : FlxColor::WHITE);
        tint(*row.value, selected ? ColorCycler::ValdromeUltraFlash : FlxColor::RED);
        const std::string value = row.flag ? (*row.flag ? "TRUE" : "FALSE") : std::to_string(levelNumber);
        // The text is set only when it changes.
        if ((*row.value)->get_text() != value) (*row.value)->set_text(value);
    }

    if (screenflow::keyJustPressed(screenflow::KEY_ENTER)) startGame();
    if (screenflow::keyJustPressed(screenflow::KEY_UP)) {
        playSound("Click");
        // Up from row 1 wraps to row 5 (ROWS), and down from row 5 wraps to row 1.
        selectedTextLine = selectedTextLine - 1 < 1 ? ROWS : selectedTextLine - 1;
    }
    if (screenflow::keyJustPressed(screenflow::KEY_DOWN)) {
        playSound("Click");
        selectedTextLine = selectedTextLine + 1 > ROWS ? 1 : selectedTextLine + 1;
    }
    if (screenflow::keyJustPressed(screenflow::KEY_LEFT)) changeValue(-1);
    if (screenflow::keyJustPressed(screenflow::KEY_RIGHT)) changeValue(1);
    flixkit::FlxState::update();
}

void DebugState::startGame() {
    Globals::playerGodMode = playerGodMode;
    Globals::unlimitedRockets = unlimitedRockets;
    Globals::dorsyAlwaysActive = dorsyActive;
    Globals::maxApproval = maxApproval;
    Globals::resetGameGlobals();
    // Wave and zone are set after resetGameGlobals(), so the reset cannot undo them.
    Globals::currentWave = levelNumber;
    Globals::currentZone = zoneOfWave(levelNumber);
    FlxG::switchState(std::make_shared<PlayState>());
}

void DebugState::changeValue(std::int32_t step) {
    playSound("Thud");
    if (selectedTextLine == 1) {
        levelNumber += step;
        // The wave wraps both ways: LEFT on wave 1 gives LAST_WAVE, and RIGHT on LAST_WAVE gives
        // 1.
        if (levelNumber < 1) levelNumber = Globals::LAST_WAVE;
        if (levelNumber > Globals::LAST_WAVE) levelNumber = 1;
        return;
    }
    bool* flag = rows()[static_cast<std::size_t>(selectedTextLine - 1)].flag;
    *flag = !*flag;
}

void DebugState::destroy() {
    titleText = gameVersionText = nullptr;
    // Clears each label and value through the same row table.
    for (const Row& row : rows()) *row.label = *row.value = nullptr;
    instructionText1 = instructionText2 = instructionText3 = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
