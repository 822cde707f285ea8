#pragma once
// Fresh engine globals with one 1024 × 768 camera, for benchmarks that drive engine objects
// without a game.
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"

namespace benchsupport {

inline void bootEngine() {
    flixkit::FlxG::resetStatics();
    flixkit::FlxG::width = 1024;
    flixkit::FlxG::height = 768;
    flixkit::FlxG::elapsed = 1.0 / 60;
    flixkit::FlxG::cameras->reset();
}

} // namespace benchsupport
