/*
 * Implements a camera that draws into canvas, a sprite nested in flashSprite. canvas is shifted
 * left and up by half its size, and flashSprite sits at the camera position plus _flashOffset
 * (half the size times the scale), so scaling, rotation and shake act around the view's centre.
 * Draw requests go through getDrawStackItem, which merges consecutive draws with the same
 * graphics, colour flag, blending and smoothing into one item. render then makes one tile-sheet
 * call per item, and clearDrawStack empties the stack into a spare list shared by every camera.
 * update runs following, bounds clamping, flash, fade and shake in that order, and destroy nulls
 * the parts that every later call checks for.
 */
#include "flixkit/FlxCamera.h"

#include <algorithm>
#include <limits>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

namespace flixkit {

namespace {
// Stands for a duration of 0 or less, so that the effect ends at its next update.
constexpr double SMALLEST_DURATION = std::numeric_limits<double>::denorm_min();
} // namespace

// set_zoom falls back to this when it is given a zoom of 0.
double FlxCamera::defaultZoom = 1.0;
// Constant-initialised: the camera front end (made during static initialisation) points it at
// its list.
Ref<FlxCamera::CameraList> FlxCamera::defaultCameras;
// This spare list of draw-stack items is shared by every camera. clearDrawStack pushes items onto
// it and getDrawStackItem pops them.
Ref<DrawStackItem> FlxCamera::_storageHead;

// defaultCameras is pointed at the front end's list when FlxG::cameras exists, and at null
// otherwise. The spare items are dropped.
void FlxCamera::resetStatics() {
    defaultZoom = 1.0;
    defaultCameras = FlxG::cameras ? FlxG::cameras->list : nullptr;
    _storageHead = nullptr;
}

FlxCamera::FlxCamera(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height, double Zoom) {
    _scrollTarget = FlxPoint::get();
    x = X;
    y = Y;
    // No canvas yet: the setters only store the numbers.
    set_width(Width > 0 ? Width : FlxG::width);
    // A width or height of 0 or less takes the game's size instead.
    set_height(Height > 0 ? Height : FlxG::height);
    scroll = FlxPoint::get();
    followLead = FlxPoint::get();
    _point = FlxPoint::get();
    _flashOffset = FlxPoint::get();

    // For a width of 640, canvas->x is -320, which puts flashSprite's origin at the centre of the
    // canvas.
    canvas = std::make_shared<platform::Sprite>();
    canvas->x = -width / 2.0;
    canvas->y = -height / 2.0;
    flashSprite = std::make_shared<platform::Sprite>();
    // This runs after flashSprite and _flashOffset exist, so setScale reaches both. For Zoom 2 and
    // a width of 640, _flashOffset.x becomes 640 and flashSprite is placed at x + 640.
    set_zoom(Zoom);
    _flashOffset->set(width / 2.0 * zoom, height / 2.0 * zoom);
    placeFlashSprite();
    flashSprite->addChild(canvas);

    _fxShakeOffset = FlxPoint::get();
    // Clips the canvas to the camera's size, starting at its top-left corner.
    canvas->scrollRect = platform::Rectangle(0, 0, width, height);

    // The head item exists from construction until destroy, and the current item starts out as the
    // head.
    _headOfDrawStack = std::make_shared<DrawStackItem>();
    _currentStackItem = _headOfDrawStack;

    // Takes over the main camera's background colour (opaque black before there is one).
    bgColor = FlxG::cameras ? FlxG::cameras->get_bgColor() : 0u;
}

FlxCamera::~FlxCamera() = default;

// ---- draw stack ------------------------------------------------------------------------------------

const Ref<DrawStackItem>& FlxCamera::getDrawStackItem(const Ref<CachedGraphics>& ObjGraphics, bool ObjColored,
                                                      std::int32_t ObjBlending, bool ObjAntialiasing) {
    // The item handed out is always the current one; a destroyed camera has none (null).
    if (!_currentStackItem) return _currentStackItem;
    DrawStackItem& current = *_currentStackItem;
    // An item not yet marked initialized can only be the head after a clear, so the first request
    // of a frame fills the head instead of adding an item.
    if (!current.initialized) {
        _headOfDrawStack = _currentStackItem;
        current.graphics = ObjGraphics;
        current.antialiasing = ObjAntialiasing;
        current.colored = ObjColored;
        current.blending = ObjBlending;
    } else if (current.graphics != ObjGraphics || current.colored != ObjColored ||
               current.blending != ObjBlending || current.antialiasing != ObjAntialiasing) {
        // A change in any of the four keys starts a new item after the current one. Only
        // neighbouring requests merge: draws A, A, B, A make three items.
        Ref<DrawStackItem> item;
        if (_storageHead) {
            item = _storageHead;
            _storageHead = item->next;
            // The reused item is cut off from the rest of the spare list, so the stack does not
            // pull the other spares in behind it.
            item->next = nullptr;
        } else {
            item = std::make_shared<DrawStackItem>();
        }
        item->graphics = ObjGraphics;
        item->antialiasing = ObjAntialiasing;
        item->colored = ObjColored;
        item->blending = ObjBlending;
        current.next = item;
        _currentStackItem = std::move(item);
    }
    // Marking the item lets the next request with the same keys get this same item back.
    _currentStackItem->initialized = true;
    return _currentStackItem;
}

void FlxCamera::clearDrawStack() {
    // The head is reset in place. Every later item is reset and pushed onto the spare list, so the
    // next frame reuses them instead of allocating.
    if (!_headOfDrawStack) return;
    Ref<DrawStackItem> item = _headOfDrawStack->next;
    while (item) {
        item->reset();
        Ref<DrawStackItem> following = item->next;
        item->next = _storageHead; // null when the spare list is empty
        _storageHead = item;
        item = following;
    }
    _headOfDrawStack->reset();
    _headOfDrawStack->next = nullptr;
    _currentStackItem = _headOfDrawStack;
}

void FlxCamera::render() {
    if (!canvas) return;
    platform::Graphics& target = *canvas->graphics();
    for (DrawStackItem* item = _headOfDrawStack.get(); item != nullptr; item = item->next.get()) {
        // Items with nothing queued (position 0), and items without graphics or a tile sheet,
        // produce no draw call.
        if (item->position == 0 || !item->graphics) continue;
        const Ref<TileSheetData> data = item->graphics->get_tilesheet();
        if (!data || !data->tileSheet) continue;
        // Every call uses the 2x2 transform and per-tile alpha. RGB is added for coloured items,
        // and the item's blending bits are ORed in as they are. Smoothing is on if either the
        // camera or the item asks for it.
        std::int32_t flags = platform::Tilesheet::TILE_TRANS_2x2 | platform::Tilesheet::TILE_ALPHA;
        if (item->colored) flags |= platform::Tilesheet::TILE_RGB;
        flags |= item->blending;
        const bool smooth = antialiasing || item->antialiasing;
        // The count never exceeds the item's buffer, even when position has run past it.
        const auto count =
            std::min<std::size_t>(static_cast<std::size_t>(item->position), item->drawData.size());
        // The quads are handed over without a copy; the item gets a buffer of the same size back.
        data->tileSheet->drawTilesExchanging(target, item->drawData, count, smooth, flags);
        // Counts one draw call per item that was drawn.
        ++TileSheetExt::_DRAWCALLS;
    }
}

// ---- update ----------------------------------------------------------------------------------------

void FlxCamera::update() {
    // Following runs first, so the bounds clamp applies to the scroll that following has just set.
    if (target) updateFollow();
    // A destroyed camera has no scroll left to clamp (bounds may be set on it again).
    if (bounds && scroll) {
        // With bounds x 0 and width 1000 and a camera width of 320, scroll.x stays in 0..680. When
        // the bounds are narrower than the view, the outer min wins: bounds width 200 gives -120.
        scroll->x = std::min(std::max(scroll->x, bounds->x), bounds->x + bounds->width - width);
        scroll->y = std::min(std::max(scroll->y, bounds->y), bounds->y + bounds->height - height);
    }
    updateFlash();
    updateFade();
    updateShake();
}

void FlxCamera::updateFollow() {
    if (!target || !scroll) return;
    // Without a deadzone the view is centred on the target's midpoint.
    if (!deadzone) {
        target->getMidpoint(_point);
        focusOn(_point);
        return;
    }
    const double tx = target->x;
    const double ty = target->y;
    if (style == STYLE_SCREEN_BY_SCREEN) {
        // Screen-by-screen compares the target with the current scroll, not with _scrollTarget,
        // and moves the target one whole screen per update.
        if (tx > scroll->x + width)
            _scrollTarget->x += width;
        else if (tx < scroll->x)
            _scrollTarget->x -= width;
        if (ty > scroll->y + height)
            _scrollTarget->y += height;
        else if (ty < scroll->y)
            _scrollTarget->y -= height;
    } else {
        // The target is kept inside the deadzone, measured in view space. With deadzone x 100 and
        // width 50, and a target at x 500 that is 16 wide, _scrollTarget.x is held between 366 and
        // 400.
        double edge = tx - deadzone->x;
        if (_scrollTarget->x > edge) _scrollTarget->x = edge;
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->x < edge) _scrollTarget->x = edge;
        edge = ty - deadzone->y;
        if (_scrollTarget->y > edge) _scrollTarget->y = edge;
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->y < edge) _scrollTarget->y = edge;
    }

    // Lead applies only to sprites. The first frame only records the target's position, so it adds
    // no lead.
    if (dynamic_cast<FlxSprite*>(target.get()) != nullptr) {
        if (!_lastTargetPosition) _lastTargetPosition = FlxPoint::get(target->x, target->y);
        _scrollTarget->x += (target->x - _lastTargetPosition->x) * followLead->x;
        _scrollTarget->y += (target->y - _lastTargetPosition->y) * followLead->y;
        _lastTargetPosition->x = target->x;
        _lastTargetPosition->y = target->y;
    }

    if (followLerp == 0) {
        scroll->copyFrom(_scrollTarget);
    } else {
        // e / (e + lerp·e) has no value for a step of 0 seconds: the view then stays where it is.
        const double e = FlxG::elapsed;
        // Because e cancels out, scroll closes 1/(1 + followLerp) of the gap on each update. For
        // followLerp 3 that is a quarter of the gap, whatever the frame time.
        const double share = e + followLerp * e;
        if (share != 0) {
            scroll->x += (_scrollTarget->x - scroll->x) * e / share;
            scroll->y += (_scrollTarget->y - scroll->y) * e / share;
        }
    }
}

