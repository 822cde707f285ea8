/*
 * Checks the controller's builders that make animations from frame names. They work by prefix with
 * numeric sorting, by integer or string index between a prefix and a postfix, and by explicit
 * names, each with an append form. The helper gives a sprite named frames with no bitmap and a 4 ×
 * 4 graphic; these builders act only when that graphic carries texture-packer data. The expected
 * frame lists are positions in the sprite's frame collection.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/animation/FlxAnimationController.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "flixkit/util/loaders/TexturePackerData.h"
#include "platform/display/BitmapData.h"

using namespace flixkit;

namespace {

using Indices = std::vector<std::int32_t>;

// A sprite whose frames carry the given names; with `atlas`, its graphic carries atlas data.
Ref<FlxSprite> spriteNamed(const std::vector<std::string>& names, bool atlas = true) {
    auto sprite = std::make_shared<FlxSprite>();
    auto frames = std::make_shared<FlxSpriteFrames>("atlas");
    for (const auto& name : names) {
        auto frame = std::make_shared<FlxFrame>(nullptr);
        frame->name = name;
        frames->addFrame(frame);
    }
    sprite->framesData = frames;
    sprite->frames = static_cast<std::int32_t>(names.size());
    auto graphic = std::make_shared<CachedGraphics>("atlas", std::make_shared<platform::BitmapData>(4, 4));
    // Without this data every by-name builder leaves the controller empty, as the last test shows.
    if (atlas) graphic->data = std::make_shared<TexturePackerData>("atlas.json", "atlas.png");
    sprite->cachedGraphics = graphic;
    return sprite;
}

Indices framesOf(const FlxSprite& sprite, const std::string& name) {
    const auto anim = sprite.animation->get(name);
    // A missing animation reads as an empty list.
    return anim ? *anim->_frames : Indices{};
}

} // namespace

TEST(FlxAnimationByNameTest, PrefixSortsByTheNumberInTheName) {
    auto sprite = spriteNamed({"walk10.png", "walk2.png", "walk1.png", "run1.png"});
    sprite->animation->addByPrefix("walk", "walk", 12, false);
    // Frames sort by the number after the prefix, not by text: walk1 (2), walk2 (1), walk10 (0);
    // run1 is left out.
    EXPECT_EQ(framesOf(*sprite, "walk"), (Indices{2, 1, 0}));
    // Both lengths are static and keep the last call's values: "walk" and ".png" have 4 characters
    // each.
    EXPECT_EQ(FlxAnimationController::prefixLength, 4);
    EXPECT_EQ(FlxAnimationController::postfixLength, 4);
    EXPECT_EQ(sprite->animation->get("walk")->frameRate, 12);
    EXPECT_FALSE(sprite->animation->get("walk")->looped);

    sprite->animation->appendByPrefix("walk", "run");
    EXPECT_EQ(framesOf(*sprite, "walk"), (Indices{2, 1, 0, 3}));
    // Appending to an unknown name creates nothing.
    sprite->animation->appendByPrefix("missing", "run");
    EXPECT_EQ(sprite->animation->get("missing"), nullptr);
}

TEST(FlxAnimationByNameTest, NamesWithoutNumbersKeepTheirOrder) {
    auto sprite = spriteNamed({"walk_b.png", "walk1.png", "walking1.png", "walk_a.png"});
    sprite->animation->addByPrefix("walk", "walk");
    // walk_b, walking1 and walk_a have no number and count as 0, before walk1.
    EXPECT_EQ(framesOf(*sprite, "walk"), (Indices{0, 2, 3, 1}));
}

TEST(FlxAnimationByNameTest, IndicesAndNamesLookUpExactFrames) {
    auto sprite = spriteNamed({"run1.png", "run3.png", "run01.png", "idle.png"});
    auto& animation = *sprite->animation;
    animation.addByIndices("run", "run", {1, 3, 5}, ".png");
    // Names are built as prefix + index + postfix: run1.png is 0, run3.png is 1, and run5.png does
    // not exist, so it is skipped.
    EXPECT_EQ(framesOf(*sprite, "run"), (Indices{0, 1}));
    EXPECT_EQ(animation.findSpriteFrame("run", 3, ".png"), 1);
    EXPECT_EQ(animation.findSpriteFrame("run", 5, ".png"), -1);

    animation.addByStringIndices("exact", "run", {"01"}, ".png");
    // The string index 01 matches run01.png exactly, where the integer 1 matched run1.png.
    EXPECT_EQ(framesOf(*sprite, "exact"), (Indices{2}));

    animation.addByNames("idle", {"idle.png", "nope.png", "run3.png"}, 5);
    // Names keep the order given, and unknown ones are skipped.
    EXPECT_EQ(framesOf(*sprite, "idle"), (Indices{3, 1}));
    animation.addByNames("idle", {"nope.png"}); // nothing found: the animation stays
    EXPECT_EQ(framesOf(*sprite, "idle"), (Indices{3, 1}));

    animation.appendByNames("idle", {"run1.png"});
    animation.appendByIndices("idle", "run", {3}, ".png");
    animation.appendByStringIndices("idle", "run", {"01"}, ".png");
    // The appends add 0 (run1), 1 (run3) and 2 (run01) after the existing 3, 1.
    EXPECT_EQ(framesOf(*sprite, "idle"), (Indices{3, 1, 0, 1, 2}));
    EXPECT_EQ(animation.getFrameIndex(sprite->framesData->frames[3]), 3);
    // A frame that is not in the collection gives -1.
    EXPECT_EQ(animation.getFrameIndex(std::make_shared<FlxFrame>(nullptr)), -1);
}

TEST(FlxAnimationByNameTest, SpritesWithoutAtlasDataGetNothing) {
    auto sprite = spriteNamed({"walk1.png", "walk2.png"}, false);
    auto& animation = *sprite->animation;
    animation.addByPrefix("walk", "walk");
    animation.addByNames("walk", {"walk1.png"});
    animation.addByIndices("walk", "walk", {1}, ".png");
    animation.addByStringIndices("walk", "walk", {"1"}, ".png");
    EXPECT_EQ(animation.get("walk"), nullptr);
}
