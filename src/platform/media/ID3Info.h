#pragma once
// The song and artist names a sound file may carry. The sounds this platform decodes (WAV and
// OGG into memory) report none, so the "id3" event is never sent and these stay empty.
#include <string>

namespace platform {

struct ID3Info {
    static constexpr const char* ID3 = "id3";

    std::string songName;
    std::string artist;
};

} // namespace platform