void FlxCamera::updateFlash() {
    if (_fxFlashAlpha > 0) {
        // A duration of SMALLEST_DURATION makes this step huge, so the flash ends on the next
        // update that has a nonzero elapsed time.
        _fxFlashAlpha -= FlxG::elapsed / _fxFlashDuration;
        if (_fxFlashAlpha <= 0 && _fxFlashComplete) {
            // The callback is copied first, so it stays alive even if it replaces
            // _fxFlashComplete, for example by starting a new flash. It fires once, because the
            // alpha is then no longer above 0.
            const Callback done = _fxFlashComplete;
            done();
        }
    }
}

void FlxCamera::updateFade() {
    // Only a fade strictly between 0 and 1 advances. The clamps below park a finished fade at 0 or
    // 1, so its callback runs only once.
    if (!(_fxFadeAlpha > 0 && _fxFadeAlpha < 1)) return;
    if (_fxFadeIn) {
        _fxFadeAlpha -= FlxG::elapsed / _fxFadeDuration;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            if (_fxFadeComplete) {
                const Callback done = _fxFadeComplete;
                done();
            }
        }
    } else {
        _fxFadeAlpha += FlxG::elapsed / _fxFadeDuration;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            if (_fxFadeComplete) {
                const Callback done = _fxFadeComplete;
                done();
            }
        }
    }
}

