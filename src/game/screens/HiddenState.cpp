/*
 * Shows three colour-cycling lines after stopping any playing music. Create builds them with
 * hiddenLine and plays "Busted". Update advances the colour cycles, retints each line and returns
 * to the title on any key. Destroy drops the references before the base class tears down.
 */
#include "game/screens/HiddenState.h"

#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKeyList.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

namespace {
// A large centred line with a grey shadow, drawn in white and tinted by the colour cycles.
Ref<flixkit::FlxText> hiddenLine(double y, const std::string& text, int size) {
    auto field = std::make_shared<flixkit::FlxText>(0, 0, FlxG::width, text, size);
    field->setFormat(Globals::TEXT_FONT, size, 0xFFFFFF, "center", flixkit::FlxText::BORDER_SHADOW, 0xFF404040);
    field->set_borderSize(4);
    field->x = FlxG::width / 2.0 - field->width / 2.0;
    field->y = y;
    field->antialiasing = false;
    return field;
}
} // namespace

void HiddenState::create() {
    // Music is stopped only when a sound system and a music track exist and it is playing; each
    // FlxG::sound check lets the screen run without sound.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing()) FlxG::sound->music->stop();
    hiddenText1 = hiddenLine(200, "SKORVEX", 96);
    add(hiddenText1);
    hiddenText2 = hiddenLine(300, "BROUGHT TO YOU BY\nTESK & VANRITH", 72);
    add(hiddenText2);
    hiddenText3 = hiddenLine(500, "NO SURRENDER!", 96);
    add(hiddenText3);
    if (FlxG::sound) FlxG::sound->play("Busted");
    flixkit::FlxState::create();
}

void HiddenState::update() {
    // The cycles advance before the tints read them, so each line takes this frame's colour.
    ColorCycler::Update();
    tint(hiddenText1, ColorCycler::ValdromeUltraFlash);
    tint(hiddenText2, ColorCycler::ValdromeFlash1);
    tint(hiddenText3, ColorCycler::RGB);
    // With no keyboard (FlxG::keys null) the check is skipped and the screen stays.
    if (FlxG::keys && FlxG::keys->justPressed->check("ANY")) screenflow::goToTitle();
    flixkit::FlxState::update();
}

void HiddenState::destroy() {
    hiddenText1 = hiddenText2 = hiddenText3 = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
