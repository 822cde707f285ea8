#pragma once
// The debugger console front end, FlxG::console. There is no console window: registrations are
// accepted and dropped; only the auto-pause setting is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class ConsoleFrontEnd : public Reflectable {
    FLX_CLASS_NAME(ConsoleFrontEnd)

public:
    ConsoleFrontEnd() = default;

    // Whether an open console would pause the game.
    bool autoPause = true;

    virtual void registerFunction(const std::string& FunctionAlias, const Dynamic& Function);
    virtual void registerObject(const std::string& ObjectAlias, const Dynamic& AnyObject);
    virtual void addCommand(const std::vector<std::string>& Aliases, const Dynamic& ProcessFunction,
                            const std::string& Help = "", const std::string& ParamHelp = "",
                            std::optional<std::int32_t> NumParams = std::nullopt,
                            std::optional<std::int32_t> ParamCutoff = std::nullopt);

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
