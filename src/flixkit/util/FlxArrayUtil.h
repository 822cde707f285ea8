#pragma once
// List helpers that trade element order for speed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/util/FlxRandom.h"

namespace flixkit {

class FlxArrayUtil {
public:
    // Shortens the list to newLength; never lengthens; a negative length does nothing.
    template <class T> static void setLength(std::vector<T>& list, std::int32_t newLength) {
        if (newLength >= 0 && static_cast<std::size_t>(newLength) < list.size())
            list.resize(static_cast<std::size_t>(newLength));
    }

    // Replaces the first occurrence of the element with the last element and drops the last slot.
    template <class T> static std::vector<T>& fastSplice(std::vector<T>& list, const T& element) {
        auto it = std::find(list.begin(), list.end(), element);
        if (it != list.end()) {
            *it = std::move(list.back());
            list.pop_back();
        }
        return list;
    }

    // Replaces the element at `index` with the last element and drops the last slot. An index
    // outside the list changes nothing.
    template <class T> static std::vector<T>& swapAndPop(std::vector<T>& list, std::int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return list;
        list[static_cast<std::size_t>(index)] = std::move(list.back());
        list.pop_back();
        return list;
    }

    // A random element from start to end inclusive, as FlxRandom::getObject picks it.
    template <class T>
    static T getRandom(const std::vector<T>& list, std::int32_t startIndex = 0, std::int32_t endIndex = 0) {
        return FlxRandom::getObject(list, startIndex, endIndex);
    }

    // Empties the list from the end.
    template <class T> static void clearArray(std::vector<T>& list) {
        while (!list.empty()) list.pop_back();
    }
    // Empties a Dynamic array; with `recursive`, every removed element that is an array is emptied too.
    static void clearArray(const Dynamic& list, bool recursive = false) {
        auto array = list.arrayPtr();
        if (!array) return;
        while (!array->empty()) {
            Dynamic item = std::move(array->back());
            array->pop_back();
            if (recursive) clearArray(item, true);
        }
    }
};

} // namespace flixkit
