/*
 * Checks platform::Dynamic, a variant value that can hold null, booleans, integers, floats,
 * strings, arrays, records and shared-pointer objects. The tests cover its text forms, its
 * conversions, its equality rules, how copies of arrays and records alias one container, and how
 * objects are recovered by type. Copies of an array or record share it, and equality between them
 * compares identity, so only clone yields a distinct container. Objects derived from
 * platform::DynamicObject print through their own toString; other held types print as "[object]".
 */
#include "platform/Dynamic.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Dynamic;

namespace {
// Overrides toString so the object test can see that Dynamic takes an object's text from
// DynamicObject.
struct Base : platform::DynamicObject {
    std::string toString() const override { return "base"; }
};
// Adds no text of its own, so a Derived held in a Dynamic must print the base's "base", and casts
// must reach both Base and DynamicObject.
struct Derived : Base {
    int value = 7;
};
// Has no DynamicObject base, to show that any shared pointer can be held: a cast to its exact type
// works, other casts give null.
struct Plain {
    int value = 3;
};
} // namespace

TEST(Dynamic, KindsAndText) {
    EXPECT_TRUE(Dynamic().isNull());
    EXPECT_TRUE(Dynamic(nullptr).isNull());
    // A null C string counts as null, not as an empty string.
    EXPECT_TRUE(Dynamic(static_cast<const char*>(nullptr)).isNull());
    EXPECT_EQ(Dynamic().toString(), "null");
    EXPECT_EQ(Dynamic(true).toString(), "true");
    EXPECT_EQ(Dynamic(5).toString(), "5");
    EXPECT_TRUE(Dynamic(5).isInt());
    // A whole float prints without a fraction yet keeps its float kind: 16.0 shows "16" while
    // isFloat holds.
    EXPECT_EQ(Dynamic(16.0).toString(), "16");
    EXPECT_TRUE(Dynamic(16.0).isFloat());
    EXPECT_EQ(Dynamic(0.5).toString(), "0.5");
    EXPECT_EQ(Dynamic("hi").toString(), "hi");
    EXPECT_TRUE(Dynamic("hi").isString());
    // An unsigned value above INT32_MAX must come back as the same 32 bits read as a signed,
    // negative int.
    EXPECT_EQ(Dynamic(0xFF112233u).asInt(), static_cast<std::int32_t>(0xFF112233u));
    EXPECT_EQ(Dynamic::array({1, "a", 2.5}).toString(), "[1,a,2.5]");
    Dynamic r = Dynamic::record();
    EXPECT_EQ(r.toString(), "{}");
    r.set("b", 1);
    r.set("a", "x");
    // Record text keeps insertion order, b before a, not sorted key order.
    EXPECT_EQ(r.toString(), "{ b : 1, a : x }");
}

TEST(Dynamic, Conversions) {
    // asInt truncates, so 2.9 gives 2, and NaN gives 0; strings parse with a hex prefix, and an
    // unparsable string gives 0 as an int but NaN as a float.
    EXPECT_EQ(Dynamic(2.9).asInt(), 2);
    EXPECT_EQ(Dynamic(std::nan("")).asInt(), 0);
    EXPECT_EQ(Dynamic("0x10").asInt(), 16);
    EXPECT_EQ(Dynamic("zz").asInt(), 0);
    EXPECT_TRUE(std::isnan(Dynamic("zz").asFloat()));
    EXPECT_DOUBLE_EQ(Dynamic(true).asFloat(), 1.0);
    EXPECT_DOUBLE_EQ(Dynamic().asFloat(), 0.0);
    // Zero and the empty string are false; any nonzero float and any array, even an empty one, are
    // true.
    EXPECT_FALSE(Dynamic(0).asBool());
    EXPECT_FALSE(Dynamic("").asBool());
    EXPECT_TRUE(Dynamic(0.1).asBool());
    EXPECT_TRUE(Dynamic::array().asBool());
    EXPECT_EQ(Dynamic(3.5).asString(), "3.5");
}

TEST(Dynamic, Equality) {
    // Ints and floats compare by value, but other kinds never mix: 1 against "1", 0 against null
    // and false against 0 all differ.
    EXPECT_EQ(Dynamic(1), Dynamic(1.0));
    EXPECT_EQ(Dynamic(), Dynamic(nullptr));
    EXPECT_EQ(Dynamic("a"), Dynamic(std::string("a")));
    EXPECT_NE(Dynamic(1), Dynamic("1"));
    EXPECT_NE(Dynamic(0), Dynamic());
    EXPECT_NE(Dynamic(false), Dynamic(0));
    EXPECT_NE(Dynamic::array(), Dynamic::array()); // identity
    Dynamic a = Dynamic::array();
    // A plain copy shares the array and compares equal; clone makes a new array that compares
    // unequal even with the same contents.
    Dynamic b = a;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, a.clone());
}

TEST(Dynamic, ArraysAndRecordsAreShared) {
    Dynamic a = Dynamic::array({1});
    Dynamic alias = a;
    alias.push(2);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a.at(1), Dynamic(2));
    // Reading past the end yields null rather than failing.
    EXPECT_TRUE(a.at(5).isNull());

    Dynamic r = Dynamic::record("HighScore");
    Dynamic ralias = r;
    ralias.set("name", "ABC");
    ralias.set("score", 100);
    ralias.set("name", "XYZ"); // replaced in place, order kept
    // Setting "name" again keeps its first position, so the keys stay name, then score.
    EXPECT_EQ(r.recordPtr()->keys(), (std::vector<std::string>{"name", "score"}));
    EXPECT_EQ(r.get("name").asString(), "XYZ");
    EXPECT_EQ(r.recordPtr()->className, "HighScore");
    // A missing key reads as null; remove returns true because the key was present.
    EXPECT_TRUE(r.get("missing").isNull());
    EXPECT_TRUE(r.recordPtr()->remove("name"));
    EXPECT_FALSE(r.has("name"));
    EXPECT_TRUE(Dynamic(5).get("x").isNull()); // not a record: harmless
}

TEST(Dynamic, ObjectsCastToTheirBases) {
    auto derived = std::make_shared<Derived>();
    Dynamic d(derived);
    EXPECT_TRUE(d.isObject());
    // as<T> hands back the held pointer for the exact type and for each of its bases.
    EXPECT_EQ(d.as<Derived>(), derived);
    EXPECT_EQ(d.as<Base>().get(), derived.get());
    EXPECT_EQ(d.as<platform::DynamicObject>().get(), derived.get());
    EXPECT_EQ(d.toString(), "base");
    // The same object wrapped through a base-typed pointer compares equal, so object equality goes
    // by the address held.
    EXPECT_EQ(Dynamic(derived), Dynamic(std::static_pointer_cast<Base>(derived)));

    auto plain = std::make_shared<Plain>();
    Dynamic p(plain);
    EXPECT_EQ(p.as<Plain>(), plain);
    // A cast to an unrelated type yields null, not a reinterpretation.
    EXPECT_EQ(p.as<Derived>(), nullptr);
    EXPECT_EQ(p.toString(), "[object]");
    // An empty shared_ptr becomes null, and as<T> on a non-object gives null.
    EXPECT_TRUE(Dynamic(std::shared_ptr<Plain>()).isNull());
    EXPECT_EQ(Dynamic(5).as<Plain>(), nullptr);
}
