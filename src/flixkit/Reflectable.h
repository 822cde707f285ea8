#pragma once
// The common root of engine objects that are shared by reference, reached by name or handed to
// pools and groups as `this`.
//
// Decisions:
//  - Reflectable derives from std::enable_shared_from_this<Reflectable>, so every engine object
//    (FlxBasic and everything below it, FlxPoint, FlxRect, ...) can hand itself out with
//    sharedFromThis<T>(). Objects must therefore be made with std::make_shared; sharedFromThis()
//    answers null for an object that no shared_ptr owns (and during its constructor).
//  - It also derives from platform::DynamicObject so a Ref to any engine object can travel inside a
//    Dynamic and be read back as any of its bases (Dynamic::as<FlxBasic>()).
//  - className() is declared in each class by FLX_CLASS_NAME(Name); named properties come from the
//    class's PropertyTable (see PropertyTable.h): a class that registers names adds
//        static const PropertyTable& properties();
//        const PropertyTable& propertyTable() const override { return properties(); }
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "flixkit/Dynamic.h"
#include "flixkit/Ref.h"

// Declares className() (and the static staticClassName()) with the class's simple name.
// Leaves the access level public.
#define FLX_CLASS_NAME(Name)                                                                                 \
public:                                                                                                      \
    static constexpr std::string_view staticClassName() {                                                    \
        return #Name;                                                                                        \
    }                                                                                                        \
    std::string_view className() const override {                                                            \
        return staticClassName();                                                                            \
    }

namespace flixkit {

class PropertyTable;

class Reflectable : public std::enable_shared_from_this<Reflectable>, public platform::DynamicObject {
public:
    Reflectable() = default;
    Reflectable(const Reflectable&) = default;
    Reflectable& operator=(const Reflectable&) = default;
    ~Reflectable() override = default;

    static constexpr std::string_view staticClassName() { return "Reflectable"; }
    virtual std::string_view className() const { return staticClassName(); }

    // The root table: no names.
    static const PropertyTable& properties();
    virtual const PropertyTable& propertyTable() const;

    // "[object ClassName]" unless a class says otherwise.
    std::string toString() const override;

    // This object as Ref<T>; null when no shared_ptr owns it or it is not a T.
    template <class T = Reflectable> Ref<T> sharedFromThis() {
        Ref<Reflectable> self = weak_from_this().lock();
        if constexpr (std::is_same_v<T, Reflectable>)
            return self;
        else
            return std::dynamic_pointer_cast<T>(self);
    }
    template <class T = Reflectable> Ref<const T> sharedFromThis() const {
        Ref<const Reflectable> self = weak_from_this().lock();
        if constexpr (std::is_same_v<T, Reflectable>)
            return self;
        else
            return std::dynamic_pointer_cast<const T>(self);
    }
};

} // namespace flixkit
