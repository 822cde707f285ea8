#pragma once
// The zone intro: the zone's three newspaper front pages spin in to double size, hold three
// seconds and shrink away, over the newspaper music; then the zone's first wave. ENTER (held) or
// pad button 7 or 9 skips to the wave behind a fade to black. Meanwhile the wave's sheets are
// decoded a little every step (see WaveSheets), so its set-up finds them ready.
#include <cstdint>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/text/FlxText.h"

namespace skorvex {

enum class ScaleState { ZOOMING_IN, ZOOMING_OUT, CANCELLED };

class NewsFlashState : public flixkit::FlxState {
    FLX_CLASS_NAME(NewsFlashState)

public:
    NewsFlashState() = default;

    void create() override;
    void update() override;
    void destroy() override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad() const;
    virtual void onFadeOut();
    virtual void loadPaper(std::int32_t page);

    flixkit::Ref<flixkit::FlxSprite> newspaper;
    flixkit::Ref<flixkit::FlxText> skipText;
    double elapsedTimer = 0;
    double scaleTimer = 0;
    double issueTimer = 0;
    std::int32_t nextPaper = 1;
    ScaleState currentState = ScaleState::ZOOMING_IN;

private:
    void zoomIn();
    void zoomOut();
};

} // namespace skorvex
