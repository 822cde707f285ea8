#pragma once
// One packed image of a texture atlas as its description gives it.
#include <cstdint>
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/util/FlxPoint.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class TextureAtlasFrame : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(TextureAtlasFrame)

public:
    TextureAtlasFrame() = default;

    // The packed image's file name.
    std::string name;
    // The area in the atlas as stored (a turned image has its turned width and height).
    platform::Rectangle frame;
    bool rotated = false;
    bool trimmed = false;
    // Size of the untrimmed image (pooled).
    Ref<FlxPoint> sourceSize;
    // Position of the kept part inside the untrimmed image (pooled).
    Ref<FlxPoint> offset;
    // -90 for a turned image, otherwise 0.
    std::int32_t additionalAngle = 0;

    // Clears the name and rectangle and returns the points to their pool.
    void destroy() override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
