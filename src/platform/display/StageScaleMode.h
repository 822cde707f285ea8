#pragma once
// How the stage's content follows the window size. NO_SCALE: one stage pixel per window pixel and
// stageWidth/stageHeight follow the window; the others keep the size given to Lib::create and
// scale the content: SHOW_ALL fits it whole keeping proportions, NO_BORDER fills the window
// keeping proportions, EXACT_FIT stretches it.
namespace platform {

enum class StageScaleMode { NO_SCALE, SHOW_ALL, NO_BORDER, EXACT_FIT };

} // namespace platform
