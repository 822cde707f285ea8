#pragma once
// The plugin that runs the timers: every step it advances each running timer, and a state switch
// drops them all. It keeps running timers alive; whoever started one may keep it too.
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/plugin/FlxPlugin.h"

namespace flixkit {

class FlxTimer;

class TimerManager : public FlxPlugin {
    FLX_CLASS_NAME(TimerManager)

public:
    // Never drawn.
    TimerManager() { visible = false; }

    // In the order added; a removal moves the last timer into the freed slot.
    std::vector<Ref<FlxTimer>> _timers;

    void destroy() override;
    // Walks the list by index, re-reading its length: a timer started meanwhile is updated in the
    // same walk. Updates timers that are active, not finished and have a period of at least 0.
    void update() override;
    // Drops every timer without touching it.
    void onStateSwitch() override { clear(); }

    virtual void add(const Ref<FlxTimer>& Timer);
    virtual void remove(const Ref<FlxTimer>& Timer);
    virtual void clear();
};

} // namespace flixkit
