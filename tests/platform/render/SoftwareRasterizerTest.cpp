// Drawing display objects into bitmaps on the CPU: a bitmap placed upright at scale 1 on whole
// pixels must come out exactly as the general sampler draws it. The general sampler is reached by
// moving the same bitmap by a sliver of a pixel, which no sampling position and no pixel centre
// notices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

using namespace platform;

namespace rastertest {

// A fixed mix of clear (with stray colour bits), see-through and solid pixels.
std::shared_ptr<BitmapData> mixedPixels(int w, int h, bool transparent, std::uint32_t seed) {
    auto b = std::make_shared<BitmapData>(w, h, transparent, 0);
    std::uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const std::uint32_t rgb = (s >> 4) & 0xFFFFFFu;
            const std::uint32_t pick = s >> 29;
            const std::uint32_t alpha = pick < 3 ? 0u : (pick < 5 ? 255u : (s >> 12) & 0xFFu);
            b->setPixel32(x, y, (alpha << 24) | rgb);
        }
    return b;
}

struct Case {
    double x, y;
    bool smoothing;
    bool clipped;
    ColorTransform ct;
    BlendMode mode;
    bool transparentTarget;
};

std::shared_ptr<BitmapData> drawn(const Case& c, double sliver) {
    auto target = rastertest::mixedPixels(60, 50, c.transparentTarget, 7);
    auto picture = std::make_shared<Bitmap>(rastertest::mixedPixels(48, 40, true, 11), PixelSnapping::NEVER,
                                            c.smoothing);
    const Matrix m(1, 0, 0, 1, c.x + sliver, c.y + sliver);
    const Rectangle clip(5, 3, 37, 29);
    target->draw(picture, &m, &c.ct, c.mode, c.clipped ? &clip : nullptr, false);
    return target;
}

} // namespace rastertest

TEST(SoftwareRasterizerTest, UprightWholePixelBitmapsMatchTheGeneralSampler) {
    const ColorTransform transforms[] = {
        ColorTransform(),
        ColorTransform(0.5, 0.8, 1.0, 0.6),
        ColorTransform(1, 1, 1, 1, -30, 20, 0, 40), // adds alpha: clear texels draw too
    };
    const BlendMode modes[] = {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN};
    const double places[][2] = {{5, 4}, {-7, -3}, {30, 25}};
    // Far below what moves a sample or a pixel centre, and lost when a smoothing weight of 1 − sliver
    // is rounded to float.
    const double sliver = std::ldexp(1.0, -30);
    for (const auto& place : places)
        for (bool smoothing : {false, true})
            for (bool clipped : {false, true})
                for (const ColorTransform& ct : transforms)
                    for (BlendMode mode : modes)
                        for (bool transparentTarget : {true, false}) {
                            const rastertest::Case c{place[0], place[1], smoothing, clipped,
                                                     ct,       mode,     transparentTarget};
                            const auto fast = rastertest::drawn(c, 0);
                            const auto general = rastertest::drawn(c, sliver);
                            const auto untouched = rastertest::mixedPixels(60, 50, transparentTarget, 7);
                            bool changed = false;
                            for (int y = 0; y < 50; ++y)
                                for (int x = 0; x < 60; ++x) {
                                    ASSERT_EQ(fast->getPixel32(x, y), general->getPixel32(x, y))
                                        << "at " << x << "," << y << " place " << place[0] << "," << place[1]
                                        << " smoothing " << smoothing << " clipped " << clipped << " mode "
                                        << static_cast<int>(mode) << " transparent " << transparentTarget;
                                    changed = changed || fast->getPixel32(x, y) != untouched->getPixel32(x, y);
                                }
                            EXPECT_TRUE(changed);
                        }
}
