#pragma once
// One object of a TMX object group: a rectangle, ellipse, polygon, polyline or tile, with its
// own properties and, for a tile, the per-tile properties of its tile set.
//
// The vertices of a polygon or polyline are pooled points; the object puts them back when it
// reads new ones and when it goes away, so reading maps never drains the point pool.
#include <cstdint>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/addons/editors/tiled/TiledPropertySet.h"
#include "flixkit/util/FlxPoint.h"
#include "platform/xml/Xml.h"

namespace flixkit {

class TiledObjectGroup;

class TiledObject : public Reflectable {
    FLX_CLASS_NAME(TiledObject)

public:
    static constexpr std::uint32_t FLIPPED_VERTICALLY_FLAG = 0x40000000u;
    static constexpr std::uint32_t FLIPPED_HORIZONTALLY_FLAG = 0x80000000u;
    static constexpr std::int32_t RECTANGLE = 0;
    static constexpr std::int32_t ELLIPSE = 1;
    static constexpr std::int32_t POLYGON = 2;
    static constexpr std::int32_t POLYLINE = 3;
    static constexpr std::int32_t TILE = 4;

    TiledObject(const platform::XmlElement& source, TiledObjectGroup* parent);
    ~TiledObject() override;
    TiledObject(const TiledObject&) = delete;
    TiledObject& operator=(const TiledObject&) = delete;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string name;
    std::string type;
    platform::XmlElement xmlData;
    // Degrees, as written.
    double angle = 0;
    // The tile's gid with its flag bits; -1 for an object that is no tile.
    std::int32_t gid = -1;
    Ref<TiledPropertySet> custom;
    Ref<TiledPropertySet> shared;
    // The owning group (it owns this object).
    TiledObjectGroup* group = nullptr;
    std::int32_t objectType = RECTANGLE;
    // Vertices as written, the object's position not added.
    std::vector<Ref<FlxPoint>> points;

    // Replaces points by the vertices of a polygon or polyline element.
    virtual void getPoints(const platform::XmlElement& node);
    virtual bool get_flippedHorizontally() const;
    virtual bool get_flippedVertically() const;

private:
    void releasePoints();
};

} // namespace flixkit
