#pragma once
// A state opened over another one (dialogs, pause screens, cut-scene overlays), drawn over its
// parent with its own background colour painted over each camera first. Its parent runs its
// closeCallback when it closes it or replaces it by another sub-state.
#include <cstdint>
#include <functional>
#include <memory>

#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"

namespace flixkit {

class FlxBGSprite;

class FlxSubState : public FlxState {
    FLX_CLASS_NAME(FlxSubState)

public:
    // BGColor: ARGB background, 0 (transparent) by default.
    explicit FlxSubState(std::uint32_t BGColor = 0);

    // Run when this sub-state is closed or replaced.
    std::function<void()> closeCallback;
    Ref<FlxBGSprite> _bgSprite;
    // The state that first opened it. Not owning: a sub-state kept after closing may outlive it.
    std::weak_ptr<FlxState> _parentState;
    std::uint32_t _bgColor = 0;
    // create has run.
    bool _created = false;

    // Asks the parent to close this sub-state when it is the parent's open one; otherwise nothing.
    virtual void close();

    // The state's destroy, then the close callback, parent and background let go.
    void destroy() override;
    // The background over every camera, then the state's drawing.
    void draw() override;
    // The sub-state's own background, not the cameras'.
    std::uint32_t get_bgColor() const override { return _bgColor; }
    std::uint32_t set_bgColor(std::uint32_t Color) override;
};

} // namespace flixkit
