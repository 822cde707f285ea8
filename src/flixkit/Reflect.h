#pragma once
// By-name access to engine objects: properties (with dotted paths such as "scale.x" that pass
// through properties holding objects) and methods, through each object's PropertyTable.
#include <optional>
#include <string_view>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class Reflect {
public:
    static bool hasProperty(const Reflectable& obj, std::string_view path);
    // Null when any step of the path is unknown or does not hold an object.
    static Dynamic getProperty(const Reflectable& obj, std::string_view path);
    // A property write (runs the setter). False when the path is unknown or read-only.
    static bool setProperty(Reflectable& obj, std::string_view path, const Dynamic& value);
    // A plain field write (stores directly). False when the path is unknown or read-only.
    static bool setField(Reflectable& obj, std::string_view path, const Dynamic& value);

    static bool hasMethod(const Reflectable& obj, std::string_view name);
    // Calls the named method; nothing when the object has no such method.
    static std::optional<Dynamic> callMethod(Reflectable& obj, std::string_view name,
                                             const std::vector<Dynamic>& args = {});

    // The object a Dynamic holds, when it is a Reflectable.
    static Ref<Reflectable> object(const Dynamic& value) { return value.as<Reflectable>(); }
};

} // namespace flixkit
