/*
 * Renders a profile's two name lists as text and exposes them by name, converting each list to a
 * Dynamic array and back.
 */
#include "flixkit/system/debug/TrackerProfile.h"

#include "flixkit/util/FlxStringUtil.h"
#include "flixkit/util/LabelValuePair.h"

namespace flixkit {

namespace {
// An absent list becomes null, but a present empty list becomes an empty array, so the two stay
// distinct.
Dynamic listOf(const TrackerProfile::Names& names) {
    if (!names) return Dynamic();
    Dynamic list = Dynamic::array();
    for (const auto& n : *names) list.push(n);
    return list;
}
} // namespace

std::string TrackerProfile::toString() const {
    return FlxStringUtil::getDebugString({LabelValuePair::weak("variables", listOf(variables)),
                                          LabelValuePair::weak("extensions", listOf(extensions))});
}

const PropertyTable& TrackerProfile::properties() {
    static const PropertyTable table =
        PropertyTable::Builder<TrackerProfile>(Reflectable::properties())
            .field("objectClass", &TrackerProfile::objectClass)
            .property(
                "variables", [](const TrackerProfile& p) { return listOf(p.variables); },
                [](TrackerProfile& p, const Dynamic& v) {
                    // Any value that is not an array, null included, makes the list absent. An
                    // array replaces the old contents, because emplace starts an empty list, and
                    // each element is stored through asString.
                    if (!v.isArray()) return p.variables.reset();
                    p.variables.emplace();
                    for (std::size_t i = 0; i < v.size(); ++i) p.variables->push_back(v.at(i).asString());
                })
            .property(
                "extensions", [](const TrackerProfile& p) { return listOf(p.extensions); },
                [](TrackerProfile& p, const Dynamic& v) {
                    // Follows the same rules as variables.
                    if (!v.isArray()) return p.extensions.reset();
                    p.extensions.emplace();
                    for (std::size_t i = 0; i < v.size(); ++i) p.extensions->push_back(v.at(i).asString());
                })
            .build();
    return table;
}

} // namespace flixkit
