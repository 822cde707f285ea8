/*
 * Reads only the headers of WAV or Ogg Vorbis bytes into a SoundHeader, telling the two formats
 * apart by their leading tags, so that rate and length limits can be checked before anything is
 * decoded. For WAV it walks the RIFF chunks for the first format and data chunks, cutting any size
 * that runs past the bytes and recording whether the sizes agree. For Ogg it walks pages the way a
 * decoder syncs, checking each page's CRC, reads the rate and the largest block size from the
 * identification header, and bounds the frames by the number of packets. Bytes of neither kind and
 * malformed headers throw PlatformError.
 */
#include "platform/media/SoundHeader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/PlatformError.h"

namespace platform {

namespace {

// Little-endian; the caller makes sure four bytes are readable at p.
std::uint32_t soundLe32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint16_t soundLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The size test comes first so the subtraction cannot wrap; a tag that would reach past the end
// gives false instead of a read out of range.
bool soundTagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return bytes.size() >= n && at <= bytes.size() - n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

SoundHeader readWavHeader(std::span<const std::uint8_t> bytes) {
    std::optional<std::size_t> format;
    std::uint64_t dataBytes = 0;
    std::span<const std::uint8_t> samples;
    bool data = false;
    bool dataFits = false;
    // Chunks begin after the 12 bytes of "RIFF", the size and "WAVE".
    std::size_t at = 12;
    while (bytes.size() - at >= 8 && !(format && data)) {
        const std::uint64_t written = soundLe32(bytes.data() + at + 4);
        // A chunk size larger than what follows is cut to the rest of the bytes, so a truncated
        // file still yields its data; dataFits records whether the cut happened.
        const std::uint64_t size = std::min<std::uint64_t>(written, bytes.size() - at - 8);
        // A format chunk under 16 bytes is passed over, since the fields read below reach byte 16
        // of it.
        if (!format && soundTagAt(bytes, at, "fmt ") && size >= 16) format = at + 8;
        if (!data && soundTagAt(bytes, at, "data")) {
            data = true;
            dataBytes = size;
            dataFits = written == size;
            // Samples are taken only when the format chunk came first; a data chunk before it sets
            // dataBytes but leaves wavData empty.
            if (format) samples = bytes.subspan(at + 8, static_cast<std::size_t>(size));
        }
        // Chunks are padded to an even length: a chunk of size 3 at 12 puts the next one at 24.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
        if (at > bytes.size()) break;
    }
    if (!format) throw PlatformError("the WAV data have no format chunk");
    const std::uint8_t* f = bytes.data() + *format;
    // channels and bits are floored at 1 and 4 only so the division below never divides by zero;
    // the header fields keep the raw values. For example, 1000 data bytes of 16-bit stereo give
    // 1000 * 8 / 32 = 250 frames.
    const std::uint32_t channels = std::max<std::uint32_t>(soundLe16(f + 2), 1);
    const std::uint32_t rate = soundLe32(f + 4);
    // No encoding the decoder reads packs a sample into fewer than 4 bits (ADPCM).
    const std::uint32_t bits = std::max<std::uint32_t>(soundLe16(f + 14), 4);
    SoundHeader header;
    header.rate = rate;
    header.maxFrames = dataBytes * 8 / (std::uint64_t{bits} * channels);
    header.wavFormat = soundLe16(f);
    header.channels = soundLe16(f + 2);
    header.bitsPerSample = soundLe16(f + 14);
    header.blockAlign = soundLe16(f + 12);
    header.wavData = samples;
    // True only when the data chunk was not cut and the RIFF size plus its 8 header bytes equals
    // the whole length.
    header.wavSizesAgree = dataFits && std::uint64_t{soundLe32(bytes.data() + 4)} + 8 == bytes.size();
    return header;
}

// The checksum of an Ogg page: CRC-32 with polynomial 0x04C11DB7, most significant bit first, no
// reflection, starting from 0.
std::uint32_t oggPageChecksum(const std::uint8_t* page, std::size_t size) {
    // Built once, on the first call, as a function-local static.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The checksum field itself (bytes 22 … 25) counts as zero.
        const std::uint8_t b = i >= 22 && i < 26 ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
    }
    return crc;
}

SoundHeader readOggHeader(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kPageHeader = 27;
    static constexpr std::uint8_t kCapture[] = {'O', 'g', 'g', 'S'};
    SoundHeader header;
    std::uint64_t packets = 0;
    std::uint32_t largestBlock = 0;
    bool started = false;
    // Walked as a decoder syncs: a capture pattern whose page does not check out is skipped by one
    // byte, so every page a decoder can accept is counted.
    std::size_t at = 0;
    while (bytes.size() - at >= kPageHeader) {
        const auto* found = std::search(bytes.data() + at, bytes.data() + bytes.size(), std::begin(kCapture),
                                        std::end(kCapture));
        at = static_cast<std::size_t>(found - bytes.data());
        // When no capture pattern is left, search returns the end, and too few bytes remain for a
        // page.
        if (bytes.size() - at < kPageHeader) break;
        const std::uint8_t* page = bytes.data() + at;
        const std::size_t segments = page[26];
        std::size_t bodySize = 0;
        // The segment table is summed only when it is all present; otherwise the size test below
        // fails and the page is skipped.
        if (bytes.size() - at >= kPageHeader + segments)
            for (std::size_t s = 0; s < segments; ++s) bodySize += page[kPageHeader + s];
        const std::size_t pageSize = kPageHeader + segments + bodySize;
        // A page that is not version 0, runs past the end, or fails its checksum is skipped by one
        // byte, so a stray capture pattern inside data does not lose sync.
        if (page[4] != 0 || bytes.size() - at < pageSize ||
            oggPageChecksum(page, pageSize) != soundLe32(page + 22)) {
            ++at;
            continue;
        }
        const std::uint8_t* body = page + kPageHeader + segments;
        // A stream's first page starts with its identification header.
        if (page[5] & 0x02) {
            // Only a single logical stream is accepted, so a second beginning-of-stream page
            // throws.
            if (started) throw PlatformError("the Ogg data hold more than one stream");
            started = true;
            // At least 30 body bytes keep the rate at 12 and the block byte at 28 inside the page.
            if (bodySize < 30 || std::memcmp(body, "\x01vorbis", 7) != 0)
                throw PlatformError("the Ogg data do not start with a Vorbis stream");
            header.rate = soundLe32(body + 12);
            // Blocks are 2^6 … 2^13 samples; a larger exponent is refused by the decoder.
            largestBlock = std::uint32_t{1} << std::min(body[28] >> 4, 13);
        }
        // Each lacing value under 255 ends a packet, so a packet spread over several pages counts
        // once; header packets count too, which only raises the bound.
        for (std::size_t s = 0; s < segments; ++s)
            if (page[kPageHeader + s] < 255) ++packets;
        at += pageSize;
    }
    // No valid first page with a Vorbis header was found.
    if (largestBlock == 0) throw PlatformError("the Ogg data hold no Vorbis stream");
    // Each packet is counted as half the largest block of frames: 1000 packets with a largest
    // block of 2048 give 1,024,000 frames.
    header.maxFrames = packets * (largestBlock / 2);
    return header;
}

} // namespace

SoundHeader SoundHeader::read(std::span<const std::uint8_t> bytes) {
    // WAV needs both "RIFF" at 0 and "WAVE" at 8; anything else starting with "OggS" is read as
    // Ogg.
    if (soundTagAt(bytes, 0, "RIFF") && soundTagAt(bytes, 8, "WAVE")) return readWavHeader(bytes);
    if (soundTagAt(bytes, 0, "OggS")) return readOggHeader(bytes);
    throw PlatformError("the sound data are neither WAV nor Ogg Vorbis");
}

} // namespace platform
