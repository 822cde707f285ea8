/*
 * Keeps the ordered list and the name map in step as frames are added, and on destroy drops only
 * this collection's references to them.
 */
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"

#include "flixkit/system/layer/frames/FlxFrame.h"

namespace flixkit {

FlxSpriteFrames::FlxSpriteFrames(std::string name) : name(std::move(name)) {}

void FlxSpriteFrames::addFrame(const Ref<FlxFrame>& frame) {
    // Null frames are skipped, so neither the list nor the map holds null.
    if (!frame) return;
    frames.push_back(frame);
    framesHash[frame->name] = frame;
}

void FlxSpriteFrames::destroy() {
    frames.clear();
    framesHash.clear();
    name.clear();
}

const PropertyTable& FlxSpriteFrames::properties() {
    static const PropertyTable table = PropertyTable::Builder<FlxSpriteFrames>(Reflectable::properties())
                                           .field("name", &FlxSpriteFrames::name)
                                           .build();
    return table;
}

} // namespace flixkit