// A duration of 0 or less means no shake, and a destroyed camera has no offset to move.
void FlxCamera::updateShake() {
    if (!(_fxShakeDuration > 0) || !_fxShakeOffset) return;
    _fxShakeDuration -= FlxG::elapsed;
    if (_fxShakeDuration <= 0) {
        // The offset is zeroed before the callback runs, so a shake started from the callback
        // begins from rest.
        _fxShakeOffset->set(0, 0);
        if (_fxShakeComplete) {
            const Callback done = _fxShakeComplete;
            done();
        }
    } else {
        // Each draw is one step of the shared generator, x before y.
        if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_HORIZONTAL_ONLY)
            _fxShakeOffset->x =
                (FlxRandom::float_() * _fxShakeIntensity * width * 2 - _fxShakeIntensity * width) * zoom;
        // With a draw r, the offset is (2r - 1) · intensity · size · zoom. For intensity 0.05,
        // width 320, zoom 1 and r 0.75, the x offset is 8.
        if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_VERTICAL_ONLY)
            _fxShakeOffset->y =
                (FlxRandom::float_() * _fxShakeIntensity * height * 2 - _fxShakeIntensity * height) * zoom;
    }
    // This puts flashSprite back at x + _flashOffset, undoing the shake that drawFX added on the
    // last frame. It happens only while a target is followed.
    if (target) placeFlashSprite();
}

