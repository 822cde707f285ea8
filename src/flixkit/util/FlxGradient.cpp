/*
 * Renders linear gradients from a list of ARGB colours and shares them through the FlxG::bitmap
 * cache under a key built from every parameter. createGradientMatrix turns the colours into
 * per-stop alphas, ratios and a gradient box. createGradientBitmapData draws that fill into a
 * Shape and rasterises it, either directly or as a short band bitmap stretched vertically, then
 * caches the result. The array, sprite and overlay helpers all go through that bitmap, and
 * registerFlxGradientStatics exposes them to dynamic callers with positional arguments and
 * defaults.
 */
#include "flixkit/util/FlxGradient.h"

#include <algorithm>
#include <numbers>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/StaticClass.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "platform/Std.h"
#include "platform/display/Shape.h"

namespace flixkit {

namespace {

// Sizes below 1 become 1; so does a chunk size below 1 (it divides the height).
std::int32_t atLeastOne(std::int32_t v) {
    return std::max(v, 1);
}

double boxHeightOf(std::int32_t height, std::int32_t chunkSize) {
    // Example: height 100 with chunkSize 3 gives a box 33.33 high, while the band bitmap below
    // gets the integer 33 rows.
    return chunkSize == 1 ? height : static_cast<double>(height) / chunkSize;
}

} // namespace

std::string FlxGradient::cacheKey(std::int32_t width, std::int32_t height,
                                  const std::vector<std::uint32_t>& colors, std::int32_t chunkSize,
                                  std::int32_t rotation, bool interpolate) {
    // Colours appear as RGB and then alpha, in decimal: 0x80FF0000 adds "16711680_128, ". Two
    // calls share one cached bitmap only when size, every colour in order, chunk size, rotation
    // and the interpolate flag all match.
    std::string key = "Gradient: " + std::to_string(width) + " x " + std::to_string(height) + ", colors: [";
    for (const std::uint32_t c : colors)
        key += std::to_string(c & 0xFFFFFF) + "_" + std::to_string(c >> 24) + ", ";
    key += "], chunkSize: " + std::to_string(chunkSize) + ", rotation: " + std::to_string(rotation);
    // Linear-RGB mixing gives other pixels, so it gets a key of its own; the usual RGB keys stay as
    // they always were.
    if (!interpolate) key += ", interpolate: false";
    return key;
}

GradientFillParams FlxGradient::createGradientMatrix(std::int32_t width, std::int32_t height,
                                                     const std::vector<std::uint32_t>& colors,
                                                     std::int32_t chunkSize, std::int32_t rotation) {
    GradientFillParams params;
    // Clamped here as well, since dynamic callers reach this function without going through
    // createGradientBitmapData.
    chunkSize = atLeastOne(chunkSize);
    // Rotation is in degrees. The box spans one band's height, so when chunkSize is above 1 the
    // gradient runs across the small band bitmap.
    params.matrix.createGradientBox(width, boxHeightOf(height, chunkSize), std::numbers::pi / 180 * rotation,
                                    0, 0);
    const auto n = static_cast<std::int32_t>(colors.size());
    for (const std::uint32_t c : colors) params.alpha.push_back(static_cast<double>(c >> 24) / 255.0);
    // Two stops span 0..255. Otherwise the stops are spaced by the integer 255 / (n - 1) and the
    // last is forced to 255: four colours give 0, 85, 170, 255; five give 0, 63, 126, 189, 255;
    // one gives just 255; none gives no ratios.
    if (n == 2) {
        params.ratio = {0, 255};
    } else if (n > 0) {
        const std::int32_t step = n > 1 ? 255 / (n - 1) : 0;
        for (std::int32_t i = 0; i < n - 1; ++i) params.ratio.push_back(i * step);
        params.ratio.push_back(255);
    }
    return params;
}

std::shared_ptr<platform::BitmapData>
FlxGradient::createGradientBitmapData(std::int32_t width, std::int32_t height,
                                      const std::vector<std::uint32_t>& colors, std::int32_t chunkSize,
                                      std::int32_t rotation, bool interpolate) {
    width = atLeastOne(width);
    height = atLeastOne(height);
    chunkSize = atLeastOne(chunkSize);
    const std::string key = cacheKey(width, height, colors, chunkSize, rotation, interpolate);
    // Without a bitmap front end nothing is cached, and every call draws a new bitmap.
    if (FlxG::bitmap) {
        if (const auto entry = FlxG::bitmap->get(key); entry && entry->bitmap) return entry->bitmap;
    }

    const GradientFillParams params = createGradientMatrix(width, height, colors, chunkSize, rotation);
    const double boxHeight = boxHeightOf(height, chunkSize);
    auto shape = std::make_shared<platform::Shape>();
    // With no colours the shape stays empty, and the result is fully transparent.
    if (!colors.empty()) {
        std::vector<std::uint32_t> rgb;
        // Alphas travel separately in params.alpha, so the colour list given to the fill carries
        // only RGB.
        for (const std::uint32_t c : colors) rgb.push_back(c & 0xFFFFFF);
        std::vector<double> ratios(params.ratio.begin(), params.ratio.end());
        const auto& g = shape->graphics();
        g->beginGradientFill(
            platform::GradientType::LINEAR, rgb, params.alpha, ratios, &params.matrix,
            platform::SpreadMethod::PAD,
            interpolate ? platform::InterpolationMethod::RGB : platform::InterpolationMethod::LINEAR_RGB, 0);
        g->drawRect(0, 0, width, boxHeight);
        g->endFill();
    }

    auto result = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000);
    if (chunkSize == 1) {
        result->draw(shape);
    } else {
        // One row per band, stretched: each band repeats one row of the small rendering.
        auto bands = std::make_shared<platform::BitmapData>(width, height / chunkSize, true, 0x00000000);
        bands->draw(shape);
        platform::Matrix stretch;
        stretch.scale(1, chunkSize);
        // Scale (1, chunkSize) repeats each band row chunkSize times, and the final false asks for
        // no smoothing so band edges stay hard. With height 100 and chunkSize 3, the 33 band rows
        // cover 99 rows of the result.
        result->draw(bands, &stretch, nullptr, platform::BlendMode::NORMAL, nullptr, false);
        // The band bitmap is only an intermediate and is freed at once.
        bands->dispose();
    }

