/*
 * Checks ByteArray's byte-order reads, end-of-file failures, byte writes and zlib uncompress. The
 * uncompress tests cover round trips, trailing bytes after the stream, damaged or cut input and
 * the size limit. Helpers compress with zlib at level 9, make varied but compressible content, and
 * turn an uncompress failure into its message.
 */
#include "platform/utils/ByteArray.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>
#include <vector>
#include <zlib.h>

using platform::ByteArray;
using platform::PlatformError;

namespace {

// compressBound gives the worst-case size and compress2 lowers size to the real length, so the
// resize trims the spare bytes.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// Varied but compressible content.
std::vector<std::uint8_t> sample(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    // Byte i is (7i + i/13) mod 256; for example, i = 13 gives 91 + 1 = 92. The slow second term
    // breaks the plain period of 7i.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>((i * 7 + i / 13) & 0xFF);
    return data;
}

// Returns an empty string when nothing is thrown, so a search for an expected message then fails
// the check.
std::string errorOf(ByteArray& bytes, std::size_t maxSize = ByteArray::kDefaultMaxUncompressedSize) {
    try {
        bytes.uncompress(maxSize);
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(ByteArrayTest, ReadsUnsignedIntsInEitherByteOrder) {
    // Big endian is the default, so the first four bytes read as 0x01020304. After switching, FF
    // FE FD FC reads as 0xFCFDFEFF.
    ByteArray bytes(std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04, 0xFF, 0xFE, 0xFD, 0xFC});
    EXPECT_EQ(bytes.endian(), "bigEndian");
    EXPECT_EQ(bytes.readUnsignedInt(), 0x01020304u);
    bytes.setEndian("littleEndian");
    EXPECT_EQ(bytes.endian(), "littleEndian");
    EXPECT_EQ(bytes.readUnsignedInt(), 0xFCFDFEFFu);
    EXPECT_EQ(bytes.position(), 8u);
    EXPECT_EQ(bytes.bytesAvailable(), 0u);
    // An unknown name is refused and the previous byte order stays.
    EXPECT_THROW(bytes.setEndian("middleEndian"), PlatformError);
    EXPECT_EQ(bytes.endian(), "littleEndian");
}

TEST(ByteArrayTest, ReadingPastTheEndFailsWithEndOfFileAndKeepsThePosition) {
    // Seven bytes: the first little-endian read takes four, and the second needs four where only
    // three remain.
    ByteArray bytes(std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0});
    bytes.setEndian(ByteArray::Endian::Little);
    EXPECT_EQ(bytes.readUnsignedInt(), 1u);
    try {
        bytes.readUnsignedInt();
        FAIL() << "expected an end-of-file error";
    } catch (const PlatformError& error) {
        EXPECT_STREQ(error.what(), "End of file was encountered");
    }
    // The failed read did not move the position, so the three remaining bytes can still be read
    // one by one.
    EXPECT_EQ(bytes.position(), 4u);
    EXPECT_EQ(bytes.readUnsignedByte(), 2);
    EXPECT_EQ(bytes.readByte(), 0);
    EXPECT_EQ(bytes.readByte(), 0);
    EXPECT_THROW(bytes.readByte(), PlatformError);
    EXPECT_THROW(bytes.readUnsignedByte(), PlatformError);

    bytes.setPosition(100); // beyond the end: reads fail, nothing is touched
    EXPECT_THROW(bytes.readUnsignedByte(), PlatformError);
    EXPECT_EQ(bytes.length(), 7u);
}

TEST(ByteArrayTest, WriteByteStoresTheLowBitsAtThePosition) {
    ByteArray bytes;
    // Only the low 8 bits are kept: 0x1FF stores 0xFF and -2 stores 0xFE. The 0xFE is then
    // overwritten by 7.
    bytes.writeByte(0x1FF);
    bytes.writeByte(-2);
    bytes.writeByte(65);
    EXPECT_EQ(bytes.length(), 3u);
    EXPECT_EQ(bytes.position(), 3u);
    bytes.setPosition(1);
    bytes.writeByte(7); // overwrites, does not insert
    EXPECT_EQ(bytes.length(), 3u);
    bytes.setPosition(5);
    bytes.writeByte(9); // the gap is zero-filled
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end()),
              (std::vector<std::uint8_t>{0xFF, 7, 65, 0, 0, 9}));
    bytes.setPosition(0);
    // 0xFF read back as a signed byte is -1.
    EXPECT_EQ(bytes.readByte(), -1);
    EXPECT_EQ(bytes.readUnsignedByte(), 7);

    bytes.clear();
    EXPECT_EQ(bytes.length(), 0u);
    EXPECT_EQ(bytes.position(), 0u);
}

