// zlib streams: uncompress either inflates within its limit or throws PlatformError and leaves the
// bytes as they were; what it inflates, compressed and inflated again, is the same.
#include <zlib.h>

#include <vector>

#include "platform/PlatformError.h"
#include "platform/utils/ByteArray.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;

namespace zlibfuzz {

std::vector<std::uint8_t> contents(const ByteArray& bytes) {
    return {bytes.bytes().begin(), bytes.bytes().end()};
}

} // namespace zlibfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLimit = std::size_t{16} * 1024 * 1024;
    const std::vector<std::uint8_t> input(data, data + size);
    ByteArray bytes(input);
    try {
        bytes.uncompress(kLimit);
    } catch (const PlatformError&) {
        check(zlibfuzz::contents(bytes) == input, "a refused stream leaves the bytes as they were");
        return 0;
    }
    const std::vector<std::uint8_t> inflated = zlibfuzz::contents(bytes);
    check(inflated.size() <= kLimit, "inflating stays within the limit");
    uLongf packedSize = compressBound(static_cast<uLong>(inflated.size()));
    std::vector<std::uint8_t> packed(packedSize);
    check(compress2(packed.data(), &packedSize, inflated.data(), static_cast<uLong>(inflated.size()), 6) ==
              Z_OK,
          "zlib compresses the inflated data");
    packed.resize(packedSize);
    ByteArray again(packed);
    again.uncompress(kLimit);
    check(zlibfuzz::contents(again) == inflated, "compressed and inflated again gives the same bytes");
    return 0;
}
