/*
 * A sub-state keeps its colour in the first pixel of a background sprite; close only flags its
 * parent, and destroy lets go of the callback, parent link and sprite.
 */
#include "flixkit/FlxSubState.h"

#include "flixkit/system/FlxBGSprite.h"

namespace flixkit {

FlxSubState::FlxSubState(std::uint32_t BGColor) : FlxState(0), _bgSprite(std::make_shared<FlxBGSprite>()) {
    FlxSubState::set_bgColor(BGColor);
}

void FlxSubState::close() {
    const Ref<FlxState> parent = _parentState.lock();
    // Only the parent's current sub-state can request a close, so a replaced one does nothing.
    if (parent && parent->subState.get() == this) parent->_requestSubStateReset = true;
}

void FlxSubState::destroy() {
    FlxState::destroy();
    closeCallback = nullptr;
    _parentState.reset();
    _bgSprite = nullptr;
}

void FlxSubState::draw() {
    if (_bgSprite) _bgSprite->draw();
    FlxState::draw();
}

std::uint32_t FlxSubState::set_bgColor(std::uint32_t Color) {
    if (_bgSprite) {
        const auto pixels = _bgSprite->get_pixels();
        if (pixels) pixels->setPixel32(0, 0, Color);
    }
    _bgColor = Color;
    return _bgColor;
}

} // namespace flixkit
