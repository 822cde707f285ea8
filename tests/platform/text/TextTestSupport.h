#pragma once
// Small helpers shared by the text tests.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/TraceCapture.h"

namespace texttest {

using testsupport::TraceCapture;

// A name not used before in this process (unknown names are reported once per process).
inline std::string freshName(std::string_view base) {
    static int counter = 0;
    return std::string(base) + " " + std::to_string(++counter);
}

// The smallest box holding every pixel whose alpha exceeds threshold (empty: right < left).
struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    bool empty() const { return right < left; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
};

inline InkBox inkBox(const platform::BitmapData& bitmap, unsigned threshold = 0) {
    InkBox box;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if ((bitmap.getPixel32(x, y) >> 24) > threshold) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

} // namespace texttest
