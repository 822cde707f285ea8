#include "platform/display/PngDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

using platform::BitmapData;
using platform::PngDecoder;

namespace pngdecodertest {

std::shared_ptr<BitmapData> noise(int w, int h) {
    auto image = std::make_shared<BitmapData>(w, h, true, 0);
    image->perlinNoise(13, 9, 3, 5, false, true, 15);
    return image;
}

// The PNG with its image data cut into chunks of `piece` bytes, as many encoders write it.
std::vector<std::uint8_t> inSmallChunks(const std::vector<std::uint8_t>& png, std::size_t piece) {
    const auto be32 = [](const std::uint8_t* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const auto put = [](std::vector<std::uint8_t>& out, const std::string& type, const std::uint8_t* data,
                        std::size_t size) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
        const std::size_t at = out.size();
        out.insert(out.end(), type.begin(), type.end());
        out.insert(out.end(), data, data + size);
        const auto crc = static_cast<std::uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(size + 4)));
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(crc >> shift));
    };
    std::vector<std::uint8_t> out(png.begin(), png.begin() + 8);
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t size = be32(png.data() + at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = png.data() + at + 8;
        for (std::size_t from = 0; from < size || (from == 0 && size == 0); from += piece) {
            put(out, type, data + from, type == "IDAT" ? std::min(piece, size - from) : size);
            if (type != "IDAT") break;
        }
        at += 12 + size;
    }
    return out;
}

} // namespace pngdecodertest

// Decoded a few rows a step, an image comes out as decoded in one go, and no step does much more
// than its budget.
TEST(PngDecoder, StepsGiveTheImageOfOneGo) {
    const auto image = pngdecodertest::noise(61, 47);
    const auto png = image->encodePNG();
    PngDecoder decoder(png);
    EXPECT_EQ(decoder.width(), 61);
    EXPECT_EQ(decoder.height(), 47);
    EXPECT_EQ(decoder.take(), nullptr); // nothing yet
    int steps = 0;
    std::size_t before = 0;
    while (!decoder.step(100)) {
        ++steps;
        // At least the budget, at most a row more.
        EXPECT_GE(decoder.decodedPixels() - before, 100u);
        EXPECT_LT(decoder.decodedPixels() - before, 100u + 61u);
        before = decoder.decodedPixels();
    }
    EXPECT_GT(steps, 20);
    EXPECT_TRUE(decoder.done());
    EXPECT_FALSE(decoder.failed());
    EXPECT_EQ(decoder.decodedPixels(), 61u * 47u);
    const auto bitmap = decoder.take();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(decoder.take(), nullptr); // handed over once
    EXPECT_TRUE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixels(bitmap->rect()), image->getPixels(image->rect()));

    // A budget of nothing still moves on by a row.
    PngDecoder slow(png);
    EXPECT_FALSE(slow.step(0));
    EXPECT_EQ(slow.decodedPixels(), 61u);
    EXPECT_TRUE(slow.finish());
    EXPECT_EQ(slow.take()->getPixels(image->rect()), image->getPixels(image->rect()));
}

// Data that proves damaged half way ends the decoding with the reason and no bitmap; a header that
// cannot be read fails at once.
TEST(PngDecoder, DamageEndsTheDecodingWithTheReason) {
    auto png = pngdecodertest::inSmallChunks(pngdecodertest::noise(64, 64)->encodePNG(), 256);
    png.resize(png.size() / 2);
    PngDecoder decoder(std::move(png));
    EXPECT_FALSE(decoder.failed());
    EXPECT_FALSE(decoder.step(64 * 4));
    EXPECT_FALSE(decoder.finish());
    EXPECT_TRUE(decoder.done());
    EXPECT_TRUE(decoder.failed());
    EXPECT_EQ(decoder.error(), "end of stream");
    EXPECT_EQ(decoder.take(), nullptr);
    EXPECT_TRUE(decoder.step(1)); // finished stays finished

    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(40, 0x89), std::vector<std::uint8_t>{0x89, 'P'}}) {
        PngDecoder bad(bytes);
        EXPECT_TRUE(bad.failed());
        EXPECT_FALSE(bad.error().empty());
        EXPECT_EQ(bad.width(), 0);
        EXPECT_TRUE(bad.step(1000));
    }
}
