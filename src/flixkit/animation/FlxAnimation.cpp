/*
 * Stores a shared list of sprite frame indices and moves a position through it by elapsed time.
 * set_curFrame is the one place that clamps that position and passes the chosen sprite frame on
 * through set_curIndex. play decides between continuing and restarting, and update steps the
 * position, wrapping when looped.
 */
#include "flixkit/animation/FlxAnimation.h"

#include <utility>

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"

namespace flixkit {

FlxAnimation::FlxAnimation(FlxAnimationController* Parent, std::string Name, Ref<FrameList> Frames,
                           std::int32_t FrameRate, bool Looped)
    : FlxBaseAnimation(Parent, std::move(Name)) {
    set_frameRate(FrameRate);
    // A null list becomes an empty one, so _frames is non-null until destroy.
    _frames = Frames ? std::move(Frames) : std::make_shared<FrameList>();
    looped = Looped;
}

std::int32_t FlxAnimation::get_numFrames() const {
    return _frames ? static_cast<std::int32_t>(_frames->size()) : 0;
}

std::int32_t FlxAnimation::frameAt(std::int32_t position) const {
    if (!_frames || position < 0 || position >= static_cast<std::int32_t>(_frames->size())) return 0;
    return (*_frames)[static_cast<std::size_t>(position)];
}

std::int32_t FlxAnimation::set_frameRate(std::int32_t Value) {
    delay = 0;
    frameRate = Value;
    // For example, 24 gives a delay of about 0.0417 s. Zero or a negative rate leaves delay 0, and
    // update then never advances.
    if (Value > 0) delay = 1.0 / Value;
    return Value;
}

std::int32_t FlxAnimation::set_curFrame(std::int32_t Frame) {
    const std::int32_t count = get_numFrames();
    // A negative position picks a random one within the list.
    if (Frame < 0) {
        curFrame = FlxRandom::intRanged(0, count - 1);
    } else if (!looped && Frame >= count) {
        // A one-shot animation past its end is marked finished and held on its last frame.
        finished = true;
        curFrame = count - 1;
    } else {
        // A looping animation keeps a position beyond its list as given; it shows index 0 there.
        curFrame = Frame;
    }
    set_curIndex(frameAt(curFrame));
    return Frame;
}

void FlxAnimation::play(bool Force, std::int32_t Frame) {
    if (!Force && (looped || !finished)) {
        finished = false;
        paused = false;
        set_curFrame(curFrame);
        return;
    }
    const std::int32_t count = get_numFrames();
    paused = false;
    _frameTimer = 0;
    // Marked finished at once when it cannot advance (delay 0) or when it starts on its last
    // frame.
    finished = delay <= 0 || Frame == count - 1;
    if (Frame < 0)
        set_curFrame(FlxRandom::intRanged(0, count - 1));
    else if (Frame < count)
        set_curFrame(Frame);
    else
        set_curFrame(0);
}

void FlxAnimation::restart() {
    play(true, 0);
}

void FlxAnimation::stop() {
    finished = true;
    paused = true;
}

void FlxAnimation::update() {
    if (!(delay > 0) || (!looped && finished) || paused) return;
    _frameTimer += FlxG::elapsed;
    // With delay 0.1 and 0.25 s elapsed, two frames advance and 0.05 s carries over.
    while (_frameTimer > delay) {
        _frameTimer -= delay;
        // Only a looping animation wraps to position 0; a one-shot goes on to set_curFrame, which
        // clamps it and sets finished.
        if (looped && curFrame == get_numFrames() - 1)
            set_curFrame(0);
        else
            set_curFrame(curFrame + 1);
        // A frame callback may have destroyed this animation.
        if (!_frames) break;
    }
}

void FlxAnimation::destroy() {
    _frames = nullptr;
    FlxBaseAnimation::destroy();
}

Ref<FlxBaseAnimation> FlxAnimation::clone(FlxAnimationController* NewParent) {
    return std::make_shared<FlxAnimation>(NewParent, name, _frames, frameRate, looped);
}

} // namespace flixkit
