#pragma once
// Typed listener lists dispatched with zero to four arguments. FlxSignal0 … FlxSignal4 share
// FlxSignalBase, which keeps the registrations in the order they were made; FlxTypedSignal picks the
// class by the listeners' signature.
//
// A listener is a function with an identity key, so that has() and remove() find it again and a
// second add() of the same listener is ignored:
//   FlxSignalListener<>(this, "onGameStart", [this] { … })  key = owner + name
//   FlxSignalListener<>([] { … })                           key unique to this listener and its copies
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flixkit/FlxError.h"
#include "flixkit/Ref.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/interfaces/IFlxSignal.h"

namespace flixkit {

template <class... Args> class FlxSignalListener {
public:
    using Function = std::function<void(Args...)>;

    // A listener whose identity is its own: copies of it are the same listener.
    FlxSignalListener(Function fn) : _owner(nullptr), _tag(uniqueTag()), _fn(std::move(fn)) {}
    // A listener identified by an owner object and a name chosen by the owner.
    FlxSignalListener(const void* owner, std::string_view name, Function fn)
        : _owner(owner), _tag(name), _fn(std::move(fn)) {}

    bool isNull() const { return !_fn; }
    bool sameAs(const FlxSignalListener& other) const { return _owner == other._owner && _tag == other._tag; }
    void operator()(Args... args) const {
        if (_fn) _fn(args...);
    }

private:
    static std::string uniqueTag() {
        static std::atomic<unsigned long long> next{0};
        return "#" + std::to_string(++next);
    }

    const void* _owner;
    std::string _tag;
    Function _fn;
};

// One registration: the listener and whether it ends after its first call.
template <class... Args> class FlxSignalHandler : public IFlxDestroyable {
public:
    FlxSignalHandler(FlxSignalListener<Args...> listener, bool dispatchOnce)
        : listener(std::move(listener)), dispatchOnce(dispatchOnce) {}

    FlxSignalListener<Args...> listener;
    bool dispatchOnce;

    void destroy() override { listener = FlxSignalListener<Args...>(nullptr, "", nullptr); }
};

template <class... Args> class FlxSignalBase : public IFlxSignal<FlxSignalListener<Args...>, Args...> {
public:
    using Listener = FlxSignalListener<Args...>;
    using Handler = FlxSignalHandler<Args...>;

    std::vector<std::shared_ptr<Handler>> _handlers;

    void add(const Listener& listener) override {
        if (!listener.isNull()) registerListener(listener, false);
    }
    void addOnce(const Listener& listener) override {
        if (!listener.isNull()) registerListener(listener, true);
    }
    void remove(const Listener& listener) override {
        if (listener.isNull()) return;
        for (std::size_t i = 0; i < _handlers.size(); ++i) {
            if (!_handlers[i]->listener.sameAs(listener)) continue;
            std::shared_ptr<Handler> handler = _handlers[i];
            _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
            handler->destroy();
            return;
        }
    }
    bool has(const Listener& listener) const override {
        if (listener.isNull()) return false;
        return getHandler(listener) != nullptr;
    }
    void removeAll() override {
        while (!_handlers.empty()) {
            std::shared_ptr<Handler> handler = std::move(_handlers.back());
            _handlers.pop_back();
            handler->destroy();
        }
    }
    void destroy() override { removeAll(); }

    // Calls every listener in registration order; listeners added meanwhile run in this dispatch too.
    // An error thrown by a listener ends the dispatch.
    void dispatch(Args... args) override {
        for (std::size_t i = 0; i < _handlers.size(); ++i) {
            std::shared_ptr<Handler> handler = _handlers[i];
            handler->listener(args...);
            // A listener that removed earlier registrations shifted its own one left: go on after
            // wherever it is now, so nobody is passed over.
            bool present = i < _handlers.size() && _handlers[i] == handler;
            for (std::size_t j = 0; !present && j < i && j < _handlers.size(); ++j)
                if (_handlers[j] == handler) {
                    i = j;
                    present = true;
                }
            if (present && handler->dispatchOnce) {
                const Listener listener = handler->listener;
                remove(listener);
                present = false;
            }
            // Gone (removed by itself or as a dispatch-once registration): the next registration
            // moved into its slot and still runs in this dispatch.
            if (!present) --i;
        }
    }

    std::shared_ptr<Handler> registerListener(const Listener& listener, bool dispatchOnce) {
        std::shared_ptr<Handler> handler = getHandler(listener);
        if (!handler) {
            handler = std::make_shared<Handler>(listener, dispatchOnce);
            _handlers.push_back(handler);
            return handler;
        }
        if (handler->dispatchOnce != dispatchOnce)
            throw FlxError(
                "You cannot addOnce() then add() the same listener without removing the relationship first.");
        return handler;
    }

    std::shared_ptr<Handler> getHandler(const Listener& listener) const {
        for (const std::shared_ptr<Handler>& handler : _handlers)
            if (handler->listener.sameAs(listener)) return handler;
        return nullptr;
    }
};

class FlxSignal0 : public FlxSignalBase<> {
public:
    void dispatch0() { dispatch(); }
};
template <class A> class FlxSignal1 : public FlxSignalBase<A> {
public:
    void dispatch1(A a) { this->dispatch(a); }
};
template <class A, class B> class FlxSignal2 : public FlxSignalBase<A, B> {
public:
    void dispatch2(A a, B b) { this->dispatch(a, b); }
};
template <class A, class B, class C> class FlxSignal3 : public FlxSignalBase<A, B, C> {
public:
    void dispatch3(A a, B b, C c) { this->dispatch(a, b, c); }
};
template <class A, class B, class C, class D> class FlxSignal4 : public FlxSignalBase<A, B, C, D> {
public:
    void dispatch4(A a, B b, C c, D d) { this->dispatch(a, b, c, d); }
};

namespace detail {
template <class... Args> struct SignalByArity;
template <> struct SignalByArity<> { using type = FlxSignal0; };
template <class A> struct SignalByArity<A> { using type = FlxSignal1<A>; };
template <class A, class B> struct SignalByArity<A, B> { using type = FlxSignal2<A, B>; };
template <class A, class B, class C> struct SignalByArity<A, B, C> { using type = FlxSignal3<A, B, C>; };
template <class A, class B, class C, class D> struct SignalByArity<A, B, C, D> {
    using type = FlxSignal4<A, B, C, D>;
};
} // namespace detail

// The signal class for listeners of one signature: FlxTypedSignal<void(int, int)> is FlxSignal2<int, int>.
// make() constructs a new signal of that class.
template <class Signature> struct FlxTypedSignal;
template <class... Args> struct FlxTypedSignal<void(Args...)> {
    using Signal = typename detail::SignalByArity<Args...>::type;
    using Listener = FlxSignalListener<Args...>;
    static Ref<Signal> make() { return std::make_shared<Signal>(); }

    // Forwarded to the wrapped signal (a null signal does nothing and has no listener).
    static void add(const Ref<Signal>& signal, const Listener& listener) {
        if (signal) signal->add(listener);
    }
    static void addOnce(const Ref<Signal>& signal, const Listener& listener) {
        if (signal) signal->addOnce(listener);
    }
    static void remove(const Ref<Signal>& signal, const Listener& listener) {
        if (signal) signal->remove(listener);
    }
    static bool has(const Ref<Signal>& signal, const Listener& listener) {
        return signal && signal->has(listener);
    }
    static void removeAll(const Ref<Signal>& signal) {
        if (signal) signal->removeAll();
    }
    // The wrapped signal's dispatch, bound to it (a weak hold: calling after the signal is gone
    // does nothing).
    static std::function<void(Args...)> get_dispatch(const Ref<Signal>& signal) {
        std::weak_ptr<Signal> weak = signal;
        return [weak](Args... args) {
            if (const auto s = weak.lock()) s->dispatch(args...);
        };
    }

    // A new signal of the class for this arity.
    static Ref<FlxSignal0> toSignal0() requires(sizeof...(Args) == 0) {
        return std::make_shared<FlxSignal0>();
    }
    static Ref<Signal> toSignal1() requires(sizeof...(Args) == 1) { return std::make_shared<Signal>(); }
    static Ref<Signal> toSignal2() requires(sizeof...(Args) == 2) { return std::make_shared<Signal>(); }
    static Ref<Signal> toSignal3() requires(sizeof...(Args) == 3) { return std::make_shared<Signal>(); }
    static Ref<Signal> toSignal4() requires(sizeof...(Args) == 4) { return std::make_shared<Signal>(); }
};

} // namespace flixkit
