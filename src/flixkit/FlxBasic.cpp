/*
 * Implements FlxBasic's life cycle and reflection. destroy, kill and revive change the flags only
 * through the virtual setters, so a subclass that overrides a setter sees every change they make.
 * toString prints the four flags. properties builds one table on top of Reflectable's, holding ID,
 * collisionType, the four flags and five methods.
 */
#include "flixkit/FlxBasic.h"

#include <vector>

#include "flixkit/util/FlxStringUtil.h"
#include "flixkit/util/LabelValuePair.h"

namespace flixkit {

void FlxBasic::destroy() {
    set_exists(false);
}

void FlxBasic::kill() {
    // alive is cleared before exists, so an overriding set_exists already sees alive as false.
    // revive keeps the same order.
    set_alive(false);
    set_exists(false);
}

void FlxBasic::revive() {
    set_alive(true);
    set_exists(true);
}

bool FlxBasic::set_visible(bool value) {
    // Each setter returns the value it stored, so a write made through the property table gives
    // back what the field now holds.
    return visible = value;
}
bool FlxBasic::set_active(bool value) {
    return active = value;
}
bool FlxBasic::set_exists(bool value) {
    return exists = value;
}
bool FlxBasic::set_alive(bool value) {
    return alive = value;
}

std::string FlxBasic::toString() const {
    return FlxStringUtil::getDebugString(
        {LabelValuePair::weak("active", active), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("alive", alive), LabelValuePair::weak("exists", exists)});
}

const PropertyTable& FlxBasic::properties() {
    // A function-local static is built on the first call, and every later call returns that same
    // table. Each flag is read from its field and written through its setter, so reflected writes
    // reach subclass overrides.
    static const PropertyTable table = PropertyTable::Builder<FlxBasic>(Reflectable::properties())
                                           .field("ID", &FlxBasic::ID)
                                           .property("active", &FlxBasic::active, &FlxBasic::set_active)
                                           .property("visible", &FlxBasic::visible, &FlxBasic::set_visible)
                                           .property("alive", &FlxBasic::alive, &FlxBasic::set_alive)
                                           .property("exists", &FlxBasic::exists, &FlxBasic::set_exists)
                                           .field("collisionType", &FlxBasic::collisionType)
                                           .method("destroy", &FlxBasic::destroy)
                                           .method("kill", &FlxBasic::kill)
                                           .method("revive", &FlxBasic::revive)
                                           .method("update", &FlxBasic::update)
                                           .method("draw", &FlxBasic::draw)
                                           .build();
    return table;
}

} // namespace flixkit
