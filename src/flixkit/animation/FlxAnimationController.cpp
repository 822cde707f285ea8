/*
 * Keeps a sprite's named animations in a map with one current animation, or else a prerotated
 * animation that follows the sprite's angle. Frame lists are shared by reference: add, addShared
 * and copyFrom store lists, and every in-place change goes through ownFrames, which first copies a
 * list held elsewhere. set_frameIndex is where an index reaches the sprite: it wraps the index to
 * the sprite's frame count, sets the sprite frame and fires the frame callback. The name-based
 * adders turn atlas frame names into positions in framesData->frames. The prefix path sorts
 * through the static prefixLength and postfixLength that frameSortFunction reads.
 */
#include "flixkit/animation/FlxAnimationController.h"

#include <algorithm>
#include <utility>

#include "flixkit/FlxSprite.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "platform/Std.h"

namespace flixkit {

FlxAnimationController::FlxAnimationController(FlxSprite* Sprite) : _sprite(Sprite) {}

void FlxAnimationController::update() {
    // A current animation takes precedence; the prerotated one only tracks the angle when no
    // animation plays.
    if (_curAnim) {
        // Held here so that a callback which drops the animations cannot free it mid-step.
        const Ref<FlxAnimation> anim = _curAnim;
        anim->update();
    } else if (_prerotated && _sprite != nullptr) {
        const Ref<FlxPrerotatedAnimation> rotation = _prerotated;
        rotation->set_angle(_sprite->angle);
    }
}

FlxAnimationController* FlxAnimationController::copyFrom(FlxAnimationController* Controller) {
    // Copying from itself would first drop the very animations it is asked to copy.
    if (Controller == nullptr || Controller == this) return this;
    // Own animations are dropped first. The source's lists are then shared, not copied, through
    // addShared, which still filters them by this sprite's frame count.
    destroyAnimations();
    for (const auto& [key, anim] : Controller->_animations)
        addShared(anim->name, anim->_frames, anim->frameRate, anim->looped);
    if (Controller->_prerotated) createPrerotated();
    // Plays the source's current animation by name without forcing it. The frame index is set
    // last, so it overrides what playing chose.
    if (const auto name = Controller->get_name()) set_name(name);
    set_frameIndex(Controller->frameIndex);
    return this;
}

void FlxAnimationController::createPrerotated(FlxAnimationController* Controller) {
    destroyAnimations();
    // The baked rotation angle comes from the given controller's sprite, or this one's, and is 0
    // with no sprite.
    FlxAnimationController* owner = Controller != nullptr ? Controller : this;
    const double baked = owner->_sprite != nullptr ? owner->_sprite->bakedRotationAngle : 0.0;
    _prerotated = std::make_shared<FlxPrerotatedAnimation>(owner, baked);
}

void FlxAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void FlxAnimationController::destroy() {
    destroyAnimations();
    _animations.clear();
    callback = nullptr;
    _sprite = nullptr;
}

void FlxAnimationController::clearPrerotated() {
    if (_prerotated) _prerotated->destroy();
    _prerotated = nullptr;
}

void FlxAnimationController::clearAnimations() {
    // Taken out first: destroying an animation must not meet a half-cleared map.
    auto animations = std::move(_animations);
    // The moved-from map is left valid but unspecified, so it is cleared explicitly.
    _animations.clear();
    for (auto& [key, anim] : animations)
        if (anim) anim->destroy();
    _curAnim = nullptr;
}

Ref<FlxAnimation> FlxAnimationController::get(const std::string& Name) const {
    const auto it = _animations.find(Name);
    return it != _animations.end() ? it->second : nullptr;
}

void FlxAnimationController::add(const std::string& Name, std::vector<std::int32_t> Frames,
                                 std::int32_t FrameRate, bool Looped) {
    addShared(Name, std::make_shared<FlxAnimation::FrameList>(std::move(Frames)), FrameRate, Looped);
}

void FlxAnimationController::addShared(const std::string& Name, const Ref<FlxAnimation::FrameList>& Frames,
                                       std::int32_t FrameRate, bool Looped) {
    // A null list is ignored. Indices at or above the sprite's frame count are dropped from a
    // copy, so a shared list stays untouched. With 4 frames, {0,3,5,7} becomes {0,3}.
    if (!Frames) return;
    const std::int32_t count = get_frames();
    const auto outOfRange = [count](std::int32_t index) { return index >= count; };
    Ref<FlxAnimation::FrameList> list = Frames;
    if (std::any_of(list->begin(), list->end(), outOfRange)) {
        list = std::make_shared<FlxAnimation::FrameList>(*Frames);
        std::erase_if(*list, outOfRange);
    }
    // A list left empty adds nothing and keeps any earlier animation of that name. A non-empty
    // list replaces it.
    if (list->empty()) return;
    _animations[Name] = std::make_shared<FlxAnimation>(this, Name, list, FrameRate, Looped);
}

void FlxAnimationController::append(const std::string& Name, const std::vector<std::int32_t>& Frames) {
    // An unknown name does nothing, and appended indices at or above the frame count are skipped.
    FlxAnimation::FrameList* own = ownFrames(Name);
    if (own == nullptr) return;
    const std::int32_t count = get_frames();
    for (const std::int32_t index : Frames)
        if (index < count) own->push_back(index);
}

FlxAnimation::FrameList* FlxAnimationController::ownFrames(const std::string& Name) {
    const Ref<FlxAnimation> anim = get(Name);
    if (!anim || !anim->_frames) return nullptr;
    // Copy on write: the list may be shared with another sprite's animation or a clone.
    if (anim->_frames.use_count() > 1)
        anim->_frames = std::make_shared<FlxAnimation::FrameList>(*anim->_frames);
    return anim->_frames.get();
}

void FlxAnimationController::play(const std::optional<std::string>& AnimName, bool Force,
                                  std::int32_t Frame) {
    // No name stops and drops the current animation while the sprite keeps its frame.
    if (!AnimName) {
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
        return;
    }
    const Ref<FlxAnimation> anim = get(*AnimName);
    // An unknown name is ignored and the current animation keeps running.
    if (!anim) return;
    // The same name is not stopped, so an unforced play resumes it where it was.
    if (_curAnim && _curAnim->name != *AnimName) _curAnim->stop();
    _curAnim = anim;
    anim->play(Force, Frame);
}

void FlxAnimationController::pause() {
    if (_curAnim) _curAnim->paused = true;
}

void FlxAnimationController::resume() {
    if (_curAnim) _curAnim->paused = false;
}

void FlxAnimationController::randomFrame() {
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    // The current animation is stopped and cleared first, so update does not move the frame again.
    set_frameIndex(FlxRandom::intRanged(0, get_frames() - 1));
}

void FlxAnimationController::callCallback(std::int32_t frameNumber, std::int32_t index) {
    if (!callback) return;
    // A copy: the callback may replace or clear itself while it runs.
    const Callback call = callback;
    call(_curAnim ? std::optional<std::string>(_curAnim->name) : std::nullopt, frameNumber, index);
}

void FlxAnimationController::fireCallback() {
    // Without a current animation, the frame number passed is frameIndex itself.
    callCallback(_curAnim ? _curAnim->curFrame : frameIndex, frameIndex);
}

std::int32_t FlxAnimationController::set_frameIndex(std::int32_t Frame) {
    // Without frame data the index is only stored, with no wrapping and no callback.
    if (_sprite == nullptr || !_sprite->framesData) {
        frameIndex = Frame;
        return Frame;
    }
    // The remainder keeps the sign of Frame; a sprite without frames gives 0 instead of trapping.
    Frame = platform::Std::imod(Frame, _sprite->frames);
    if (Frame != frameIndex) {
        const auto& list = _sprite->framesData->frames;
        Ref<FlxFrame> chosen;
        // An index outside the frames list gives the sprite a null frame.
        if (Frame >= 0 && static_cast<std::size_t>(Frame) < list.size())
            chosen = list[static_cast<std::size_t>(Frame)];
        _sprite->set_frame(chosen);
        // The callback fires only when the index actually changes.
        callCallback(_curAnim ? _curAnim->curFrame : frameIndex, frameIndex);
    }
    frameIndex = Frame;
    return Frame;
}

std::optional<std::string> FlxAnimationController::get_frameName() const {
    if (_sprite == nullptr || !_sprite->frame) return std::nullopt;
    return _sprite->frame->name;
}

std::optional<std::string> FlxAnimationController::set_frameName(const std::optional<std::string>& Value) {
    // A missing name, sprite or frame data, or a name not in framesHash, changes nothing and still
    // returns Value.
    if (!Value || _sprite == nullptr || !_sprite->framesData) return Value;
    const auto& frames = *_sprite->framesData;
    const auto found = frames.framesHash.find(*Value);
    if (found == frames.framesHash.end()) return Value;
    // Choosing a frame by name ends animation playback.
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    const auto at = std::find(frames.frames.begin(), frames.frames.end(), found->second);
    // A hashed frame that is not in the frames list yields index -1.
    set_frameIndex(at != frames.frames.end() ? static_cast<std::int32_t>(at - frames.frames.begin()) : -1);
    return Value;
}

std::optional<std::string> FlxAnimationController::get_name() const {
    if (!_curAnim) return std::nullopt;
    return _curAnim->name;
}

std::optional<std::string> FlxAnimationController::set_name(const std::optional<std::string>& Value) {
    play(Value);
    return Value;
}

Ref<FlxAnimation> FlxAnimationController::get_curAnim() const {
    // Returns null while the held animation cannot advance (delay 0, or a finished one-shot), even
    // though _curAnim is still set.
    if (!_curAnim || _curAnim->delay <= 0 || (!_curAnim->looped && _curAnim->finished)) return nullptr;
    return _curAnim;
}

Ref<FlxAnimation> FlxAnimationController::set_curAnim(const Ref<FlxAnimation>& Value) {
    // A different animation stops the old one and resumes the new one unforced. A null Value
    // clears _curAnim without stopping it.
    if (Value && Value != _curAnim) {
        if (_curAnim) _curAnim->stop();
        Value->play(false, 0);
    }
    _curAnim = Value;
    return Value;
}

bool FlxAnimationController::get_paused() const {
    return _curAnim ? _curAnim->paused : false;
}

bool FlxAnimationController::set_paused(bool Value) {
    if (_curAnim) _curAnim->paused = Value;
    return Value;
}

bool FlxAnimationController::get_finished() const {
    // No current animation reads as finished.
    return _curAnim ? _curAnim->finished : true;
}

bool FlxAnimationController::set_finished(bool Value) {
    // Setting true jumps to the list's last frame; false is ignored.
    if (Value && _curAnim) {
        _curAnim->finished = true;
        if (_curAnim->_frames && !_curAnim->_frames->empty()) set_frameIndex(_curAnim->_frames->back());
    }
    return Value;
}

std::int32_t FlxAnimationController::get_frames() const {
    return _sprite != nullptr ? _sprite->frames : 0;
}

// ---- animations from frame names ---------------------------------------------------------------

std::int32_t FlxAnimationController::prefixLength = 0;
std::int32_t FlxAnimationController::postfixLength = 0;

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& postfix) {
    return text.size() >= postfix.size() &&
           text.compare(text.size() - postfix.size(), postfix.size(), postfix) == 0;
}

