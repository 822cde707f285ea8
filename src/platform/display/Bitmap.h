#pragma once
// A display object showing a BitmapData, its top-left corner at (0, 0). Several Bitmaps may
// share one BitmapData; changes to its pixels show at the next frame.
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// When to round the bitmap's position to whole pixels: never, always, or (auto) when it is drawn
// unrotated at its own size.
enum class PixelSnapping { NEVER, ALWAYS, AUTO };

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr,
                    PixelSnapping pixelSnapping = PixelSnapping::AUTO, bool smoothing = false)
        : bitmapData(std::move(bitmapData)), pixelSnapping(pixelSnapping), smoothing(smoothing) {}

    std::string_view className() const override { return "Bitmap"; }

    std::shared_ptr<BitmapData> bitmapData;
    PixelSnapping pixelSnapping = PixelSnapping::AUTO;
    bool smoothing = false;

    void renderSelf(RenderTarget& target, const RenderState& state) const override;
    std::optional<Rectangle> selfBounds() const override;
    bool hitTestSelf(double localX, double localY) const override;
};

} // namespace platform
