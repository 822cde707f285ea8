#pragma once
// By-name access to the statics of static-only classes (FlxG, FlxCollision, FlxGradient, ...): each
// such class is one StaticClass object, found by its simple name, whose property table holds the
// class's static fields and operations. Reflect works on it like on any engine object:
//   Reflect::getProperty(*StaticClass::find("FlxG"), "width")
//   Reflect::callMethod(*StaticClass::find("FlxCollision"), "pixelPerfectCheck", {a, b})
//
// The engine's classes are registered on the first find(); more can be defined at any time (a class
// of a later layer, or a test's stand-in). DynamicFunction carries a callable inside a Dynamic, for
// the operations that take or return functions.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class DynamicFunction : public Reflectable {
    FLX_CLASS_NAME(DynamicFunction)

public:
    using Fn = std::function<Dynamic(const std::vector<Dynamic>&)>;
    explicit DynamicFunction(Fn fn) : fn(std::move(fn)) {}
    Dynamic operator()(const std::vector<Dynamic>& args) const { return fn ? fn(args) : Dynamic(); }
    static Dynamic make(Fn fn) { return Dynamic(std::make_shared<DynamicFunction>(std::move(fn))); }

    Fn fn;
};

class StaticClass : public Reflectable {
public:
    explicit StaticClass(std::string name) : _name(std::move(name)), _table(_name) {}

    static constexpr std::string_view staticClassName() { return "StaticClass"; }
    // The simple name of the class it stands for.
    std::string_view className() const override { return _name; }
    const PropertyTable& propertyTable() const override { return _table; }

    // The class of that name, or null.
    static Ref<StaticClass> find(std::string_view name);
    // The class of that name, made empty when it does not exist yet.
    static StaticClass& define(std::string_view name);
    // Drops a class defined at run time (tests' stand-ins).
    static void undefine(std::string_view name);

    StaticClass& property(std::string_view name, PropertyTable::Getter get, PropertyTable::Setter set = {}) {
        _table.addProperty(name, {std::move(get), set, set});
        return *this;
    }
    // A method taking its arguments as a list; missing arguments are absent from the list.
    StaticClass& method(std::string_view name, std::function<Dynamic(const std::vector<Dynamic>&)> fn) {
        _table.addMethod(
            name, [fn = std::move(fn)](Reflectable&, const std::vector<Dynamic>& args) { return fn(args); });
        return *this;
    }

    // Argument i of a by-name call, or null when it was not given.
    static Dynamic arg(const std::vector<Dynamic>& args, std::size_t i) {
        return i < args.size() ? args[i] : Dynamic();
    }
    // Argument i converted, or the default when it was not given or is null.
    template <class T> static T arg(const std::vector<Dynamic>& args, std::size_t i, T fallback) {
        if (i >= args.size() || args[i].isNull()) return fallback;
        return fromDynamic<T>(args[i]);
    }

private:
    std::string _name;
    PropertyTable _table;
};

} // namespace flixkit
