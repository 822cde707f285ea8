#pragma once

namespace flixkit {

// How a frame's rectangle is stored in its tile sheet: upright, or turned a quarter turn clockwise
// (an atlas frame that must be turned back to be seen upright).
enum class FrameType { REGULAR = 0, ROTATED = 1 };

} // namespace flixkit
