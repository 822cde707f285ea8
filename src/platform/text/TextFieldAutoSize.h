#pragma once
// How a TextField fits its box to its text (see TextField for the sizes). NONE keeps the box as
// set; the others size it to the text and keep its left edge, centre or right edge in place.
namespace platform {

enum class TextFieldAutoSize { NONE, LEFT, CENTER, RIGHT };

} // namespace platform
