#pragma once
// The collision object of one cell value of a tile map: its collision sides, its overlap callback
// and the class filter of that callback. Collision tests move it over each cell they examine.
#include <cstdint>
#include <functional>

#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"

namespace flixkit {

class FlxTilemap;

class FlxTile : public FlxObject {
    FLX_CLASS_NAME(FlxTile)

public:
    // Called with (tile, other object).
    using Callback = std::function<void(const Ref<FlxObject>&, const Ref<FlxObject>&)>;
    // The class test of a filter: true for instances of the class.
    using Filter = std::function<bool(const FlxObject&)>;

    FlxTile(FlxTilemap* Tilemap, std::int32_t Index, double Width, double Height, bool Visible,
            std::int32_t AllowCollisions);

    // A filter that passes instances of T (and of its subclasses).
    template <class T> static Filter filterOf() {
        return [](const FlxObject& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    }

    Callback callbackFunction;
    Filter filter;
    // The owning map (it owns this tile).
    FlxTilemap* tilemap = nullptr;
    std::int32_t index = 0;
    // The cell of this value's latest overlap, set before its callback runs.
    std::int32_t mapIndex = 0;

    void destroy() override;
};

} // namespace flixkit
