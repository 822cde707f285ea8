/*
 * Exercises name-based reflection. Creature registers fields, a property backed by a setter, a
 * read-only getter and methods in a static PropertyTable chained onto Reflectable's. Dragon chains
 * onto Creature's table, adds entries and replaces "health" with a computed property. The tests
 * read and write through Reflect by plain name and by dotted path, call methods with Dynamic
 * argument lists, check that derived tables inherit and override base entries, and round-trip
 * objects through Dynamic and sharedFromThis.
 */
#include "flixkit/Reflect.h"

#include <gtest/gtest.h>

#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {

enum class Mood { CALM, ANGRY };

class Creature : public Reflectable {
    FLX_CLASS_NAME(Creature)

public:
    int health = 10;
    bool alive = true;
    double speed = 1;
    int setSpeedCalls = 0;
    std::uint32_t color = 0xFFFFFFFF;
    std::string name = "bob";
    Mood mood = Mood::CALM;
    Ref<FlxPoint> scale = FlxPoint::get(1, 1);

    // Doubling the value and counting calls lets tests tell a write through the setter apart from
    // a direct field write.
    double set_speed(double v) {
        ++setSpeedCalls;
        return speed = v * 2;
    }
    int get_double() const { return health * 2; }
    void hurt(double amount) { health -= static_cast<int>(amount); }
    int add(int a, int b) { return a + b; }
    void kill() { alive = false; }

    // The function-local static builds the table once, on first use, starting from Reflectable's
    // entries.
    static const PropertyTable& properties() {
        static const PropertyTable table = PropertyTable::Builder<Creature>(Reflectable::properties())
                                               .field("health", &Creature::health)
                                               .field("alive", &Creature::alive)
                                               .property("speed", &Creature::speed, &Creature::set_speed)
                                               .field("color", &Creature::color)
                                               .field("name", &Creature::name)
                                               .field("mood", &Creature::mood)
                                               .field("scale", &Creature::scale)
                                               .readOnly("double", &Creature::get_double)
                                               .method("hurt", &Creature::hurt)
                                               .method("add", &Creature::add)
                                               .method("kill", &Creature::kill)
                                               .build();
        return table;
    }
    // Returning this class's table from the virtual lets a lookup through a base reference still
    // find Creature's entries.
    const PropertyTable& propertyTable() const override { return properties(); }
};

