/*
 * Builds the tray's picture and runs its show-and-hide cycle. The picture is a half-transparent
 * panel, a caption and ten bars. show puts the tray at y 0 with a one-second timer and lights one
 * bar per tenth of volume. While active, update first runs the timer down, then slides the tray up
 * at twice the game height per second. Once the tray is fully above the top, update turns it off
 * and writes mute and volume to the save slot. screenCenter sets x and scale against the game
 * object's own scale and position.
 */
#include "flixkit/system/ui/FlxSoundTray.h"

#include <cmath>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/FlxAssets.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextFormatAlign.h"

namespace flixkit {

FlxSoundTray::FlxSoundTray() {
    visible = false;
    constexpr int panelHeight = 30;

    auto panel = std::make_shared<platform::Bitmap>(
        std::make_shared<platform::BitmapData>(_width, panelHeight, true, 0x7F000000));
    addChild(panel);

    auto caption = std::make_shared<platform::TextField>();
    caption->set_width(_width);
    caption->set_height(panelHeight);
    caption->multiline = true;
    caption->set_wordWrap(true);
    caption->selectable = false;
    platform::TextFormat format(FlxAssets::FONT_DEFAULT, 8.0, 0xFFFFFFu);
    format.align = platform::TextFormatAlign::CENTER;
    caption->set_defaultTextFormat(format);
    caption->set_text("VOLUME");
    caption->y = 16;
    addChild(caption);

    // Bar i is 4 wide and i+1 tall, 6 apart from x 10, with every bottom at y 15: a rising
    // staircase.
    for (int i = 0; i < 10; ++i) {
        auto bar = std::make_shared<platform::Bitmap>(
            std::make_shared<platform::BitmapData>(4, i + 1, false, 0xFFFFFFFF));
        bar->x = 10 + 6 * i;
        bar->y = 14 - i;
        addChild(bar);
        _bars.push_back(bar);
    }

    scaleX = _defaultScale;
    scaleY = _defaultScale;
    screenCenter();
    // Starts hidden a full height above the top edge.
    y = -get_height();
    visible = false;
}

void FlxSoundTray::update(std::int32_t MS) {
    if (_timer > 0) {
        // The frame that ends the countdown does not move the tray; the slide begins on the next
        // update.
        _timer -= MS / 1000.0;
        return;
    }
    const double height = get_height();
    if (y <= -height) return;
    // Example: 16 ms with a game 240 high moves it 0.016 × 480 = 7.68 up.
    y -= (MS / 1000.0) * FlxG::height * 2;
    // Only the frame that carries the tray fully out reaches the save below, and that frame also
    // turns the tray off.
    if (y > -height) return;
    visible = false;
    active = false;
    // A slot that failed to bind at start-up has no record to write into.
    if (FlxG::save && FlxG::save->data.isRecord() && FlxG::sound) {
        FlxG::save->data.set("mute", FlxG::sound->muted);
        FlxG::save->data.set("volume", FlxG::sound->volume);
        FlxG::save->flush();
    }
}

void FlxSoundTray::show(bool Silent) {
    if (!Silent && FlxG::sound) {
        if (!_beep || !_beep->exists) {
            _beep = FlxG::sound->load(platform::Assets::getSound(std::string("assets/sounds/beep") + ".ogg"));
            if (_beep) _beep->persist = true;
        }
        if (_beep) _beep->play(true);
    }
    _timer = 1;
    y = 0;
    visible = true;
    active = true;

    int level = 0;
    if (FlxG::sound && !FlxG::sound->muted)
        level = static_cast<int>(std::floor(FlxG::sound->volume * 10 + 0.5));
    // Lit bars are opaque and the rest are at half alpha.
    for (std::size_t i = 0; i < _bars.size(); ++i) _bars[i]->alpha = static_cast<int>(i) < level ? 1.0 : 0.5;
}

void FlxSoundTray::screenCenter() {
    const FlxGame* game = FlxG::game.get();
    // A zero game scale counts as 1, so the divisions below never divide by zero.
    const double gameScaleX = game && game->scaleX != 0 ? game->scaleX : 1.0;
    const double gameScaleY = game && game->scaleY != 0 ? game->scaleY : 1.0;
    const double gameX = game ? game->x : 0.0;
    // Dividing by the game's scale cancels it, leaving the tray at _defaultScale stage pixels per
    // tray pixel.
    scaleX = _defaultScale / gameScaleX;
    scaleY = _defaultScale / gameScaleY;
    const platform::Stage* stage = platform::Lib::stage();
    const double stageWidth = stage ? stage->stageWidth() : FlxG::width;
    // Turns a centred stage x into the game object's coordinates. Example: stage 800, tray 160
    // wide, game at x 0 with scale 2 gives (320 − 0) / 2 = 160.
    x = ((stageWidth - _width * _defaultScale) * 0.5 - gameX) / gameScaleX;
}

} // namespace flixkit
