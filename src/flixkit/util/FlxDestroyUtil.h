#pragma once
// Null-safe release helpers. Each answers null so the caller writes
//     _field = FlxDestroyUtil::destroy(_field);
// and the field ends null; releasing a field twice is harmless.
#include <memory>
#include <type_traits>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/interfaces/IFlxPooled.h"

namespace flixkit {

class FlxDestroyUtil {
public:
    // Calls destroy() on a non-null object.
    template <class T> static Ref<T> destroy(const Ref<T>& object) {
        if (object) object->destroy();
        return nullptr;
    }
    static std::nullptr_t destroy(IFlxDestroyable* object) {
        if (object) object->destroy();
        return nullptr;
    }

    // Returns a non-null object to its pool.
    template <class T> static Ref<T> put(const Ref<T>& object) {
        if (object) object->put();
        return nullptr;
    }

    // Disposes a non-null bitmap.
    template <class T> static Ref<T> dispose(const Ref<T>& bitmap) {
        if (bitmap) bitmap->dispose();
        return nullptr;
    }

    // Pops every element from the end and destroys each non-null destroyable one; the list ends
    // empty.
    template <class T> static void destroyArray(std::vector<Ref<T>>& list) {
        while (!list.empty()) {
            Ref<T> item = std::move(list.back());
            list.pop_back();
            destroyOne(item);
        }
    }
    template <class T> static Ref<std::vector<Ref<T>>> destroyArray(const Ref<std::vector<Ref<T>>>& list) {
        if (list) destroyArray(*list);
        return nullptr;
    }

    // The same with put() for each pooled element.
    template <class T> static void putArray(std::vector<Ref<T>>& list) {
        while (!list.empty()) {
            Ref<T> item = std::move(list.back());
            list.pop_back();
            putOne(item);
        }
    }
    template <class T> static Ref<std::vector<Ref<T>>> putArray(const Ref<std::vector<Ref<T>>>& list) {
        if (list) putArray(*list);
        return nullptr;
    }

private:
    template <class T> static void destroyOne(const Ref<T>& item) {
        if (!item) return;
        if constexpr (std::is_base_of_v<IFlxDestroyable, T>)
            item->destroy();
        else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* d = dynamic_cast<IFlxDestroyable*>(item.get())) d->destroy();
        }
    }
    template <class T> static void putOne(const Ref<T>& item) {
        if (!item) return;
        if constexpr (std::is_base_of_v<IFlxPooled, T>)
            item->put();
        else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* p = dynamic_cast<IFlxPooled*>(item.get())) p->put();
        }
    }
};

} // namespace flixkit
