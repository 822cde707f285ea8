/*
 * Provides helpers for the debug console. They call a dynamic function and retry with fewer
 * arguments when it reports too many, find a command by one of its aliases, and resolve a dotted
 * path into an {object, variableName} record. They also trim inherited names from a class's field
 * list, parse "true" and "false", and log in console style. registerConsoleUtilStatics exposes
 * each helper through a StaticClass; each wrapper converts Dynamic arguments, with defaults of ""
 * and 0, into the C++ parameters.
 */
#include "flixkit/system/debug/ConsoleUtil.h"

#include <algorithm>

#include "flixkit/FlxG.h"
#include "flixkit/Reflect.h"
#include "flixkit/StaticClass.h"
#include "flixkit/system/debug/LogStyle.h"
#include "flixkit/system/frontEnds/LogFrontEnd.h"
#include "platform/ArgumentError.h"

namespace flixkit {

bool ConsoleUtil::callFunction(const Dynamic& Function, const std::vector<Dynamic>& Args) {
    const auto fn = Function.as<DynamicFunction>();
    // A value that is not a function gives false without a call; errors other than ArgumentError
    // propagate to the caller.
    if (!fn) return false;
    try {
        (*fn)(Args);
        return true;
    } catch (const platform::ArgumentError& e) {
        if (e.errorID != 1063) return false;
        std::string digits;
        for (const char c : e.message)
            if (c >= '0' && c <= '9') digits += c;
        // Every digit of the message is collected in order, and the fifth one is taken as an
        // argument count. Example: the digits "106323" give 2, so the function is retried with the
        // first two arguments. The retry happens only when that count is smaller than the number
        // passed.
        const std::size_t expected = digits.size() > 4 ? static_cast<std::size_t>(digits[4] - '0') : 0;
        if (expected >= Args.size()) return false;
        (*fn)(std::vector<Dynamic>(Args.begin(), Args.begin() + static_cast<std::ptrdiff_t>(expected)));
        return true;
    }
}

Dynamic ConsoleUtil::findCommand(const std::string& Alias, const std::vector<Dynamic>& Commands) {
    for (const Dynamic& command : Commands) {
        Dynamic aliases;
        // Records are read by key, and other objects through reflection. The first command in list
        // order whose aliases contain an exact match wins; with no match, a null Dynamic is
        // returned.
        if (command.isRecord())
            aliases = command.get("aliases");
        else if (const auto object = Reflect::object(command))
            aliases = Reflect::getProperty(*object, "aliases");
        // A command without an alias list cannot match.
        for (std::size_t i = 0; i < aliases.size(); ++i)
            if (aliases.at(i).isString() && aliases.at(i).asString() == Alias) return command;
    }
    return Dynamic();
}

std::string ConsoleUtil::simpleClassName(const Dynamic& value) {
    std::string name;
    // A function value has no class.
    if (value.as<DynamicFunction>()) return "null";
    if (const auto object = Reflect::object(value))
        name = std::string(object->className());
    else if (value.isString())
        name = "String";
    else if (value.isArray())
        name = "Array";
    else if (value.isRecord())
        name = "Object";
    else
        return "null";
    // What follows the last "." or "::".
    std::size_t start = 0;
    // Examples: "flixkit::FlxSprite" gives "FlxSprite" and "a.b.C" gives "C". A name ending in a
    // separator gives an empty string.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '.') start = i + 1;
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start < name.size() ? start : name.size());
}

namespace {

// Always returns at least one part. Example: "a..b" gives ["a", "", "b"], and "" gives [""].
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

Dynamic result(const Dynamic& object, const std::string& name) {
    Dynamic record = Dynamic::record();
    record.set("object", object);
    record.set("variableName", name);
    return record;
}

// The field read as a property; none when the value has no such field.
std::optional<Dynamic> readField(const Dynamic& current, const std::string& name) {
    if (const auto object = Reflect::object(current)) {
        // A reflected object must declare the property; a record gives whatever get() returns for
        // the key. Arrays and strings answer only "length".
        if (!Reflect::hasProperty(*object, name)) return std::nullopt;
        return Reflect::getProperty(*object, name);
    }
    if (current.isRecord()) return current.get(name);
    if ((current.isArray() || current.isString()) && name == "length")
        return Dynamic(
            static_cast<std::int32_t>(current.isArray() ? current.size() : current.asString().size()));
    return std::nullopt;
}

} // namespace

Dynamic ConsoleUtil::resolveObjectAndVariable(const std::string& ObjectAndVariable, const Dynamic& Object) {
    const std::vector<std::string> parts = split(ObjectAndVariable, '.');
    // A path without dots returns Object as it stands, without checking that it is valid.
    if (parts.size() == 1) return result(Object, ObjectAndVariable);
    const bool valid = (Reflect::object(Object) && !Object.as<DynamicFunction>()) || Object.isString() ||
                       Object.isArray() || Object.isRecord();
    if (!valid) {
        log(Dynamic("'" + simpleClassName(Object) + "' is not a valid Object"));
        return Dynamic();
    }
    Dynamic current = Object;
    // Walks every part except the last. Example: "player.stats.hp" reads player, then stats, and
    // returns {stats value, "hp"}.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto next = readField(current, parts[i]);
        if (!next) {
            log(Dynamic("'" + simpleClassName(current) + "' does not have a field '" + parts[i] + "'"));
            return Dynamic();
        }
        current = *next;
    }
    return result(current, parts.back());
}

