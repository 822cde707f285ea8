/*
 * Teardown and reflection for one atlas frame record. destroy empties the name and rectangle and
 * returns both pooled points. The property table exposes the name, the rotation and trim flags and
 * the extra angle.
 */
#include "flixkit/util/loaders/TextureAtlasFrame.h"

#include "flixkit/util/FlxDestroyUtil.h"

namespace flixkit {

void TextureAtlasFrame::destroy() {
    name.clear();
    frame = platform::Rectangle();
    sourceSize = FlxDestroyUtil::put(sourceSize);
    offset = FlxDestroyUtil::put(offset);
}

const PropertyTable& TextureAtlasFrame::properties() {
    // frame, sourceSize and offset are left out of the table, so reflection sees only the plain
    // fields.
    static const PropertyTable table = PropertyTable::Builder<TextureAtlasFrame>(Reflectable::properties())
                                           .field("name", &TextureAtlasFrame::name)
                                           .field("rotated", &TextureAtlasFrame::rotated)
                                           .field("trimmed", &TextureAtlasFrame::trimmed)
                                           .field("additionalAngle", &TextureAtlasFrame::additionalAngle)
                                           .build();
    return table;
}

} // namespace flixkit
