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

class FlxFrame;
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
    // What the sprite's update looks at every step comes first, on the object's first cache line.
    Ref<FlxAnimation> _curAnim;
    Ref<FlxPrerotatedAnimation> _prerotated;
    FlxSprite* _sprite = nullptr;
    // Called when the frame index changes, before frameIndex takes the new value.
    Callback callback;
    std::map<std::string, Ref<FlxAnimation>> _animations;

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

    // ---- animations from frame names (atlas sprites only; nothing for any other sprite) ----------
    using NameList = std::vector<std::string>;
    using IndexList = std::vector<std::int32_t>;
    using FrameRefs = std::vector<Ref<FlxFrame>>;

    // Prefix and postfix lengths of the prefix sort in progress (process-wide scratch values).
    static std::int32_t prefixLength;
    static std::int32_t postfixLength;
    // Compares the numbers in two frames' names (between prefixLength and postfixLength; none
    // counts as 0): 1, -1 or 0.
    static std::int32_t frameSortFunction(const Ref<FlxFrame>& a, const Ref<FlxFrame>& b);

    virtual void addByNames(const std::string& Name, const NameList& FrameNames, std::int32_t FrameRate = 30,
                            bool Looped = true);
    virtual void appendByNames(const std::string& Name, const NameList& FrameNames);
    virtual void addByStringIndices(const std::string& Name, const std::string& Prefix,
                                    const NameList& Indices, const std::string& Postfix,
                                    std::int32_t FrameRate = 30, bool Looped = true);
    virtual void appendByStringIndices(const std::string& Name, const std::string& Prefix,
                                       const NameList& Indices, const std::string& Postfix);
    virtual void addByIndices(const std::string& Name, const std::string& Prefix, const IndexList& Indices,
                              const std::string& Postfix, std::int32_t FrameRate = 30, bool Looped = true);
    virtual void appendByIndices(const std::string& Name, const std::string& Prefix, const IndexList& Indices,
                                 const std::string& Postfix);
    // Position of the first frame whose name is Prefix + a number equal to Index + Postfix, or -1.
    virtual std::int32_t findSpriteFrame(const std::string& Prefix, std::int32_t Index,
                                         const std::string& Postfix);
    // Frames whose names start with Prefix, ordered by the number that follows it.
    virtual void addByPrefix(const std::string& Name, const std::string& Prefix, std::int32_t FrameRate = 30,
                             bool Looped = true);
    virtual void appendByPrefix(const std::string& Name, const std::string& Prefix);
    virtual void byNamesHelper(IndexList& AddTo, const NameList& FrameNames);
    virtual void byStringIndicesHelper(IndexList& AddTo, const std::string& Prefix, const NameList& Indices,
                                       const std::string& Postfix);
    virtual void byIndicesHelper(IndexList& AddTo, const std::string& Prefix, const IndexList& Indices,
                                 const std::string& Postfix);
    virtual void byPrefixHelper(IndexList& AddTo, FrameRefs AnimFrames, const std::string& Prefix);
    virtual void findByPrefix(FrameRefs& AnimFrames, const std::string& Prefix);
    // Position of the frame in the sprite's frame collection, or -1.
    virtual std::int32_t getFrameIndex(const Ref<FlxFrame>& Frame) const;

private:
    void callCallback(std::int32_t frameNumber, std::int32_t index);
    // The sprite shows a texture atlas (its cache entry carries atlas data) and has frames.
    bool isAtlasSprite() const;
    // Stores a new animation over the list when it is not empty.
    void addFromList(const std::string& Name, IndexList&& List, std::int32_t FrameRate, bool Looped);
    // The named animation's own frame list, copied first when shared; null without the animation.
    FlxAnimation::FrameList* ownFrames(const std::string& Name);
};

} // namespace flixkit
