#pragma once
// Timer, tween, typewriter and camera callbacks outlive the object that asked for them: a state
// switch drops a screen while its fades and timers may still be pending. weakly(this, f) holds the
// object weakly and calls f(object, arguments…) only while something else still owns it. f is a
// lambda or a member function pointer; an object no shared_ptr owns is never called back.
#include <functional>
#include <memory>

namespace skorvex {

template <class T, class F> auto weakly(T* self, F f) {
    std::weak_ptr<T> weak = self->template sharedFromThis<T>();
    return [weak = std::move(weak), f = std::move(f)](auto&&... args) {
        if (auto object = weak.lock()) std::invoke(f, *object, args...);
    };
}

} // namespace skorvex