    if (FlxG::bitmap) {
        if (const auto entry = FlxG::bitmap->addWithSpaces(result, 0, 0, 1, 1, false, key)) {
            // Shared by every caller of this gradient: a sprite that stops showing it must not
            // take it out of the cache (and dispose it) under the others' feet.
            entry->destroyOnNoUse = false;
            // Returns whatever bitmap the cache entry holds, falling back to the fresh result only
            // when the entry or its bitmap is missing.
            if (entry->bitmap) return entry->bitmap;
        }
    }
    return result;
}

std::vector<std::uint32_t> FlxGradient::createGradientArray(std::int32_t width, std::int32_t height,
                                                            const std::vector<std::uint32_t>& colors,
                                                            std::int32_t chunkSize, std::int32_t rotation,
                                                            bool interpolate) {
    const auto data = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    std::vector<std::uint32_t> rows;
    rows.reserve(static_cast<std::size_t>(data->height()));
    // Reads column 0 only, one colour per row, so the array fully describes the gradient only when
    // it varies by row, as with the scripting default rotation of 90.
    for (std::int32_t y = 0; y < data->height(); ++y) rows.push_back(data->getPixel32(0, y));
    return rows;
}

Ref<FlxSprite> FlxGradient::createGradientFlxSprite(std::int32_t width, std::int32_t height,
                                                    const std::vector<std::uint32_t>& colors,
                                                    std::int32_t chunkSize, std::int32_t rotation,
                                                    bool interpolate) {
    const auto data = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    auto sprite = std::make_shared<FlxSprite>();
    // The sprite shows the bitmap from the cache, the same one that other callers with the same
    // key receive.
    sprite->set_pixels(data);
    return sprite;
}

Ref<FlxSprite> FlxGradient::overlayGradientOnFlxSprite(const Ref<FlxSprite>& dest, std::int32_t width,
                                                       std::int32_t height,
                                                       const std::vector<std::uint32_t>& colors,
                                                       std::int32_t destX, std::int32_t destY,
                                                       std::int32_t chunkSize, std::int32_t rotation,
                                                       bool interpolate) {
    if (!dest) return dest;
    // The gradient is clipped to the sprite's size; fractional widths and heights are truncated.
    if (dest->width < width) width = platform::Std::toInt(dest->width);
    if (dest->height < height) height = platform::Std::toInt(dest->height);
    const auto gradient = createGradientFlxSprite(width, height, colors, chunkSize, rotation, interpolate);
    dest->stamp(gradient, destX, destY);
    // The stamped pixels are already in dest, so the temporary sprite can go; its bitmap is kept
    // by the cache entry as described above.
    gradient->destroy();
    return dest;
}

std::shared_ptr<platform::BitmapData> FlxGradient::overlayGradientOnBitmapData(
    const std::shared_ptr<platform::BitmapData>& dest, std::int32_t width, std::int32_t height,
    const std::vector<std::uint32_t>& colors, std::int32_t destX, std::int32_t destY, std::int32_t chunkSize,
    std::int32_t rotation, bool interpolate) {
    if (!dest) return dest;
    width = std::min(width, dest->width());
    height = std::min(height, dest->height());
    const auto source = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    // The final true merges alpha, blending the gradient over dest's pixels instead of replacing
    // them.
    dest->copyPixels(source, platform::Rectangle(0, 0, source->width(), source->height()),
                     platform::Point(destX, destY), nullptr, nullptr, true);
    return dest;
}

