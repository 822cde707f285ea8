/*
 * Implements the console front end as stubs. Each registration call returns without storing
 * anything. The reflection table exposes autoPause as a field and the three methods, so script
 * calls to them are accepted and have no effect.
 */
#include "flixkit/system/frontEnds/ConsoleFrontEnd.h"

namespace flixkit {

void ConsoleFrontEnd::registerFunction(const std::string&, const Dynamic&) {}
void ConsoleFrontEnd::registerObject(const std::string&, const Dynamic&) {}
void ConsoleFrontEnd::addCommand(const std::vector<std::string>&, const Dynamic&, const std::string&,
                                 const std::string&, std::optional<std::int32_t>,
                                 std::optional<std::int32_t>) {}

const PropertyTable& ConsoleFrontEnd::properties() {
    // The table is built once, on the first call, by extending the base Reflectable table.
    // addCommand is bound through a lambda that ignores its argument list and answers an empty
    // Dynamic.
    static const PropertyTable table =
        PropertyTable::Builder<ConsoleFrontEnd>(Reflectable::properties())
            .field("autoPause", &ConsoleFrontEnd::autoPause)
            .method("registerFunction", &ConsoleFrontEnd::registerFunction)
            .method("registerObject", &ConsoleFrontEnd::registerObject)
            .method("addCommand", [](ConsoleFrontEnd&, const std::vector<Dynamic>&) { return Dynamic(); })
            .build();
    return table;
}

} // namespace flixkit