// The number between a prefix and a postfix of the given lengths, if the middle starts with one.
std::optional<std::int32_t> middleNumber(const std::string& name, std::int32_t prefixLen,
                                         std::int32_t postfixLen) {
    const auto length = static_cast<std::int32_t>(name.size());
    return platform::Std::parseInt(platform::Std::substring(name, prefixLen, length - postfixLen));
}

} // namespace

std::int32_t FlxAnimationController::frameSortFunction(const Ref<FlxFrame>& a, const Ref<FlxFrame>& b) {
    // Compares the numbers found between the static prefix and postfix lengths; a name without one
    // counts as 0. With prefix "run" and postfix ".png", "run2.png" sorts before "run10.png",
    // unlike string order.
    const std::int32_t na = a ? middleNumber(a->name, prefixLength, postfixLength).value_or(0) : 0;
    const std::int32_t nb = b ? middleNumber(b->name, prefixLength, postfixLength).value_or(0) : 0;
    return na > nb ? 1 : (nb > na ? -1 : 0);
}

bool FlxAnimationController::isAtlasSprite() const {
    // Every name-based adder and appender requires cached graphics data and frame data, and
    // otherwise does nothing.
    return _sprite != nullptr && _sprite->cachedGraphics && _sprite->cachedGraphics->data &&
           _sprite->framesData;
}

