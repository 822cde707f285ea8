/*
 * Supplies the language-level number and text rules: saturating double-to-int conversion,
 * trap-free division, integer parsing in the manner of strtol, real parsing in the manner of
 * strtod, number printing, and string helpers that clamp their indices. Both integer parsers share
 * one scanner. It reads the sign, an optional hex prefix and the digits once, and keeps the
 * magnitude modulo 2^64 together with an overflow flag. parseInt then wraps that magnitude to 32
 * bits, while parseLong saturates it. No function keeps state between calls.
 */
#include "platform/Std.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::Std {

// NaN is tested first because every comparison with NaN is false, and it would otherwise reach the
// cast with an undefined result. The two bounds also catch the infinities. For example, 3e9 gives
// INT32_MAX and -2147483648.7 gives INT32_MIN, while -2147483647.9 passes both tests and truncates
// to -2147483647.
std::int32_t toInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value); // truncates toward zero
}

std::int32_t floorInt(double value) {
    return toInt(std::floor(value));
}
std::int32_t ceilInt(double value) {
    return toInt(std::ceil(value));
}

// A divisor of -1 goes through wrapNeg because INT32_MIN / -1 overflows. wrapNeg(INT32_MIN) comes
// back as INT32_MIN. C++ division already truncates toward zero, so -7 / 2 gives -3.
std::int32_t idiv(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return wrapNeg(a);
    return a / b;
}

// The remainder by -1 is 0 for every a, so returning early loses nothing and keeps INT32_MIN % -1
// from being evaluated. The sign follows the dividend, so -7 % 2 gives -1.
std::int32_t imod(std::int32_t a, std::int32_t b) {
    if (b == 0 || b == -1) return 0;
    return a % b;
}

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// The -1 for a non-hex character serves scanInteger twice: it tests for the "0x" prefix and it
// ends the hex digit run.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

namespace {
// An integer's reading as strtol does it: white space, a sign, "0x" before hexadecimal digits (when
// allowHex), digits up to the first other character. The magnitude is kept modulo 2^64, and
// `beyond` tells when it passed 2^63.
struct ScannedInteger {
    std::uint64_t magnitude = 0;
    bool beyond = false;
    bool negative = false;
    bool any = false;
};

// INT64_MIN's magnitude; a magnitude past it fits no 64-bit integer.
constexpr std::uint64_t kInt64MinMagnitude = std::uint64_t{1} << 63;

// Only one sign is taken, so "+-5" reads no digit and leaves any false.
ScannedInteger scanInteger(std::string_view text, bool allowHex) {
    ScannedInteger scanned;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        scanned.negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // The prefix counts only when a hex digit follows it. "0x1F" reads 31, but "0xg" takes the 0
    // as a decimal digit, stops at 'x' and reads 0. The i + 2 < n test keeps the look-ahead inside
    // the text.
    if (allowHex && i + 2 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexValue(text[i + 2]) >= 0) {
        base = 16;
        i += 2;
    }
    for (; i < n; ++i) {
        const int digit = base == 16 ? hexValue(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) break;
        scanned.any = true;
        // Sets beyond once magnitude * base + digit would exceed 2^63, and tests this before
        // multiplying so the check itself cannot wrap. Exactly 2^63 ("9223372036854775808") leaves
        // beyond false, and parseLong handles that case through the magnitude.
        if (scanned.magnitude > (kInt64MinMagnitude - static_cast<std::uint64_t>(digit)) / base)
            scanned.beyond = true;
        scanned.magnitude = scanned.magnitude * base + static_cast<std::uint64_t>(digit);
    }
    return scanned;
}
} // namespace

// Only the low 32 bits of the magnitude matter, so overflowing text still gives a defined result:
// "4294967297" reads 1 and "0xFFFFFFFF" reads -1.
std::optional<std::int32_t> parseInt(std::string_view text, bool allowHex) {
    const ScannedInteger scanned = scanInteger(text, allowHex);
    if (!scanned.any) return std::nullopt;
    // Modulo 2^64 then 2^32 is modulo 2^32.
    std::uint32_t value = static_cast<std::uint32_t>(scanned.magnitude);
    // Negating in unsigned arithmetic wraps instead of overflowing. For "-2147483648" the
    // magnitude is 0x80000000, its negation is again 0x80000000, and the cast yields INT32_MIN.
    if (scanned.negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int64_t> parseLong(std::string_view text, bool allowHex) {
    const ScannedInteger scanned = scanInteger(text, allowHex);
    if (!scanned.any) return std::nullopt;
    if (scanned.negative) {
        // A negative magnitude of exactly 2^63 is INT64_MIN itself, so this branch returns the
        // exact value. Negating it as an int64 would overflow.
        if (scanned.beyond || scanned.magnitude >= kInt64MinMagnitude)
            return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(scanned.magnitude);
    }
    // For a positive number the same bound is one past INT64_MAX, so 2^63 and everything beyond it
    // saturate to max.
    if (scanned.beyond || scanned.magnitude >= kInt64MinMagnitude)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(scanned.magnitude);
}

// The scan first measures the span that forms a number and passes only that span, without its
// sign, to from_chars. For example, "  -1.5e3x" spans "1.5e3", parses 1500 and returns -1500.
double parseFloat(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    // A point with no digits on either side reads nothing. Words such as "inf" or "nan" never
    // reach from_chars, and "0x1p3" reads only "0".
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    // An exponent counts only when at least one digit follows it.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        // "2e" and "2e+x" leave i at the 'e', so both read as 2.
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + i;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow or underflow; fall back to strtod's answer.
        std::string copy(first, last);
        // The copy gives strtod a terminated string. For example, "1e400" becomes HUGE_VAL there,
        // and the sign is applied afterwards.
        value = std::strtod(copy.c_str(), nullptr);
    }
    // Applying the sign last keeps "-0" as negative zero.
    return negative ? -value : value;
}

std::string string(std::int32_t value) {
    return std::to_string(value);
}

std::string string(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    // "%.15g" keeps at most 15 significant digits, so its output may not read back to the same
    // double; roundTrip exists for that.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string roundTrip(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {
// Widening to int64 lets a negative index compare against the size. The clamped value always fits
// int32 because it never exceeds i unless i is negative.
std::int32_t clampIndex(std::int32_t i, std::size_t length) {
    const auto len = static_cast<std::int64_t>(length);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(i, 0, len));
}
} // namespace

