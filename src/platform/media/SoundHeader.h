#pragma once
// What a sound file's headers say about the audio it decodes to, read before anything is decoded:
// a few kilobytes may otherwise claim a rate of a few hertz, which resampled to the mixer's rate
// asks for gigabytes, or hold more packets than any sound lasts.
//
// Only the formats sounds come in are read: RIFF/WAVE and Ogg Vorbis with one stream. Data that
// are neither, and files whose headers are missing, are refused with PlatformError. (A second
// stream beginning in the Ogg data can make the Vorbis reader leak as it gives up.)
//
// WAV: the first "fmt " chunk gives the rate; the frames are at most what the first "data" chunk
// holds at the format's bits per sample (4-bit ADPCM holding the most per byte).
// Ogg: every page that the decoder could read (its checksum holds) is walked; the stream's
// identification header gives the rate and the largest block, and no packet decodes to more than
// half that block.
#include <cstdint>
#include <span>

namespace platform {

struct SoundHeader {
    // Frames per second, as written.
    std::uint32_t rate = 0;
    // At most this many frames.
    std::uint64_t maxFrames = 0;
    // WAV only: the format chunk's encoding tag (1 is integer PCM), channels, bits per sample and
    // block alignment (bytes per frame), and the bytes of the first "data" chunk when it follows the
    // format chunk (else empty).
    std::uint16_t wavFormat = 0;
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;
    std::span<const std::uint8_t> wavData;
    // WAV only: the RIFF size is the file's and the first "data" chunk lies whole inside the file
    // (its size as written, not cut to what the file holds).
    bool wavSizesAgree = false;

    static SoundHeader read(std::span<const std::uint8_t> bytes);
};

} // namespace platform