void FlxAnimationController::addFromList(const std::string& Name, IndexList&& List, std::int32_t FrameRate,
                                         bool Looped) {
    // An empty list adds nothing and leaves any animation of that name in place.
    if (List.empty()) return;
    _animations[Name] = std::make_shared<FlxAnimation>(
        this, Name, std::make_shared<IndexList>(std::move(List)), FrameRate, Looped);
}

void FlxAnimationController::addByNames(const std::string& Name, const NameList& FrameNames,
                                        std::int32_t FrameRate, bool Looped) {
    if (!isAtlasSprite()) return;
    IndexList list;
    byNamesHelper(list, FrameNames);
    addFromList(Name, std::move(list), FrameRate, Looped);
}

void FlxAnimationController::appendByNames(const std::string& Name, const NameList& FrameNames) {
    if (!isAtlasSprite()) return;
    // An unknown animation name does nothing.
    if (FlxAnimation::FrameList* own = ownFrames(Name)) byNamesHelper(*own, FrameNames);
}

void FlxAnimationController::addByStringIndices(const std::string& Name, const std::string& Prefix,
                                                const NameList& Indices, const std::string& Postfix,
                                                std::int32_t FrameRate, bool Looped) {
    if (!isAtlasSprite()) return;
    IndexList list;
    byStringIndicesHelper(list, Prefix, Indices, Postfix);
    addFromList(Name, std::move(list), FrameRate, Looped);
}

