#pragma once
// A stack of reusable objects of one class: get() pops the most recently put object or makes a new
// one; put() destroys an object and pushes it. The pool never shrinks on its own.
//
// The constructor is constexpr so a static pool is constant-initialised: it exists before any other
// static is built. A class's pool lives in a FlxStaticPool, which is never destroyed, so it also
// outlives them all.
#include <cstdint>
#include <memory>
#include <vector>

#include "flixkit/Ref.h"

namespace flixkit {

template <class T> class FlxPool {
public:
    using Factory = Ref<T> (*)();

    // `factory` plays the role of the pooled class: it makes a new object with no arguments.
    constexpr FlxPool() noexcept : _class(&FlxPool::makeDefault) {}
    constexpr explicit FlxPool(Factory factory) noexcept : _class(factory) {}

    // Pops the last free object, or constructs a new one (which is not pushed).
    Ref<T> get() {
        if (_pool.empty()) return _class();
        Ref<T> object = std::move(_pool.back());
        _pool.pop_back();
        return object;
    }

    // Destroys and pushes the object, unless it is null or already in the pool (then nothing at all
    // happens: no second destroy, no second entry).
    void put(const Ref<T>& object) {
        if (!object) return;
        for (const Ref<T>& free : _pool)
            if (free == object) return;
        object->destroy();
        _pool.push_back(object);
    }

    // As put() without the membership search.
    void putUnsafe(const Ref<T>& object) {
        if (!object) return;
        object->destroy();
        _pool.push_back(object);
    }

    // Pushes `count` new objects (not destroyed first).
    void preAllocate(std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) _pool.push_back(_class());
    }

    // Makes room for `count` free objects, so that putting back up to that many never grows the pool.
    void reserve(std::int32_t count) {
        if (count > 0) _pool.reserve(static_cast<std::size_t>(count));
    }

    // Hands back all free objects and leaves the pool empty.
    std::vector<Ref<T>> clear() {
        std::vector<Ref<T>> old;
        old.swap(_pool);
        return old;
    }

    std::int32_t get_length() const { return static_cast<std::int32_t>(_pool.size()); }
    std::int32_t length() const { return get_length(); }

private:
    static Ref<T> makeDefault() { return std::make_shared<T>(); }

    std::vector<Ref<T>> _pool;
    Factory _class;
};

// The home of a class's static pool, never destroyed: objects that go with other statics at exit
// still put their parts back. (Compilers register a constant-initialised static's destructor with
// the rest of its file's statics, so a plain static pool may go before a static that holds objects
// with pooled parts.) What it holds stays reachable, so it is not a leak.
template <class T> union FlxStaticPool {
    FlxPool<T> pool;

    constexpr FlxStaticPool() noexcept : pool() {}
    ~FlxStaticPool() {}
};

} // namespace flixkit
