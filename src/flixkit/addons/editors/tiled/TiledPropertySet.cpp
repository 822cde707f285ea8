/*
 * Stores a Tiled name-to-value property map. extend adds each property child of a properties
 * element, and a later entry with the same name overwrites an earlier one. get, contains and
 * resolve all look up the same keys.
 */
#include "flixkit/addons/editors/tiled/TiledPropertySet.h"

#include "flixkit/addons/editors/tiled/TiledXml.h"

namespace flixkit {

std::optional<std::string> TiledPropertySet::get(std::string_view name) const {
    auto it = keys.find(name);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

bool TiledPropertySet::contains(std::string_view name) const {
    return keys.find(name) != keys.end();
}

std::optional<std::string> TiledPropertySet::resolve(std::string_view name) const {
    // No lookup of its own: it returns exactly what get returns.
    return get(name);
}

std::vector<std::string> TiledPropertySet::keysIterator() const {
    std::vector<std::string> names;
    names.reserve(keys.size());
    // Returns a copy of the names in the container's iteration order.
    for (const auto& entry : keys) names.push_back(entry.first);
    return names;
}

void TiledPropertySet::extend(const platform::XmlElement& properties) {
    for (const platform::XmlElement& property : tiledxml::elements(properties, "property")) {
        std::string name = tiledxml::attribute(property, "name");
        // A repeated name replaces the earlier value.
        keys[std::move(name)] = tiledxml::attribute(property, "value");
    }
}

} // namespace flixkit
