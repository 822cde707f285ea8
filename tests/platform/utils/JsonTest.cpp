/*
 * Checks that parseJson turns JSON text into Dynamic values: ints, floats, bools, strings, nulls,
 * arrays and records. It also checks that parseJson returns nothing for text that is not exactly
 * one JSON value or that nests deeper than kMaxJsonDepth.
 */
#include "platform/utils/Json.h"

#include <gtest/gtest.h>

#include <string>

using platform::Dynamic;
using platform::parseJson;

TEST(JsonTest, ReadsValuesIntoDynamics) {
    // "low" is -2^31, the smallest 32-bit int, while "big" is above the 32-bit maximum. "key"
    // appears twice.
    const auto doc = parseJson(R"({"frames": [{"x": 3, "w": 2.5, "rotated": true, "name": "a"}, null],
                                   "big": 3000000000, "low": -2147483648, "key": 1, "key": 2})");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->isRecord());
    const Dynamic frames = doc->get("frames");
    ASSERT_TRUE(frames.isArray());
    ASSERT_EQ(frames.size(), 2u);
    const Dynamic first = frames.at(0);
    EXPECT_TRUE(first.get("x").isInt());
    EXPECT_EQ(first.get("x").asInt(), 3);
    EXPECT_DOUBLE_EQ(first.get("w").asFloat(), 2.5);
    EXPECT_TRUE(first.get("rotated").isBool() && first.get("rotated").asBool());
    EXPECT_EQ(first.get("name").asString(), "a");
    EXPECT_TRUE(frames.at(1).isNull());
    // Whole numbers beyond 32 bits stay exact as floats; a key given twice keeps its last value.
    EXPECT_TRUE(doc->get("big").isFloat());
    EXPECT_DOUBLE_EQ(doc->get("big").asFloat(), 3000000000.0);
    EXPECT_TRUE(doc->get("low").isInt());
    EXPECT_EQ(doc->get("key").asInt(), 2);
    // Four keys remain (frames, big, low, key), since the repeated key does not add an entry.
    EXPECT_EQ(doc->recordPtr()->size(), 4u);
}

TEST(JsonTest, RefusesWhatIsNotOneJsonValueOrNestsTooDeep) {
    // Empty text, an unclosed record, a missing value, a trailing second value, single quotes, a
    // number too large for a double and a cut-off literal.
    for (const char* text : {"", "{", "{\"a\": }", "[1, 2] 3", "{'a': 1}", "1e999", "nul"})
        EXPECT_FALSE(parseJson(text)) << text;
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Exactly kMaxJsonDepth nested arrays parse; one more is refused.
    EXPECT_TRUE(parseJson(nested(platform::kMaxJsonDepth)));
    EXPECT_FALSE(parseJson(nested(platform::kMaxJsonDepth + 1)));
    EXPECT_FALSE(parseJson(nested(100000))); // no stack overflow either way
}
