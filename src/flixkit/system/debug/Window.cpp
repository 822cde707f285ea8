/*
 * Builds a debug window from stretched one-pixel bars, a title field and an optional icon, grip
 * and close button, then wires it to mouse input once it reaches the stage. Pointer moves update
 * the hover flags or, during a drag or resize, call reposition and resize. Those go through bound
 * and updateSize, which clamp the window and rescale its bars. Windows that cannot be closed each
 * take the next slot of the saved visibility list and read it at construction; setVisible writes
 * it back.
 */
#include "flixkit/system/debug/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flixkit/FlxG.h"
#include "flixkit/system/FlxAssets.h"
#include "flixkit/system/debug/_Window/GraphicCloseButton.h"
#include "flixkit/system/ui/FlxSystemButton.h"
#include "flixkit/util/FlxSave.h"
#include "platform/events/Event.h"
#include "platform/text/TextFormat.h"

namespace flixkit {

// Only windows built without a close button increment this, so closable windows do not use up a
// number.
std::int32_t Window::WINDOW_AMOUNT = 0;

namespace {

// Stands for "no limit" in maxSize when there are no bounds.
constexpr double UNBOUNDED = 1.79e308;

// Takes the absolute value and truncates it, so -120.7 gives 120.
std::int32_t wholeSize(double v) {
    const double a = std::fabs(v);
    // Sizes beyond the integer range are of no use to a window; NaN counts as 0.
    if (!(a < 2147483647.0)) return std::isnan(a) ? 0 : 2147483647;
    return static_cast<std::int32_t>(a);
}

// A w by h bitmap of one colour; updateSize later stretches it through its scale.
std::shared_ptr<platform::Bitmap> bar(int w, int h, std::uint32_t color) {
    return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, color));
}

const char* const SETTINGS = "windowSettings";

} // namespace

Window::Window(const std::string& Title, const std::shared_ptr<platform::BitmapData>& Icon, double Width,
               double Height, bool Resizable, const std::optional<platform::Rectangle>& Bounds,
               bool Closable) {
    // Size and bounds are set before any child exists. updateBounds also fills maxSize, which
    // updateSize reads.
    minSize = platform::Point(50, 30);
    _width = wholeSize(Width);
    _height = wholeSize(Height);
    updateBounds(Bounds);
    _drag = platform::Point(0, 0);
    _resizable = Resizable;

    _shadow = bar(1, 2, 0xFF000000);
    _background = bar(1, 1, BG_COLOR);
    _header = bar(1, HEADER_HEIGHT, HEADER_COLOR);
    _background->y = HEADER_HEIGHT;

    _title = std::make_shared<platform::TextField>();
    _title->x = 2;
    _title->y = -1;
    _title->alpha = HEADER_ALPHA;
    _title->set_height(20);
    _title->selectable = false;
    _title->multiline = false;
    _title->embedFonts = true;
    _title->set_defaultTextFormat(platform::TextFormat(FlxAssets::FONT_DEBUGGER, 12, 0xFFFFFF));
    _title->set_text(Title);

    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);

    if (Icon) {
        auto icon = std::make_shared<platform::Bitmap>(Icon);
        icon->x = 5;
        icon->y = 2;
        icon->alpha = HEADER_ALPHA;
        // The title moves to the right of the icon: an icon 16 pixels wide puts it at 5 + 16 + 2 =
        // 23.
        _title->x = icon->x + Icon->width() + 2;
        addChild(icon);
    }
    if (_resizable) {
        _handle = std::make_shared<platform::Bitmap>(std::make_shared<GraphicWindowHandle>(0, 0));
        addChild(_handle);
    }
    if (Closable) {
        _closeButton = std::make_shared<FlxSystemButton>(std::make_shared<GraphicCloseButton>(0, 0),
                                                         [this] { close(); });
        _closeButton->alpha = HEADER_ALPHA;
        addChild(_closeButton);
    } else {
        // Takes the next saved-visibility slot, reads it, then advances the counter for the next
        // window.
        _id = WINDOW_AMOUNT;
        loadSaveData();
        ++WINDOW_AMOUNT;
    }

    // A 0 by 0 window skips updateSize, so minSize is not applied and the bars keep their
    // one-pixel size until the first resize.
    if (_width != 0 || _height != 0) updateSize();
    bound();
    // init needs the stage, so this listener fires every frame until the window has one.
    addEventListener(platform::Event::ENTER_FRAME, platform::EventListener::method(this, &Window::init));
}

