#pragma once
// Windowed, or full screen on the window's display (both full-screen states are the same here).
namespace platform {

enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };

} // namespace platform
