#pragma once
// Splitting a text at any of a set of separator characters.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Cuts text at every occurrence of any character of separators and trims each piece of leading
// and trailing white space (characters 9 to 13 and 32). Every piece is kept, empty ones included,
// so n separators always give n + 1 pieces.
std::vector<std::string> splitAndTrim(std::string_view text, std::string_view separators);

} // namespace platform
