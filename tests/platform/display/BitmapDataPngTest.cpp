#include "platform/display/BitmapData.h"

#include "support/TestPaths.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

using platform::BitmapData;

namespace {

// The pixels of the committed fixture: every alpha level class and colour channel at least once.
std::shared_ptr<BitmapData> knownImage() {
    auto b = std::make_shared<BitmapData>(5, 3, true, 0);
    const std::uint32_t pixels[] = {
        0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FF0000u, 0x00000000u, //
        0x01020304u, 0x7F808182u, 0xFEFFFFFFu, 0x00ABCDEFu, 0xFF000000u, //
        0x40102030u, 0xC0F0E0D0u, 0x11111111u, 0xEE777777u, 0xFFFFFFFFu,
    };
    for (int i = 0; i < 15; ++i) b->setPixel32(i % 5, i / 5, pixels[i]);
    return b;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A hand-made PNG with the given header fields and raw (already filtered) scan lines.
std::vector<std::uint8_t>
makePng(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colourType,
        const std::vector<std::uint8_t>& raw,
        const std::vector<std::pair<const char*, std::vector<std::uint8_t>>>& extra = {}) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.insert(ihdr.end(), {depth, colourType, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    for (const auto& [type, data] : extra) chunk(out, type, data);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(size);
    compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    z.resize(size);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

} // namespace

TEST(BitmapDataPngTest, EncodeDecodeRoundTripsExactlyIncludingAlpha) {
    auto b = knownImage();
    const std::vector<std::uint8_t> png = b->encodePNG();
    ASSERT_FALSE(png.empty());
    auto back = BitmapData::fromPNG(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_TRUE(back->transparent());
    EXPECT_EQ(back->getPixels(back->rect()), b->getPixels(b->rect()));
    // Same pixels, same bytes.
    EXPECT_EQ(knownImage()->encodePNG(), png);

    // A larger, smoothly varying image exercises every row filter.
    auto noise = std::make_shared<BitmapData>(64, 48, true, 0);
    noise->perlinNoise(20, 10, 3, 5, false, true, 15);
    auto noiseBack = BitmapData::fromPNG(noise->encodePNG());
    ASSERT_NE(noiseBack, nullptr);
    EXPECT_EQ(noiseBack->getPixels(noiseBack->rect()), noise->getPixels(noise->rect()));

    auto opaque = std::make_shared<BitmapData>(3, 2, false, 0xFF336699u);
    opaque->setPixel32(2, 1, 0xFF010203u);
    auto opaqueBack = BitmapData::fromPNG(opaque->encodePNG());
    ASSERT_NE(opaqueBack, nullptr);
    EXPECT_EQ(opaqueBack->getPixels(opaqueBack->rect()), opaque->getPixels(opaque->rect()));
}

TEST(BitmapDataPngTest, CommittedFixtureMatchesTheEncoderAndTheDecoder) {
    // Found beside this source file, so the test does not depend on the working folder.
    const auto fixture =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "bitmapdata_known.png";
    const std::vector<std::uint8_t> bytes = readFile(fixture);
    ASSERT_FALSE(bytes.empty()) << fixture;
    auto decoded = BitmapData::fromPNG(bytes);
    ASSERT_NE(decoded, nullptr);
    auto expected = knownImage();
    EXPECT_EQ(decoded->getPixels(decoded->rect()), expected->getPixels(expected->rect()));
    EXPECT_EQ(expected->encodePNG(), bytes);
}

TEST(BitmapDataPngTest, DecodesPaletteTransparencyAndGreyImagesToStraightArgb) {
    // 2 × 1, palette of red (fully transparent via tRNS) and half-transparent green.
    const auto palette =
        makePng(2, 1, 8, 3, {0, 0, 1}, {{"PLTE", {0xFF, 0, 0, 0, 0xFF, 0}}, {"tRNS", {0x00, 0x80}}});
    auto p = BitmapData::fromPNG(palette);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(p->getPixel32(1, 0), 0x8000FF00u);

    // 2 × 1 grey + alpha.
    const auto greyAlpha = makePng(2, 1, 8, 4, {0, 0x40, 0xFF, 0xC0, 0x10});
    auto g = BitmapData::fromPNG(greyAlpha);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getPixel32(0, 0), 0xFF404040u);
    EXPECT_EQ(g->getPixel32(1, 0), 0x10C0C0C0u);
}

TEST(BitmapDataPngTest, DamagedBytesGiveNull) {
    const std::vector<std::uint8_t> good = knownImage()->encodePNG();
    EXPECT_EQ(BitmapData::fromPNG({}), nullptr);
    EXPECT_EQ(BitmapData::fromPNG(std::span(good).first(good.size() / 2)), nullptr);
    EXPECT_EQ(BitmapData::fromPNG(std::span(good).first(20)), nullptr);

    std::vector<std::uint8_t> garbage(200, 0x5A);
    EXPECT_EQ(BitmapData::fromPNG(garbage), nullptr);

    std::vector<std::uint8_t> corrupt = good;
    for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0xA5; // scramble the image data
    EXPECT_EQ(BitmapData::fromPNG(corrupt), nullptr);

    // A header claiming an enormous image is refused before anything is allocated.
    const auto huge = makePng(100000, 100000, 8, 6, {0, 1, 2, 3, 4});
    EXPECT_EQ(BitmapData::fromPNG(huge), nullptr);
    const auto zero = makePng(0, 4, 8, 6, {});
    EXPECT_EQ(BitmapData::fromPNG(zero), nullptr);

    // A chunk length running far past the end of the bytes is refused before decoding (the
    // decoder would otherwise wait on the missing data for as long as the length says).
    std::vector<std::uint8_t> runaway = makePng(2, 2, 8, 6, std::vector<std::uint8_t>(2 * (1 + 8), 0));
    const std::size_t idat = 8 + 25;
    ASSERT_EQ(std::string(runaway.begin() + idat + 4, runaway.begin() + idat + 8), "IDAT");
    runaway.resize(idat + 8 + 4);
    for (int i = 0; i < 4; ++i) runaway[idat + i] = 0x7F;
    EXPECT_EQ(BitmapData::fromPNG(runaway), nullptr);

    // A bitmap asked to load damaged bytes keeps its pixels.
    auto b = std::make_shared<BitmapData>(2, 2, true, 0x12345678u);
    EXPECT_FALSE(b->loadPNG(corrupt));
    EXPECT_EQ(b->width(), 2);
    EXPECT_EQ(b->getPixel32(1, 1), 0x12345678u);
}

TEST(BitmapDataPngTest, LoadPngReplacesSizeAndPixels) {
    auto b = std::make_shared<BitmapData>(0, 0, false, 0);
    const auto before = b->version();
    ASSERT_TRUE(b->loadPNG(knownImage()->encodePNG()));
    EXPECT_NE(b->version(), before);
    EXPECT_EQ(b->width(), 5);
    EXPECT_EQ(b->height(), 3);
    EXPECT_TRUE(b->transparent());
    EXPECT_EQ(b->getPixel32(3, 0), 0x80FF0000u);
}

TEST(BitmapDataPngTest, SaveAndLoadFiles) {
    const auto dir = testsupport::freshTempDir("bitmapdata_png");
    const std::string path = (dir / "image.png").string();
    auto b = knownImage();
    ASSERT_TRUE(b->savePNG(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(readFile(path), b->encodePNG());
    auto loaded = BitmapData::fromFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixels(loaded->rect()), b->getPixels(b->rect()));

    EXPECT_EQ(BitmapData::fromFile((dir / "missing.png").string()), nullptr);
    EXPECT_EQ(BitmapData::fromFile(dir.string()), nullptr); // a folder
    EXPECT_FALSE(b->savePNG((dir / "no/such/folder/x.png").string()));
    auto empty = std::make_shared<BitmapData>(0, 3);
    EXPECT_FALSE(empty->savePNG((dir / "empty.png").string()));
}

namespace pngtest {

using Chunks = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// What SDL_image reads from the bytes, as straight ARGB (none when it refuses them).
std::optional<std::vector<std::uint32_t>> sdlImagePixels(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                    static_cast<const std::uint8_t*>(argb->pixels) +
                        static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return pixels;
}

std::optional<std::vector<std::uint32_t>> ourPixels(const std::vector<std::uint8_t>& bytes) {
    const auto bitmap = BitmapData::fromPNG(bytes);
    if (!bitmap) return std::nullopt;
    const std::uint32_t* pixels = bitmap->pixels();
    return std::vector<std::uint32_t>(pixels, pixels + static_cast<std::size_t>(bitmap->width()) *
                                                           static_cast<std::size_t>(bitmap->height()));
}

Chunks chunksOf(const std::vector<std::uint8_t>& png) {
    Chunks chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t n = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
        chunks.emplace_back(std::string(png.begin() + at + 4, png.begin() + at + 8),
                            std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + n));
        at += 12 + n;
    }
    return chunks;
}

std::vector<std::uint8_t> assemble(const Chunks& chunks) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& [type, data] : chunks) chunk(out, type.c_str(), data);
    return out;
}

// The chunks with the image data (one stream) cut into IDAT chunks of `piece` bytes.
Chunks splitData(const Chunks& chunks, std::size_t piece) {
    Chunks out;
    for (const auto& [type, data] : chunks) {
        if (type != "IDAT") {
            out.emplace_back(type, data);
            continue;
        }
        for (std::size_t at = 0; at < data.size(); at += piece)
            out.emplace_back("IDAT",
                             std::vector<std::uint8_t>(data.begin() + at,
                                                       data.begin() + std::min(data.size(), at + piece)));
    }
    return out;
}

// Where the chunk type's four letters first are.
std::size_t find(const std::vector<std::uint8_t>& bytes, const char* type) {
    return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), type, type + 4) - bytes.begin());
}