Dynamic ConsoleUtil::resolveObjectAndVariableFromMap(const std::string& ObjectAndVariable,
                                                     const std::map<std::string, Dynamic>& ObjectMap) {
    std::vector<std::string> parts = split(ObjectAndVariable, '.');
    const auto found = ObjectMap.find(parts.front());
    // An unknown first name gives a null Dynamic, which the next call rejects when more parts
    // follow.
    const Dynamic object = found == ObjectMap.end() ? Dynamic() : found->second;
    std::string rest;
    // The remaining parts are joined again. Example: "player.x" gives "x", and a lone "player"
    // gives "", which resolves to {object, ""}.
    for (std::size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "." : "") + parts[i];
    return resolveObjectAndVariable(rest, object);
}

std::vector<std::string> ConsoleUtil::getInstanceFieldsAdvanced(const PropertyTable& Class,
                                                                std::int32_t NumSuperClassesToInclude) {
    std::vector<std::string> fields = Class.propertyNames();
    if (NumSuperClassesToInclude < 0) return fields;
    // Superclasses from the root down to the nearest; the engine's common root declares nothing.
    std::vector<const PropertyTable*> supers;
    // Collects every base that has a base of its own, so the root is left out, and then orders
    // them from the root down.
    for (const PropertyTable* t = Class.base(); t && t->base(); t = t->base()) supers.push_back(t);
    std::reverse(supers.begin(), supers.end());
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(NumSuperClassesToInclude), supers.size());
    // Removes the names of every collected superclass except the n nearest. Example: for C : B : A
    // : root with n 1, A's names are removed and B's are kept. Only the first copy of a name is
    // erased each time.
    for (std::size_t i = 0; i < supers.size() - n; ++i) {
        for (const std::string& name : supers[i]->propertyNames()) {
            const auto it = std::find(fields.begin(), fields.end(), name);
            if (it != fields.end()) fields.erase(it);
        }
    }
    return fields;
}

std::optional<bool> ConsoleUtil::parseBool(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

void ConsoleUtil::log(const Dynamic& Text) {
    if (!FlxG::log) return;
    // Calls the log front end's "advanced" method by reflection with the text wrapped in an array,
    // the console style and a null third argument. Without a log front end, nothing is logged.
    Reflect::callMethod(*FlxG::log, "advanced",
                        {Dynamic::array({Text}), Dynamic(LogStyle::CONSOLE), Dynamic()});
}

void registerConsoleUtilStatics(StaticClass& c) {
    using Args = std::vector<Dynamic>;
    using S = StaticClass;
    const auto list = [](const Dynamic& d) {
        std::vector<Dynamic> out;
        for (std::size_t i = 0; i < d.size(); ++i) out.push_back(d.at(i));
        return out;
    };
    c.method("callFunction", [list](const Args& a) {
        return Dynamic(ConsoleUtil::callFunction(S::arg(a, 0), list(S::arg(a, 1))));
    });
    c.method("findCommand", [list](const Args& a) {
        return ConsoleUtil::findCommand(S::arg<std::string>(a, 0, ""), list(S::arg(a, 1)));
    });
    c.method("resolveObjectAndVariable", [](const Args& a) {
        return ConsoleUtil::resolveObjectAndVariable(S::arg<std::string>(a, 0, ""), S::arg(a, 1));
    });
    c.method("resolveObjectAndVariableFromMap", [](const Args& a) {
        std::map<std::string, Dynamic> map;
        // Only a record argument adds entries; any other value gives an empty map.
        if (const auto record = S::arg(a, 1).recordPtr())
            for (const auto& [key, value] : *record) map[key] = value;
        return ConsoleUtil::resolveObjectAndVariableFromMap(S::arg<std::string>(a, 0, ""), map);
    });
    c.method("parseBool", [](const Args& a) {
        const auto b = ConsoleUtil::parseBool(S::arg<std::string>(a, 0, ""));
        return b ? Dynamic(*b) : Dynamic();
    });
    c.method("log", [](const Args& a) {
        ConsoleUtil::log(S::arg(a, 0));
        return Dynamic();
    });
    c.method("getInstanceFieldsAdvanced", [](const Args& a) {
        Dynamic names = Dynamic::array();
        const auto object = Reflect::object(S::arg(a, 0));
        // A non-object argument gives an empty array.
        if (!object) return names;
        for (const auto& n :
             ConsoleUtil::getInstanceFieldsAdvanced(object->propertyTable(), S::arg<std::int32_t>(a, 1, 0)))
            names.push(n);
        return names;
    });
}

} // namespace flixkit
