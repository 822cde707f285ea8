#pragma once
// What a sound file's headers say about the audio it decodes to, read before anything is decoded:
// a few kilobytes may otherwise claim a rate of a few hertz, which resampled to the mixer's rate
// asks for gigabytes, or hold more packets than any sound lasts.
//
// Only the formats sounds come in are read: RIFF/WAVE and Ogg Vorbis. Data that are neither, and
// files whose headers are missing, are refused with PlatformError.
//
// WAV: the first "fmt " chunk gives the rate; the frames are at most what the first "data" chunk
// holds at the format's bits per sample (4-bit ADPCM holding the most per byte).
// Ogg: every page that the decoder could read (its checksum holds) is walked; each Vorbis stream's
// identification header gives a rate and its largest block, and no packet decodes to more than
// half that block.
#include <cstdint>
#include <span>

namespace platform {

struct SoundHeader {
    // The lowest and highest sample rate of the file's streams (a WAV file has one).
    std::uint32_t lowestRate = 0;
    std::uint32_t highestRate = 0;
    // At most this many frames, counted at lowestRate.
    std::uint64_t maxFrames = 0;

    static SoundHeader read(std::span<const std::uint8_t> bytes);
};

} // namespace platform