// substring("hello", 4, 1) clamps to 4 and 1, swaps them and returns "ell". substring("hello", -3,
// 99) returns "hello".
std::string substring(std::string_view text, std::int32_t start, std::int32_t end) {
    std::int32_t s = clampIndex(start, text.size());
    std::int32_t e = clampIndex(end, text.size());
    if (s > e) std::swap(s, e);
    return std::string(text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
}

std::string substring(std::string_view text, std::int32_t start) {
    // The length is capped at INT32_MAX so the conversion cannot turn negative.
    return substring(text, start, static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX)));
}

std::string substr(std::string_view text, std::int32_t pos, std::int32_t length) {
    const auto len = static_cast<std::int64_t>(text.size());
    std::int64_t p = pos;
    // substr("hello", -2, 5) gives p = 5 - 2 = 3 and count = min(5, 2) = 2, returning "lo". A pos
    // further back than the start, such as -10, clamps to 0.
    if (p < 0) p = std::max<std::int64_t>(0, len + p);
    if (length < 0 || p >= len) return {};
    const std::int64_t count = std::min<std::int64_t>(length, len - p);
    return std::string(text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(count)));
}

std::int32_t indexOf(std::string_view text, std::string_view needle, std::int32_t start) {
    const std::size_t from = static_cast<std::size_t>(std::max<std::int32_t>(start, 0));
    // A from equal to the length can still match an empty needle, which returns the length.
    if (from > text.size()) return -1;
    const std::size_t found = text.find(needle, from);
    return found == std::string_view::npos ? -1 : static_cast<std::int32_t>(found);
}

// rfind treats a position past the end as the end, so the INT32_MAX default searches the whole
// text. A negative start finds nothing, even for an empty needle.
std::int32_t lastIndexOf(std::string_view text, std::string_view needle, std::int32_t start) {
    if (start < 0) return -1;
    const std::size_t found = text.rfind(needle, static_cast<std::size_t>(start));
    return found == std::string_view::npos ? -1 : static_cast<std::int32_t>(found);
}

std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> parts;
    // One part per byte, so empty text gives no parts and a multibyte UTF-8 character splits into
    // its bytes.
    if (delimiter.empty()) {
        for (char c : text) parts.emplace_back(1, c);
        return parts;
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t found = text.find(delimiter, from);
        if (found == std::string_view::npos) {
            parts.emplace_back(text.substr(from));
            return parts;
        }
        parts.emplace_back(text.substr(from, found - from));
        // The search resumes after the whole delimiter. Parts between and after delimiters are
        // kept: split("a,,b,", ",") gives "a", "", "b", "".
        from = found + delimiter.size();
    }
}

// Bytes are compared unsigned so that bytes 128 and above count as text. Every control byte counts
// as white space.
std::string trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return std::string(text.substr(b, e - b));
}

std::string replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` returns the text unchanged; otherwise find would match at the same spot
    // forever.
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t found = text.find(from, pos);
        if (found == std::string_view::npos) break;
        out.append(text.substr(pos, found - pos));
        out.append(to);
        // Matching runs left to right without overlap, and inserted text is never searched again:
        // replace("aaa", "aa", "b") gives "ba".
        pos = found + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Only ASCII letters change. Every byte of a multibyte UTF-8 character is copied as it is.
std::string toUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string toLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string quoteToken(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const std::size_t shown = std::min(text.size(), maxBytes);
    std::string out = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The quote and backslash are escaped so they cannot be mistaken for the delimiters. Bytes
        // from 0x7F upward are escaped too, so a cut through a multibyte character shows only
        // escapes.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        }
    }
    out += '"';
    // For a 100-byte token and the default limit, 60 bytes are shown, then "... (100 bytes)".
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace platform::Std
