#pragma once
// What overlap and separation code need of a tile map (collisionType 3) beyond the positioned-object
// operations it overrides (overlaps, overlapsAt): its per-tile search. The tile map implements it.
#include <functional>

#include "flixkit/Ref.h"

namespace flixkit {

class FlxObject;
class FlxPoint;

class IFlxTilemapCollision {
public:
    // Called with (tile, object), or (object, tile) when the flip flag is set.
    using TileCallback = std::function<bool(const Ref<FlxObject>&, const Ref<FlxObject>&)>;

    virtual ~IFlxTilemapCollision() = default;

    // Tests the object against every tile under its box; true when at least one colliding tile gave
    // a true result.
    virtual bool overlapsWithCallback(const Ref<FlxObject>& object, const TileCallback& callback = nullptr,
                                      bool flipCallbackParams = false,
                                      const Ref<FlxPoint>& position = nullptr) = 0;
};

} // namespace flixkit