Chunks withChunk(Chunks chunks, std::size_t at, const std::string& type, std::vector<std::uint8_t> data) {
    chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(at), {type, std::move(data)});
    return chunks;
}

} // namespace pngtest

// Shipped images are read by our own code; whatever it reads must be what SDL_image reads.
TEST(BitmapDataPngTest, ShippedImagesReadAsSdlImageReadsThem) {
    int images = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testsupport::sourceDir() / "assets")) {
        if (entry.path().extension() != ".png") continue;
        const auto bytes = readFile(entry.path());
        const auto expected = pngtest::sdlImagePixels(bytes);
        ASSERT_TRUE(expected) << entry.path();
        EXPECT_EQ(pngtest::ourPixels(bytes), expected) << entry.path();
        ++images;
    }
    EXPECT_GT(images, 100);
}

// However the chunks of a PNG are laid out, and whatever is wrong with them, the bitmap has the
// pixels SDL_image reads, or is null where SDL_image refuses the bytes.
TEST(BitmapDataPngTest, ReadsAsSdlImageWhateverTheChunks) {
    auto rgba = std::make_shared<BitmapData>(37, 23, true, 0);
    rgba->perlinNoise(11, 7, 3, 9, false, true, 15);
    auto rgb = std::make_shared<BitmapData>(19, 13, false, 0);
    rgb->perlinNoise(6, 5, 2, 4, false, true, 7);
    for (const auto& image : {rgba, rgb}) {
        using pngtest::Chunks;
        const Chunks plain = pngtest::chunksOf(image->encodePNG());
        ASSERT_EQ(plain.size(), 3u);
        Chunks lastRowShort = plain, extraData = plain, badFilter = plain,
               badCrc = pngtest::splitData(plain, 64);
        {
            const auto& idat = plain[1].second;
            std::vector<std::uint8_t> raw(image->height() *
                                          (1 + image->width() * (image->transparent() ? 4 : 3)));
            uLongf size = static_cast<uLongf>(raw.size());
            ASSERT_EQ(uncompress(raw.data(), &size, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
            const auto recompress = [](std::vector<std::uint8_t> bytes) {
                uLongf n = compressBound(static_cast<uLong>(bytes.size()));
                std::vector<std::uint8_t> z(n);
                compress2(z.data(), &n, bytes.data(), static_cast<uLong>(bytes.size()), 9);
                z.resize(n);
                return z;
            };
            lastRowShort[1].second = recompress({raw.begin(), raw.end() - 1});
            auto more = raw;
            more.push_back(0);
            extraData[1].second = recompress(more);
            auto filtered = raw;
            filtered[(1 + image->width() * (image->transparent() ? 4 : 3)) * 2] = 5;
            badFilter[1].second = recompress(filtered);
        }
        const std::vector<std::pair<const char*, Chunks>> cases = {
            {"as written", plain},
            {"one byte a chunk", pngtest::splitData(plain, 1)},
            {"seven bytes a chunk", pngtest::splitData(plain, 7)},
            {"text before and after the data",
             pngtest::withChunk(pngtest::withChunk(plain, 2, "tEXt", {'a', 0, 'b'}), 1, "gAMA",
                                {0, 0, 0xB1, 0x8F})},
            {"an empty chunk of data", pngtest::withChunk(plain, 1, "IDAT", {})},
            {"data after the end of the stream", pngtest::withChunk(plain, 2, "IDAT", {1, 2, 3})},
            {"a chunk between two of data",
             pngtest::withChunk(pngtest::splitData(plain, 40), 2, "tEXt", {'x', 0})},
            {"a transparent colour", pngtest::withChunk(plain, 1, "tRNS", {0, 0, 0, 0, 0, 0})},
            {"a palette", pngtest::withChunk(plain, 1, "PLTE", {0, 0, 0})},
            {"an unknown critical chunk", pngtest::withChunk(plain, 1, "ZZZZ", {1})},
            {"no end", Chunks(plain.begin(), plain.end() - 1)},
            {"no data", pngtest::withChunk(Chunks(plain.begin(), plain.begin() + 1), 1, "IEND", {})},
            {"a row short", lastRowShort},
            {"a byte more than the rows", extraData},
            {"an unknown filter", badFilter},
        };
        for (const auto& [name, chunks] : cases) {
            const auto bytes = pngtest::assemble(chunks);
            EXPECT_EQ(pngtest::ourPixels(bytes), pngtest::sdlImagePixels(bytes)) << name;
        }
        // A damaged checksum: on an ancillary chunk SDL_image reads on, on the image data it stops.
        for (const std::size_t at : {std::size_t{1}, std::size_t{2}}) {
            auto bytes = pngtest::assemble(pngtest::withChunk(badCrc, at, "tEXt", {'c', 0}));
            bytes[pngtest::find(bytes, "tEXt") + 4 + 2] ^= 1; // the checksum's first byte
            EXPECT_EQ(pngtest::ourPixels(bytes), pngtest::sdlImagePixels(bytes)) << "bad ancillary checksum";
            bytes[pngtest::find(bytes, "IDAT") + 4] ^= 1;
            EXPECT_EQ(pngtest::ourPixels(bytes), pngtest::sdlImagePixels(bytes)) << "bad data";
        }
    }
}

// Every row filter, on RGB and RGBA rows of arbitrary bytes, is undone as SDL_image undoes it.
TEST(BitmapDataPngTest, EveryRowFilterIsUndoneAsSdlImageUndoesIt) {
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(seed >> 24);
    };
    for (const std::uint8_t colourType : {std::uint8_t{2}, std::uint8_t{6}}) {
        const std::size_t bpp = colourType == 6 ? 4 : 3;
        constexpr std::uint32_t kWidth = 9, kHeight = 15;
        std::vector<std::uint8_t> raw;
        // Each filter three times, after every other filter.
        for (std::uint32_t y = 0; y < kHeight; ++y) {
            raw.push_back(static_cast<std::uint8_t>((y * 3 + y / 5) % 5));
            for (std::size_t i = 0; i < kWidth * bpp; ++i) raw.push_back(next());
        }
        const auto png = makePng(kWidth, kHeight, 8, colourType, raw);
        const auto expected = pngtest::sdlImagePixels(png);
        ASSERT_TRUE(expected) << int{colourType};
        EXPECT_EQ(pngtest::ourPixels(png), expected) << int{colourType};
    }
}

// --- every kind of PNG ----------------------------------------------------------------------------

namespace pngkinds {

struct Kind {
    std::uint8_t colourType;
    std::uint8_t depth;
};

// Samples packed at the bit depth, most significant first, 16-bit samples big-endian.
struct BitWriter {
    std::vector<std::uint8_t>& out;
    int depth;
    int used = 8;
    void put(std::uint32_t sample) {
        if (depth >= 8) {
            if (depth == 16) out.push_back(static_cast<std::uint8_t>(sample >> 8));
            out.push_back(static_cast<std::uint8_t>(sample));
            return;
        }
        if (used == 8) {
            out.push_back(0);
            used = 0;
        }
        used += depth;
        out.back() = static_cast<std::uint8_t>(out.back() | (sample << (8 - used)));
    }
};

int channels(std::uint8_t colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// A w × h image of the kind, with random samples and row filters, interlaced or not. With a
// transparent colour (tRNS) the samples come from a few values, the key among them, so the key
// is met: for 16-bit images also values that share only its high or only its low byte.
// keyed, when given, tells which pixels (row by row) carry the transparent colour.
std::vector<std::uint8_t> makeImage(Kind kind, std::uint32_t w, std::uint32_t h, bool interlaced,
                                    int transparency, std::uint32_t seed, std::vector<bool>* keyed = nullptr) {
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const std::uint32_t maxSample = (1u << kind.depth) - 1;
    const std::uint32_t key = kind.depth == 16 ? 0x1234u : maxSample / 3;
    const std::vector<std::uint32_t> few = kind.depth == 16
                                               ? std::vector<std::uint32_t>{0x1234, 0x12FF, 0x3412, 0xFFFF, 0}
                                               : std::vector<std::uint32_t>{key, 0, maxSample};
    const bool keying = transparency != 0 && kind.colourType != 3;
    const auto sample = [&] { return keying ? few[next() % few.size()] : next() & maxSample; };
    if (keyed) keyed->assign(std::size_t{w} * h, false);

    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> extra;
    if (kind.colourType == 3) {
        const std::uint32_t entries = 1u << kind.depth;
        std::vector<std::uint8_t> palette;
        for (std::uint32_t i = 0; i < entries * 3; ++i) palette.push_back(static_cast<std::uint8_t>(next()));
        extra.emplace_back("PLTE", palette);
        if (transparency == 1) extra.emplace_back("tRNS", std::vector<std::uint8_t>{255, 0}); // one clear entry
        if (transparency == 2)
            extra.emplace_back("tRNS", std::vector<std::uint8_t>{0x80, 0, 0xFF, 0x10}); // levels of alpha
    } else if (keying) {
        std::vector<std::uint8_t> trns;
        for (int c = 0; c < channels(kind.colourType); ++c)
            trns.insert(trns.end(), {static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)});
        extra.emplace_back("tRNS", trns);
    }

    static constexpr std::uint32_t kRowStart[7] = {0, 0, 4, 0, 2, 0, 1}, kRowStep[7] = {8, 8, 8, 4, 4, 2, 2};
    static constexpr std::uint32_t kColStart[7] = {0, 4, 0, 2, 0, 1, 0}, kColStep[7] = {8, 8, 4, 4, 2, 2, 1};
    std::vector<std::uint8_t> raw;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const std::uint32_t pw = interlaced ? (w + kColStep[pass] - 1 - kColStart[pass]) / kColStep[pass] : w;
        const std::uint32_t ph = interlaced ? (h + kRowStep[pass] - 1 - kRowStart[pass]) / kRowStep[pass] : h;
        if (w <= (interlaced ? kColStart[pass] : 0) || h <= (interlaced ? kRowStart[pass] : 0)) continue;
        for (std::uint32_t y = 0; y < ph; ++y) {
            // Keyed images keep their samples as written (no filter), so the key is met exactly.
            raw.push_back(keying ? 0 : static_cast<std::uint8_t>(next() % 5));
            BitWriter bits{raw, kind.depth};
            for (std::uint32_t x = 0; x < pw; ++x) {
                bool all = true;
                for (int c = 0; c < channels(kind.colourType); ++c) {
                    const std::uint32_t value = kind.colourType == 3 ? next() % (1u << kind.depth) : sample();
                    all = all && value == key;
                    bits.put(value);
                }
                const std::uint32_t px = interlaced ? kColStart[pass] + x * kColStep[pass] : x;
                const std::uint32_t py = interlaced ? kRowStart[pass] + y * kRowStep[pass] : y;
                if (keyed && keying && all) (*keyed)[std::size_t{py} * w + px] = true;
            }
        }
    }
    std::vector<std::uint8_t> png = makePng(w, h, kind.depth, kind.colourType, raw, extra);
    if (interlaced) {
        // The interlace method is the header's last byte; its checksum follows.
        png[8 + 8 + 12] = 1;
        std::vector<std::uint8_t> fixed(png.begin(), png.begin() + 8);
        chunk(fixed, "IHDR", std::vector<std::uint8_t>(png.begin() + 16, png.begin() + 29));
        fixed.insert(fixed.end(), png.begin() + 33, png.end());
        png = fixed;
    }
    return png;
}

} // namespace pngkinds

