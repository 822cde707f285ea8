/*
 * Holds a growable byte buffer with a read/write position and a byte order, and can replace its
 * contents with their zlib-inflated form. Reads check how many bytes remain after the position and
 * throw PlatformError with an end-of-file message when too few remain. Writing a byte grows the
 * buffer as needed. uncompress inflates the whole buffer, whatever the position, and on success
 * swaps in the result and rewinds the position to 0.
 */
#include "platform/utils/ByteArray.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <string>
#include <utility>
#include <zlib.h>

namespace platform {

namespace {

constexpr const char* kEndOfFile = "End of file was encountered";

// Frees the inflater however uncompress() leaves.
struct InflateStream {
    z_stream stream{};
    // Set only after inflateInit succeeds, so the destructor never ends a stream that never
    // started.
    bool open = false;
    ~InflateStream() {
        if (open) inflateEnd(&stream);
    }
};

PlatformError tooLarge(std::size_t maxSize) {
    return PlatformError("ByteArray.uncompress: the inflated data exceeds the limit of " +
                         std::to_string(maxSize) + " bytes");
}

} // namespace

ByteArray::ByteArray(std::span<const std::uint8_t> bytes) : data_(bytes.begin(), bytes.end()) {}

ByteArray::ByteArray(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}

// Growing fills with zeros; the position is left as it is, even past the new end.
void ByteArray::setLength(std::size_t length) {
    data_.resize(length, 0);
}

std::string_view ByteArray::endian() const {
    return endian_ == Endian::Little ? LITTLE_ENDIAN_NAME : BIG_ENDIAN_NAME;
}

// Only the two exact names are accepted; anything else throws and keeps the current order.
void ByteArray::setEndian(std::string_view name) {
    if (name == LITTLE_ENDIAN_NAME) {
        endian_ = Endian::Little;
    } else if (name == BIG_ENDIAN_NAME) {
        endian_ = Endian::Big;
    } else {
        throw PlatformError("Unknown byte order \"" + std::string(name) +
                            "\": expected \"bigEndian\" or \"littleEndian\"");
    }
}

void ByteArray::writeByte(int value) {
    // Writing at or past the end grows the buffer and zero-fills any gap: at position 5 of a
    // 2-byte array the size becomes 6. Only the low 8 bits are kept, so −1 writes 0xFF.
    if (position_ >= data_.size()) data_.resize(position_ + 1, 0);
    data_[position_++] = static_cast<std::uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

void ByteArray::requireAvailable(std::size_t count) const {
    if (bytesAvailable() < count) throw PlatformError(kEndOfFile);
}

// The unsigned byte is reinterpreted as signed, so 0xFF reads as −1.
std::int8_t ByteArray::readByte() {
    return static_cast<std::int8_t>(readUnsignedByte());
}

std::uint8_t ByteArray::readUnsignedByte() {
    requireAvailable(1);
    return data_[position_++];
}

std::uint32_t ByteArray::readUnsignedInt() {
    // On a short read the position stays put. Bytes 01 02 03 04 read as 0x01020304 big-endian and
    // 0x04030201 little-endian.
    requireAvailable(4);
    const std::uint8_t* p = data_.data() + position_;
    std::uint32_t value;
    if (endian_ == Endian::Little) {
        value = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                std::uint32_t{p[3]} << 24;
    } else {
        value = std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
                std::uint32_t{p[3]};
    }
    position_ += 4;
    return value;
}

void ByteArray::uncompress(std::size_t maxSize) {
    InflateStream z;
    if (inflateInit(&z.stream) != Z_OK)
        throw PlatformError("ByteArray.uncompress: cannot start the inflater");
    z.open = true;

    std::vector<std::uint8_t> out;
    constexpr std::size_t kChunk = 64 * 1024;
    const std::uint8_t* in = data_.data();
    std::size_t inLeft = data_.size();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // zlib counts in uInt; feed very large inputs in slices.
        if (z.stream.avail_in == 0 && inLeft > 0) {
            const auto slice = static_cast<uInt>(std::min<std::size_t>(inLeft, 1u << 30));
            z.stream.next_in = const_cast<Bytef*>(in);
            z.stream.avail_in = slice;
            in += slice;
            inLeft -= slice;
        }
        // One byte of room beyond the limit tells a stream that ends exactly at it from one that
        // goes on.
        const std::size_t used = out.size();
        if (used > maxSize) {
            throw tooLarge(maxSize);
        }
        // With maxSize 10, the first pass offers 11 bytes. A stream that yields all 11 is over the
        // limit and throws on the next pass or after the loop.
        const std::size_t room = maxSize - used >= kChunk ? kChunk : maxSize - used + 1;
        out.resize(used + room);
        z.stream.next_out = out.data() + used;
        z.stream.avail_out = static_cast<uInt>(room);
        status = inflate(&z.stream, Z_NO_FLUSH);
        // Trims the output to what inflate actually wrote.
        out.resize(used + room - z.stream.avail_out);
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR) {
            const char* why = z.stream.msg ? z.stream.msg : "invalid data";
            throw PlatformError(std::string("ByteArray.uncompress: the data is not a valid zlib stream (") +
                                why + ")");
        }
        if (status == Z_MEM_ERROR) throw PlatformError("ByteArray.uncompress: out of memory");
        if (status == Z_BUF_ERROR ||
            (status == Z_OK && z.stream.avail_in == 0 && inLeft == 0 && z.stream.avail_out != 0)) {
            // No progress possible: the input ran out before the end of the stream.
            throw PlatformError("ByteArray.uncompress: the data ends before the end of the zlib stream");
        }
    }
    if (out.size() > maxSize) {
        throw tooLarge(maxSize);
    }
    // Any throw above leaves data_ and the position untouched; only success replaces them.
    data_ = std::move(out);
    position_ = 0;
}

void ByteArray::clear() {
    data_.clear();
    position_ = 0;
}

} // namespace platform
