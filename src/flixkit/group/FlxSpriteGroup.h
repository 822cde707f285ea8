/*
 * Declares the sprite group whose members are plain FlxSprite objects, passing position and size
 * limit on to the typed sprite group.
 */
#pragma once
#include "flixkit/FlxSprite.h"
#include "flixkit/group/FlxTypedSpriteGroup.h"

namespace flixkit {

// The sprite group of plain sprites.
class FlxSpriteGroup : public FlxTypedSpriteGroup<FlxSprite> {
public:
    std::string_view className() const override { return "FlxSpriteGroup"; }

    explicit FlxSpriteGroup(double X = 0, double Y = 0, std::int32_t MaxSize = 0)
        : FlxTypedSpriteGroup<FlxSprite>(X, Y, MaxSize) {
        set_maxSize(MaxSize);
    }
};

} // namespace flixkit
