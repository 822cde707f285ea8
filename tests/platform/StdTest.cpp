/*
 * Pins down the numeric and string helpers of platform::Std. Conversions from double to int32
 * saturate instead of overflowing, and 32-bit arithmetic wraps and never traps. The parsers read a
 * leading number and stop at the first character that does not fit. Number-to-text formatting and
 * index-based string helpers clamp out-of-range arguments. Each test is a table of inputs with
 * their expected outputs, and those values are the behaviour the rest of the program relies on.
 */
#include "platform/Std.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Std = platform::Std;

// Truncates toward zero; NaN gives 0; values past the int32 range and infinities saturate at its
// limits; -2147483648.0 is exactly INT32_MIN, so it converts without clamping.
TEST(Std, ToIntTruncatesAndNeverOverflows) {
    EXPECT_EQ(Std::toInt(2.9), 2);
    EXPECT_EQ(Std::toInt(-2.9), -2);
    EXPECT_EQ(Std::toInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Std::toInt(1e12), INT32_MAX);
    EXPECT_EQ(Std::toInt(-1e12), INT32_MIN);
    EXPECT_EQ(Std::toInt(std::numeric_limits<double>::infinity()), INT32_MAX);
    EXPECT_EQ(Std::toInt(-2147483648.0), INT32_MIN);
    EXPECT_EQ(Std::toInt(2147483646.9), 2147483646);
    EXPECT_EQ(Std::floorInt(-0.5), -1);
    EXPECT_EQ(Std::ceilInt(2.1), 3);
}