class Dragon : public Creature {
    FLX_CLASS_NAME(Dragon)

public:
    int fire = 3;
    static const PropertyTable& properties() {
        // Dragon's table builds on Creature's, so entries it does not name are inherited and
        // same-named ones replace the base entry.
        static const PropertyTable table =
            PropertyTable::Builder<Dragon>(Creature::properties())
                .field("fire", &Dragon::fire)
                // Overrides the base entry: a dragon's health reads doubled.
                .property(
                    "health", [](const Dragon& d) { return d.health * 2; },
                    [](Dragon& d, const Dynamic& v) { d.health = v.asInt() / 2; })
                .method("roar",
                        [](Dragon& d, const std::vector<Dynamic>& args) -> Dynamic {
                            // With no arguments roar returns fire plus 0; the first argument, if
                            // given, is read as an int.
                            return d.fire + (args.empty() ? 0 : args[0].asInt());
                        })
                .build();
        return table;
    }
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace

TEST(Reflect, FieldsPropertiesAndConversions) {
    auto c = std::make_shared<Creature>();
    EXPECT_EQ(Reflect::getProperty(*c, "health"), Dynamic(10));
    // 4.9 is truncated to 4 on the way into the int field.
    EXPECT_TRUE(Reflect::setProperty(*c, "health", 4.9)); // doubles truncate into ints
    EXPECT_EQ(c->health, 4);
    EXPECT_TRUE(Reflect::setProperty(*c, "speed", 3));
    EXPECT_EQ(c->speed, 6);
    EXPECT_EQ(c->setSpeedCalls, 1);
    // setField writes the member directly and bypasses set_speed: speed becomes 3 and the call
    // count stays at 1.
    EXPECT_TRUE(Reflect::setField(*c, "speed", 3));
    EXPECT_EQ(c->speed, 3);
    EXPECT_EQ(c->setSpeedCalls, 1);
    EXPECT_TRUE(Reflect::setProperty(*c, "color", 0xFF00FF00u));
    EXPECT_EQ(c->color, 0xFF00FF00u);
    // 4278190335.0 equals 0xFF0000FF, so a double holding an exact colour converts to the uint32
    // field.
    EXPECT_TRUE(Reflect::setProperty(*c, "color", 4278190335.0));
    EXPECT_EQ(c->color, 0xFF0000FFu);
    EXPECT_TRUE(Reflect::setProperty(*c, "name", "ann"));
    EXPECT_EQ(Reflect::getProperty(*c, "name").asString(), "ann");
    // 1 maps to the second enumerator, ANGRY.
    EXPECT_TRUE(Reflect::setProperty(*c, "mood", 1));
    EXPECT_EQ(c->mood, Mood::ANGRY);
    EXPECT_TRUE(Reflect::setProperty(*c, "alive", false));
    EXPECT_FALSE(c->alive);
    // health is 4 at this point, so the getter returns 4 * 2 = 8.
    EXPECT_EQ(Reflect::getProperty(*c, "double"), Dynamic(8));
    EXPECT_FALSE(Reflect::setProperty(*c, "double", 1)); // read-only
    EXPECT_FALSE(Reflect::setProperty(*c, "nope", 1));
    EXPECT_TRUE(Reflect::getProperty(*c, "nope").isNull());
}

TEST(Reflect, DottedPaths) {
    auto c = std::make_shared<Creature>();
    EXPECT_TRUE(Reflect::hasProperty(*c, "scale.x"));
    EXPECT_TRUE(Reflect::setProperty(*c, "scale.x", 2.5));
    EXPECT_EQ(c->scale->x, 2.5);
    EXPECT_EQ(Reflect::getProperty(*c, "scale.x").asFloat(), 2.5);
    // "health" is an int, so a path that continues past it reports no property.
    EXPECT_FALSE(Reflect::hasProperty(*c, "health.x")); // not an object
    EXPECT_FALSE(Reflect::setProperty(*c, "scale.z", 1));
    // A null object partway along the path makes reads return null and writes fail.
    c->scale = nullptr;
    EXPECT_TRUE(Reflect::getProperty(*c, "scale.x").isNull());
    EXPECT_FALSE(Reflect::setProperty(*c, "scale.x", 1));
}

TEST(Reflect, ObjectsCanBeAssignedByName) {
    auto c = std::make_shared<Creature>();
    auto p = FlxPoint::get(4, 5);
    EXPECT_TRUE(Reflect::setProperty(*c, "scale", p));
    EXPECT_EQ(c->scale, p);
    EXPECT_TRUE(Reflect::setProperty(*c, "scale", nullptr));
    EXPECT_EQ(c->scale, nullptr);
}

TEST(Reflect, Methods) {
    auto c = std::make_shared<Creature>();
    // hurt(3) takes health from 10 to 7. A void method yields a null Dynamic, not an empty result.
    EXPECT_TRUE(Reflect::callMethod(*c, "hurt", {3})->isNull());
    EXPECT_EQ(c->health, 7);
    EXPECT_EQ(*Reflect::callMethod(*c, "add", {2, 5}), Dynamic(7));
    // add(2) receives b = 0, giving 2.
    EXPECT_EQ(*Reflect::callMethod(*c, "add", {2}), Dynamic(2)); // missing arguments arrive as 0
    Reflect::callMethod(*c, "kill");
    EXPECT_FALSE(c->alive);
    // An unknown method gives an empty optional, which differs from the null Dynamic of a void
    // call.
    EXPECT_FALSE(Reflect::callMethod(*c, "fly").has_value());
    EXPECT_TRUE(Reflect::hasMethod(*c, "kill"));
}

TEST(Reflect, TablesChainToTheBase) {
    auto d = std::make_shared<Dragon>();
    EXPECT_EQ(d->className(), "Dragon");
    EXPECT_EQ(d->propertyTable().className(), "Dragon");
    EXPECT_EQ(Reflect::getProperty(*d, "fire"), Dynamic(3));
    // The override reads 10 * 2 = 20, and writing 30 stores 30 / 2 = 15.
    EXPECT_EQ(Reflect::getProperty(*d, "health"), Dynamic(20)); // overridden entry wins
    EXPECT_TRUE(Reflect::setProperty(*d, "health", 30));
    EXPECT_EQ(d->health, 15);
    EXPECT_TRUE(Reflect::setProperty(*d, "speed", 1)); // inherited
    EXPECT_EQ(d->speed, 2);
    // fire 3 plus argument 2 gives 5.
    EXPECT_EQ(*Reflect::callMethod(*d, "roar", {2}), Dynamic(5));
    Reflect::callMethod(*d, "kill");
    EXPECT_FALSE(d->alive);
    const auto names = d->propertyTable().propertyNames();
    // An overridden name appears only once in the merged name list.
    EXPECT_EQ(std::count(names.begin(), names.end(), "health"), 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "fire"), names.end());
}

TEST(Reflect, SharedFromThisAndDynamicRoundTrip) {
    auto d = std::make_shared<Dragon>();
    Reflectable& asRoot = *d;
    EXPECT_EQ(asRoot.sharedFromThis<Dragon>(), d);
    // A Dragon is not a FlxPoint, so the typed lookup yields null.
    EXPECT_EQ(asRoot.sharedFromThis<FlxPoint>(), nullptr);
    Dynamic value(d);
    EXPECT_EQ(value.as<Creature>().get(), d.get());
    EXPECT_EQ(Reflect::object(value).get(), static_cast<Reflectable*>(d.get()));
    EXPECT_EQ(value.toString(), "[object Dragon]");
    Dragon onStack;
    // An object not owned by a shared_ptr has no shared owner to hand out, so the result is null.
    EXPECT_EQ(onStack.sharedFromThis<Dragon>(), nullptr);
}
