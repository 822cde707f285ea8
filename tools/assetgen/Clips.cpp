#include "Clips.h"

#include <stdexcept>

namespace assetgen {

void writeClip(Output& out, const ClipInfo& info, audio::Buffer samples) {
    using namespace audio;
    if (info.loop) {
        normalise(samples);
    } else {
        // The offset comes off before the fade: taken off after it, it would leave both ends
        // standing on a step, and the clip would click as it starts and stops.
        removeDc(samples);
        fadeEdges(samples, 0.0015, 0.004);
        level(samples);
    }
    const double length = secondsOf(samples);
    if (length < info.minSeconds || length > info.maxSeconds)
        throw std::runtime_error(std::string(info.name) + " lasts " + std::to_string(length) + " s, outside " +
                                 std::to_string(info.minSeconds) + "-" + std::to_string(info.maxSeconds));
    ClipEntry entry;
    entry.name = info.name;
    entry.path = std::string(info.folder) + "/" + info.name + info.extension;
    entry.minSeconds = info.minSeconds;
    entry.maxSeconds = info.maxSeconds;
    entry.loop = info.loop;
    entry.what = info.what;
    entry.how = info.how;
    const bool ogg = std::string(info.extension) == ".ogg";
    out.clip(entry, ogg ? oggBytes(samples) : wavBytes(samples));
}

} // namespace assetgen
