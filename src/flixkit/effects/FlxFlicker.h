#pragma once
// Makes an object blink: toggles its visible flag every interval for a duration, then leaves it
// with a chosen visibility. At most one flicker is bound to an object; flickers are pooled. Each
// runs on its own FlxTimer, so it advances with the timer manager.
//
// The binding holds its object weakly: an object that goes away (a state switch drops every timer
// and destroys the old state's objects) is neither kept alive nor mistaken for a new object at the
// same address; its flicker is released the next time the flicker statics are used.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/util/FlxPool.h"
#include "flixkit/util/FlxTimer.h"

namespace flixkit {

class FlxFlicker : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxFlicker)

public:
    using Callback = std::function<void(FlxFlicker&)>;

    WeakRef<FlxObject> object;
    bool endVisibility = true;
    Ref<FlxTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    double duration = 0;
    double interval = 0;

    static FlxPool<FlxFlicker> _pool;
    static std::map<WeakRef<FlxObject>, Ref<FlxFlicker>, std::owner_less<WeakRef<FlxObject>>> _boundObjects;

    // Duration in seconds (its absolute value); an interval of 0 or less toggles every step. A
    // duration shorter than one interval still ends, after one toggle.
    static void flicker(const Ref<FlxObject>& Object, double Duration = 1, double Interval = 0.04,
                        bool EndVisibility = true, bool ForceRestart = true, Callback CompletionCallback = nullptr,
                        Callback ProgressCallback = nullptr);
    static bool isFlickering(const Ref<FlxObject>& Object);
    // Leaves the object visible; the completion callback does not run.
    static void stopFlickering(const Ref<FlxObject>& Object);
    // Readies the pool for up to Count objects flickering at once: free flickers up to Count,
    // counting those bound now, and room to take all of them back, so that such flickering makes
    // nothing new.
    static void preAllocate(std::int32_t Count);
    // Empties the pool and the bindings (engine reset and tests).
    static void resetStatics();

    void destroy() override;
    virtual void start(const Ref<FlxObject>& Object, double Duration, double Interval, bool EndVisibility,
                       Callback CompletionCallback, Callback ProgressCallback);
    virtual void stop();
    virtual void release();
    virtual void flickerProgress(FlxTimer& Timer);

private:
    using Bindings = decltype(_boundObjects);
    // Releases the flickers of objects that no longer exist.
    static void dropVanished();
    // Binds Object to Flicker, in the node of the flicker's last binding when it has one.
    static void bind(const Ref<FlxObject>& Object, const Ref<FlxFlicker>& Flicker);
    // Ends a binding, its node kept (emptied) by the flicker that was bound; the binding after it.
    static Bindings::iterator unbind(Bindings::iterator Binding);
    // The node of this flicker's last binding, emptied: its next binding needs no new memory.
    Bindings::node_type _spareBinding;

    // The timer this flicker ran on, kept through destroy() and started again by the next start()
    // once nothing else holds it (neither the timer manager nor a step running its last toggle).
    Ref<FlxTimer> _ownTimer;
};

} // namespace flixkit
