/*
 * Connects the button to the platform's mouse events. The constructor attaches four listeners and
 * destroy detaches them. A press followed by a release on the button flips toggled and calls
 * upHandler. Moving over or out shifts alpha by 0.2 each way.
 */
#include "flixkit/system/ui/FlxSystemButton.h"

namespace flixkit {

FlxSystemButton::FlxSystemButton(const std::shared_ptr<platform::BitmapData>& Icon,
                                 std::function<void()> UpHandler, bool ToggleMode)
    : upHandler(std::move(UpHandler)), toggleMode(ToggleMode) {
    if (Icon) changeIcon(Icon);
    listen(true);
}

FlxSystemButton::~FlxSystemButton() = default;

void FlxSystemButton::listen(bool on) {
    using E = platform::MouseEvent;
    const auto up = platform::EventListener::method(this, &FlxSystemButton::onMouseUp);
    const auto down = platform::EventListener::method(this, &FlxSystemButton::onMouseDown);
    const auto out = platform::EventListener::method(this, &FlxSystemButton::onMouseOut);
    const auto over = platform::EventListener::method(this, &FlxSystemButton::onMouseOver);
    if (on) {
        addEventListener(E::MOUSE_UP, up);
        addEventListener(E::MOUSE_DOWN, down);
        addEventListener(E::MOUSE_OUT, out);
        addEventListener(E::MOUSE_OVER, over);
    } else {
        removeEventListener(E::MOUSE_UP, up);
        removeEventListener(E::MOUSE_DOWN, down);
        removeEventListener(E::MOUSE_OUT, out);
        removeEventListener(E::MOUSE_OVER, over);
    }
}

void FlxSystemButton::changeIcon(const std::shared_ptr<platform::BitmapData>& Icon) {
    // The old icon is removed first, so only one icon child shows.
    if (_icon) removeChild(_icon);
    _icon = std::make_shared<platform::Bitmap>(Icon);
    addChild(_icon);
}

void FlxSystemButton::destroy() {
    listen(false);
    // The icon stays a child; only the button's hold on it goes.
    _icon = nullptr;
    upHandler = nullptr;
}

void FlxSystemButton::onMouseUp(platform::MouseEvent&) {
    // A release with no earlier press on the button, such as a drag that began elsewhere, does
    // nothing.
    if (!enabled || !_mouseDown) return;
    // The flag flips before the handler runs, so the handler sees the new state. Without
    // toggleMode it still flips, but alpha is left alone.
    set_toggled(!toggled);
    _mouseDown = false;
    if (upHandler) {
        // The handler may destroy the button (a window's close): keep it alive meanwhile.
        const auto keep = shared_from_this();
        // The handler runs from a copy, since it may clear upHandler through destroy while it is
        // running.
        const auto handler = upHandler;
        handler();
    }
}

void FlxSystemButton::onMouseDown(platform::MouseEvent&) {
    _mouseDown = true;
}

void FlxSystemButton::onMouseOver(platform::MouseEvent&) {
    // These cancel only in over/out pairs, and set_toggled can overwrite the dimming in between.
    alpha -= 0.2;
}

void FlxSystemButton::onMouseOut(platform::MouseEvent&) {
    alpha += 0.2;
}

bool FlxSystemButton::set_toggled(bool Value) {
    // In toggle mode this sets alpha outright to 0.3 or 1.0, which also wipes any hover dimming.
    if (toggleMode) alpha = Value ? 0.3 : 1.0;
    return toggled = Value;
}

} // namespace flixkit