// Every kind of PNG (grey, RGB, palette, grey + alpha, RGBA at each of their bit depths, with and
// without interlacing and a transparent colour) reads as SDL_image reads it.
TEST(BitmapDataPngTest, EveryKindOfImageReadsAsSdlImageReadsIt) {
    using pngkinds::Kind;
    const Kind kinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                          {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{13, 11}, {1, 1}, {3, 9}};
    std::uint32_t seed = 7;
    int compared = 0;
    for (const Kind kind : kinds)
        for (const bool interlaced : {false, true})
            for (int transparency = 0; transparency <= (kind.colourType == 3 ? 2 : 1); ++transparency) {
                if (transparency != 0 && (kind.colourType == 4 || kind.colourType == 6)) continue;
                for (const auto& [w, h] : sizes) {
                    std::vector<bool> keyed;
                    const auto png = pngkinds::makeImage(kind, w, h, interlaced, transparency, ++seed, &keyed);
                    const std::string name = "colour type " + std::to_string(kind.colourType) + ", depth " +
                                             std::to_string(kind.depth) + (interlaced ? ", interlaced" : "") +
                                             ", transparency " + std::to_string(transparency) + ", " +
                                             std::to_string(w) + " x " + std::to_string(h);
                    auto expected = pngtest::sdlImagePixels(png);
                    if (transparency != 0 && kind.colourType != 3) {
                        // SDL_image misreads a transparent colour in a grey image (its colours come
                        // out wrong) and in 16-bit RGB (it compares the key's low byte with the
                        // samples' high byte): the expected pixels are its reading of the image
                        // without the key, cleared exactly where the key is met.
                        expected = pngtest::sdlImagePixels(pngtest::assemble([&] {
                            auto chunks = pngtest::chunksOf(png);
                            std::erase_if(chunks, [](const auto& c) { return c.first == "tRNS"; });
                            return chunks;
                        }()));
                        ASSERT_TRUE(expected) << name;
                        for (std::size_t i = 0; i < keyed.size(); ++i)
                            if (keyed[i]) (*expected)[i] &= 0x00FFFFFFu;
                    }
                    ASSERT_TRUE(expected) << name;
                    EXPECT_EQ(pngtest::ourPixels(png), expected) << name;
                    ++compared;
                }
            }
    EXPECT_GT(compared, 100);
}

