/*
 * Reads one object layer. Its header and properties come first, then a TiledObject for each object
 * element, each pointing back to this group.
 */
#include "flixkit/addons/editors/tiled/TiledObjectGroup.h"

#include "flixkit/addons/editors/tiled/TiledObject.h"
#include "flixkit/addons/editors/tiled/TiledXml.h"

namespace flixkit {

using namespace tiledxml;

TiledObjectGroup::TiledObjectGroup(const platform::XmlElement& source, TiledMap* parent) : map(parent) {
    properties = std::make_shared<TiledPropertySet>();
    name = attribute(source, "name");
    std::optional<std::string> shown = source.attribute("visible");
    visible = shown && *shown == "1";
    opacity = floatAttribute(source, "opacity", 0.0);
    if (std::optional<std::string> text = source.attribute("color")) {
        // "#rrggbb": the digits after the first character, read as hexadecimal.
        color = parseInt("0x" + (text->empty() ? std::string() : text->substr(1)));
    }
    for (const platform::XmlElement& props : elements(source, "properties")) properties->extend(props);
    // map is set in the initializer list before this loop, because each object reaches the tile
    // sets through group->map.
    for (const platform::XmlElement& object : elements(source, "object"))
        objects.push_back(std::make_shared<TiledObject>(object, this));
}

TiledObjectGroup::~TiledObjectGroup() {
    // Objects held elsewhere keep a cleared back-pointer instead of a dangling one.
    for (const Ref<TiledObject>& object : objects)
        if (object) object->group = nullptr;
}

} // namespace flixkit
