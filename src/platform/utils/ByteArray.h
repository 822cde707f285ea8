#pragma once
// A growable byte buffer with a read/write position, a byte order and zlib inflation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class ByteArray {
public:
    enum class Endian { Big, Little };

    // The names the byte order is given by.
    static constexpr std::string_view BIG_ENDIAN_NAME = "bigEndian";
    static constexpr std::string_view LITTLE_ENDIAN_NAME = "littleEndian";

    // The largest result uncompress() accepts unless told otherwise; a stream that inflates past
    // it is refused rather than exhausting memory.
    static constexpr std::size_t kDefaultMaxUncompressedSize = std::size_t{256} * 1024 * 1024;

    ByteArray() = default;
    explicit ByteArray(std::span<const std::uint8_t> bytes);
    explicit ByteArray(std::vector<std::uint8_t> bytes);

    // Number of bytes held.
    std::size_t length() const { return data_.size(); }
    // Grows with zero bytes or cuts; the position is kept.
    void setLength(std::size_t length);

    // Where the next read or write happens; it may be set past the end (reads then fail, a write
    // fills the gap with zero bytes).
    std::size_t position() const { return position_; }
    void setPosition(std::size_t position) { position_ = position; }
    std::size_t bytesAvailable() const { return position_ < data_.size() ? data_.size() - position_ : 0; }

    // "bigEndian" (the default) or "littleEndian".
    std::string_view endian() const;
    // Takes "bigEndian" or "littleEndian"; any other text throws PlatformError.
    void setEndian(std::string_view name);
    void setEndian(Endian endian) { endian_ = endian; }
    Endian endianness() const { return endian_; }

    // Writes one byte (the low 8 bits of value) at the position and advances it.
    void writeByte(int value);

    // Reads at the position and advances it; each throws PlatformError("End of file was
    // encountered") when too few bytes remain, leaving the position unchanged.
    std::int8_t readByte();
    std::uint8_t readUnsignedByte();
    std::uint32_t readUnsignedInt();

    // Replaces the content by its zlib-format inflation and sets the position to 0. Damaged or
    // truncated data, or a result larger than maxSize, throws PlatformError and leaves the buffer
    // as it was. Bytes after the end of the compressed stream are ignored.
    void uncompress(std::size_t maxSize = kDefaultMaxUncompressedSize);

    // Empties the buffer and sets the position to 0.
    void clear();

    std::span<const std::uint8_t> bytes() const { return data_; }
    std::span<std::uint8_t> bytes() { return data_; }

private:
    void requireAvailable(std::size_t count) const;

    std::vector<std::uint8_t> data_;
    std::size_t position_ = 0;
    Endian endian_ = Endian::Big;
};

} // namespace platform