// Unhooks the stage listeners so the stage no longer calls into this object.
Window::~Window() {
    stopListeningToStage();
}

void Window::stopListeningToStage() {
    // If the stage is already gone, there is nothing to remove.
    if (const auto stage = _stage.lock()) {
        stage->removeEventListener(platform::MouseEvent::MOUSE_MOVE,
                                   platform::EventListener::method(this, &Window::onMouseMove));
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP,
                                   platform::EventListener::method(this, &Window::onMouseUp));
    }
    _stage.reset();
}

void Window::init(platform::Event&) {
    platform::Stage* s = stage();
    if (!s) return;
    // Removing itself makes the set-up run only once.
    removeEventListener(platform::Event::ENTER_FRAME, platform::EventListener::method(this, &Window::init));
    _stage = std::static_pointer_cast<platform::Stage>(s->shared_from_this());
    // Move and release events are heard on the whole stage, so a drag continues, and ends, even
    // when the pointer leaves the window. The press is heard on the window only.
    s->addEventListener(platform::MouseEvent::MOUSE_MOVE,
                        platform::EventListener::method(this, &Window::onMouseMove));
    s->addEventListener(platform::MouseEvent::MOUSE_UP,
                        platform::EventListener::method(this, &Window::onMouseUp));
    addEventListener(platform::MouseEvent::MOUSE_DOWN,
                     platform::EventListener::method(this, &Window::onMouseDown));
}

void Window::destroy() {
    minSize.reset();
    maxSize.reset();
    _bounds.reset();
    for (auto* child : {&_shadow, &_background, &_header, &_handle}) {
        if (*child) removeChild(*child);
        *child = nullptr;
    }
    if (_title) removeChild(_title);
    _title = nullptr;
    _drag.reset();
    if (_closeButton) _closeButton->destroy();
    _closeButton = nullptr;
    stopListeningToStage();
    removeEventListener(platform::MouseEvent::MOUSE_DOWN,
                        platform::EventListener::method(this, &Window::onMouseDown));
    _dragging = _resizing = false;
}

// For example, resize(20, 500) inside bounds 400 high gives 50 by 400 once updateSize clamps to
// minSize and maxSize.
void Window::resize(double Width, double Height) {
    _width = wholeSize(Width);
    _height = wholeSize(Height);
    updateSize();
}

void Window::reposition(double X, double Y) {
    x = X;
    y = Y;
    bound();
}

void Window::updateBounds(const std::optional<platform::Rectangle>& Bounds) {
    _bounds = Bounds;
    // Only sets the limits: the current position and size are not checked again until the next
    // bound or updateSize.
    maxSize = Bounds ? platform::Point(Bounds->width, Bounds->height) : platform::Point(UNBOUNDED, UNBOUNDED);
}

void Window::setVisible(bool Value) {
    visible = Value;
    FlxSave* save = FlxG::save.get();
    if (save && save->data.isRecord()) {
        Dynamic settings = save->data.get(SETTINGS);
        if (const auto list = settings.arrayPtr()) {
            // A window past the stored entries gets its own.
            if (list->size() <= static_cast<std::size_t>(_id))
                list->resize(static_cast<std::size_t>(_id) + 1);
            (*list)[static_cast<std::size_t>(_id)] = Value;
            save->flush();
        }
    }
    // The button shows as toggled while the window is hidden.
    if (toggleButton) toggleButton->set_toggled(!Value);
    if (Value) putOnTop();
}

void Window::toggleVisible() {
    setVisible(!visible);
}

void Window::putOnTop() {
    // Adding the window to its parent again brings it above its siblings.
    if (auto* p = parent())
        p->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
}

void Window::loadSaveData() {
    FlxSave* save = FlxG::save.get();
    // Without a bound slot there is nothing to remember: the window stays as it is.
    if (!save || !save->data.isRecord()) return;
    Dynamic settings = save->data.get(SETTINGS);
    // With no list yet, initSaveData writes a default one. If that still yields no array, the
    // window keeps its current visibility.
    if (!settings.isArray()) {
        initSaveData();
        settings = save->data.get(SETTINGS);
        if (!settings.isArray()) return;
    }
    visible = settings.at(static_cast<std::size_t>(_id)).asBool();
}

void Window::initSaveData() {
    FlxSave* save = FlxG::save.get();
    if (!save || !save->data.isRecord()) return;
    Dynamic settings = Dynamic::array();
    for (int i = 0; i < 10; ++i) settings.push(true);
    save->data.set(SETTINGS, settings);
    save->flush();
}

