#pragma once
// What overlap code needs of a sprite group (collisionType 4): the group of its members, so that a
// sprite group is tested as its members. The sprite group implements it.
#include "flixkit/Ref.h"

namespace flixkit {

class FlxTypedGroupBase;

class IFlxGroupHolder {
public:
    virtual ~IFlxGroupHolder() = default;

    virtual Ref<FlxTypedGroupBase> memberGroup() const = 0;
};

} // namespace flixkit
