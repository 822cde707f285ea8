/*
 * Builds one object of an object group from its XML element. The header fields are read first, and
 * a gid, if present, makes the object a tile and fetches its shared tile properties through
 * group->map->tilesets. Custom properties are read next, and an ellipse, polygon or polyline child
 * then sets the final shape. getPoints and the destructor both call releasePoints, so pooled
 * vertices are returned before they are replaced or dropped.
 */
#include "flixkit/addons/editors/tiled/TiledObject.h"

#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/addons/editors/tiled/TiledObjectGroup.h"
#include "flixkit/addons/editors/tiled/TiledXml.h"
#include "platform/Std.h"

namespace flixkit {

using namespace tiledxml;

TiledObject::TiledObject(const platform::XmlElement& source, TiledObjectGroup* parent)
    : xmlData(source), group(parent) {
    name = source.attribute("name").value_or("[object]");
    std::optional<std::string> typeText = source.attribute("type");
    // With no type attribute, the object takes its group's name, or an empty string when it has no
    // group.
    type = typeText ? *typeText : (group ? group->name : std::string());
    x = intAttribute(source, "x");
    y = intAttribute(source, "y");
    width = intAttribute(source, "width", 0);
    height = intAttribute(source, "height", 0);
    angle = floatAttribute(source, "rotation", 0.0);

    objectType = RECTANGLE;
    gid = -1;
    std::optional<std::string> gidText = source.attribute("gid");
    if (gidText && !gidText->empty()) {
        // The gid text is parsed with its flag bits kept.
        gid = parseGid(*gidText, attributeName(source, "gid"));
        if (group && group->map) {
            // The first tile set in map order that returns properties for the gid supplies shared.
            for (const auto& entry : group->map->tilesets) {
                Ref<TiledPropertySet> props = entry.second ? entry.second->getPropertiesByGid(gid) : nullptr;
                if (props) {
                    shared = props;
                    break;
                }
            }
        }
        objectType = TILE;
    }

    custom = std::make_shared<TiledPropertySet>();
    for (const platform::XmlElement& props : elements(source, "properties")) custom->extend(props);

    // A shape child takes over the type, so an ellipse, polygon or polyline with a gid is not
    // reported as TILE.
    if (hasElement(source, "ellipse")) {
        objectType = ELLIPSE;
    } else if (std::optional<platform::XmlElement> polygon = source.firstElement("polygon")) {
        objectType = POLYGON;
        getPoints(*polygon);
    } else if (std::optional<platform::XmlElement> polyline = source.firstElement("polyline")) {
        objectType = POLYLINE;
        getPoints(*polyline);
    }
}

TiledObject::~TiledObject() {
    releasePoints();
}

void TiledObject::releasePoints() {
    for (const Ref<FlxPoint>& point : points)
        if (point) point->put();
    points.clear();
}

void TiledObject::getPoints(const platform::XmlElement& node) {
    const std::string text = attribute(node, "points");
    // The previous vertices go back to the pool before the new ones are taken.
    releasePoints();
    // The text is space-separated "x,y" pairs; a pair with no comma gets its y from parsing an
    // empty string.
    for (const std::string& pair : platform::Std::split(text, " ")) {
        const std::vector<std::string> parts = platform::Std::split(pair, ",");
        const double px = parseFloat(parts.empty() ? std::string() : parts[0]);
        const double py = parts.size() > 1 ? parseFloat(parts[1]) : parseFloat("");
        points.push_back(FlxPoint::get(px, py));
    }
}

bool TiledObject::get_flippedHorizontally() const {
    // The gid is read as unsigned, so the top bit can be tested.
    return (static_cast<std::uint32_t>(gid) & FLIPPED_HORIZONTALLY_FLAG) != 0;
}

bool TiledObject::get_flippedVertically() const {
    return (static_cast<std::uint32_t>(gid) & FLIPPED_VERTICALLY_FLAG) != 0;
}

} // namespace flixkit
