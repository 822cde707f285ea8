// Sound data: decoded into whole stereo frames, never longer than the decoder's bound, or refused
// with PlatformError, without leaks (LeakSanitizer runs after each input).
#include <cstdlib>

#include "platform/PlatformError.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/PcmData.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fuzzsupport::silenceTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto pcm = AudioDevice::decode({data, size});
        check(pcm && !pcm->samples.empty(), "a decoded sound holds audio");
        check(pcm->samples.size() % PcmData::kChannels == 0, "a decoded sound holds whole frames");
        check(static_cast<double>(pcm->samples.size() / PcmData::kChannels) <=
                  AudioDevice::kMaxSoundSeconds * PcmData::kRate + PcmData::kRate,
              "a decoded sound lasts no longer than the bound");
    } catch (const PlatformError&) {
    }
    return 0;
}
