/*
 * Checks the tagged text that Serializer writes and reads for Dynamic values. It covers the exact
 * text for each kind, the shared string table that turns repeated strings into R references, and
 * round trips that keep kind and key order. It also covers registered classes carried as objects,
 * and the errors and size limits applied by both reader and writer. The class registry is static
 * Serializer state shared across tests, and the class test removes ScoreRow again before it ends.
 */
#include "platform/net/Serializer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformError.h"

using namespace platform;

namespace {

// A game-side class that travels inside a Dynamic as a real object.
struct ScoreRow {
    std::string initials;
    std::int32_t score = 0;
};

// Registers ScoreRow with a writer lambda that fills a record in field order and a reader lambda
// that rebuilds the object. Once registered, a ScoreRow inside a Dynamic is written with the c tag
// and read back with as<ScoreRow>().
void registerScoreRow() {
    Serializer::registerClass<ScoreRow>(
        "ScoreRow",
        [](const ScoreRow& row, Dynamic::Record& fields) {
            fields.set("initials", row.initials);
            fields.set("score", row.score);
        },
        [](const Dynamic::Record& fields) -> std::shared_ptr<ScoreRow> {
            // Returning nullptr here makes the reader keep the value as a plain record carrying
            // the class name, as the "refused" case in the class test shows.
            if (!fields.get("initials").isString() || !fields.get("score").isInt()) return nullptr;
            auto row = std::make_shared<ScoreRow>();
            row->initials = fields.get("initials").asString();
            row->score = fields.get("score").asInt();
            return row;
        });
}

// An empty className gives a plain record, written with the o tag. A non-empty one is written with
// the c tag and the name first. Fields are set in list order, and that order is what the writer
// emits.
Dynamic record(std::initializer_list<std::pair<const char*, Dynamic>> fields, std::string className = {}) {
    Dynamic r = Dynamic::record(std::move(className));
    for (const auto& [name, value] : fields) r.set(name, value);
    return r;
}

} // namespace

TEST(Serializer, WritesEachKindInTheTaggedForm) {
    // Zero has its own tag z instead of i0, and a whole double drops its fraction (5.0 gives d5).
    // NaN and both infinities get single-letter tags. Strings are percent-encoded, and the count
    // is the length of the encoded text: "a b/é%" is 6 characters but encodes to a, %20, b, %2F,
    // %C3%A9, %25, which is 1+3+1+3+6+3 = 17. Arrays close with h and records with g.
    const std::vector<std::pair<Dynamic, std::string>> cases = {
        {Dynamic(), "n"},
        {Dynamic(true), "t"},
        {Dynamic(false), "f"},
        {Dynamic(0), "z"},
        {Dynamic(-12), "i-12"},
        {Dynamic(2147483647), "i2147483647"},
        {Dynamic(0.7), "d0.7"},
        {Dynamic(5.0), "d5"},
        {Dynamic(-0.0), "d-0"},
        {Dynamic(1e100), "d1e+100"},
        {Dynamic(std::numeric_limits<double>::quiet_NaN()), "k"},
        {Dynamic(-std::numeric_limits<double>::infinity()), "m"},
        {Dynamic(std::numeric_limits<double>::infinity()), "p"},
        {Dynamic(""), "y0:"},
        {Dynamic("a b/é%"), "y17:a%20b%2F%C3%A9%25"},
        {Dynamic("keep-_.!~*'()"), "y13:keep-_.!~*'()"},
        {Dynamic::array({1, "x", Dynamic()}), "ai1y1:xnh"},
        {record({{"volume", 0.5}, {"mute", false}}), "oy6:volumed0.5y4:mutefg"},
        {record({{"PlayerInitials", "ABC"}, {"PlayerScore", 1200}}, "HighScoreData"),
         "cy13:HighScoreDatay14:PlayerInitialsy3:ABCy11:PlayerScorei1200g"},
    };
    // The expected text is streamed into the failure message so a failing case can be told apart.
    for (const auto& [value, text] : cases) EXPECT_EQ(Serializer::serialize(value), text) << text;
}

