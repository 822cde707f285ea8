#pragma once
// Writing a finished clip: level it into the shared window, check its length against the bounds
// its table row promises, encode it (WAV, or Ogg Vorbis for a ".ogg" file) and list it.
#include <string>

#include "Audio.h"
#include "Output.h"

namespace assetgen {

struct ClipInfo {
    const char* name;   // the bare name the game plays
    const char* folder; // "sounds", "music" or "embedded"
    double minSeconds;
    double maxSeconds;
    bool loop;
    const char* what;
    const char* how;
    const char* extension = ".wav";
};

// Levels, checks and writes the clip; throws when its length breaks its bounds.
void writeClip(Output& out, const ClipInfo& info, audio::Buffer samples);

} // namespace assetgen
