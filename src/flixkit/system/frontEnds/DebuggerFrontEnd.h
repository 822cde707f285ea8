#pragma once
// The debugger front end, FlxG::debugger, present for the whole run. There is no debugger overlay:
// layout and button calls do nothing (and answer null where a result is due); only the settings
// are kept. Debug text rounds real values to `precision` decimals.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/system/debug/LogStyle.h"
#include "flixkit/util/FlxSignal.h"
#include "platform/display/BitmapData.h"

namespace flixkit {

class FlxSystemButton;
class TrackerProfile;
class Window;

class DebuggerFrontEnd : public Reflectable {
    FLX_CLASS_NAME(DebuggerFrontEnd)

public:
    DebuggerFrontEnd() = default;

    // Decimals of real values in debug text.
    std::int32_t precision = 3;
    // Key names that would toggle the overlay.
    std::vector<std::string> toggleKeys{"GRAVEACCENT", "BACKSLASH"};
    // Write through set_drawDebug.
    bool drawDebug = false;
    // Never dispatched: nothing draws debug outlines.
    Ref<FlxSignal0> drawDebugChanged = std::make_shared<FlxSignal0>();
    // Write through set_visible.
    bool visible = false;

    virtual void setLayout(DebuggerLayout Layout);
    virtual void resetLayout();
    // Makes no button: null.
    virtual Ref<FlxSystemButton> addButton(ButtonAlignment Alignment,
                                           const std::shared_ptr<platform::BitmapData>& Icon,
                                           const std::function<void()>& UpHandler, bool ToggleMode = false,
                                           bool UpdateLayout = false);
    // Opens no window: null.
    virtual Ref<Window> track(const Dynamic& Object, const std::string& WindowTitle = "");
    virtual void addTrackerProfile(const Ref<TrackerProfile>& Profile);
    virtual void removeButton(const Ref<FlxSystemButton>& Button, bool UpdateLayout = true);
    virtual bool set_drawDebug(bool Value);
    virtual bool set_visible(bool Value);

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