TEST(Serializer, WritesRepeatedStringsAsReferences) {
    // Names and values share one table, in order of first appearance.
    const Dynamic rows =
        Dynamic::array({record({{"name", "ABC"}}), record({{"name", "ABC"}, {"ABC", "name"}})});
    // Keys and values share one table. The first record writes "name" (index 0) and "ABC" (index
    // 1) in full. The second record then writes R0 for the key name, R1 for its value, R1 for the
    // key ABC and R0 for its value.
    EXPECT_EQ(Serializer::serialize(rows), "aoy4:namey3:ABCgoR0R1R1R0gh");
    const Dynamic back = Serializer::unserialize("aoy4:namey3:ABCgoR0R1R1R0gh");
    EXPECT_EQ(back.at(1).get("ABC").asString(), "name");
    EXPECT_EQ(back.at(1).get("name").asString(), "ABC");
}

TEST(Serializer, RoundTripsEveryKindWithTypeAndOrderKept) {
    Dynamic nested = Dynamic::array({Dynamic::array({}), record({}), Dynamic::array({Dynamic::array({7})})});
    Dynamic original = record({{"zeta", 1},
                               {"alpha", 1.0},
                               {"unicode", "Grüße, 世界 🎮 \"quoted\" 100%"},
                               {"empty", ""},
                               {"nothing", Dynamic()},
                               {"flags", Dynamic::array({true, false})},
                               {"nested", nested},
                               {"row", record({{"b", 2}, {"a", 1}}, "HighScoreData")}});
    const Dynamic back = Serializer::unserialize(Serializer::serialize(original));
    ASSERT_TRUE(back.isRecord());
    // The key "zeta" was inserted before "alpha", so equal key lists show that insertion order is
    // kept rather than sorted order.
    EXPECT_EQ(back.recordPtr()->keys(), original.recordPtr()->keys());
    // Both zeta and alpha hold the number 1. One must stay an int and the other a float, so the
    // writer's i and d tags have to survive the round trip.
    EXPECT_TRUE(back.get("zeta").isInt());
    EXPECT_TRUE(back.get("alpha").isFloat());
    EXPECT_EQ(back.get("unicode").asString(), "Grüße, 世界 🎮 \"quoted\" 100%");
    EXPECT_TRUE(back.get("empty").isString());
    EXPECT_TRUE(back.has("nothing"));
    EXPECT_TRUE(back.get("nothing").isNull());
    EXPECT_TRUE(back.get("flags").at(0).asBool());
    EXPECT_EQ(back.get("nested").at(2).at(0).at(0).asInt(), 7);
    EXPECT_TRUE(back.get("nested").at(1).isRecord());
    EXPECT_EQ(back.get("row").recordPtr()->className, "HighScoreData");
    EXPECT_EQ(back.get("row").recordPtr()->keys(), (std::vector<std::string>{"b", "a"}));
    // Serializing what was read gives identical text, so nothing is lost between the two runs.
    EXPECT_EQ(Serializer::serialize(back), Serializer::serialize(original));

    // Bytes that are not UTF-8 survive too.
    const std::string raw("\x00\xff\x80z", 4);
    // The string holds a NUL byte and invalid UTF-8. It is built with an explicit length of 4 so
    // the NUL is not taken as its end.
    EXPECT_EQ(Serializer::unserialize(Serializer::serialize(Dynamic(raw))).asString(), raw);
}

TEST(Serializer, DoublesReadBackExactly) {
    // The list includes the smallest subnormal and DBL_MAX. Exact equality means the writer must
    // emit enough digits for each double to parse back to the same bits.
    for (const double d :
         {0.1, 1.0 / 3.0, -2.5e-300, 5e-324, DBL_MAX, -DBL_MAX, 0.7 * 3, 123456789.123456789}) {
        const Dynamic back = Serializer::unserialize(Serializer::serialize(Dynamic(d)));
        EXPECT_EQ(back.asFloat(), d);
    }
    EXPECT_TRUE(std::signbit(Serializer::unserialize("d-0").asFloat()));
    EXPECT_TRUE(std::isnan(Serializer::unserialize("k").asFloat()));
    // The reader accepts an explicit plus sign and an uppercase exponent, even though the writer
    // produces the lowercase form "1e+100".
    EXPECT_EQ(Serializer::unserialize("d+1.5E2").asFloat(), 150.0);
}

