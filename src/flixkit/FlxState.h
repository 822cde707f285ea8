#pragma once
// A state is the current screen: a group that FlxGame creates when it becomes current, updates once
// per step through tryUpdate, draws once per frame and tells of focus changes and resizes.
//
// A state can show one sub-state over itself. Opening and closing are requests that take effect in
// the state's tryUpdate, after its own member update, never in the middle of an update pass:
//   - made during the state's own member update: in the same tryUpdate (the new sub-state is created
//     now, first updated in the next step and first drawn in this frame);
//   - made during the sub-state's update or during drawing: at the state's next tryUpdate;
//   - made outside tryUpdate (timers, tweens, event handlers): at the state's next tryUpdate.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/group/FlxGroup.h"

namespace flixkit {

class FlxState;
class FlxSubState;

// A state class: makes new instances with an empty argument list. Naming a class through of<T>()
// also registers it, so that FlxG::resetState can make a new instance of a running state of that
// class.
class FlxStateClass {
public:
    using Factory = std::function<Ref<FlxState>()>;

    // No class.
    FlxStateClass() = default;
    FlxStateClass(std::nullptr_t) {}
    // A class given by its factory; instances are not matched back to it.
    explicit FlxStateClass(Factory factory) : _factory(std::move(factory)) {}

    template <class T>
    requires std::is_base_of_v<FlxState, T> && std::is_default_constructible_v<T>
    static FlxStateClass of() {
        FlxStateClass cls([] { return Ref<FlxState>(std::make_shared<T>()); });
        cls._type = std::type_index(typeid(T));
        registerClass(cls);
        return cls;
    }

    // The registered class of the state's run-time type; no class when it was never registered.
    static FlxStateClass classOf(const FlxState& state);

    // A new instance; null for no class.
    Ref<FlxState> createInstance() const { return _factory ? _factory() : nullptr; }
    explicit operator bool() const { return static_cast<bool>(_factory); }

private:
    static void registerClass(const FlxStateClass& cls);

    Factory _factory;
    std::type_index _type = std::type_index(typeid(void));
};

class FlxState : public FlxGroup {
    FLX_CLASS_NAME(FlxState)

public:
    explicit FlxState(std::int32_t MaxSize = 0);

    // Keep updating this state's members while a sub-state is open.
    bool persistentUpdate = false;
    // Keep drawing this state's members while a sub-state is open.
    bool persistentDraw = true;
    // Destroy a sub-state when it is closed or replaced.
    bool destroySubStates = true;
    // The open sub-state; written only by resetSubState and destroy.
    Ref<FlxSubState> subState;
    Ref<FlxSubState> _requestedSubState;
    // A reset (open or close) is pending.
    bool _requestSubStateReset = false;

    // Builds the screen; called once when the state becomes current (or a sub-state first opens).
    virtual void create() {}
    virtual void openSubState(const Ref<FlxSubState>& SubState);
    // Leaves any requested sub-state in place: a close after an unapplied open still installs it.
    virtual void closeSubState();
    // Applies the pending request: the open sub-state's close callback and (with destroySubStates)
    // destroy, then the requested one installed, inputs reset unless persistentUpdate, and its
    // create on first opening.
    virtual void resetSubState();
    // Called by the game object on focus changes while FlxG::autoPause is off.
    virtual void onFocusLost() {}
    virtual void onFocus() {}
    // Called by the game object on every window resize.
    virtual void onResize(std::int32_t Width, std::int32_t Height) {
        (void)Width;
        (void)Height;
    }
    // Once per step: the member update (unless a sub-state holds it back), then the pending request
    // or the open sub-state's tryUpdate.
    virtual void tryUpdate();
    // The main camera's background colour; setting it sets every camera's.
    virtual std::uint32_t get_bgColor() const;
    virtual std::uint32_t set_bgColor(std::uint32_t Color);

    // Destroys an open sub-state too, whatever destroySubStates says.
    void destroy() override;
    // The members (unless a sub-state holds them back), then the open sub-state over them.
    void draw() override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