// ---- following -------------------------------------------------------------------------------------

void FlxCamera::follow(const Ref<FlxObject>& Target, std::int32_t Style, const Ref<FlxPoint>& Offset,
                       double Lerp) {
    style = Style;
    target = Target;
    followLerp = Lerp;
    // Forgets the lead's last position and the old deadzone, returning both to their pools, before
    // the new style builds its own.
    _lastTargetPosition = FlxDestroyUtil::put(_lastTargetPosition);
    deadzone = FlxDestroyUtil::put(deadzone);

    const double ox = Offset ? Offset->x : 0;
    const double oy = Offset ? Offset->y : 0;
    switch (Style) {
    case STYLE_LOCKON: {
        // The deadzone is the target's size plus the offset, centred and then raised by a quarter
        // of its height. A 16x16 target in a 320x240 view gives (152, 108, 16, 16).
        const double w = Target ? Target->get_width() + ox : 0;
        const double h = Target ? Target->get_height() + oy : 0;
        deadzone = FlxRect::get((width - w) / 2, (height - h) / 2 - h * 0.25, w, h);
        break;
    }
    case STYLE_PLATFORMER: {
        // A 320x240 view gives a 40x80 deadzone at (140, 60).
        const double w = width / 8.0 + ox;
        const double h = height / 3.0 + oy;
        deadzone = FlxRect::get((width - w) / 2, (height - h) / 2 - h * 0.25, w, h);
        break;
    }
    case STYLE_TOPDOWN: {
        // A 320x240 view gives an 80x80 square at (120, 80).
        const double s = std::max(width, height) / 4.0;
        deadzone = FlxRect::get((width - s) / 2, (height - s) / 2, s, s);
        break;
    }
    case STYLE_TOPDOWN_TIGHT: {
        const double s = std::max(width, height) / 8.0;
        deadzone = FlxRect::get((width - s) / 2, (height - s) / 2, s, s);
        break;
    }
    case STYLE_SCREEN_BY_SCREEN:
        // The deadzone is the whole view, which updateFollow's screen-by-screen branch reads.
        deadzone = FlxRect::get(0, 0, width, height);
        break;
    default: // STYLE_NO_DEAD_ZONE and unknown styles
        break;
    }
}

void FlxCamera::focusOn(const Ref<FlxPoint>& Point) {
    if (!Point || !scroll) return;
    // The given point ends up in the middle of the view.
    scroll->set(Point->x - width * 0.5, Point->y - height * 0.5);
}

// ---- effects ---------------------------------------------------------------------------------------

void FlxCamera::flash(std::uint32_t Color, double Duration, Callback OnComplete, bool Force) {
    // While a flash is running, a new one is ignored unless Force is set.
    if (!Force && _fxFlashAlpha > 0) return;
    _fxFlashColor = Color;
    _fxFlashDuration = Duration <= 0 ? SMALLEST_DURATION : Duration;
    _fxFlashComplete = std::move(OnComplete);
    _fxFlashAlpha = 1;
}

void FlxCamera::fade(std::uint32_t Color, double Duration, bool FadeIn, Callback OnComplete, bool Force) {
    if (!Force && _fxFadeAlpha > 0) return;
    _fxFadeColor = Color;
    _fxFadeIn = FadeIn;
    _fxFadeDuration = Duration <= 0 ? SMALLEST_DURATION : Duration;
    _fxFadeComplete = std::move(OnComplete);
    // Both starting values lie strictly inside 0..1, so updateFade moves them. A fade in starts
    // almost fully covered and clears; a fade out starts almost clear and covers.
    _fxFadeAlpha = FadeIn ? 0.999999 : SMALLEST_DURATION;
}

void FlxCamera::shake(double Intensity, double Duration, Callback OnComplete, bool Force,
                      std::int32_t Direction) {
    if (!_fxShakeOffset) return;
    // A running shake is recognised by a nonzero offset, and without Force a new request is
    // dropped.
    if (!Force && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0)) return;
    _fxShakeIntensity = Intensity;
    // The duration is stored as given, so a value of 0 or less makes updateShake do nothing.
    _fxShakeDuration = Duration;
    _fxShakeComplete = std::move(OnComplete);
    _fxShakeDirection = Direction;
    _fxShakeOffset->set(0, 0);
}

