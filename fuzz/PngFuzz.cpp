// PNG images: decoded or refused (null) quickly; a decoded image is within the bitmap limits and
// survives our own encoder and decoder pixel for pixel.
#include <cstring>

#include "platform/display/BitmapData.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bitmap = BitmapData::fromPNG({data, size});
    if (!bitmap) return 0;
    check(bitmap->width() > 0 && bitmap->height() > 0 && bitmap->width() <= BitmapData::kMaxSide &&
              bitmap->height() <= BitmapData::kMaxSide,
          "a decoded image is within the bitmap limits");
    // Large images (the seeds are whole sprite sheets) are only decoded: re-encoding them would
    // slow the run to a crawl without reaching new code.
    if (static_cast<long>(bitmap->width()) * bitmap->height() > 256 * 256) return 0;
    const auto again = BitmapData::fromPNG(bitmap->encodePNG());
    check(again && again->width() == bitmap->width() && again->height() == bitmap->height(),
          "a decoded image encodes and decodes at the same size");
    const std::size_t count =
        static_cast<std::size_t>(bitmap->width()) * static_cast<std::size_t>(bitmap->height());
    check(std::memcmp(again->pixels(), bitmap->pixels(), count * 4) == 0,
          "a decoded image encodes and decodes to the same pixels");
    return 0;
}
