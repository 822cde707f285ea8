#include "platform/display/PngDecoder.h"

#include <spng.h>

#include <bit>
#include <cstring>
#include <utility>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

// Ancillary chunks are read into memory only to be skipped over; none of them is ever large in an
// image of ours (a damaged length is caught as the end of the data anyway).
constexpr std::size_t kChunkLimit = std::size_t{16} << 20;
constexpr std::size_t kChunkCacheLimit = std::size_t{64} << 20;

// One decoded row, red, green, blue, alpha bytes a pixel, becomes straight ARGB in place.
void rgbaToArgb(std::uint32_t* row, std::size_t count) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(row);
    if constexpr (std::endian::native == std::endian::little) {
        // Read as one word, RGBA is ABGR: red and blue trade places.
        for (std::size_t x = 0; x < count; ++x) {
            std::uint32_t v;
            std::memcpy(&v, bytes + x * 4, 4);
            row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        }
    } else {
        for (std::size_t x = 0; x < count; ++x) {
            const std::uint8_t* p = bytes + x * 4;
            const std::uint32_t argb = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                                       (std::uint32_t{p[1]} << 8) | p[2];
            row[x] = argb;
        }
    }
}

} // namespace

struct PngDecoder::State {
    struct FreeContext {
        void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
    };
    std::unique_ptr<spng_ctx, FreeContext> ctx;
    bool interlaced = false;
    std::size_t rowsDecoded = 0; // rows of all passes
    std::size_t rowsInAll = 0;
    BitmapData::Pixels pixels;
};

PngDecoder::PngDecoder(std::vector<std::uint8_t> bytes) : _owned(std::move(bytes)) {
    start(_owned);
}

PngDecoder::PngDecoder(std::span<const std::uint8_t> bytes) {
    start(bytes);
}

PngDecoder::~PngDecoder() = default;

void PngDecoder::fail(const std::string& why) {
    _error = why.empty() ? std::string("the image cannot be read") : why;
    _done = true;
    _state.reset();
}

void PngDecoder::start(std::span<const std::uint8_t> bytes) {
    _state = std::make_unique<State>();
    _state->ctx.reset(spng_ctx_new(0));
    spng_ctx* ctx = _state->ctx.get();
    if (ctx == nullptr) return fail("out of memory");
    if (bytes.empty()) return fail("the file is empty");
    int status = spng_set_image_limits(ctx, BitmapData::kMaxSide, BitmapData::kMaxSide);
    if (status == 0) status = spng_set_chunk_limits(ctx, kChunkLimit, kChunkCacheLimit);
    if (status == 0) status = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr header{};
    if (status == 0) status = spng_get_ihdr(ctx, &header);
    if (status != 0) return fail(spng_strerror(status));
    if (std::uint64_t{header.width} * header.height > BitmapData::kMaxPixels)
        return fail("the image is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                    " pixels, more than a bitmap may hold");
    status = spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    if (status != 0) return fail(spng_strerror(status));
    _width = static_cast<int>(header.width);
    _height = static_cast<int>(header.height);
    _state->interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
    // Every pass of an interlaced image has its own rows; a pass of an image too narrow or too
    // short for it has none.
    if (!_state->interlaced) {
        _state->rowsInAll = header.height;
    } else {
        static constexpr std::uint32_t kRowStart[7] = {0, 0, 4, 0, 2, 0, 1};
        static constexpr std::uint32_t kRowStep[7] = {8, 8, 8, 4, 4, 2, 2};
        static constexpr std::uint32_t kColumnStart[7] = {0, 4, 0, 2, 0, 1, 0};
        for (int pass = 0; pass < 7; ++pass)
            if (header.width > kColumnStart[pass] && header.height > kRowStart[pass])
                _state->rowsInAll += (header.height - kRowStart[pass] + kRowStep[pass] - 1) / kRowStep[pass];
    }
    // The whole bitmap is claimed here, but a page of it costs memory only once a row reaches it.
    _state->pixels.resize(std::size_t{header.width} * header.height);
}

bool PngDecoder::step(std::size_t pixelBudget) {
    if (_done) return true;
    const std::size_t width = static_cast<std::size_t>(_width);
    spng_ctx* ctx = _state->ctx.get();
    std::size_t spent = 0;
    do {
        spng_row_info row{};
        int status = spng_get_row_info(ctx, &row);
        if (status == 0) {
            std::uint32_t* out = _state->pixels.data() + std::size_t{row.row_num} * width;
            status = spng_decode_row(ctx, out, width * 4);
            if (status == 0 || status == SPNG_EOI) {
                ++_state->rowsDecoded;
                if (!_state->interlaced) rgbaToArgb(out, width);
            }
        }
        if (status == SPNG_EOI) {
            if (_state->interlaced) rgbaToArgb(_state->pixels.data(), _state->pixels.size());
            _bitmap = std::make_shared<BitmapData>(0, 0, true, 0);
            _bitmap->replaceImage(_width, _height, std::move(_state->pixels));
            _state.reset();
            _done = true;
            return true;
        }
        if (status != 0) {
            fail(spng_strerror(status));
            return true;
        }
        spent += width;
    } while (spent < pixelBudget);
    return false;
}

bool PngDecoder::finish() {
    while (!step(static_cast<std::size_t>(-1))) {
    }
    return !failed();
}

std::size_t PngDecoder::decodedPixels() const {
    if (_done) return failed() ? 0 : static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    if (!_state || _state->rowsInAll == 0) return 0;
    // Rows of the passes of an interlaced image are narrower; count progress by rows.
    return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * _state->rowsDecoded /
           _state->rowsInAll;
}

std::shared_ptr<BitmapData> PngDecoder::take() {
    return std::exchange(_bitmap, nullptr);
}

} // namespace platform
