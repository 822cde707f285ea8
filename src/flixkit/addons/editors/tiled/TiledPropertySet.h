#pragma once
// Name-to-text properties of a TMX map, tile set, tile, layer, object group or object. A name read
// twice keeps the value read last; every value is kept as text.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "platform/xml/Xml.h"

namespace flixkit {

class TiledPropertySet : public Reflectable {
    FLX_CLASS_NAME(TiledPropertySet)

public:
    TiledPropertySet() = default;

    std::map<std::string, std::string, std::less<>> keys;

    // The text stored under the name, or none.
    virtual std::optional<std::string> get(std::string_view name) const;
    virtual bool contains(std::string_view name) const;
    // The same look-up as get().
    virtual std::optional<std::string> resolve(std::string_view name) const;
    // The stored names, in the dictionary's own (sorted) order.
    virtual std::vector<std::string> keysIterator() const;
    // Reads every property child of a properties element in document order; a property without
    // name or value is an error.
    virtual void extend(const platform::XmlElement& properties);
};

} // namespace flixkit
