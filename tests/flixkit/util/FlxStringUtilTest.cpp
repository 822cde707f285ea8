/*
 * Tests for the FlxStringUtil formatting and parsing helpers. They cover time, money and byte
 * formatting; array and map listing; HTML markup and domain extraction; class-name comparison;
 * number-list parsing; and CSV output from arrays and bitmaps. They also check that getDebugString
 * returns its LabelValuePair entries to the shared pool.
 */
#include "flixkit/util/FlxStringUtil.h"

#include <cmath>
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include <map>

#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"

using namespace flixkit;

TEST(FlxStringUtil, Ticks) {
    // The result is the absolute difference in milliseconds shown in seconds, with trailing zeros
    // dropped: 1500 gives "1.5s", and swapped arguments give the same text.
    EXPECT_EQ(FlxStringUtil::formatTicks(0, 1500), "1.5s");
    EXPECT_EQ(FlxStringUtil::formatTicks(0, 2000), "2s");
    EXPECT_EQ(FlxStringUtil::formatTicks(2000, 0), "2s");
}

TEST(FlxStringUtil, Time) {
    // 3725 s is 62 min 5 s; minutes are not carried into hours.
    EXPECT_EQ(FlxStringUtil::formatTime(3725), "62:05");
    EXPECT_EQ(FlxStringUtil::formatTime(65.5, true), "1:05.50");
    // Hundredths are cut, not rounded: 59.999 stays at 59.99 rather than becoming 1:00.00.
    EXPECT_EQ(FlxStringUtil::formatTime(59.999, true), "0:59.99");
    EXPECT_EQ(FlxStringUtil::formatTime(0), "0:00");
}

