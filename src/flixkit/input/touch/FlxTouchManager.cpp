/*
 * Keeps FlxG::touches in step with the stage's touch events. A begin event either re-presses a
 * listed id or takes a retired or new touch, a move event repositions it, and an end event
 * releases it. _touchesCache maps point ids to listed touches only. update walks the list and
 * retires touches that read RELEASED into _inactiveTouches, where later fingers can reuse them.
 */
#include "flixkit/input/touch/FlxTouchManager.h"

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "platform/ui/Multitouch.h"

namespace flixkit {

// This stays 0 until a manager is constructed.
std::int32_t FlxTouchManager::maxTouchPoints = 0;

FlxTouchManager::FlxTouchManager() {
    maxTouchPoints = platform::Multitouch::maxTouchPoints();
    // This setting makes the platform deliver fingers as touch-point events rather than gestures.
    platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
    using platform::EventListener;
    using platform::TouchEvent;
    // The listeners are bound to the stage before they are added. destroy removes them all.
    _listeners.bind(FlxG::get_stage());
    _listeners.add(TouchEvent::TOUCH_BEGIN, EventListener::method(this, &FlxTouchManager::handleTouchBegin));
    _listeners.add(TouchEvent::TOUCH_END, EventListener::method(this, &FlxTouchManager::handleTouchEnd));
    _listeners.add(TouchEvent::TOUCH_MOVE, EventListener::method(this, &FlxTouchManager::handleTouchMove));
}

FlxTouchManager::~FlxTouchManager() = default;

Ref<FlxTouch> FlxTouchManager::getByID(std::int32_t TouchPointID) {
    const auto found = _touchesCache.find(TouchPointID);
    // Returns null for ids that are retired or were never seen.
    return found == _touchesCache.end() ? nullptr : found->second;
}

Ref<FlxTouch> FlxTouchManager::getFirst() {
    return list.empty() ? nullptr : list.front();
}

void FlxTouchManager::destroy() {
    // Events still arriving find no touch and change nothing.
    _listeners.removeAll();
    for (const Ref<FlxTouch>& touch : list)
        if (touch) touch->destroy();
    list.clear();
    for (const Ref<FlxTouch>& touch : _inactiveTouches)
        if (touch) touch->destroy();
    _inactiveTouches.clear();
    _touchesCache.clear();
}

std::vector<Ref<FlxTouch>> FlxTouchManager::justStarted(std::vector<Ref<FlxTouch>> TouchArray) {
    // TouchArray is taken by value and cleared, so its old contents are discarded and the filled
    // copy is returned.
    TouchArray.clear();
    for (const Ref<FlxTouch>& touch : list)
        if (touch->_current == FlxKey::JUST_PRESSED) TouchArray.push_back(touch);
    return TouchArray;
}

std::vector<Ref<FlxTouch>> FlxTouchManager::justReleased(std::vector<Ref<FlxTouch>> TouchArray) {
    TouchArray.clear();
    for (const Ref<FlxTouch>& touch : list)
        if (touch->_current == FlxKey::JUST_RELEASED) TouchArray.push_back(touch);
    return TouchArray;
}

void FlxTouchManager::reset() {
    // After the cache is cleared, later events for these ids start fresh touches. Since reuse is
    // last-in first-out, the last listed touch is reused first.
    _touchesCache.clear();
    for (const Ref<FlxTouch>& touch : list) {
        touch->deactivate();
        _inactiveTouches.push_back(touch);
    }
    list.clear();
}

void FlxTouchManager::handleTouchBegin(platform::TouchEvent& FlashEvent) {
    if (const Ref<FlxTouch> touch = getByID(FlashEvent.touchPointID)) {
        touch->updatePosition(FlashEvent.stageX, FlashEvent.stageY);
        // An id that is still listed but has already been released (JUST_RELEASED or RELEASED)
        // presses again as JUST_PRESSED.
        touch->_current = touch->_current > FlxKey::RELEASED ? FlxKey::PRESSED : FlxKey::JUST_PRESSED;
    } else {
        const Ref<FlxTouch> fresh = recycle(FlashEvent.stageX, FlashEvent.stageY, FlashEvent.touchPointID);
        fresh->_current = FlxKey::JUST_PRESSED;
        // The press position itself changes at the update that reads the press; a finger lifted
        // before that update never has one, so where and when it began is kept aside for its swipe.
        fresh->_pressPending = true;
        // These are the whole-pixel screen coordinates that reset or the constructor has just
        // computed.
        fresh->_pendingPressX = fresh->screenX;
        fresh->_pendingPressY = fresh->screenY;
        // With no game object, the pending press time is 0.
        fresh->_pendingPressTicks = FlxG::game ? FlxG::game->ticks : 0;
    }
}

void FlxTouchManager::handleTouchEnd(platform::TouchEvent& FlashEvent) {
    // A finger lifted while still JUST_PRESSED goes straight to JUST_RELEASED, which is the case
    // _pressPending covers. End events for unknown ids are ignored.
    if (const Ref<FlxTouch> touch = getByID(FlashEvent.touchPointID))
        touch->_current = touch->_current > FlxKey::RELEASED ? FlxKey::JUST_RELEASED : FlxKey::RELEASED;
}

void FlxTouchManager::handleTouchMove(platform::TouchEvent& FlashEvent) {
    if (const Ref<FlxTouch> touch = getByID(FlashEvent.touchPointID))
        touch->updatePosition(FlashEvent.stageX, FlashEvent.stageY);
}

Ref<FlxTouch> FlxTouchManager::add(const Ref<FlxTouch>& Touch) {
    // No duplicate check is made: a second touch with the same id replaces the cache entry, while
    // both stay listed.
    list.push_back(Touch);
    _touchesCache[Touch->touchPointID] = Touch;
    return Touch;
}

Ref<FlxTouch> FlxTouchManager::recycle(double X, double Y, std::int32_t PointID) {
    // Retired touches are taken from the back of _inactiveTouches, so the most recently retired
    // one is reused first.
    if (!_inactiveTouches.empty()) {
        Ref<FlxTouch> touch = std::move(_inactiveTouches.back());
        _inactiveTouches.pop_back();
        touch->reset(X, Y, PointID);
        return add(touch);
    }
    return add(std::make_shared<FlxTouch>(X, Y, PointID));
}

void FlxTouchManager::update() {
    // The list is walked backwards so that erasing index i does not skip the next element. A lift
    // read at one step settles to RELEASED at the next step and is retired at the step after that.
    for (std::size_t i = list.size(); i-- > 0;) {
        const Ref<FlxTouch> touch = list[i];
        if (touch->_current != FlxKey::RELEASED) {
            touch->update();
        } else {
            touch->deactivate();
            _touchesCache.erase(touch->touchPointID);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            _inactiveTouches.push_back(touch);
        }
    }
}

void FlxTouchManager::onFocus() {}

void FlxTouchManager::onFocusLost() {
    // Losing focus retires every listed touch, so touches still held come back as new fingers.
    reset();
}

} // namespace flixkit