void FlxCamera::stopFX() {
    // All three effects end without calling their callbacks, and re-placing flashSprite removes
    // any shake offset.
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    if (_fxShakeOffset) _fxShakeOffset->set(0, 0);
    placeFlashSprite();
}

FlxCamera* FlxCamera::copyFrom(const Ref<FlxCamera>& Camera) {
    // Bounds are copied into this camera's own rectangle, so later changes to either camera do not
    // leak to the other, while the target is shared. The deadzone is copied only when a target
    // came across.
    if (!Camera || Camera.get() == this) return this;
    if (!Camera->bounds) {
        bounds = FlxDestroyUtil::put(bounds);
    } else {
        if (!bounds) bounds = FlxRect::get();
        bounds->copyFrom(Camera->bounds);
    }
    target = Camera->target;
    if (target) {
        if (!Camera->deadzone) {
            deadzone = FlxDestroyUtil::put(deadzone);
        } else {
            if (!deadzone) deadzone = FlxRect::get();
            deadzone->copyFrom(Camera->deadzone);
        }
    }
    return this;
}

void FlxCamera::fill(std::uint32_t Color, bool /*BlendAlpha*/, double FxAlpha, platform::Graphics* graphics) {
    // The colour's alpha bits are dropped, and FxAlpha alone sets the transparency. Without a
    // graphics argument it draws on the canvas.
    if (FxAlpha == 0) return;
    platform::Graphics* targetGraphics = graphics;
    if (targetGraphics == nullptr) {
        if (!canvas) return;
        targetGraphics = canvas->graphics().get();
    }
    targetGraphics->beginFill(Color & 0xFFFFFFu, FxAlpha);
    targetGraphics->drawRect(0, 0, width, height);
    targetGraphics->endFill();
}

void FlxCamera::drawFX() {
    if (!canvas) return;
    if (_fxFlashAlpha > 0) {
        // An alpha byte of 0 counts as 255, so 0xFF0000 flashes opaque red. 0x80FFFFFF at a flash
        // alpha of 0.5 fills at about 0.25.
        const std::uint32_t a = _fxFlashColor >> 24;
        fill(_fxFlashColor & 0xFFFFFFu, true, (a > 0 ? a : 255) * _fxFlashAlpha / 255.0,
             canvas->graphics().get());
    }
    if (_fxFadeAlpha > 0) {
        const std::uint32_t a = _fxFadeColor >> 24;
        fill(_fxFadeColor & 0xFFFFFFu, true, (a > 0 ? a : 255) * _fxFadeAlpha / 255.0,
             canvas->graphics().get());
    }
    // The shake is added onto flashSprite's position, and updateShake's call to placeFlashSprite
    // takes it off again.
    if (_fxShakeOffset && flashSprite && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0)) {
        flashSprite->x += _fxShakeOffset->x;
        flashSprite->y += _fxShakeOffset->y;
    }
}

// ---- size, position, appearance --------------------------------------------------------------------

void FlxCamera::setSize(std::int32_t Width, std::int32_t Height) {
    set_width(Width);
    set_height(Height);
}

void FlxCamera::setPosition(double X, double Y) {
    x = X;
    y = Y;
}

// update() runs the whole per-frame step, so the scroll is clamped at once, and the effects also
// advance by FlxG::elapsed.
void FlxCamera::setBounds(double X, double Y, double Width, double Height, bool UpdateWorld) {
    if (!bounds) bounds = FlxRect::get();
    bounds->set(X, Y, Width, Height);
    if (UpdateWorld && FlxG::worldBounds) FlxG::worldBounds->set(X, Y, Width, Height);
    update();
}

void FlxCamera::setScale(double X, double Y) {
    if (flashSprite) {
        flashSprite->scaleX = X;
        flashSprite->scaleY = Y;
    }
    // Keeps the view's centre at the camera position plus half the scaled size.
    if (_flashOffset) _flashOffset->set(width / 2.0 * X, height / 2.0 * Y);
}

Ref<FlxPoint> FlxCamera::getScale() {
    if (_point && flashSprite) _point->set(flashSprite->scaleX, flashSprite->scaleY);
    return _point;
}

std::int32_t FlxCamera::set_width(std::int32_t Value) {
    // A value of 0 or less leaves width unchanged but is still returned. Once the canvas exists,
    // its clip, its offset and flashSprite's offset all follow. flashSprite itself moves only at
    // the next placeFlashSprite.
    if (Value > 0) {
        width = Value;
        if (canvas) {
            platform::Rectangle rect = canvas->scrollRect.value_or(platform::Rectangle());
            rect.width = Value;
            canvas->scrollRect = rect;
            if (_flashOffset) _flashOffset->x = width / 2.0 * zoom;
            canvas->x = -width / 2.0;
        }
    }
    return Value;
}

