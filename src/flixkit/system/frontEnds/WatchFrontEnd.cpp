/*
 * Gives each watch call a body that reads none of its arguments and returns at once, then
 * registers all six calls in the property table by name. Reflective callers can therefore invoke
 * add, remove, addQuick, removeQuick, addMouse and removeMouse and get no effect.
 */
#include "flixkit/system/frontEnds/WatchFrontEnd.h"

namespace flixkit {

// Unnamed parameters mark that no argument is read, so the header's empty default DisplayName
// changes nothing here.
void WatchFrontEnd::add(const Dynamic&, const std::string&, const std::string&) {}
void WatchFrontEnd::remove(const Dynamic&, const std::string&) {}
void WatchFrontEnd::addQuick(const std::string&, const Dynamic&) {}
void WatchFrontEnd::removeQuick(const std::string&) {}
void WatchFrontEnd::addMouse() {}
void WatchFrontEnd::removeMouse() {}

const PropertyTable& WatchFrontEnd::properties() {
    static const PropertyTable table = PropertyTable::Builder<WatchFrontEnd>(Reflectable::properties())
                                           .method("add", &WatchFrontEnd::add)
                                           .method("remove", &WatchFrontEnd::remove)
                                           .method("addQuick", &WatchFrontEnd::addQuick)
                                           .method("removeQuick", &WatchFrontEnd::removeQuick)
                                           .method("addMouse", &WatchFrontEnd::addMouse)
                                           .method("removeMouse", &WatchFrontEnd::removeMouse)
                                           .build();
    return table;
}

} // namespace flixkit