// Damaged files as a broken download or a full disk leaves them: each is refused at once, with the
// reason, and leaves no pixels behind.
TEST(BitmapDataPngTest, DamagedFilesAreRefusedWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        // The signature, the header and one whole text chunk, then the end of the file.
        {"damaged-text-then-end.png", "end of stream"},
        // Image data that stops half way, then an empty data chunk and the end of the file.
        {"damaged-stream-cut.png", "end of stream"},
        // A header claiming 8192 × 8192 RGBA, then a few bytes of data.
        {"damaged-huge-header.png", "end of stream"},
    };
    const std::size_t before = BitmapData::liveBytes();
    for (const auto& [file, reason] : cases) {
        std::string why;
        EXPECT_EQ(BitmapData::fromFile((testsupport::sourceDir() / "tests/platform/fixtures" / file).string(), &why),
                  nullptr)
            << file;
        EXPECT_NE(why.find(reason), std::string::npos) << file << ": " << why;
    }
    EXPECT_EQ(BitmapData::liveBytes(), before);
}

// However a file is cut short, the image is refused, unless the cut falls after the image data
// (in its last checksum or the end chunk): then every pixel has arrived, checked by the stream's
// own checksum, and it reads whole.
TEST(BitmapDataPngTest, EveryCutOfAnImageIsRefusedOrWhole) {
    auto image = std::make_shared<BitmapData>(23, 17, true, 0);
    image->perlinNoise(9, 5, 2, 3, false, true, 15);
    const auto png = image->encodePNG();
    const std::size_t dataEnd = png.size() - 12 - 4;
    for (std::size_t size = 0; size < png.size(); ++size) {
        std::string why;
        const auto read = BitmapData::fromPNG(std::span(png).first(size), &why);
        if (size < dataEnd) {
            EXPECT_EQ(read, nullptr) << size;
            EXPECT_FALSE(why.empty()) << size;
        } else {
            ASSERT_NE(read, nullptr) << size;
            EXPECT_EQ(read->getPixels(read->rect()), image->getPixels(image->rect())) << size;
        }
    }
}