TEST(Serializer, RegisteredClassesTravelAsObjects) {
    registerScoreRow();
    auto row = std::make_shared<ScoreRow>();
    row->initials = "ZED";
    row->score = 4500;
    // The class's own field order, initials then score, is what appears after the class name.
    const std::string text = Serializer::serialize(Dynamic::array({Dynamic(row)}));
    EXPECT_EQ(text, "acy8:ScoreRowy8:initialsy3:ZEDy5:scorei4500gh");
    const auto back = Serializer::unserialize(text).at(0).as<ScoreRow>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->initials, "ZED");
    EXPECT_EQ(back->score, 4500);

    // Fields the class refuses, and a class unknown here, read back as records: nothing is lost.
    const Dynamic refused = Serializer::unserialize("cy8:ScoreRowy8:initialsi5g");
    ASSERT_TRUE(refused.isRecord());
    EXPECT_EQ(refused.recordPtr()->className, "ScoreRow");
    EXPECT_EQ(refused.get("initials").asInt(), 5);
    // unregisterClass reports whether a registration was removed, so a second call for the same
    // name returns false.
    EXPECT_TRUE(Serializer::unregisterClass("ScoreRow"));
    EXPECT_FALSE(Serializer::unregisterClass("ScoreRow"));
    const Dynamic unknown = Serializer::unserialize(text).at(0);
    EXPECT_EQ(unknown.recordPtr()->className, "ScoreRow");
    // An unknown class read as a record writes back to the very same text as the registered object
    // did.
    EXPECT_EQ(Serializer::serialize(Dynamic::array({unknown})), text);

    EXPECT_THROW(Serializer::serialize(Dynamic(row)), PlatformError); // no longer registered
}

TEST(Serializer, RefusesDamagedTextWithTheReasonAndPosition) {
    // Messages are matched as substrings. The position given is where the failing item starts: the
    // tag for "i2147483648" (0), the number just after the tag for "d" (1), and the second value
    // for "nn" (1).
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "unexpected end of data at position 0"},
        {"x", "unsupported tag \"x\" at position 0"},
        {"l", "unsupported tag \"l\""},
        {"\x01", "unsupported tag \"\\x01\""},
        {"i", "unexpected end of data"},
        {"i-", "unexpected end of data"},
        {"iq", "a number was expected"},
        {"i2147483648", "integer out of range at position 0"},
        {"i99999999999999999999999", "integer out of range"},
        {"d", "bad number at position 1"},
        {"d1e999", "bad number"},
        {"d1.2.3", "bad number"},
        {"y5:abc", "string runs past the end of data"},
        {"y3:a%Z", "bad escape in a string"},
        {"y2:a%", "bad escape in a string"},
        {"y-1:", "a number was expected"},
        {"y1", "unexpected end of data"},
        {"y1-a", "':' was expected"},
        {"R0", "string reference 0 out of range"},
        {"ai1", "unexpected end of data"},
        {"oy1:a", "unexpected end of data"},
        {"oi1i2g", "a string was expected"},
        {"cy0:g", "empty class name"},
        {"nn", "unexpected data after the end at position 1"},
        {"ozg", "a string was expected"},
    };
    // Any exception other than PlatformError escapes the loop and fails the test. Reaching
    // ADD_FAILURE means the damaged text was accepted.
    for (const auto& [text, message] : cases) {
        try {
            Serializer::unserialize(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << " -> " << e.what();
        }
    }
}

