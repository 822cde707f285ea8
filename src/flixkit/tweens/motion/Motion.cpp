/*
 * Keeps the target object weakly and marks it immovable. Each update advances the tween and places
 * the object at the last (x, y); subclasses then compute the new position.
 */
#include "flixkit/tweens/motion/Motion.h"

#include "flixkit/FlxObject.h"

namespace flixkit {

void Motion::destroy() {
    FlxTween::destroy();
    _object.reset();
}

void Motion::update() {
    FlxTween::update();
    postUpdate();
}

Ref<Motion> Motion::setObject(const Ref<FlxObject>& Object) {
    _object = Object;
    if (Object) Object->set_immovable(true);
    return sharedFromThis<Motion>();
}

void Motion::postUpdate() {
    // Does nothing once the object is gone.
    if (const Ref<FlxObject> object = _object.lock()) object->setPosition(x, y);
}

} // namespace flixkit
