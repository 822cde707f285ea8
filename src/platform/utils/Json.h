#pragma once
// Reading JSON texts (the asset manifest, texture-atlas descriptions) into Dynamic values. The JSON
// library stays behind this one source file.
#include <optional>
#include <string_view>

#include "platform/Dynamic.h"

namespace platform {

// Deeper documents are refused: what we read nests a few levels, and a Dynamic tree is freed
// recursively.
constexpr int kMaxJsonDepth = 256;

// The document as a Dynamic: objects become records (a key given twice keeps its last value),
// arrays arrays, whole numbers that fit 32 bits ints, other numbers floats. Nothing when the text
// is not one JSON value or nests deeper than kMaxJsonDepth.
std::optional<Dynamic> parseJson(std::string_view text);

} // namespace platform