TEST(Std, WrapArithmetic) {
    // Results wrap modulo 2^32 in two's complement: INT32_MAX + 1 is INT32_MIN, and negating
    // INT32_MIN gives itself. The expected product is computed with unsigned multiplication, which
    // C++ defines to wrap.
    EXPECT_EQ(Std::wrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(Std::wrapMul(1622613393, 48271), static_cast<std::int32_t>(1622613393u * 48271u));
    EXPECT_EQ(Std::wrapNeg(INT32_MIN), INT32_MIN);
    // Division by zero gives 0 instead of trapping, and INT32_MIN / -1 wraps back to INT32_MIN.
    EXPECT_EQ(Std::idiv(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Std::idiv(7, 0), 0);
    // imod keeps the dividend's sign, as C++ % does: -7 mod 3 is -1. ushr shifts zeros in, so -1
    // shifted right by 28 leaves four one bits, 15. shl takes its count modulo 32, so 1 shifted by
    // 33 is 1 shifted by 1, 2.
    EXPECT_EQ(Std::imod(-7, 3), -1);
    EXPECT_EQ(Std::imod(5, 0), 0);
    EXPECT_EQ(Std::ushr(-1, 28), 15);
    EXPECT_EQ(Std::shl(1, 33), 2);
}

TEST(Std, ParseInt) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // Leading spaces are skipped, then a sign and an optional 0x or 0X prefix; digits are read
    // until one fails, and nullopt comes only when no number starts at all, so "12.9" gives 12.
    // Overflowing decimals wrap: 4294967297 is 2^32 + 1, giving 1. "0x" and "0xg" give 0, not
    // nullopt.
    const Case cases[] = {
        {"42", 42},         {"  -17abc", -17},
        {"+8", 8},          {"0x1F", 31},
        {"0XfF", 255},      {"-0x10", -16},
        {"0xFFFFFFFF", -1}, {"abc", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt},
        {" 2", 2},          {"12.9", 12},
        {"4294967297", 1},  {"18446744073709551617", 1},
        {"0x", 0},          {"0xg", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Std::parseInt(c.text), c.expected) << c.text;
    // With false as the second argument the hex prefix is off, so "0x1F" stops after the 0.
    EXPECT_EQ(Std::parseInt("0x1F", false), 0);
}

TEST(Std, ParseLongReadsAsStrtolWithoutWrapping) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    // parseLong saturates at the int64 limits instead of wrapping: 9223372036854775808 and hex
    // 2^64 both clamp to INT64_MAX, and 0xFFFFFFFF stays positive, unlike parseInt.
    const Case cases[] = {
        {"42", 42},
        {" \t-17abc", -17},
        {"0x1Ak", 26},
        {"-0X10", -16},
        {"0xg", 0}, // "0" then a stop, as strtol reads it
        {"4294967552", 4294967552},
        {"0xFFFFFFFF", 4294967295},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"-99999999999999999999999", INT64_MIN},
        {"0x10000000000000000", INT64_MAX},
        {"abc", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Std::parseLong(c.text), c.expected) << c.text;
    EXPECT_EQ(Std::parseLong("0x1F", false), 0);
}

TEST(Std, ParseFloat) {
    // The longest valid prefix is read: "7e" gives 7 because the exponent has no digits, an
    // overflow gives infinity, and no digits at all, as in "." or "", gives NaN.
    EXPECT_DOUBLE_EQ(Std::parseFloat("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(Std::parseFloat("  -2.5e2xyz"), -250);
    EXPECT_DOUBLE_EQ(Std::parseFloat(".5"), 0.5);
    EXPECT_DOUBLE_EQ(Std::parseFloat("3."), 3);
    EXPECT_DOUBLE_EQ(Std::parseFloat("7e"), 7);
    EXPECT_DOUBLE_EQ(Std::parseFloat("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Std::parseFloat("abc")));
    EXPECT_TRUE(std::isnan(Std::parseFloat(".")));
    EXPECT_TRUE(std::isnan(Std::parseFloat("")));
}

TEST(Std, NumberText) {
    // string gives a short form that prints 0.1 + 0.2 as 0.3 and uses exponent form for large
    // values, while roundTrip prints every digit needed to read the same double back.
    EXPECT_EQ(Std::string(16.0), "16");
    EXPECT_EQ(Std::string(0.5), "0.5");
    EXPECT_EQ(Std::string(0.1 + 0.2), "0.3");
    EXPECT_EQ(Std::string(1e20), "1e+20");
    EXPECT_EQ(Std::string(-3), "-3");
    EXPECT_EQ(Std::string(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(Std::string(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(Std::roundTrip(0.1 + 0.2), "0.30000000000000004");
}

TEST(Std, SubstringClampsAndSwaps) {
    // substring swaps reversed bounds and clamps them to 0 and to the length. substr takes a start
    // and a length; a negative start counts from the end, so -2 on six characters is index 4, and
    // a start past the end gives "".
    EXPECT_EQ(Std::substring("abcdef", 1, 3), "bc");
    EXPECT_EQ(Std::substring("abcdef", 3, 1), "bc");
    EXPECT_EQ(Std::substring("abcdef", -5, 2), "ab");
    EXPECT_EQ(Std::substring("abcdef", 4, 100), "ef");
    EXPECT_EQ(Std::substring("abcdef", 4), "ef");
    EXPECT_EQ(Std::substr("abcdef", -2, 5), "ef");
    EXPECT_EQ(Std::substr("abcdef", 10, 2), "");
}

TEST(Std, SearchAndSplit) {
    // Both searches take an optional start; a start past the end finds nothing, and lastIndexOf
    // searches backward from its start, so -1 finds nothing.
    EXPECT_EQ(Std::indexOf("a.b.c", "."), 1);
    EXPECT_EQ(Std::indexOf("a.b.c", ".", 2), 3);
    EXPECT_EQ(Std::indexOf("abc", "x"), -1);
    EXPECT_EQ(Std::indexOf("abc", "a", 10), -1);
    EXPECT_EQ(Std::lastIndexOf("a.b.c", "."), 3);
    EXPECT_EQ(Std::lastIndexOf("a.b.c", ".", 2), 1);
    EXPECT_EQ(Std::lastIndexOf("a.b.c", ".", -1), -1);
    // Empty fields are kept, and splitting an empty string gives one empty field.
    EXPECT_EQ(Std::split("1,,2", ","), (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(Std::split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(Std::trim("  x y \n"), "x y");
    EXPECT_EQ(Std::replace("a::b::c", "::", "."), "a.b.c");
}

TEST(Std, QuoteTokenEscapesAndShortens) {
    // Wraps the bytes in double quotes and writes the null byte, newline, quote, backslash and
    // non-ASCII bytes as \xHH. Past a length limit it cuts the text and appends the byte count,
    // and the default limit keeps even ten million bytes under 100 characters.
    EXPECT_EQ(Std::quoteToken("abc"), "\"abc\"");
    EXPECT_EQ(Std::quoteToken(std::string("a\0\n\"\\\xFF", 6)), "\"a\\x00\\x0A\\x22\\x5C\\xFF\"");
    EXPECT_EQ(Std::quoteToken("abcdef", 3), "\"abc\"... (6 bytes)");
    const std::string huge(10'000'000, 'x');
    EXPECT_LT(Std::quoteToken(huge).size(), 100u);
}
