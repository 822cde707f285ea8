#pragma once
// The debugger's watch list front end, FlxG::watch. There is no debugger overlay: every call is
// accepted and changes nothing.
#include <string>

#include "flixkit/Dynamic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class WatchFrontEnd : public Reflectable {
    FLX_CLASS_NAME(WatchFrontEnd)

public:
    WatchFrontEnd() = default;

    virtual void add(const Dynamic& AnyObject, const std::string& VariableName,
                     const std::string& DisplayName = "");
    virtual void remove(const Dynamic& AnyObject, const std::string& VariableName);
    virtual void addQuick(const std::string& Name, const Dynamic& NewValue);
    virtual void removeQuick(const std::string& Name);
    virtual void addMouse();
    virtual void removeMouse();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