TEST(FlxStringUtil, Money) {
    struct Case {
        double amount;
        bool decimals;
        bool english;
        const char* expected;
    };
    // Amounts below 1 lose the leading zero (0.5 gives ".50"), and zero without decimals gives an
    // empty string. The non-English form swaps the group and decimal separators.
    const Case cases[] = {
        {1234567.891, true, true, "1,234,567.89"},
        {1234567.891, true, false, "1.234.567,89"},
        {1000, true, true, "1,000.00"},
        {1.05, true, true, "1.05"},
        {0.5, true, true, ".50"},
        {0, false, true, ""},
        {0, true, true, ".00"},
        {1002003, false, true, "1,002,003"},
        {-1234.5, true, true, "-1,234.50"},
        {5e12, false, true, "5,000,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlxStringUtil::formatMoney(c.amount, c.decimals, c.english), c.expected) << c.amount;
}

TEST(FlxStringUtil, Bytes) {
    // 1536 / 1024 = 1.5 kB; below 1024 the unit is "Bytes". 2^60 stays at 1024 PB, so PB is the
    // largest unit.
    EXPECT_EQ(FlxStringUtil::formatBytes(1536), "1.5kB");
    EXPECT_EQ(FlxStringUtil::formatBytes(500), "500Bytes");
    EXPECT_EQ(FlxStringUtil::formatBytes(1024), "1kB");
    EXPECT_EQ(FlxStringUtil::formatBytes(std::ldexp(1.0, 60)), "1024PB");
    // 1234567 / 1048576 ≈ 1.18, shown with one decimal as 1.2 MB.
    EXPECT_EQ(FlxStringUtil::formatBytes(1234567, 1), "1.2MB");
}

TEST(FlxStringUtil, ArraysAndMaps) {
    EXPECT_EQ(FlxStringUtil::formatArray(Dynamic()), "");
    EXPECT_EQ(FlxStringUtil::formatArray(Dynamic::array()), "");
    // A null element prints as "null".
    EXPECT_EQ(FlxStringUtil::formatArray(Dynamic::array({1, 2.5, "x", nullptr})), "1, 2.5, x, null");
    EXPECT_EQ(FlxStringUtil::formatArray(std::vector<int>{3, 4}), "3, 4");
    Dynamic record = Dynamic::record();
    record.set("b", 1);
    record.set("a", 2);
    // A record lists keys in insertion order (b, a); a std::map lists them sorted (j, k).
    EXPECT_EQ(FlxStringUtil::formatStringMap(*record.recordPtr()), "b, a");
    EXPECT_EQ(FlxStringUtil::formatStringMap(std::map<std::string, int>{{"k", 1}, {"j", 2}}), "j, k");
    EXPECT_EQ(FlxStringUtil::formatStringMap(std::vector<std::string>{}), "");
}

TEST(FlxStringUtil, DigitsAndMarkup) {
    EXPECT_EQ(FlxStringUtil::filterDigits("a1b2-3"), "123");
    // Defaults are size 12 and white. The style tags wrap from the inside out as bold, then
    // italic, then underline.
    EXPECT_EQ(FlxStringUtil::htmlFormat("hi"), "<font size='12' color='#FFFFFF'>hi</font>");
    EXPECT_EQ(FlxStringUtil::htmlFormat("hi", 8, "FF0000", true, true, true),
              "<u><i><b><font size='8' color='#FF0000'>hi</font></b></i></u>");
}

TEST(FlxStringUtil, Domain) {
    // Subdomains and the port are dropped, leaving the last two labels. A single-label host is
    // returned as is, and a file URL gives "local".
    EXPECT_EQ(FlxStringUtil::getDomain("http://www.games.example.com:8080/play/index.html"), "example.com");
    EXPECT_EQ(FlxStringUtil::getDomain("https://example.com/x"), "example.com");
    EXPECT_EQ(FlxStringUtil::getDomain("http://localhost/"), "localhost");
    EXPECT_EQ(FlxStringUtil::getDomain("file:///home/x"), "local");
}

TEST(FlxStringUtil, SameClassName) {
    auto p = FlxPoint::get();
    auto q = FlxPoint::get();
    auto pair = LabelValuePair::weak("a", 1);
    EXPECT_TRUE(FlxStringUtil::sameClassName(p, q));
    EXPECT_TRUE(FlxStringUtil::sameClassName(p, q, false));
    EXPECT_FALSE(FlxStringUtil::sameClassName(p, pair));
    EXPECT_TRUE(FlxStringUtil::sameClassName(1, 2));
    // int and double count as different classes. Records compare by their given name, and two
    // empty Dynamics match.
    EXPECT_FALSE(FlxStringUtil::sameClassName(1, 2.5));
    EXPECT_TRUE(FlxStringUtil::sameClassName(Dynamic::record("Score"), Dynamic::record("Score")));
    EXPECT_TRUE(FlxStringUtil::sameClassName(Dynamic(), Dynamic()));
    // Returns the pooled pair once it is no longer used.
    pair->put();
}

TEST(FlxStringUtil, NumberLists) {
    // Items that do not parse become 0, and a 0x or 0X prefix reads as hex.
    EXPECT_EQ(FlxStringUtil::toIntArray("1, 2,x"), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_EQ(FlxStringUtil::toIntArray("0x10,0XfF,-3"), (std::vector<std::int32_t>{16, 255, -3}));
    EXPECT_EQ(FlxStringUtil::toIntArray(" 0x10"), (std::vector<std::int32_t>{0})); // hex only at the start
    // An empty string yields no array at all rather than an empty one.
    EXPECT_FALSE(FlxStringUtil::toIntArray("").has_value());
    auto floats = FlxStringUtil::toFloatArray("1.5,abc");
    ASSERT_TRUE(floats.has_value());
    ASSERT_EQ(floats->size(), 2u);
    EXPECT_EQ((*floats)[0], 1.5);
    // Float items that do not parse become NaN.
    EXPECT_TRUE(std::isnan((*floats)[1]));
    EXPECT_FALSE(FlxStringUtil::toFloatArray("").has_value());
}

TEST(FlxStringUtil, ArrayToCSV) {
    // Rows are 3 wide and the leftover seventh element is dropped. Inverting swaps 0 and 1 but
    // keeps 2.
    EXPECT_EQ(FlxStringUtil::arrayToCSV({1, 0, 2, 0, 0, 1, 5}, 3), "1, 0, 2\n0, 0, 1");
    EXPECT_EQ(FlxStringUtil::arrayToCSV({1, 0, 2, 0, 0, 1}, 3, true), "0, 1, 2\n1, 1, 0");
    // Width 0, or fewer values than one row, gives an empty string.
    EXPECT_EQ(FlxStringUtil::arrayToCSV({1, 2}, 0), "");
    EXPECT_EQ(FlxStringUtil::arrayToCSV({1, 2}, 3), "");
}

TEST(FlxStringUtil, BitmapToCSV) {
    auto bitmap = std::make_shared<platform::BitmapData>(2, 1);
    bitmap->setPixel32(0, 0, 0xFF000000);
    bitmap->setPixel32(1, 0, 0xFFFFFFFF);
    // The dark pixel maps to 1 and the white one to 0; inverting swaps them.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap), "1, 0");
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap, true), "0, 1");
    // Scale 2 repeats each pixel twice across and the row twice down.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap, false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
    const std::vector<std::int32_t> map{0xFFFFFF};
    // With a colour map, white matches index 0, and black, which is absent from the map, gives -1.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap, false, 1, &map), "-1, 0");
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(nullptr), "");
    // A bitmap display class: a new instance's bitmapData is read.
    EXPECT_EQ(FlxStringUtil::imageToCSV([bitmap] { return std::make_shared<platform::Bitmap>(bitmap); }),
              "1, 0");
    EXPECT_EQ(FlxStringUtil::imageToCSV([] { return std::shared_ptr<platform::Bitmap>(); }), "");
}

TEST(FlxStringUtil, DebugString) {
    // Emptying the pool first makes the count after the call exact.
    LabelValuePair::_pool.clear();
    EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", 1), LabelValuePair::weak("y", 2.5)}),
              "(x: 1 | y: 2.5)");
    EXPECT_EQ(LabelValuePair::_pool.length(), 2); // every pair went back
    // Values show with 3 decimals by default, so 1.23456 becomes 1.235.
    EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("v", 1.23456)}), "(v: 1.235)");
    EXPECT_EQ(
        FlxStringUtil::getDebugString({LabelValuePair::weak("on", true), LabelValuePair::weak("s", "txt"),
                                       LabelValuePair::weak("n", nullptr)}),
        "(on: true | s: txt | n: null)");
    EXPECT_EQ(FlxStringUtil::getDebugString({}), "()");

    auto saved = FlxStringUtil::debuggerPrecision;
    FlxStringUtil::debuggerPrecision = [] { return 1; };
    // The precision comes from debuggerPrecision: with 1 decimal, 1.25 prints as 1.3.
    EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("v", 1.25)}), "(v: 1.3)");
    FlxStringUtil::debuggerPrecision = saved;

    auto pair = LabelValuePair::weak("a", 5);
    pair->put();
    // put clears the label and the value.
    EXPECT_EQ(pair->label, "");
    EXPECT_TRUE(pair->value.isNull());
    LabelValuePair::_pool.clear();
}
