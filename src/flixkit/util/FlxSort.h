#pragma once
// Sort orders and comparators for FlxTypedGroup::sort. A comparator takes the order and two members
// and answers a negative number to place the first before the second, a positive one for the
// reverse, 0 to keep them as they are.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "flixkit/FlxObject.h"

namespace flixkit {

class FlxSort {
public:
    // Smaller values first.
    static constexpr std::int32_t ASCENDING = -1;
    // Larger values first.
    static constexpr std::int32_t DESCENDING = 1;

    // order when value1 < value2, -order when value1 > value2, else 0.
    static std::int32_t byValues(std::int32_t order, double value1, double value2);

    // byValues of the two members' y. Takes any pointer-like positioned objects, so it serves groups of
    // every member type (members that are not positioned objects compare equal); an empty entry sorts
    // after every member.
    struct ByY {
        template <class A, class B>
        std::int32_t operator()(std::int32_t order, const A& Obj1, const B& Obj2) const {
            const bool empty1 = !Obj1;
            const bool empty2 = !Obj2;
            if (empty1 || empty2) return empty1 == empty2 ? 0 : (empty1 ? 1 : -1);
            const FlxObject* a = asObject(Obj1);
            const FlxObject* b = asObject(Obj2);
            if (!a || !b) return 0;
            return byValues(order, a->y, b->y);
        }

    private:
        template <class P> static const FlxObject* asObject(const P& p) {
            if constexpr (std::is_convertible_v<decltype(&*p), const FlxObject*>)
                return &*p;
            else
                return dynamic_cast<const FlxObject*>(&*p);
        }
    };
    static constexpr ByY byY{};
};

} // namespace flixkit
