#pragma once
// Per-class table of names reachable at run time: properties (getter, property setter, plain field
// write) and methods. Each class's table chains to its base class's table; look-ups walk the chain,
// so a derived class may re-register a name to override it.
//
// Register with the builder, once, in the class's static properties():
//
//   const PropertyTable& FlxPoint::properties() {
//       static const PropertyTable table = PropertyTable::Builder<FlxPoint>(Reflectable::properties())
//           .property("x", &FlxPoint::x, &FlxPoint::set_x) // reads x, writes via set_x
//           .field("_weak", &FlxPoint::_weak)              // plain member
//           .property("left", &FlxRect::get_left, &FlxRect::set_left) // computed
//           .method("kill", &FlxBasic::kill)               // callable by name
//           .build();
//       return table;
//   }
//
// Values cross the table as Dynamic; toDynamic / fromDynamic<T> convert members (bool, integers,
// doubles, strings, Dynamic, enums, Refs).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/Reflectable.h"
#include "platform/Std.h"

namespace flixkit {

namespace detail {
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using element = T; };
} // namespace detail

template <class T> Dynamic toDynamic(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return Dynamic(static_cast<std::int32_t>(value));
    else
        return Dynamic(value);
}

template <class T> T fromDynamic(const Dynamic& d) {
    if constexpr (std::is_same_v<T, Dynamic>) {
        return d;
    } else if constexpr (std::is_same_v<T, bool>) {
        return d.asBool();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(d.asInt());
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        // Colours: accept ints (bit pattern) and doubles in 0..2^32.
        if (d.isFloat()) {
            const double v = d.asFloat();
            if (v >= 0.0 && v < 4294967296.0) return static_cast<std::uint32_t>(v);
        }
        return static_cast<std::uint32_t>(d.asInt());
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(d.asInt());
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(d.asFloat());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return d.isNull() ? std::string() : d.asString();
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        return d.as<typename detail::IsSharedPtr<T>::element>();
    } else {
        static_assert(sizeof(T) == 0, "no Dynamic conversion for this type");
    }
}

class PropertyTable {
public:
    using Getter = std::function<Dynamic(const Reflectable&)>;
    using Setter = std::function<void(Reflectable&, const Dynamic&)>;
    using Method = std::function<Dynamic(Reflectable&, const std::vector<Dynamic>&)>;

    struct Property {
        Getter get;      // may be empty (write-only)
        Setter set;      // property write: goes through the class's setter; empty = read-only
        Setter setField; // plain field write: stores directly (same as set for computed properties)
    };

    explicit PropertyTable(std::string_view className, const PropertyTable* base = nullptr)
        : _className(className), _base(base) {}

    std::string_view className() const { return _className; }
    const PropertyTable* base() const { return _base; }

    // Look-ups walk the base chain; null when the name is unknown.
    const Property* findProperty(std::string_view name) const;
    const Method* findMethod(std::string_view name) const;
    // All property names, base classes first, each once.
    std::vector<std::string> propertyNames() const;

    // For tables assembled at run time (the static classes): add or replace one name.
    void addProperty(std::string_view name, Property property) {
        _properties[std::string(name)] = std::move(property);
    }
    void addMethod(std::string_view name, Method method) { _methods[std::string(name)] = std::move(method); }

    template <class T> class Builder;

private:
    std::string _className;
    const PropertyTable* _base;
    std::map<std::string, Property, std::less<>> _properties;
    std::map<std::string, Method, std::less<>> _methods;
};

