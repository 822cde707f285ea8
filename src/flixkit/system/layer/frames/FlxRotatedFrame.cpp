#include "flixkit/system/layer/frames/FlxRotatedFrame.h"

#include <numbers>

#include "flixkit/system/layer/TileSheetData.h"
#include "platform/Std.h"

namespace flixkit {

FlxRotatedFrame::FlxRotatedFrame(TileSheetData* tileSheet) : FlxFrame(tileSheet) {
    type = FrameType::ROTATED;
}

std::shared_ptr<platform::BitmapData>
FlxRotatedFrame::paintOnBitmap(std::shared_ptr<platform::BitmapData> bmd) {
    if (bmd && !hasSourceSize(*bmd)) bmd->dispose();

    const auto stored = std::make_shared<platform::BitmapData>(
        platform::Std::toInt(frame.width), platform::Std::toInt(frame.height), true, 0x00000000);
    POINT.setTo(0, 0);
    if (const auto source = sourceBitmap()) stored->copyPixels(source, frame, POINT, nullptr, nullptr, true);

    // Turn the stored image back upright about its middle and place it at the offset: stored (x, y)
    // lands at (offset.x + y, offset.y + frame.width - x).
    const double ox = offset ? offset->x : 0;
    const double oy = offset ? offset->y : 0;
    MATRIX.identity();
    MATRIX.translate(-0.5 * frame.width, -0.5 * frame.height);
    MATRIX.rotate(std::numbers::pi / 180 * -90);
    MATRIX.translate(ox + 0.5 * frame.height, oy + 0.5 * frame.width);

    auto result = newSourceSizedBitmap();
    result->draw(stored, &MATRIX, nullptr, platform::BlendMode::NORMAL, nullptr, true);
    stored->dispose();
    return result;
}

} // namespace flixkit
