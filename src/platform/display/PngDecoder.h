#pragma once
// Reads one PNG into a new BitmapData, a few rows at a time, so that a big image can be decoded over
// several frames while a screen stays at full speed. BitmapData::fromPNG is the same decoder run in
// one go.
//
// Every PNG is read through this one decoder (libspng): it checks every chunk's CRC and the zlib
// checksum, stops with an error at the end of the data, and refuses an image larger than
// BitmapData's limits before it allocates anything. The pixels go straight into the bitmap, one row
// at a time; what a damaged file can cost in memory is the bitmap it claims, at most.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class BitmapData;

class PngDecoder {
public:
    // Takes the file's bytes (kept until the decoder is done with them) and reads the header; a
    // header that cannot be read makes failed() true at once.
    explicit PngDecoder(std::vector<std::uint8_t> bytes);
    // Reads from bytes the caller keeps alive for the decoder's life.
    explicit PngDecoder(std::span<const std::uint8_t> bytes);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    // Decodes rows until at least pixelBudget more pixels are done (at least one row), the image is
    // complete or the data proves damaged. True once finished either way.
    bool step(std::size_t pixelBudget);
    // Decodes everything that is left; true when the image is complete.
    bool finish();

    bool done() const { return _done; }
    bool failed() const { return !_error.empty(); }
    // Why the image cannot be read ("end of stream", "IDAT stream too short", ...); empty unless
    // failed().
    const std::string& error() const { return _error; }
    // The image's size from its header (0 when it could not be read).
    int width() const { return _width; }
    int height() const { return _height; }
    // Pixels decoded so far, for progress.
    std::size_t decodedPixels() const;

    // The finished bitmap (transparent, straight ARGB), handed over once; null unless done() and not
    // failed().
    std::shared_ptr<BitmapData> take();

private:
    struct State;
    void start(std::span<const std::uint8_t> bytes);
    void fail(const std::string& why);

    std::vector<std::uint8_t> _owned;
    std::unique_ptr<State> _state;
    std::shared_ptr<BitmapData> _bitmap;
    std::string _error;
    int _width = 0;
    int _height = 0;
    bool _done = false;
};

} // namespace platform