TEST(ByteArrayTest, UncompressInflatesInPlaceAndRewinds) {
    // Sizes 0, 16 and 300000. The position is set to the end and the byte order changed first, to
    // show uncompress rewinds to 0 but keeps the byte order.
    for (std::size_t size : {std::size_t{0}, std::size_t{16}, std::size_t{300000}}) {
        const auto original = sample(size);
        ByteArray bytes(zlibCompress(original));
        bytes.setPosition(bytes.length());
        bytes.setEndian("littleEndian");
        bytes.uncompress();
        EXPECT_EQ(bytes.position(), 0u);
        EXPECT_EQ(bytes.endian(), "littleEndian");
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end()), original) << size;
    }
}

TEST(ByteArrayTest, UncompressIgnoresBytesAfterTheStream) {
    const auto original = sample(100);
    auto packed = zlibCompress(original);
    packed.push_back(0xAB);
    packed.push_back(0xCD);
    ByteArray bytes(packed);
    bytes.uncompress();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end()), original);
}

// Each case starts at position 1, so a failure that rewound or replaced the buffer would show.
TEST(ByteArrayTest, DamagedOrTruncatedDataFailsClearlyAndKeepsTheBuffer) {
    const auto packed = zlibCompress(sample(5000));

    auto damagedHeader = packed;
    damagedHeader[0] = 0x12;
    auto damagedChecksum = packed;
    // A zlib stream ends with its Adler-32 checksum, so flipping the last byte damages only the
    // checksum.
    damagedChecksum.back() ^= 0xFF;
    const std::vector<std::uint8_t> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    const std::vector<std::uint8_t> headerOnly(packed.begin(), packed.begin() + 2);
    const std::vector<std::uint8_t> plainText{'h', 'e', 'l', 'l', 'o'};

    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
        const char* expected;
    } cases[] = {
        {"damaged header", damagedHeader, "not a valid zlib stream"},
        {"damaged checksum", damagedChecksum, "not a valid zlib stream"},
        {"not compressed", plainText, "not a valid zlib stream"},
        {"truncated", truncated, "ends before the end of the zlib stream"},
        {"header only", headerOnly, "ends before the end of the zlib stream"},
        {"empty", {}, "ends before the end of the zlib stream"},
    };
    for (const auto& c : cases) {
        ByteArray bytes(c.data);
        bytes.setPosition(1);
        const std::string message = errorOf(bytes);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end()), c.data) << c.name;
        EXPECT_EQ(bytes.position(), 1u) << c.name;
    }
}

TEST(ByteArrayTest, UncompressRefusesResultsAboveTheLimit) {
    const auto original = sample(1000);
    ByteArray exact(zlibCompress(original));
    // A limit equal to the inflated size is accepted: 1000 bytes under a limit of 1000.
    exact.uncompress(1000);
    EXPECT_EQ(exact.length(), 1000u);

    ByteArray tooBig(zlibCompress(original));
    const std::string message = errorOf(tooBig, 999);
    EXPECT_NE(message.find("exceeds the limit of 999 bytes"), std::string::npos) << message;
    // The buffer still holds the compressed input, which is shorter than 1000 bytes, so no partial
    // result replaced it.
    EXPECT_LT(tooBig.length(), 1000u);

    // A small stream that would inflate far beyond the limit stops at the limit.
    ByteArray bomb(zlibCompress(std::vector<std::uint8_t>(8 * 1024 * 1024, 0)));
    EXPECT_NE(errorOf(bomb, 1024 * 1024).find("exceeds the limit"), std::string::npos);
}
