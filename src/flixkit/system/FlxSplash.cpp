/*
 * Shows the engine splash before the first state. create() saves the camera background, the fixed
 * timestep, auto-pause and keyboard input, and then overrides them. It starts one timer for each
 * entry of _times, and each firing of timerCallback draws the next logo part and recolours the
 * name. After the fifth part, two three-second fades run on the logo and the name. The logo's fade
 * ends in onComplete, which restores the saved settings, removes both display objects and requests
 * nextState.
 */
#include "flixkit/system/FlxSplash.h"

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/FlxAssets.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/tweens/misc/NumTween.h"
#include "flixkit/util/FlxTimer.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/text/TextFormat.h"

namespace flixkit {

void FlxSplash::create() {
    if (FlxG::cameras) {
        _cachedBgColor = FlxG::cameras->get_bgColor();
        FlxG::cameras->set_bgColor(0xFF000000);
    }
    _cachedTimestep = FlxG::fixedTimestep;
    FlxG::fixedTimestep = false;
    _cachedAutoPause = FlxG::autoPause;
    FlxG::autoPause = false;
    if (FlxG::keys) FlxG::keys->enabled = false;

    // _times, _colors and _functions are read in step: _curPart indexes both _functions and
    // _colors, so the two lists must keep the same length and order.
    _times = std::vector<double>{0.041, 0.184, 0.334, 0.495, 0.636};
    _colors = std::vector<std::uint32_t>{0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    _functions = std::vector<std::function<void()>>{[this] { drawGreen(); }, [this] { drawYellow(); },
                                                    [this] { drawRed(); }, [this] { drawBlue(); },
                                                    [this] { drawLightBlue(); }};
    for (const double time : *_times) {
        auto timer = std::make_shared<FlxTimer>();
        // The timers are not stored here; timerCallback checks the members that destroy() clears
        // before it draws anything.
        timer->start(time, [this](FlxTimer& t) { timerCallback(t); });
    }

    platform::Stage* stage = FlxG::get_stage();
    // Without a stage, the game's size is used, and the display objects are built but never shown.
    const double stageWidth = stage ? stage->stageWidth() : FlxG::width;
    const double stageHeight = stage ? stage->stageHeight() : FlxG::height;

    _sprite = std::make_shared<platform::Sprite>();
    if (stage) stage->addChild(_sprite);
    _gfx = _sprite->graphics();

    _text = std::make_shared<platform::TextField>();
    _text->selectable = false;
    _text->embedFonts = true;
    _text->set_defaultTextFormat(platform::TextFormat(FlxAssets::FONT_DEFAULT, 16, 0xFFFFFF, std::nullopt,
                                                      std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                      "center"));
    _text->set_text("Flixkit");
    if (stage) stage->addChild(_text);

    // Lays the objects out once for the current size; later window changes come through onResize.
    onResize(static_cast<std::int32_t>(stageWidth), static_cast<std::int32_t>(stageHeight));

    if (FlxG::sound) {
        if (const auto sound = platform::Assets::getSound("assets/sounds/flixkit.ogg")) {
            // The logo sound plays only when there is both a sound front end and the asset.
            if (const auto s = FlxG::sound->load(sound)) s->play();
        }
    }
}

void FlxSplash::destroy() {
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times.reset();
    _colors.reset();
    _functions.reset();
    FlxState::destroy();
}

void FlxSplash::onResize(std::int32_t Width, std::int32_t Height) {
    FlxState::onResize(Width, Height);
    const double sx = FlxG::game ? FlxG::game->scaleX : 1;
    const double sy = FlxG::game ? FlxG::game->scaleY : 1;
    // Returns early when create() has not yet built the display objects.
    if (!_sprite || !_text) return;
    _sprite->x = Width * 0.5;
    _sprite->y = Height * 0.5 - 20 * sy;
    // The text's unscaled width is the window width divided by the scale, so after scaling it
    // spans the window. Example: width 800 at scale 2 gives 400. A zero scale falls back to the
    // raw width.
    _text->set_width(sx != 0 ? Width / sx : Width);
    _text->x = 0;
    _text->y = _sprite->y + 80 * sy;
    _text->scaleX = _sprite->scaleX = sx;
    _text->scaleY = _sprite->scaleY = sy;
}

void FlxSplash::timerCallback(FlxTimer&) {
    // A timer that outlives the splash's drawing has nothing left to draw.
    if (!_functions || !_colors || !_text) return;
    const auto part = static_cast<std::size_t>(_curPart);
    // Timers that fire after the last part find an index past the end and do nothing.
    if (part >= _functions->size()) return;
    (*_functions)[part]();
    _text->set_textColor((*_colors)[part]);
    _text->set_text("Flixkit");
    ++_curPart;
    if (_curPart == 5) {
        // Local shared_ptr copies let the fade lambdas keep the logo and the name alive after
        // destroy() has cleared the members.
        const auto sprite = _sprite;
        const auto text = _text;
        TweenOptions withEnd;
        withEnd.ease = FlxEase::quadOut;
        withEnd.complete = [this](FlxTween& t) { onComplete(t); };
        FlxTween::num(1, 0, 3.0, withEnd, [sprite](double v) { sprite->alpha = v; });
        TweenOptions plain;
        plain.ease = FlxEase::quadOut;
        // Only the logo's fade has a completion handler, so onComplete runs once.
        FlxTween::num(1, 0, 3.0, plain, [text](double v) { text->alpha = v; });
    }
}

void FlxSplash::polygon(std::uint32_t color, std::initializer_list<std::pair<double, double>> corners) {
    if (!_gfx) return;
    _gfx->beginFill(color, 1);
    bool first = true;
    for (const auto& [px, py] : corners) {
        // The first corner starts the path and each later corner adds an edge; the fill then
        // closes the shape.
        if (first)
            _gfx->moveTo(px, py);
        else
            _gfx->lineTo(px, py);
        first = false;
    }
    _gfx->endFill();
}

void FlxSplash::drawGreen() {
    polygon(0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}});
}

void FlxSplash::drawYellow() {
    polygon(0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}});
}

void FlxSplash::drawRed() {
    polygon(0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}});
}

void FlxSplash::drawBlue() {
    polygon(0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}});
}

void FlxSplash::drawLightBlue() {
    polygon(0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}});
}

void FlxSplash::onComplete(FlxTween&) {
    if (FlxG::cameras) FlxG::cameras->set_bgColor(_cachedBgColor);
    FlxG::fixedTimestep = _cachedTimestep;
    FlxG::autoPause = _cachedAutoPause;
    if (FlxG::keys) FlxG::keys->enabled = true;
    for (const std::shared_ptr<platform::DisplayObject>& shown :
         {std::static_pointer_cast<platform::DisplayObject>(_sprite),
          std::static_pointer_cast<platform::DisplayObject>(_text)}) {
        // Each object is removed only if it is still attached to a parent.
        if (shown && shown->parent()) shown->parent()->removeChild(shown);
    }
    // Without a game or a nextState, the settings are restored but no state switch is requested.
    if (FlxG::game && nextState) {
        FlxG::game->_requestedState = nextState.createInstance();
        FlxG::game->_gameJustStarted = true;
    }
}

} // namespace flixkit