namespace {

// Anything other than an array gives no colours, and so a fully transparent gradient.
std::vector<std::uint32_t> colorsFrom(const Dynamic& d) {
    std::vector<std::uint32_t> out;
    if (!d.isArray()) return out;
    for (std::size_t i = 0; i < d.size(); ++i) out.push_back(fromDynamic<std::uint32_t>(d.at(i)));
    return out;
}

} // namespace

// Each method reads positional arguments with defaults: width and height 0 (raised to 1), no
// colours, chunk size 1, rotation 90 and interpolate true. The overlays take the target first,
// then size, colours and a destination point, followed by the same trailing three.
void registerFlxGradientStatics(StaticClass& c) {
    using Args = std::vector<Dynamic>;
    using S = StaticClass;
    c.method("createGradientMatrix", [](const Args& a) {
        const auto p = FlxGradient::createGradientMatrix(
            S::arg<std::int32_t>(a, 0, 0), S::arg<std::int32_t>(a, 1, 0), colorsFrom(S::arg(a, 2)),
            S::arg<std::int32_t>(a, 3, 1), S::arg<std::int32_t>(a, 4, 90));
        Dynamic record = Dynamic::record("GradientFillParams");
        Dynamic m = Dynamic::record("Matrix");
        m.set("a", p.matrix.a);
        m.set("b", p.matrix.b);
        m.set("c", p.matrix.c);
        m.set("d", p.matrix.d);
        m.set("tx", p.matrix.tx);
        m.set("ty", p.matrix.ty);
        record.set("matrix", m);
        Dynamic alpha = Dynamic::array();
        for (const double v : p.alpha) alpha.push(v);
        Dynamic ratio = Dynamic::array();
        for (const std::int32_t v : p.ratio) ratio.push(v);
        record.set("alpha", alpha);
        record.set("ratio", ratio);
        return record;
    });
    c.method("createGradientArray", [](const Args& a) {
        Dynamic rows = Dynamic::array();
        for (const std::uint32_t v : FlxGradient::createGradientArray(
                 S::arg<std::int32_t>(a, 0, 0), S::arg<std::int32_t>(a, 1, 0), colorsFrom(S::arg(a, 2)),
                 S::arg<std::int32_t>(a, 3, 1), S::arg<std::int32_t>(a, 4, 90), S::arg<bool>(a, 5, true)))
            rows.push(Dynamic(v));
        return rows;
    });
    c.method("createGradientFlxSprite", [](const Args& a) {
        return Dynamic(FlxGradient::createGradientFlxSprite(
            S::arg<std::int32_t>(a, 0, 0), S::arg<std::int32_t>(a, 1, 0), colorsFrom(S::arg(a, 2)),
            S::arg<std::int32_t>(a, 3, 1), S::arg<std::int32_t>(a, 4, 90), S::arg<bool>(a, 5, true)));
    });
    c.method("createGradientBitmapData", [](const Args& a) {
        return Dynamic(FlxGradient::createGradientBitmapData(
            S::arg<std::int32_t>(a, 0, 0), S::arg<std::int32_t>(a, 1, 0), colorsFrom(S::arg(a, 2)),
            S::arg<std::int32_t>(a, 3, 1), S::arg<std::int32_t>(a, 4, 90), S::arg<bool>(a, 5, true)));
    });
    c.method("overlayGradientOnFlxSprite", [](const Args& a) {
        return Dynamic(FlxGradient::overlayGradientOnFlxSprite(
            S::arg(a, 0).as<FlxSprite>(), S::arg<std::int32_t>(a, 1, 0), S::arg<std::int32_t>(a, 2, 0),
            colorsFrom(S::arg(a, 3)), S::arg<std::int32_t>(a, 4, 0), S::arg<std::int32_t>(a, 5, 0),
            S::arg<std::int32_t>(a, 6, 1), S::arg<std::int32_t>(a, 7, 90), S::arg<bool>(a, 8, true)));
    });
    c.method("overlayGradientOnBitmapData", [](const Args& a) {
        return Dynamic(FlxGradient::overlayGradientOnBitmapData(
            S::arg(a, 0).as<platform::BitmapData>(), S::arg<std::int32_t>(a, 1, 0),
            S::arg<std::int32_t>(a, 2, 0), colorsFrom(S::arg(a, 3)), S::arg<std::int32_t>(a, 4, 0),
            S::arg<std::int32_t>(a, 5, 0), S::arg<std::int32_t>(a, 6, 1), S::arg<std::int32_t>(a, 7, 90),
            S::arg<bool>(a, 8, true)));
    });
}

} // namespace flixkit
