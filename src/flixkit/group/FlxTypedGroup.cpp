/*
 * Implements the untyped group operations that reach members by name. setAll and callAll walk the
 * slots through memberAt, skip empty ones, and when recursing hand a nested group the same call
 * instead of touching the group object itself. properties exposes length (read-only) and maxSize
 * to reflection.
 */
#include "flixkit/group/FlxTypedGroup.h"

#include "flixkit/Reflect.h"

namespace flixkit {

namespace {

// The collisionType the FlxTypedGroupBase constructor assigns.
constexpr std::int32_t GROUP = 2;

// A member that claims to be a group and is one.
FlxTypedGroupBase* asGroup(FlxBasic& member) {
    if (member.collisionType != GROUP) return nullptr;
    // The type check backs up the tag: an object tagged 2 that is not a group is treated as a
    // plain member.
    return dynamic_cast<FlxTypedGroupBase*>(&member);
}

} // namespace

void FlxTypedGroupBase::setAll(std::string_view name, const Dynamic& value, bool recurse) {
    for (std::int32_t i = 0; i < length; ++i) {
        Ref<FlxBasic> member = memberAt(i);
        if (!member) continue;
        if (recurse) {
            if (FlxTypedGroupBase* group = asGroup(*member)) {
                group->setAll(name, value, recurse);
                // A nested group does not receive the property itself.
                continue;
            }
        }
        Reflect::setProperty(*member, name, value);
    }
}

void FlxTypedGroupBase::callAll(std::string_view name, const std::vector<Dynamic>& args, bool recurse) {
    for (std::int32_t i = 0; i < length; ++i) {
        Ref<FlxBasic> member = memberAt(i);
        if (!member) continue;
        if (recurse) {
            if (FlxTypedGroupBase* group = asGroup(*member)) {
                group->callAll(name, args, recurse);
                continue;
            }
        }
        Reflect::callMethod(*member, name, args);
    }
}

const PropertyTable& FlxTypedGroupBase::properties() {
    // Built once on first call, extending FlxBasic's table.
    static const PropertyTable table =
        PropertyTable::Builder<FlxTypedGroupBase>(FlxBasic::properties())
            .readOnly("length", &FlxTypedGroupBase::get_length)
            .property("maxSize", &FlxTypedGroupBase::maxSize, &FlxTypedGroupBase::set_maxSize)
            .build();
    return table;
}

} // namespace flixkit