TEST(Serializer, ReadingAndWritingStayBounded) {
    // Too deep, either way.
    const std::string deep(Serializer::kMaxDepth + 2, 'a');
    EXPECT_THROW(Serializer::unserialize(deep), PlatformError);
    Dynamic self = Dynamic::array();
    // The array now holds itself, so the writer must refuse it rather than recurse without end.
    self.push(self);
    EXPECT_THROW(Serializer::serialize(self), PlatformError);
    self.arrayPtr()->clear(); // break the cycle

    // A long string referenced over and over would decode to far more than the text holds.
    std::string bomb = "ay" + std::to_string(1 << 20) + ":" + std::string(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) bomb += "R0";
    bomb += "h";
    try {
        Serializer::unserialize(bomb);
        ADD_FAILURE() << "accepted";
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("too much string data"), std::string::npos) << e.what();
    }

    // Shared parts written in full grow quickly; the writer stops at its size limit.
    Dynamic wide = Dynamic::array({std::string(1000, 'x')});
    // The array holds no references, so after 30 doublings a full write would repeat the
    // 1000-character leaf 2^30 times, roughly 10^12 bytes. The writer has to throw once it passes
    // its output limit.
    for (int level = 0; level < 30; ++level) wide = Dynamic::array({wide, wide});
    EXPECT_THROW(Serializer::serialize(wide), PlatformError);

    // The input is refused for its length alone, even though each n is a valid value.
    EXPECT_THROW(Serializer::unserialize(std::string(Serializer::kMaxTextSize + 1, 'n')), PlatformError);
}

// Records read in linear time: a save with hundreds of thousands of fields (within the size
// limit) loads at once, in its written order, a repeated name keeping its first place.
TEST(Serializer, RecordsWithManyFieldsReadInLinearTime) {
    constexpr int kFields = 300'000;
    std::string text = "o";
    for (int i = 0; i < kFields; ++i) {
        const std::string name = "f" + std::to_string(i);
        // Entry i is written as, for example, "y2:f0t" for i = 0. Even indices get true and odd
        // indices get false.
        text += "y" + std::to_string(name.size()) + ":" + name + (i % 2 == 0 ? "t" : "f");
    }
    // R0 is the first string in the table, "f0". Setting it again changes the value to -1 but
    // keeps both its first place and the field count at kFields.
    text += "R0i-1g"; // f0 again
    ASSERT_LE(text.size(), Serializer::kMaxTextSize);
    const Dynamic read = Serializer::unserialize(text);
    const auto fields = read.recordPtr();
    ASSERT_EQ(fields->size(), static_cast<std::size_t>(kFields));
    EXPECT_EQ(fields->begin()->first, "f0");
    EXPECT_EQ(fields->begin()->second.asInt(), -1);
    EXPECT_EQ(std::prev(fields->end())->first, "f299999");
    // 1234 is even, so f1234 was written as t. 1235 is odd, so f1235 was written as f.
    EXPECT_TRUE(read.get("f1234").isBool());
    EXPECT_FALSE(read.get("f1235").asBool());
}

// What the writer accepts the reader reads back: the value count and the decoded text (repeated
// strings counted each time) are limited when writing as they are when reading.
TEST(Serializer, TheWriterRefusesWhatTheReaderWouldRefuse) {
    const std::vector<std::pair<Dynamic, std::string>> cases = [] {
        std::vector<std::pair<Dynamic, std::string>> list;
        Dynamic many = Dynamic::array();
        // These kMaxValues nulls, plus the array holding them, come to one value more than the
        // limit.
        many.arrayPtr()->assign(Serializer::kMaxValues, Dynamic());
        list.emplace_back(many, "too many values");
        Dynamic repeated = Dynamic::array();
        const std::string chunk(1 << 20, 'x');
        // Each chunk would be written once and then referenced. The decoded total is still
        // kMaxDecodedBytes / 2^20 + 1 MiB, which is over the limit, so the writer must count
        // references as the reader does.
        repeated.arrayPtr()->assign(Serializer::kMaxDecodedBytes / chunk.size() + 1, Dynamic(chunk));
        list.emplace_back(repeated, "too much text");
        return list;
    }();
    for (const auto& [value, message] : cases) {
        try {
            const std::string text = Serializer::serialize(value);
            ADD_FAILURE() << "written (" << text.size() << " bytes)";
            // This runs only if the writer wrongly accepted the value, and it checks whether the
            // reader would have agreed.
            EXPECT_NO_THROW(Serializer::unserialize(text));
        } catch (const PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Just inside both limits: written and read back.
    Dynamic edge = Dynamic::array();
    // kMaxValues - 1 nulls plus the outer array make exactly kMaxValues values, which both sides
    // accept.
    edge.arrayPtr()->assign(Serializer::kMaxValues - 1, Dynamic());
    EXPECT_EQ(Serializer::unserialize(Serializer::serialize(edge)).arrayPtr()->size(),
              Serializer::kMaxValues - 1);
}
