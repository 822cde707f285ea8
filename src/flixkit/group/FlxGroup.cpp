/*
 * Implements the overlap helpers of FlxGroup: resolveGroup turns an object into the group whose
 * members an overlap test should visit, and overlaps asks a callback about each member of such a
 * group in slot order.
 */
#include "flixkit/group/FlxGroup.h"

#include "flixkit/interfaces/IFlxGroupHolder.h"

namespace flixkit {

// Explicit instantiation of the FlxBasic group, matching the header's extern template declaration.
template class FlxTypedGroup<FlxBasic>;

bool FlxGroup::overlaps(const OverlapCallback& Callback, const Ref<FlxTypedGroupBase>& Group, double X,
                        double Y, bool InScreenSpace, const Ref<FlxCamera>& Camera) {
    if (!Group || !Callback) return false;
    // The bound is read once, so members the callback appends are not visited.
    const std::int32_t length = Group->length;
    for (std::int32_t i = 0; i < length; ++i) {
        Ref<FlxBasic> member = Group->memberAt(i);
        if (member && Callback(member, X, Y, InScreenSpace, Camera)) return true;
    }
    return false;
}

Ref<FlxTypedGroupBase> FlxGroup::resolveGroup(const Ref<FlxBasic>& ObjectOrGroup) {
    if (!ObjectOrGroup) return nullptr;
    switch (ObjectOrGroup->collisionType) {
    case 2:
        return std::dynamic_pointer_cast<FlxTypedGroupBase>(ObjectOrGroup);
    case 4:
        // A collisionType of 4 counts only when the object also implements IFlxGroupHolder;
        // otherwise it resolves to null.
        if (auto* holder = dynamic_cast<IFlxGroupHolder*>(ObjectOrGroup.get())) return holder->memberGroup();
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace flixkit
