#pragma once
// A frame whose rectangle is stored turned a quarter turn clockwise (a rotated atlas frame); it
// paints itself back upright.
#include <memory>

#include "flixkit/system/layer/frames/FlxFrame.h"

namespace flixkit {

class FlxRotatedFrame : public FlxFrame {
    FLX_CLASS_NAME(FlxRotatedFrame)

public:
    explicit FlxRotatedFrame(TileSheetData* tileSheet);

    // Always paints into a new bitmap of the source size: the stored pixel (x, y) lands at
    // (offset.x + y, offset.y + frame.width - x). A bmd of another size is disposed; one of the
    // source size is left untouched.
    std::shared_ptr<platform::BitmapData>
    paintOnBitmap(std::shared_ptr<platform::BitmapData> bmd = nullptr) override;
};

} // namespace flixkit
