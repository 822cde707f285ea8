#pragma once
// A group of plain engine objects, plus the two statics overlap tests use to treat groups and
// sprite groups as their members.
#include <cstdint>
#include <functional>

#include "flixkit/FlxBasic.h"
#include "flixkit/Ref.h"
#include "flixkit/group/FlxTypedGroup.h"

namespace flixkit {

class FlxCamera;

class FlxGroup : public FlxTypedGroup<FlxBasic> {
    FLX_CLASS_NAME(FlxGroup)

public:
    // (member, X, Y, screen flag, camera) -> overlaps
    using OverlapCallback =
        std::function<bool(const Ref<FlxBasic>&, double, double, bool, const Ref<FlxCamera>&)>;

    explicit FlxGroup(std::int32_t MaxSize = 0) : FlxTypedGroup<FlxBasic>(MaxSize) {}

    // True as soon as the callback answers true for a non-empty member; false for a null group.
    static bool overlaps(const OverlapCallback& Callback, const Ref<FlxTypedGroupBase>& Group, double X,
                         double Y, bool InScreenSpace, const Ref<FlxCamera>& Camera);
    // The group itself (collisionType 2), a sprite group's group of members (4), else null.
    static Ref<FlxTypedGroupBase> resolveGroup(const Ref<FlxBasic>& ObjectOrGroup);
};

extern template class FlxTypedGroup<FlxBasic>;

} // namespace flixkit
