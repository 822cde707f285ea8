#pragma once
// Language-level number and text rules shared by the platform, the engine and the game.
//
// Conversions from double to int32 never invoke undefined behaviour:
//   - truncation is toward zero (2.9 -> 2, -2.9 -> -2);
//   - NaN gives 0;
//   - values beyond the int32 range saturate to INT32_MIN / INT32_MAX (so do the infinities).
// Integer arithmetic that may overflow wraps modulo 2^32 through the wrap helpers below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Std {

// ---- numbers -------------------------------------------------------------------------------------

// Truncates toward zero; NaN -> 0; out of range saturates.
std::int32_t toInt(double value);
// floor / ceil, then toInt.
std::int32_t floorInt(double value);
std::int32_t ceilInt(double value);

// 32-bit two's-complement wrap-around arithmetic.
constexpr std::int32_t wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapNeg(std::int32_t a) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}
// Shifts as the 32-bit machine does them: the count uses its low five bits.
constexpr std::int32_t shl(std::int32_t a, std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) << (n & 31));
}
constexpr std::int32_t shr(std::int32_t a, std::int32_t n) {
    return a >> (n & 31);
} // arithmetic
constexpr std::int32_t ushr(std::int32_t a, std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) >> (n & 31));
}
// Truncating division and remainder that never trap: a zero divisor gives 0, and
// INT32_MIN / -1 wraps to INT32_MIN (remainder 0).
std::int32_t idiv(std::int32_t a, std::int32_t b);
std::int32_t imod(std::int32_t a, std::int32_t b);

// Integer parsing: skips leading white space, takes an optional sign, reads a "0x"/"0X" prefix
// as hexadecimal (when allowHex) and stops at the first character that is not a digit. Returns
// nothing when no digit was read. Values beyond 32 bits wrap modulo 2^32.
std::optional<std::int32_t> parseInt(std::string_view text, bool allowHex = true);
// The same reading without the wrap, as C's strtol does it on a 64-bit long: a number beyond
// 64 bits saturates at the nearest bound. Callers that set something from a file's text compare
// the result with the range of what they set and refuse a number outside it.
std::optional<std::int64_t> parseLong(std::string_view text, bool allowHex = true);
// Real parsing: optional leading white space, sign, digits, decimal point, exponent; stops at the
// first other character. NaN when no number was read.
double parseFloat(std::string_view text);

// ---- number printing -----------------------------------------------------------------------------

// Integers in signed decimal.
std::string string(std::int32_t value);
// Reals in the "%.15g" form: 16.0 -> "16", 0.5 -> "0.5", 1e20 -> "1e+20".
// NaN prints "NaN", the infinities "Infinity" and "-Infinity".
std::string string(double value);
// Round-trip form (shortest text that reads back to the same double).
std::string roundTrip(double value);

// ---- text ----------------------------------------------------------------------------------------

// Text between start (included) and end (excluded): both are clamped into [0, length] and
// swapped when start lies after end.
std::string substring(std::string_view text, std::int32_t start, std::int32_t end);
std::string substring(std::string_view text, std::int32_t start); // to the end
// `length` characters from `pos`; a negative pos counts from the end, a negative length gives "".
std::string substr(std::string_view text, std::int32_t pos, std::int32_t length);
// First index of `needle` at or after `start`, or -1.
std::int32_t indexOf(std::string_view text, std::string_view needle, std::int32_t start = 0);
// Last index of `needle` at or before `start` (default: the end), or -1.
std::int32_t lastIndexOf(std::string_view text, std::string_view needle, std::int32_t start = INT32_MAX);
// Splits at every occurrence of the delimiter; an empty delimiter splits into characters.
std::vector<std::string> split(std::string_view text, std::string_view delimiter);
// Removes white space (code <= 32) at both ends.
std::string trim(std::string_view text);
std::string replace(std::string_view text, std::string_view from, std::string_view to);
std::string toUpperCase(std::string_view text);
std::string toLowerCase(std::string_view text);

// Outside text quoted for a message: in double quotes, bytes other than printable ASCII (and
// the quote and backslash) as \xNN, and cut after maxBytes with "..." and the full length, so a
// huge or binary token never floods or garbles a message.
std::string quoteToken(std::string_view text, std::size_t maxBytes = 60);

// Joins the text of a missing string with other text the way the runtime does: null is "null".
inline std::string orNull(const std::string* text) {
    return text ? *text : std::string("null");
}

} // namespace platform::Std