template <class T> class PropertyTable::Builder {
public:
    explicit Builder(const PropertyTable& base) : _table(T::staticClassName(), &base) {}

    // A member read and written directly.
    template <class M, class C>
    requires(!std::is_function_v<M> && std::is_base_of_v<C, T>) Builder& field(std::string_view name,
                                                                               M C::*member) {
        Setter write = [member](Reflectable& o, const Dynamic& v) { self(o).*member = fromDynamic<M>(v); };
        _table._properties[std::string(name)] =
            Property{[member](const Reflectable& o) { return toDynamic<M>(self(o).*member); }, write, write};
        return *this;
    }

    // A member read directly whose property writes go through a setter (plain field writes
    // still store directly).
    template <class M, class C, class R, class A, class C2>
    requires(!std::is_function_v<M> && std::is_base_of_v<C, T> &&
             std::is_base_of_v<C2, T>) Builder& property(std::string_view name, M C::*member,
                                                         R (C2::*setter)(A)) {
        _table._properties[std::string(name)] =
            Property{[member](const Reflectable& o) { return toDynamic<M>(self(o).*member); },
                     [setter](Reflectable& o, const Dynamic& v) {
                         (self(o).*setter)(fromDynamic<std::decay_t<A>>(v));
                     },
                     [member](Reflectable& o, const Dynamic& v) { self(o).*member = fromDynamic<M>(v); }};
        return *this;
    }

    // A computed property: getter and setter member functions.
    template <class G, class C, class R, class A, class C2>
    requires(std::is_base_of_v<C, T>&& std::is_base_of_v<C2, T>) Builder& property(std::string_view name,
                                                                                   G (C::*getter)() const,
                                                                                   R (C2::*setter)(A)) {
        Setter write = [setter](Reflectable& o, const Dynamic& v) {
            (self(o).*setter)(fromDynamic<std::decay_t<A>>(v));
        };
        _table._properties[std::string(name)] = Property{
            [getter](const Reflectable& o) { return toDynamic<std::decay_t<G>>((self(o).*getter)()); }, write,
            write};
        return *this;
    }

    // A computed property whose getter is not declared const (it is still only read).
    template <class G, class C, class R, class A, class C2>
    requires(std::is_base_of_v<C, T>&& std::is_base_of_v<C2, T>) Builder& property(std::string_view name,
                                                                                   G (C::*getter)(),
                                                                                   R (C2::*setter)(A)) {
        Setter write = [setter](Reflectable& o, const Dynamic& v) {
            (self(o).*setter)(fromDynamic<std::decay_t<A>>(v));
        };
        _table._properties[std::string(name)] =
            Property{[getter](const Reflectable& o) {
                         return toDynamic<std::decay_t<G>>((const_cast<T&>(self(o)).*getter)());
                     },
                     write, write};
        return *this;
    }

    // A read-only computed property.
    template <class G, class C>
    requires(std::is_base_of_v<C, T>) Builder& readOnly(std::string_view name, G (C::*getter)() const) {
        _table._properties[std::string(name)] = Property{
            [getter](const Reflectable& o) { return toDynamic<std::decay_t<G>>((self(o).*getter)()); },
            {},
            {}};
        return *this;
    }

    // Free-form: get(const T&) -> value, set(T&, const Dynamic&).
    template <class Get, class Set>
    requires(!std::is_member_pointer_v<Get> && std::is_invocable_v<Get, const T&> &&
             std::is_invocable_v<Set, T&, const Dynamic&>) Builder& property(std::string_view name, Get get,
                                                                             Set set) {
        Setter write = [set](Reflectable& o, const Dynamic& v) { set(self(o), v); };
        _table._properties[std::string(name)] =
            Property{[get](const Reflectable& o) { return Dynamic(get(self(o))); }, write, write};
        return *this;
    }

    // A method called with a Dynamic argument list: fn(T&, const std::vector<Dynamic>&) -> Dynamic.
    template <class Fn>
    requires(std::is_invocable_r_v<Dynamic, Fn, T&, const std::vector<Dynamic>&>) Builder& method(
        std::string_view name, Fn fn) {
        _table._methods[std::string(name)] = [fn](Reflectable& o, const std::vector<Dynamic>& args) {
            return Dynamic(fn(self(o), args));
        };
        return *this;
    }

    // A member function; missing arguments arrive as null (0, false, "", null Ref).
    template <class R, class C, class... Args>
    requires(std::is_base_of_v<C, T>) Builder& method(std::string_view name, R (C::*fn)(Args...)) {
        _table._methods[std::string(name)] = [fn](Reflectable& o, const std::vector<Dynamic>& args) {
            return invoke(self(o), fn, args, std::index_sequence_for<Args...>{});
        };
        return *this;
    }

    PropertyTable build() { return std::move(_table); }

private:
    static T& self(Reflectable& o) { return static_cast<T&>(o); }
    static const T& self(const Reflectable& o) { return static_cast<const T&>(o); }

    template <class R, class C, class... Args, std::size_t... I>
    static Dynamic invoke(T& o, R (C::*fn)(Args...), const std::vector<Dynamic>& args,
                          std::index_sequence<I...>) {
        auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : Dynamic(); };
        if constexpr (std::is_void_v<R>) {
            (o.*fn)(fromDynamic<std::decay_t<Args>>(arg(I))...);
            return Dynamic();
        } else {
            return toDynamic<std::decay_t<R>>((o.*fn)(fromDynamic<std::decay_t<Args>>(arg(I))...));
        }
    }

    PropertyTable _table;
};

} // namespace flixkit