std::int32_t FlxCamera::set_height(std::int32_t Value) {
    if (Value > 0) {
        height = Value;
        if (canvas) {
            platform::Rectangle rect = canvas->scrollRect.value_or(platform::Rectangle());
            rect.height = Value;
            canvas->scrollRect = rect;
            if (_flashOffset) _flashOffset->y = height / 2.0 * zoom;
            canvas->y = -height / 2.0;
        }
    }
    return Value;
}

double FlxCamera::set_zoom(double Zoom) {
    // A zoom of 0 means defaultZoom.
    zoom = Zoom == 0 ? defaultZoom : Zoom;
    setScale(zoom, zoom);
    return zoom;
}

double FlxCamera::set_alpha(double Alpha) {
    // The stored field is kept within 0..1.
    alpha = std::clamp(Alpha, 0.0, 1.0);
    if (canvas) canvas->alpha = Alpha;
    return Alpha;
}

double FlxCamera::set_angle(double Angle) {
    angle = Angle;
    if (flashSprite) flashSprite->rotation = Angle;
    return Angle;
}

std::uint32_t FlxCamera::set_color(std::uint32_t Color) {
    // The alpha bits are dropped. 0xFF8000 gives multipliers of 1, about 0.502 and 0.
    color = Color & 0xFFFFFFu;
    if (canvas) {
        platform::ColorTransform& transform = canvas->transform.colorTransform;
        transform.redMultiplier = (color >> 16) / 255.0;
        transform.greenMultiplier = ((color >> 8) & 0xFFu) / 255.0;
        transform.blueMultiplier = (color & 0xFFu) / 255.0;
    }
    return Color;
}

bool FlxCamera::set_antialiasing(bool Value) {
    antialiasing = Value;
    return Value;
}

void FlxCamera::placeFlashSprite() {
    if (!flashSprite || !_flashOffset) return;
    flashSprite->x = x + _flashOffset->x;
    flashSprite->y = y + _flashOffset->y;
}

// ---- release ---------------------------------------------------------------------------------------

void FlxCamera::destroy() {
    if (canvas) {
        // canvas is detached only if it still hangs under this camera's flashSprite, and then it
        // is emptied of children.
        if (flashSprite && canvas->parent() == flashSprite.get()) flashSprite->removeChild(canvas.get());
        canvas->removeChildren();
    }
    canvas = nullptr;
    // The draw stack is cleared first, so its items go to the shared spare list before the head is
    // disposed.
    clearDrawStack();
    if (_headOfDrawStack) _headOfDrawStack->dispose();
    _headOfDrawStack = nullptr;
    _currentStackItem = nullptr;
    // Nulling these makes later calls to render, update, getDrawStackItem and the effects fall
    // through their null checks.
    scroll = FlxDestroyUtil::put(scroll);
    deadzone = FlxDestroyUtil::put(deadzone);
    bounds = FlxDestroyUtil::put(bounds);
    target = nullptr;
    flashSprite = nullptr;
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    _fxShakeOffset = nullptr;
    // The flags are cleared last, through set_exists.
    FlxBasic::destroy();
}

const PropertyTable& FlxCamera::properties() {
    // Size, zoom, alpha, angle, colour and smoothing are written through their setters, so the
    // canvas and flashSprite follow reflected writes.
    static const PropertyTable table =
        PropertyTable::Builder<FlxCamera>(FlxBasic::properties())
            .field("x", &FlxCamera::x)
            .field("y", &FlxCamera::y)
            .field("bgColor", &FlxCamera::bgColor)
            .property("width", &FlxCamera::width, &FlxCamera::set_width)
            .property("height", &FlxCamera::height, &FlxCamera::set_height)
            .property("zoom", &FlxCamera::zoom, &FlxCamera::set_zoom)
            .property("alpha", &FlxCamera::alpha, &FlxCamera::set_alpha)
            .property("angle", &FlxCamera::angle, &FlxCamera::set_angle)
            .property("color", &FlxCamera::color, &FlxCamera::set_color)
            .property("antialiasing", &FlxCamera::antialiasing, &FlxCamera::set_antialiasing)
            .build();
    return table;
}

} // namespace flixkit
