#pragma once
// The engine's own splash: on black, the logo drawn in five coloured parts one after another with
// the name "Flixkit" below it, the logo sound, then logo and name fade out over three seconds and
// the game's first state (nextState) takes over. The game object shows it once, before the first
// state, unless the splash is skipped (this game always skips it).
//
// Logo and name are platform display objects on the stage, not engine objects: they are centred on
// the window and scaled with the game's display scale.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "flixkit/FlxState.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace flixkit {

class FlxTimer;
class FlxTween;

class FlxSplash : public FlxState {
    FLX_CLASS_NAME(FlxSplash)

public:
    // The state shown after the splash; none while no splash is running.
    static inline FlxStateClass nextState;

    FlxSplash() = default;

    std::shared_ptr<platform::Sprite> _sprite;
    std::shared_ptr<platform::Graphics> _gfx;
    std::shared_ptr<platform::TextField> _text;
    std::optional<std::vector<double>> _times;
    std::optional<std::vector<std::uint32_t>> _colors;
    std::optional<std::vector<std::function<void()>>> _functions;
    std::int32_t _curPart = 0;
    std::uint32_t _cachedBgColor = 0;
    bool _cachedTimestep = true;
    bool _cachedAutoPause = true;

    void create() override;
    // Lets go of the drawing; the logo and name stay on the stage until the fade has ended.
    void destroy() override;
    void onResize(std::int32_t Width, std::int32_t Height) override;

    virtual void timerCallback(FlxTimer& Timer);
    virtual void drawGreen();
    virtual void drawYellow();
    virtual void drawRed();
    virtual void drawBlue();
    virtual void drawLightBlue();
    virtual void onComplete(FlxTween& Tween);

private:
    void polygon(std::uint32_t color, std::initializer_list<std::pair<double, double>> corners);
};

} // namespace flixkit
