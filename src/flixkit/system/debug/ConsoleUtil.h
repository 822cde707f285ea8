#pragma once
// The debug console's helpers: calling a function value with a list of arguments, finding a command
// by alias, resolving a dotted path to the object holding its last field, listing the fields a class
// declares itself, reading a Boolean written as text, and writing a line to the console log. All are
// also reachable by name (StaticClass "ConsoleUtil").
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/PropertyTable.h"

namespace flixkit {

class ConsoleUtil {
public:
    // True when the call returned. A wrong-argument-count error (1063) whose expected count is
    // smaller than the arguments given retries with that many leading arguments; other argument
    // errors give false; every other error passes through. A value that is no function gives false.
    static bool callFunction(const Dynamic& Function, const std::vector<Dynamic>& Args);
    // The first command whose "aliases" hold Alias exactly; null when none does.
    static Dynamic findCommand(const std::string& Alias, const std::vector<Dynamic>& Commands);
    // { object, variableName } for the path's last field, or null (after a console message).
    static Dynamic resolveObjectAndVariable(const std::string& ObjectAndVariable, const Dynamic& Object);
    static Dynamic resolveObjectAndVariableFromMap(const std::string& ObjectAndVariable,
                                                   const std::map<std::string, Dynamic>& ObjectMap);
    // The class's field names less those its superclasses declare, keeping the NumSuperClassesToInclude
    // nearest superclasses' (a negative count keeps them all).
    static std::vector<std::string> getInstanceFieldsAdvanced(const PropertyTable& Class,
                                                              std::int32_t NumSuperClassesToInclude = 0);
    // "true" and "false" exactly; anything else is none.
    static std::optional<bool> parseBool(const std::string& s);
    // Hands [Text] with the console style to FlxG.log's "advanced".
    static void log(const Dynamic& Text);

    // The simple class name of a value ("null" for values without a class).
    static std::string simpleClassName(const Dynamic& value);
};

} // namespace flixkit
