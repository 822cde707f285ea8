#pragma once
// The ordered frames cut from one sprite sheet or texture atlas, with a map from frame name to
// frame. A sprite's frame index is a position in `frames`. The frames belong to the TileSheetData
// that made them; destroying the collection does not destroy them.
#include <string>
#include <unordered_map>
#include <vector>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class FlxFrame;

class FlxSpriteFrames : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxSpriteFrames)

public:
    explicit FlxSpriteFrames(std::string name);

    std::vector<Ref<FlxFrame>> frames;
    std::unordered_map<std::string, Ref<FlxFrame>> framesHash;
    // The sheet's collection key, or the atlas's asset name.
    std::string name;

    // Appends the frame and maps its name to it (a later frame of the same name wins the map; both
    // stay in the list).
    virtual void addFrame(const Ref<FlxFrame>& frame);
    // Empties the list and the map and clears the name.
    void destroy() override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
