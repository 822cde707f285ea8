#pragma once
// Where the stage's content sits in a window of another size (with a scale mode other than
// NO_SCALE, or when the window is larger than the content).
namespace platform {

enum class StageAlign { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

} // namespace platform