void Window::update() {}

platform::Point Window::pointerIn(const platform::MouseEvent& e) const {
    return globalToLocal(platform::Point(e.stageX, e.stageY));
}

void Window::onMouseMove(platform::MouseEvent& e) {
    auto* p = parent();
    if (!p || !p->visible) {
        _overHeader = _overHandle = false;
        return;
    }
    const platform::Point local = pointerIn(e);
    // Floored at 0, which keeps a requested size during a resize at least as large as the grab
    // offset.
    const double mx = std::max(local.x, 0.0);
    const double my = std::max(local.y, 0.0);
    const platform::Point drag = _drag.value_or(platform::Point(0, 0));
    if (_dragging) {
        _overHeader = true;
        // Subtracting the grab point from the pointer's position in the parent keeps the grabbed
        // spot under the pointer. Grabbed at (30, 5) with the pointer at (200, 100), the window
        // moves to (170, 95), and then bound clamps it.
        const platform::Point inParent = p->globalToLocal(platform::Point(e.stageX, e.stageY));
        reposition(inParent.x - drag.x, inParent.y - drag.y);
    } else if (_resizing) {
        _overHandle = true;
        // _drag holds the gap from the pointer to the lower-right corner, so the size follows the
        // pointer plus that gap.
        resize(mx + drag.x, my + drag.y);
    } else if (mx >= 0 && mx <= _width && my >= 0 && my <= _height) {
        // The header is the header bar's stretched width by the top 15 pixels. The grip is the
        // handle bitmap's square in the lower-right corner.
        _overHeader = mx <= _header->scaleX && my <= HEADER_HEIGHT;
        if (_resizable && _handle && _handle->bitmapData)
            _overHandle =
                mx >= _width - _handle->bitmapData->width() && my >= _height - _handle->bitmapData->height();
    } else {
        _overHeader = _overHandle = false;
    }
}

void Window::onMouseDown(platform::MouseEvent& e) {
    const platform::Point local = pointerIn(e);
    // A press on the header takes precedence over one on the grip; either one brings the window
    // forward.
    if (_overHeader) {
        putOnTop();
        _dragging = true;
        _drag = local;
    } else if (_overHandle) {
        putOnTop();
        _resizing = true;
        // For example, pressing at (195, 145) on a 200 by 150 window stores (5, 5).
        _drag = platform::Point(_width - local.x, _height - local.y);
    }
}

void Window::onMouseUp(platform::MouseEvent&) {
    // This is heard on the stage, so releasing anywhere ends the drag or resize.
    _dragging = false;
    _resizing = false;
}

void Window::bound() {
    if (!_bounds) return;
    // min is applied last, so a window wider than its bounds has its right edge placed on the
    // bounds' right edge. With bounds x 0 and width 100, a _width of 150 gives x = -50.
    x = std::min(std::max(x, _bounds->x), _bounds->x + _bounds->width - _width);
    y = std::min(std::max(y, _bounds->y), _bounds->y + _bounds->height - _height);
}

void Window::updateSize() {
    const platform::Point lo = minSize.value_or(platform::Point(0, 0));
    const platform::Point hi = maxSize.value_or(platform::Point(UNBOUNDED, UNBOUNDED));
    _width = static_cast<std::int32_t>(std::min(std::max(static_cast<double>(_width), lo.x), hi.x));
    _height = static_cast<std::int32_t>(std::min(std::max(static_cast<double>(_height), lo.y), hi.y));
    // After destroy the bars are gone, so only the clamped size is kept.
    if (!_header) return;
    _header->scaleX = _width;
    _background->scaleX = _width;
    // The background starts below the header, so it covers the height less 15.
    _background->scaleY = _height - HEADER_HEIGHT;
    _shadow->scaleX = _width;
    _shadow->y = _height;
    _title->set_width(_width - 4);
    if (_resizable && _handle && _handle->bitmapData) {
        _handle->x = _width - _handle->bitmapData->width();
        _handle->y = _height - _handle->bitmapData->height();
    }
    if (_closeButton && _closeButton->_icon && _closeButton->_icon->bitmapData) {
        // The close button sits 3 pixels in from the top and right edges.
        _closeButton->x = _width - _closeButton->_icon->bitmapData->width() - 3;
        _closeButton->y = 3;
    }
}

// Only releases the window's parts and listeners; the window is not removed from its parent here.
void Window::close() {
    destroy();
}

} // namespace flixkit
