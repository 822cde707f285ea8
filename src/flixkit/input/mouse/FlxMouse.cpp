/*
 * Tracks the mouse for the game. Stage events drive three FlxMouseButton objects and the wheel.
 * Each update() copies the game's floored mouse position into _globalScreenPosition, moves the
 * cursor container there, derives screen and world coordinates through FlxG::camera, then advances
 * the buttons. The custom cursor is a Bitmap that every load overload places in cursorContainer
 * through placeCursor, while set_visible and set_useSystemCursor choose between that container and
 * the system cursor. record and playback turn the position, left button and wheel into MouseRecord
 * samples.
 */
#include "flixkit/input/mouse/FlxMouse.h"

#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/input/mouse/GraphicCursor.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/FlxSignal.h"
#include "platform/Std.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/ui/Mouse.h"

namespace flixkit {

namespace {

// Built the same way when adding and when removing, so both calls hand the signal a listener with
// the same owner and name.
FlxSignalListener<> gameStartListener(FlxMouse* mouse) {
    return FlxSignalListener<>(mouse, "FlxMouse.onGameStart", [mouse] { mouse->onGameStart(); });
}

} // namespace

FlxMouse::FlxMouse(std::shared_ptr<platform::Sprite> CursorContainer)
    : cursorContainer(std::move(CursorContainer)) {
    // The container is made mouse-transparent, so the cursor drawn in it does not itself catch the
    // clicks it follows.
    if (cursorContainer) {
        cursorContainer->mouseChildren = false;
        cursorContainer->mouseEnabled = false;
    }
    _point = FlxPoint::get();
    _globalScreenPosition = FlxPoint::get();
    _leftButton = std::make_shared<FlxMouseButton>(FlxMouseButton::LEFT);

    using platform::EventListener;
    using platform::MouseEvent;
    _listeners.bind(FlxG::get_stage());
    // The listeners capture raw button pointers; destroy removes the listeners before it destroys
    // the buttons.
    FlxMouseButton* left = _leftButton.get();
    _listeners.add(MouseEvent::MOUSE_DOWN,
                   EventListener(left, "onDown", [left](platform::Event&) { left->onDown(); }));
    _listeners.add(MouseEvent::MOUSE_UP,
                   EventListener(left, "onUp", [left](platform::Event&) { left->onUp(); }));

    _middleButton = std::make_shared<FlxMouseButton>(FlxMouseButton::MIDDLE);
    _rightButton = std::make_shared<FlxMouseButton>(FlxMouseButton::RIGHT);
    FlxMouseButton* middle = _middleButton.get();
    FlxMouseButton* right = _rightButton.get();
    _listeners.add(MouseEvent::MIDDLE_MOUSE_DOWN,
                   EventListener(middle, "onDown", [middle](platform::Event&) { middle->onDown(); }));
    _listeners.add(MouseEvent::MIDDLE_MOUSE_UP,
                   EventListener(middle, "onUp", [middle](platform::Event&) { middle->onUp(); }));
    _listeners.add(MouseEvent::RIGHT_MOUSE_DOWN,
                   EventListener(right, "onDown", [right](platform::Event&) { right->onDown(); }));
    _listeners.add(MouseEvent::RIGHT_MOUSE_UP,
                   EventListener(right, "onUp", [right](platform::Event&) { right->onUp(); }));
    _listeners.add(platform::Event::MOUSE_LEAVE, EventListener::method(this, &FlxMouse::onMouseLeave));
    _listeners.add(MouseEvent::MOUSE_WHEEL, EventListener::method(this, &FlxMouse::onMouseWheel));

    // The signal is held weakly, so the later removal is skipped if the signal is already gone.
    // Without a signal front end, no listener is added.
    if (FlxG::signals && FlxG::signals->gameStarted) {
        FlxG::signals->gameStarted->add(gameStartListener(this));
        _gameStartedSignal = FlxG::signals->gameStarted;
    }
    platform::Mouse::hide();
}

FlxMouse::~FlxMouse() {
    removeGameStartListener();
}

void FlxMouse::removeGameStartListener() {
    if (const auto signal = _gameStartedSignal.lock()) signal->remove(gameStartListener(this));
    _gameStartedSignal.reset();
}

// The offsets place the cursor inside the container, which update() moves to the mouse position.
// Offsets of (-4, -4) therefore draw the cursor's top-left corner 4 pixels up and to the left of
// the pointer, in container units.
void FlxMouse::placeCursor(const std::shared_ptr<platform::Bitmap>& cursor, double scale,
                           std::int32_t xOffset, std::int32_t yOffset) {
    removeCursor();
    // A null bitmap falls back to a default GraphicCursor, so every load overload ends with some
    // cursor.
    _cursor = cursor ? cursor : std::make_shared<platform::Bitmap>(std::make_shared<GraphicCursor>(0, 0));
    _cursor->x = xOffset;
    _cursor->y = yOffset;
    _cursor->scaleX = _cursor->scaleY = scale;
    if (cursorContainer) cursorContainer->addChild(_cursor);
}

void FlxMouse::removeCursor() {
    if (_cursor && cursorContainer && _cursor->parent() == cursorContainer.get())
        cursorContainer->removeChild(_cursor);
}

void FlxMouse::load(double Scale, std::int32_t XOffset, std::int32_t YOffset) {
    placeCursor(nullptr, Scale, XOffset, YOffset);
}

void FlxMouse::load(const std::shared_ptr<platform::BitmapData>& Graphic, double Scale, std::int32_t XOffset,
                    std::int32_t YOffset) {
    placeCursor(std::make_shared<platform::Bitmap>(Graphic ? Graphic : std::make_shared<GraphicCursor>(0, 0)),
                Scale, XOffset, YOffset);
}

void FlxMouse::load(const std::string& AssetId, double Scale, std::int32_t XOffset, std::int32_t YOffset) {
    placeCursor(std::make_shared<platform::Bitmap>(platform::Assets::getBitmapData(AssetId, false)), Scale,
                XOffset, YOffset);
}

void FlxMouse::load(const CursorClass& Class, double Scale, std::int32_t XOffset, std::int32_t YOffset) {
    placeCursor(Class ? Class() : nullptr, Scale, XOffset, YOffset);
}

// While the container is visible, the custom graphic is replaced by the default cursor rather than
// removed, so a visible mouse never goes blank.
void FlxMouse::unload() {
    if (!_cursor) return;
    if (cursorContainer && cursorContainer->visible) {
        load();
    } else {
        removeCursor();
        _cursor = nullptr;
    }
}

// Shares the _point scratch point with updateCursor, so calling this overwrites it. Example: a
// global position of (200,150), a camera at (40,30) with zoom 2 and a scroll of (10,5) give screen
// (80,60) and world (90,65).
Ref<FlxPoint> FlxMouse::getWorldPosition(Ref<FlxCamera> Camera, Ref<FlxPoint> point) {
    if (!Camera) Camera = FlxG::camera;
    if (!point) point = FlxPoint::get();
    if (!_point) _point = FlxPoint::get();
    getScreenPosition(Camera, _point);
    const double scrollX = Camera && Camera->scroll ? Camera->scroll->x : 0;
    const double scrollY = Camera && Camera->scroll ? Camera->scroll->y : 0;
    point->set(_point->x + scrollX, _point->y + scrollY);
    return point;
}

Ref<FlxPoint> FlxMouse::getScreenPosition(Ref<FlxCamera> Camera, Ref<FlxPoint> point) {
    if (!Camera) Camera = FlxG::camera;
    if (!point) point = FlxPoint::get();
    const double gx = _globalScreenPosition ? _globalScreenPosition->x : 0;
    const double gy = _globalScreenPosition ? _globalScreenPosition->y : 0;
    if (!Camera) {
        point->set(gx, gy);
        return point;
    }
    point->set((gx - Camera->x) / Camera->zoom, (gy - Camera->y) / Camera->zoom);
    return point;
}

void FlxMouse::setGlobalScreenPositionUnsafe(double X, double Y) {
    if (_globalScreenPosition) _globalScreenPosition->set(X, Y);
}

void FlxMouse::reset() {
    if (_leftButton) _leftButton->reset();
    if (_middleButton) _middleButton->reset();
    if (_rightButton) _rightButton->reset();
}

// The position must be current before updateCursor derives coordinates from it. The wheel flag is
// read before it is cleared, so a wheel delta of 3 stays for the update after its event and reads
// 0 on the one after that.
void FlxMouse::update() {
    if (!_globalScreenPosition) return;
    if (FlxG::game)
        _globalScreenPosition->set(std::floor(FlxG::game->mouseX()), std::floor(FlxG::game->mouseY()));
    if (visible && cursorContainer) {
        cursorContainer->x = _globalScreenPosition->x;
        cursorContainer->y = _globalScreenPosition->y;
    }
    updateCursor();
    if (_leftButton) _leftButton->update();
    if (_middleButton) _middleButton->update();
    if (_rightButton) _rightButton->update();
    if (!_wheelUsed) wheel = 0;
    _wheelUsed = false;
}

// Restores what onFocusLost saved. Reapplying useSystemCursor first lets set_visible then show the
// right cursor.
void FlxMouse::onFocus() {
    reset();
    set_useSystemCursor(useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

// Visibility is saved before set_visible(false) overwrites it, and the system cursor is shown so
// the pointer stays visible outside the game.
void FlxMouse::onFocusLost() {
    _visibleWhenFocusLost = visible;
    if (visible) set_visible(false);
    platform::Mouse::show();
}

void FlxMouse::onGameStart() {
    set_visible(visible);
}

void FlxMouse::updateCursor() {
    if (!_point) return;
    getScreenPosition(FlxG::camera, _point);
    // Truncation goes toward zero, so a screen coordinate of -0.5 becomes 0, not -1.
    screenX = platform::Std::toInt(std::trunc(_point->x));
    screenY = platform::Std::toInt(std::trunc(_point->y));
    // The world position, written into this point itself (unrounded).
    const Ref<FlxCamera> camera = FlxG::camera;
    const double scrollX = camera && camera->scroll ? camera->scroll->x : 0;
    const double scrollY = camera && camera->scroll ? camera->scroll->y : 0;
    x = _point->x + scrollX;
    y = _point->y + scrollY;
}

void FlxMouse::onMouseWheel(platform::MouseEvent& FlashEvent) {
    _wheelUsed = true;
    wheel = FlashEvent.delta;
}

// Only the right and middle buttons are released when the pointer leaves the stage; the left
// button keeps its state.
void FlxMouse::onMouseLeave(platform::Event& E) {
    (void)E;
    if (_rightButton) _rightButton->onUp();
    if (_middleButton) _middleButton->onUp();
}

bool FlxMouse::get_pressed() {
    return _leftButton && _leftButton->pressed();
}
bool FlxMouse::get_justPressed() {
    return _leftButton && _leftButton->justPressed();
}
bool FlxMouse::get_justReleased() {
    return _leftButton && _leftButton->justReleased();
}
bool FlxMouse::get_pressedRight() {
    return _rightButton && _rightButton->pressed();
}
bool FlxMouse::get_justPressedRight() {
    return _rightButton && _rightButton->justPressed();
}
bool FlxMouse::get_justReleasedRight() {
    return _rightButton && _rightButton->justReleased();
}
bool FlxMouse::get_pressedMiddle() {
    return _middleButton && _middleButton->pressed();
}
bool FlxMouse::get_justPressedMiddle() {
    return _middleButton && _middleButton->justPressed();
}
bool FlxMouse::get_justReleasedMiddle() {
    return _middleButton && _middleButton->justReleased();
}

void FlxMouse::showSystemCursor() {
    platform::Mouse::show();
    if (cursorContainer) cursorContainer->visible = false;
}

void FlxMouse::hideSystemCursor() {
    platform::Mouse::hide();
    if (visible && cursorContainer) cursorContainer->visible = true;
}

bool FlxMouse::set_useSystemCursor(bool Value) {
    if (Value)
        showSystemCursor();
    else
        hideSystemCursor();
    useSystemCursor = Value;
    return Value;
}

// When made visible with the custom cursor, a default cursor is loaded first if none exists; when
// hidden, both cursors are hidden. The flag is stored after the display changes, and the value is
// returned setter-style.
bool FlxMouse::set_visible(bool Value) {
    if (Value) {
        if (useSystemCursor) {
            platform::Mouse::show();
        } else {
            if (!_cursor) load();
            if (cursorContainer) cursorContainer->visible = true;
            platform::Mouse::hide();
        }
    } else {
        if (cursorContainer) cursorContainer->visible = false;
        platform::Mouse::hide();
    }
    visible = Value;
    return Value;
}

// A sample is skipped when position and wheel are unchanged and the left button is RELEASED, so a
// held button is recorded every step even while the mouse is still. Positions are floored to whole
// pixels.
Ref<MouseRecord> FlxMouse::record() {
    if (!_globalScreenPosition || !_leftButton) return nullptr;
    if (_lastX == _globalScreenPosition->x && _lastY == _globalScreenPosition->y &&
        _leftButton->current == FlxMouseButton::RELEASED && _lastWheel == wheel)
        return nullptr;
    _lastX = platform::Std::floorInt(_globalScreenPosition->x);
    _lastY = platform::Std::floorInt(_globalScreenPosition->y);
    _lastWheel = wheel;
    return std::make_shared<MouseRecord>(_lastX, _lastY, _leftButton->current, _lastWheel);
}

// The position is set before updateCursor, so x, y, screenX and screenY match the replayed sample.
void FlxMouse::playback(const Ref<MouseRecord>& Record) {
    if (!Record || !_leftButton || !_globalScreenPosition) return;
    // A replay text may carry any button value; a sample whose button is no button state is skipped.
    if (Record->button < FlxMouseButton::FAST_PRESS_RELEASE || Record->button > FlxMouseButton::JUST_PRESSED)
        return;
    _leftButton->current = Record->button;
    wheel = Record->wheel;
    _globalScreenPosition->set(Record->x, Record->y);
    updateCursor();
}

// Removes the stage listeners before destroying the buttons their handlers point at. The
// destructor's later call to removeGameStartListener then finds nothing to remove.
void FlxMouse::destroy() {
    _listeners.removeAll();
    _point = FlxDestroyUtil::put(_point);
    _globalScreenPosition = FlxDestroyUtil::put(_globalScreenPosition);
    cursorContainer = nullptr;
    _cursor = nullptr;
    _leftButton = FlxDestroyUtil::destroy(_leftButton);
    _middleButton = FlxDestroyUtil::destroy(_middleButton);
    _rightButton = FlxDestroyUtil::destroy(_rightButton);
    _cursorBitmapData = FlxDestroyUtil::dispose(_cursorBitmapData);
    removeGameStartListener();
}

} // namespace flixkit
