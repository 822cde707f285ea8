#pragma once
// A named list of sprite frame indices shown at a fixed frame rate, looping or one-shot.
//
// The frame list is shared, not copied, between an animation and its clones; the controller copies
// it before changing a list that another animation also holds, so no sprite's animation can alter
// another's.
#include <cstdint>
#include <string>
#include <vector>

#include "flixkit/animation/FlxBaseAnimation.h"

namespace flixkit {

class FlxAnimation : public FlxBaseAnimation {
    FLX_CLASS_NAME(FlxAnimation)

public:
    using FrameList = std::vector<std::int32_t>;

    FlxAnimation(FlxAnimationController* Parent, std::string Name, Ref<FrameList> Frames,
                 std::int32_t FrameRate = 0, bool Looped = true);

    // Written through set_frameRate.
    std::int32_t frameRate = 0;
    // Position in _frames of the frame shown; written through set_curFrame.
    std::int32_t curFrame = 0;
    // Seconds each frame is shown: 1 / frameRate, or 0 when frameRate is 0 or less.
    double delay = 0;
    // Ran past its last frame (one-shot) or was stopped.
    bool finished = true;
    bool paused = true;
    bool looped = true;
    Ref<FrameList> _frames;
    double _frameTimer = 0;

    std::int32_t numFrames() const { return get_numFrames(); }

    // Not forced, a looping or unfinished animation goes on where it is; otherwise it restarts at
    // Frame (random when negative, 0 when beyond the list).
    virtual void play(bool Force = false, std::int32_t Frame = 0);
    virtual void restart();
    // Finished and paused; the frame shown stays.
    virtual void stop();
    virtual std::int32_t set_frameRate(std::int32_t Value);
    // Returns the argument, whatever position it led to.
    virtual std::int32_t set_curFrame(std::int32_t Frame);
    virtual std::int32_t get_numFrames() const;

    void destroy() override;
    // Advances by FlxG::elapsed; one call may advance several frames.
    void update() override;
    Ref<FlxBaseAnimation> clone(FlxAnimationController* NewParent) override;

    // The sprite frame index at a position of the list; 0 outside it.
    std::int32_t frameAt(std::int32_t position) const;
};

} // namespace flixkit
