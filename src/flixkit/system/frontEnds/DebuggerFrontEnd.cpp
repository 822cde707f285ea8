/*
 * Implements the debugger front end with no overlay. Layout, button, tracking and profile calls
 * return at once, and the two that must produce an object produce null. The drawDebug and visible
 * setters only store their value and echo it back. The static property table exposes the settings
 * and methods to reflection, converting toggleKeys between the string vector and a Dynamic array.
 */
#include "flixkit/system/frontEnds/DebuggerFrontEnd.h"

#include "flixkit/system/debug/TrackerProfile.h"
#include "flixkit/system/debug/Window.h"
#include "flixkit/system/ui/FlxSystemButton.h"

namespace flixkit {

void DebuggerFrontEnd::setLayout(DebuggerLayout) {}
void DebuggerFrontEnd::resetLayout() {}

Ref<FlxSystemButton> DebuggerFrontEnd::addButton(ButtonAlignment,
                                                 const std::shared_ptr<platform::BitmapData>&,
                                                 const std::function<void()>&, bool, bool) {
    // No button is created, so a caller that keeps the result must handle null.
    return nullptr;
}

Ref<Window> DebuggerFrontEnd::track(const Dynamic&, const std::string&) {
    return nullptr;
}

void DebuggerFrontEnd::addTrackerProfile(const Ref<TrackerProfile>&) {}
void DebuggerFrontEnd::removeButton(const Ref<FlxSystemButton>&, bool) {}

// This only assigns and returns the value; drawDebugChanged is not dispatched here.
bool DebuggerFrontEnd::set_drawDebug(bool Value) {
    return drawDebug = Value;
}

bool DebuggerFrontEnd::set_visible(bool Value) {
    return visible = Value;
}

const PropertyTable& DebuggerFrontEnd::properties() {
    // A function-local static, built once from the base Reflectable table on the first call and
    // shared by every instance.
    static const PropertyTable table =
        PropertyTable::Builder<DebuggerFrontEnd>(Reflectable::properties())
            .field("precision", &DebuggerFrontEnd::precision)
            .property(
                "toggleKeys",
                [](const DebuggerFrontEnd& d) {
                    // The getter builds a new Dynamic array on each read, so changes to the
                    // returned array never reach toggleKeys.
                    Dynamic keys = Dynamic::array();
                    for (const auto& k : d.toggleKeys) keys.push(k);
                    return keys;
                },
                [](DebuggerFrontEnd& d, const Dynamic& v) {
                    // The setter replaces the whole list: it clears it, then appends asString of
                    // each element in order. For example, ["F2"] leaves exactly {"F2"}, and an
                    // empty array leaves no keys.
                    d.toggleKeys.clear();
                    for (std::size_t i = 0; i < v.size(); ++i) d.toggleKeys.push_back(v.at(i).asString());
                })
            .property("drawDebug", &DebuggerFrontEnd::drawDebug, &DebuggerFrontEnd::set_drawDebug)
            .field("drawDebugChanged", &DebuggerFrontEnd::drawDebugChanged)
            .property("visible", &DebuggerFrontEnd::visible, &DebuggerFrontEnd::set_visible)
            .method("setLayout", &DebuggerFrontEnd::setLayout)
            .method("resetLayout", &DebuggerFrontEnd::resetLayout)
            .method("addButton", [](DebuggerFrontEnd&, const std::vector<Dynamic>&) { return Dynamic(); })
            .method("track", [](DebuggerFrontEnd&, const std::vector<Dynamic>&) { return Dynamic(); })
            .method("addTrackerProfile", &DebuggerFrontEnd::addTrackerProfile)
            .method("removeButton", &DebuggerFrontEnd::removeButton)
            .method("set_drawDebug", &DebuggerFrontEnd::set_drawDebug)
            .method("set_visible", &DebuggerFrontEnd::set_visible)
            .build();
    return table;
}

} // namespace flixkit
