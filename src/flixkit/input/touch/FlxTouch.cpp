/*
 * A single finger's touch point. updatePosition turns stage coordinates into game-sprite
 * coordinates, and updateCursor derives from them the whole-pixel screen position and the world
 * position on FlxG::camera. The touch manager writes _current from touch events. update settles
 * states that have already been read for a step, records the press, and pushes a swipe on a lift.
 * The three pooled points taken in the constructor go back to the pool in destroy.
 */
#include "flixkit/input/touch/FlxTouch.h"

#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxObject.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/input/FlxSwipe.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "platform/Std.h"

namespace flixkit {

FlxTouch::FlxTouch(double X, double Y, std::int32_t PointID) {
    _point = FlxPoint::get();
    // This point must exist before updatePosition runs below, or the first position would be lost.
    _globalScreenPosition = FlxPoint::get();
    _justPressedPosition = FlxPoint::get();
    updatePosition(X, Y);
    touchPointID = PointID;
}

Ref<FlxPoint> FlxTouch::getScreenPosition(Ref<FlxCamera> Camera, Ref<FlxPoint> point) {
    if (!Camera) Camera = FlxG::camera;
    if (!point) point = FlxPoint::get();
    const double gx = _globalScreenPosition ? _globalScreenPosition->x : 0;
    const double gy = _globalScreenPosition ? _globalScreenPosition->y : 0;
    // The result is unrounded. For example, global x 250, camera x 50 and zoom 2 give 100. Without
    // a camera, the game-sprite position is returned as is.
    if (Camera)
        point->set((gx - Camera->x) / Camera->zoom, (gy - Camera->y) / Camera->zoom);
    else
        point->set(gx, gy);
    return point;
}

Ref<FlxPoint> FlxTouch::getWorldPosition(Ref<FlxCamera> Camera, Ref<FlxPoint> point) {
    if (!Camera) Camera = FlxG::camera;
    if (!point) point = FlxPoint::get();
    if (!_point) _point = FlxPoint::get();
    // _point holds the screen position as scratch space, so the caller's point receives only the
    // final world value. A missing camera or scroll adds 0.
    getScreenPosition(Camera, _point);
    const double scrollX = Camera && Camera->scroll ? Camera->scroll->x : 0;
    const double scrollY = Camera && Camera->scroll ? Camera->scroll->y : 0;
    point->set(_point->x + scrollX, _point->y + scrollY);
    return point;
}

bool FlxTouch::overlaps(const Ref<FlxBasic>& ObjectOrGroup, Ref<FlxCamera> Camera) {
    // Groups are searched recursively, member by member, and the search stops at the first
    // existing member that overlaps. Null and non-existing members are skipped.
    if (const auto group = std::dynamic_pointer_cast<FlxTypedGroupBase>(ObjectOrGroup)) {
        for (std::int32_t i = 0; i < group->length; ++i) {
            const Ref<FlxBasic> member = group->memberAt(i);
            if (member && member->exists && overlaps(member, Camera)) return true;
        }
        return false;
    }
    const auto object = std::dynamic_pointer_cast<FlxObject>(ObjectOrGroup);
    // Anything that is neither a group nor an FlxObject never overlaps.
    if (!object) return false;
    // The touch itself is the point tested, so the tested x and y are the world position last set
    // by updateCursor.
    return object->overlapsPoint(sharedFromThis<FlxPoint>(), true, Camera);
}

void FlxTouch::reset(double X, double Y, std::int32_t PointID) {
    updatePosition(X, Y);
    touchPointID = PointID;
    // Reuse for a new finger starts from RELEASED in both states, so the manager's next write
    // decides the state.
    _current = _last = FlxKey::RELEASED;
}

void FlxTouch::deactivate() {
    _current = _last = FlxKey::RELEASED;
}

void FlxTouch::update() {
    // This is the same one-step settling as a mouse button, but without a fast press-release
    // state.
    if (_last == FlxKey::JUST_RELEASED && _current == FlxKey::JUST_RELEASED)
        _current = FlxKey::RELEASED;
    else if (_last == FlxKey::JUST_PRESSED && _current == FlxKey::JUST_PRESSED)
        _current = FlxKey::PRESSED;
    _last = _current;

    const double ticks = FlxG::game ? FlxG::game->ticks : 0;
    // The press is read here for the first time, so the real press position replaces any pending
    // one.
    if (_current == FlxKey::JUST_PRESSED) {
        if (_justPressedPosition) _justPressedPosition->set(screenX, screenY);
        _justPressedTimeInTicks = ticks;
        _pressPending = false;
    } else if (_current == FlxKey::JUST_RELEASED) {
        // Lifted before any update read the press: the swipe starts where this finger began.
        if (_pressPending) {
            if (_justPressedPosition) _justPressedPosition->set(_pendingPressX, _pendingPressY);
            _justPressedTimeInTicks = _pendingPressTicks;
            _pressPending = false;
        }
        // The swipe id is the finger's touchPointID. It ends at the unrounded current screen
        // position.
        FlxG::swipes.push_back(std::make_shared<FlxSwipe>(touchPointID, _justPressedPosition,
                                                          getScreenPosition(), _justPressedTimeInTicks));
    }
}

void FlxTouch::updateCursor() {
    const Ref<FlxCamera> camera = FlxG::camera;
    const double gx = _globalScreenPosition ? _globalScreenPosition->x : 0;
    const double gy = _globalScreenPosition ? _globalScreenPosition->y : 0;
    const double zoom = camera ? camera->zoom : 1;
    // Flooring rounds toward negative infinity. For example, 101 at zoom 2 gives 50, and -1 gives
    // -1, not 0.
    screenX = platform::Std::floorInt((gx - (camera ? camera->x : 0)) / zoom);
    screenY = platform::Std::floorInt((gy - (camera ? camera->y : 0)) / zoom);
    // The world position is built from the rounded screen position plus the camera scroll.
    x = screenX + (camera && camera->scroll ? camera->scroll->x : 0);
    y = screenY + (camera && camera->scroll ? camera->scroll->y : 0);
}

void FlxTouch::updatePosition(double X, double Y) {
    _flashPoint = platform::Point{X, Y};
    // Without a game object, stage coordinates are used directly.
    if (FlxG::game) _flashPoint = FlxG::game->globalToLocal(_flashPoint);
    if (_globalScreenPosition) _globalScreenPosition->set(_flashPoint.x, _flashPoint.y);
    updateCursor();
}

bool FlxTouch::get_justPressed() const {
    return _current == FlxKey::JUST_PRESSED;
}

bool FlxTouch::get_justReleased() const {
    return _current == FlxKey::JUST_RELEASED;
}

void FlxTouch::destroy() {
    // FlxDestroyUtil::put returns each point to the pool, and its result is stored back into the
    // field.
    _point = FlxDestroyUtil::put(_point);
    _globalScreenPosition = FlxDestroyUtil::put(_globalScreenPosition);
    _justPressedPosition = FlxDestroyUtil::put(_justPressedPosition);
}

} // namespace flixkit
