/*
 * Every bitmap-log operation is empty. properties() registers them for reflection: add and clearAt
 * as lambdas that ignore their arguments and return an empty Dynamic, and clear and viewCache as
 * the member functions themselves.
 */
#include "flixkit/system/frontEnds/BitmapLogFrontEnd.h"

namespace flixkit {

void BitmapLogFrontEnd::add(const std::shared_ptr<platform::BitmapData>&, const std::string&) {}
void BitmapLogFrontEnd::clear() {}
void BitmapLogFrontEnd::clearAt(std::optional<std::int32_t>) {}
void BitmapLogFrontEnd::viewCache() {}

const PropertyTable& BitmapLogFrontEnd::properties() {
    static const PropertyTable table =
        PropertyTable::Builder<BitmapLogFrontEnd>(Reflectable::properties())
            .method("add", [](BitmapLogFrontEnd&, const std::vector<Dynamic>&) { return Dynamic(); })
            .method("clear", &BitmapLogFrontEnd::clear)
            .method("clearAt", [](BitmapLogFrontEnd&, const std::vector<Dynamic>&) { return Dynamic(); })
            .method("viewCache", &BitmapLogFrontEnd::viewCache)
            .build();
    return table;
}

} // namespace flixkit
