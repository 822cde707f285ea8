#pragma once
// Linear colour gradients rendered into bitmaps, each distinct gradient kept once in the graphics
// cache under a descriptive key, and offered as a bitmap, a sprite, a colour per pixel row, or laid
// over an existing bitmap or sprite. A chunk size above 1 renders bands that many rows high.
//
// Cached gradient bitmaps stay in the cache until a cache clear, even when no sprite uses them: the
// same bitmap is handed to every caller that asks for the same gradient, so no one caller's sprite
// may take it away from the others.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"

namespace flixkit {

class FlxSprite;

struct GradientFillParams {
    platform::Matrix matrix;
    // Per colour: its alpha channel / 255.
    std::vector<double> alpha;
    // Per colour: its position along the gradient, 0..255.
    std::vector<std::int32_t> ratio;
};

class FlxGradient {
public:
    static GradientFillParams createGradientMatrix(std::int32_t width, std::int32_t height,
                                                   const std::vector<std::uint32_t>& colors,
                                                   std::int32_t chunkSize = 1, std::int32_t rotation = 90);
    // The colour of every pixel row of the gradient bitmap, top to bottom.
    static std::vector<std::uint32_t>
    createGradientArray(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& colors,
                        std::int32_t chunkSize = 1, std::int32_t rotation = 90, bool interpolate = true);
    static Ref<FlxSprite> createGradientFlxSprite(std::int32_t width, std::int32_t height,
                                                  const std::vector<std::uint32_t>& colors,
                                                  std::int32_t chunkSize = 1, std::int32_t rotation = 90,
                                                  bool interpolate = true);
    // The cached bitmap of the gradient (rendered on the first request).
    static std::shared_ptr<platform::BitmapData>
    createGradientBitmapData(std::int32_t width, std::int32_t height,
                             const std::vector<std::uint32_t>& colors, std::int32_t chunkSize = 1,
                             std::int32_t rotation = 90, bool interpolate = true);
    static Ref<FlxSprite> overlayGradientOnFlxSprite(const Ref<FlxSprite>& dest, std::int32_t width,
                                                     std::int32_t height,
                                                     const std::vector<std::uint32_t>& colors,
                                                     std::int32_t destX = 0, std::int32_t destY = 0,
                                                     std::int32_t chunkSize = 1, std::int32_t rotation = 90,
                                                     bool interpolate = true);
    static std::shared_ptr<platform::BitmapData>
    overlayGradientOnBitmapData(const std::shared_ptr<platform::BitmapData>& dest, std::int32_t width,
                                std::int32_t height, const std::vector<std::uint32_t>& colors,
                                std::int32_t destX = 0, std::int32_t destY = 0, std::int32_t chunkSize = 1,
                                std::int32_t rotation = 90, bool interpolate = true);

    // The cache key of a gradient (sizes and chunk size after their lower limits).
    static std::string cacheKey(std::int32_t width, std::int32_t height,
                                const std::vector<std::uint32_t>& colors, std::int32_t chunkSize,
                                std::int32_t rotation, bool interpolate);
};

} // namespace flixkit
