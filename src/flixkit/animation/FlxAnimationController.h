#pragma once
// Every sprite's animation manager: its named animations, the one playing, and the baked-rotation
// animation of a rotation sheet. Whenever the sprite frame index changes it selects that frame of
// the sprite's frame collection and calls the optional callback.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/animation/FlxAnimation.h"
#include "flixkit/animation/FlxPrerotatedAnimation.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class FlxSprite;

class FlxAnimationController : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxAnimationController)

public:
    // (animation name or none, frame number within the animation, sprite frame index being left)
    using Callback = std::function<void(const std::optional<std::string>& name, std::int32_t frameNumber,
                                        std::int32_t frameIndex)>;

    // Sprite: the owner (not owned; cleared by destroy).
    explicit FlxAnimationController(FlxSprite* Sprite);
    ~FlxAnimationController() override = default;

    // Index of the sprite frame shown; -1 until a frame is selected. Written through set_frameIndex.
    std::int32_t frameIndex = -1;
    // Called when the frame index changes, before frameIndex takes the new value.
    Callback callback;

    FlxSprite* _sprite = nullptr;
    Ref<FlxAnimation> _curAnim;
    std::map<std::string, Ref<FlxAnimation>> _animations;
    Ref<FlxPrerotatedAnimation> _prerotated;

    // Once per step, from the sprite's update.
    virtual void update();
    // Takes the other controller's animations (sharing their frame lists) and its frame. Returns this.
    virtual FlxAnimationController* copyFrom(FlxAnimationController* Controller);
    virtual void createPrerotated(FlxAnimationController* Controller = nullptr);
    virtual void destroyAnimations();
    void destroy() override;
    virtual void clearPrerotated();
    virtual void clearAnimations();
    // The animation of that name, or null.
    virtual Ref<FlxAnimation> get(const std::string& Name) const;
    // Drops the entries at or above the sprite's frame count (negative ones stay) and, when any
    // remain, stores a new animation under Name. The caller's list is not changed.
    virtual void add(const std::string& Name, std::vector<std::int32_t> Frames, std::int32_t FrameRate = 30,
                     bool Looped = true);
    // The same over a list that may be shared with other animations: it is kept as it is when every
    // entry is in range, otherwise the animation gets a trimmed copy and the shared list stays intact.
    virtual void addShared(const std::string& Name, const Ref<FlxAnimation::FrameList>& Frames,
                           std::int32_t FrameRate = 30, bool Looped = true);
    // Appends the entries below the sprite's frame count to the named animation.
    virtual void append(const std::string& Name, const std::vector<std::int32_t>& Frames);
    // A null name stops the current animation.
    virtual void play(const std::optional<std::string>& AnimName, bool Force = false, std::int32_t Frame = 0);
    virtual void pause();
    virtual void resume();
    Ref<FlxAnimation> getByName(const std::string& Name) const { return get(Name); }
    virtual void randomFrame();
    virtual void fireCallback();

    virtual std::int32_t set_frameIndex(std::int32_t Frame);
    virtual std::optional<std::string> get_frameName() const;
    virtual std::optional<std::string> set_frameName(const std::optional<std::string>& Value);
    virtual std::optional<std::string> get_name() const;
    virtual std::optional<std::string> set_name(const std::optional<std::string>& Value);
    // Null while the current animation cannot advance (no delay, or a finished one-shot).
    virtual Ref<FlxAnimation> get_curAnim() const;
    virtual Ref<FlxAnimation> set_curAnim(const Ref<FlxAnimation>& Value);
    virtual bool get_paused() const;
    virtual bool set_paused(bool Value);
    // True without a current animation.
    virtual bool get_finished() const;
    virtual bool set_finished(bool Value);
    // The sprite's number of frames.
    virtual std::int32_t get_frames() const;

private:
    void callCallback(std::int32_t frameNumber, std::int32_t index);
};

} // namespace flixkit