void FlxAnimationController::appendByStringIndices(const std::string& Name, const std::string& Prefix,
                                                   const NameList& Indices, const std::string& Postfix) {
    if (!isAtlasSprite()) return;
    if (FlxAnimation::FrameList* own = ownFrames(Name)) byStringIndicesHelper(*own, Prefix, Indices, Postfix);
}

void FlxAnimationController::addByIndices(const std::string& Name, const std::string& Prefix,
                                          const IndexList& Indices, const std::string& Postfix,
                                          std::int32_t FrameRate, bool Looped) {
    if (!isAtlasSprite()) return;
    IndexList list;
    byIndicesHelper(list, Prefix, Indices, Postfix);
    addFromList(Name, std::move(list), FrameRate, Looped);
}

void FlxAnimationController::appendByIndices(const std::string& Name, const std::string& Prefix,
                                             const IndexList& Indices, const std::string& Postfix) {
    if (!isAtlasSprite()) return;
    if (FlxAnimation::FrameList* own = ownFrames(Name)) byIndicesHelper(*own, Prefix, Indices, Postfix);
}

std::int32_t FlxAnimationController::findSpriteFrame(const std::string& Prefix, std::int32_t Index,
                                                     const std::string& Postfix) {
    if (_sprite == nullptr || !_sprite->framesData) return -1;
    const auto& frames = _sprite->framesData->frames;
    // Searches only the first min(list size, sprite frame count) entries and returns the first
    // frame whose name has Prefix, Postfix and a middle number equal to Index, or -1.
    const auto count =
        std::min<std::size_t>(frames.size(), static_cast<std::size_t>(std::max(_sprite->frames, 0)));
    const auto prefixLen = static_cast<std::int32_t>(Prefix.size());
    const auto postfixLen = static_cast<std::int32_t>(Postfix.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<FlxFrame>& frame = frames[i];
        if (!frame || !startsWith(frame->name, Prefix) || !endsWith(frame->name, Postfix)) continue;
        const auto number = middleNumber(frame->name, prefixLen, postfixLen);
        if (number && *number == Index) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void FlxAnimationController::addByPrefix(const std::string& Name, const std::string& Prefix,
                                         std::int32_t FrameRate, bool Looped) {
    if (!isAtlasSprite()) return;
    FrameRefs found;
    findByPrefix(found, Prefix);
    // No frame with the prefix adds nothing.
    if (found.empty()) return;
    IndexList list;
    byPrefixHelper(list, std::move(found), Prefix);
    addFromList(Name, std::move(list), FrameRate, Looped);
}

void FlxAnimationController::appendByPrefix(const std::string& Name, const std::string& Prefix) {
    // Appending needs an existing animation of that name.
    if (!isAtlasSprite() || !get(Name)) return;
    FrameRefs found;
    findByPrefix(found, Prefix);
    if (found.empty()) return;
    if (FlxAnimation::FrameList* own = ownFrames(Name)) byPrefixHelper(*own, std::move(found), Prefix);
}

// Names missing from framesHash are skipped, and each repeated name is appended again.
void FlxAnimationController::byNamesHelper(IndexList& AddTo, const NameList& FrameNames) {
    if (_sprite == nullptr || !_sprite->framesData) return;
    const auto& hash = _sprite->framesData->framesHash;
    for (const std::string& name : FrameNames) {
        const auto found = hash.find(name);
        if (found == hash.end()) continue;
        const std::int32_t index = getFrameIndex(found->second);
        if (index >= 0) AddTo.push_back(index);
    }
}

void FlxAnimationController::byStringIndicesHelper(IndexList& AddTo, const std::string& Prefix,
                                                   const NameList& Indices, const std::string& Postfix) {
    NameList names;
    names.reserve(Indices.size());
    // Builds exact names such as "walk" + "01" + ".png" = "walk01.png"; unlike byIndicesHelper, no
    // number is parsed.
    for (const std::string& index : Indices) names.push_back(Prefix + index + Postfix);
    byNamesHelper(AddTo, names);
}

void FlxAnimationController::byIndicesHelper(IndexList& AddTo, const std::string& Prefix,
                                             const IndexList& Indices, const std::string& Postfix) {
    for (const std::int32_t index : Indices) {
        const std::int32_t found = findSpriteFrame(Prefix, index, Postfix);
        if (found != -1) AddTo.push_back(found);
    }
}

void FlxAnimationController::byPrefixHelper(IndexList& AddTo, FrameRefs AnimFrames,
                                            const std::string& Prefix) {
    // Nothing is added when no frame was found or the first one is null.
    if (AnimFrames.empty() || !AnimFrames.front()) return;
    // The postfix comes from the first frame found: from its first "." after the prefix on.
    const std::string& first = AnimFrames.front()->name;
    // The postfix starts at the first dot at or after the prefix. For prefix "run" and first frame
    // "run01.png" the dot is at 5, giving ".png", so the lengths are 3 and 4.
    const std::size_t dot =
        Prefix.size() <= first.size() ? first.find('.', Prefix.size()) : std::string::npos;
    const std::string postfix = dot == std::string::npos ? std::string() : first.substr(dot);
    // Stored in statics because frameSortFunction is static and reads them, so they must be set
    // before the sort.
    prefixLength = static_cast<std::int32_t>(Prefix.size());
    postfixLength = static_cast<std::int32_t>(postfix.size());
    // A stable sort keeps atlas order among frames whose numbers are equal.
    std::stable_sort(
        AnimFrames.begin(), AnimFrames.end(),
        [](const Ref<FlxFrame>& a, const Ref<FlxFrame>& b) { return frameSortFunction(a, b) < 0; });
    for (const Ref<FlxFrame>& frame : AnimFrames) {
        const std::int32_t index = getFrameIndex(frame);
        if (index >= 0) AddTo.push_back(index);
    }
}

void FlxAnimationController::findByPrefix(FrameRefs& AnimFrames, const std::string& Prefix) {
    if (_sprite == nullptr || !_sprite->framesData) return;
    // Scans the whole frames list in atlas order, not limited by the sprite's frame count.
    for (const Ref<FlxFrame>& frame : _sprite->framesData->frames)
        if (frame && startsWith(frame->name, Prefix)) AnimFrames.push_back(frame);
}

std::int32_t FlxAnimationController::getFrameIndex(const Ref<FlxFrame>& Frame) const {
    if (_sprite == nullptr || !_sprite->framesData) return -1;
    const auto& frames = _sprite->framesData->frames;
    // A linear search by pointer identity that returns the first position, or -1 when the frame is
    // not in the list.
    const auto at = std::find(frames.begin(), frames.end(), Frame);
    return at != frames.end() ? static_cast<std::int32_t>(at - frames.begin()) : -1;
}

} // namespace flixkit
