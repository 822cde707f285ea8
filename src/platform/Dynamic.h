#pragma once
// One untyped value: null, bool, 32-bit int, double, string, array, ordered record or a reference
// to an object. Save records, replay values, log arguments and by-name property writes use it.
//
// Arrays and records have reference semantics: copying a Dynamic shares the same array or record,
// as two variables holding one list do. Use clone() for a shallow copy.
//
// Objects travel as a shared_ptr plus their static type. Classes deriving from DynamicObject can be
// read back as any of their bases (as<Base>() uses dynamic_cast); other classes only as the exact
// type they were stored as.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Root for objects that may travel inside a Dynamic and be cast back to their bases.
class DynamicObject {
public:
    virtual ~DynamicObject() = default;
    // The object's text form (what printing a Dynamic holding it shows).
    virtual std::string toString() const { return "[object]"; }
};

class Dynamic {
public:
    using Array = std::vector<Dynamic>;
    class Record;

    enum class Type { Null, Bool, Int, Float, String, Array, Record, Object };

    struct ObjectRef {
        std::shared_ptr<void> ptr;
        std::type_index type = typeid(void);
        std::shared_ptr<DynamicObject> root; // set when the class derives from DynamicObject
    };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool v) : _v(v) {}
    Dynamic(std::int32_t v) : _v(v) {}
    Dynamic(double v) : _v(v) {}
    Dynamic(float v) : _v(static_cast<double>(v)) {}
    Dynamic(const char* v) : _v(std::string(v ? v : "")) {
        if (!v) _v = std::monostate{};
    }
    Dynamic(std::string v) : _v(std::move(v)) {}
    Dynamic(std::string_view v) : _v(std::string(v)) {}
    // Other integer types wrap into 32 bits (colours stored as uint32 read back unchanged).
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, std::int32_t> &&
             !std::is_same_v<T, char>) Dynamic(T v)
        : _v(static_cast<std::int32_t>(static_cast<std::uint32_t>(v))) {}
    Dynamic(std::shared_ptr<Array> a) {
        if (a) _v = std::move(a);
    }
    Dynamic(std::shared_ptr<Record> r) {
        if (r) _v = std::move(r);
    }
    // An object reference; a null pointer gives null.
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, Array> && !std::is_same_v<std::remove_cv_t<T>, Record> &&
             !std::is_void_v<T>) Dynamic(std::shared_ptr<T> object) {
        if (!object) return;
        ObjectRef ref;
        ref.type = typeid(T);
        if constexpr (std::is_base_of_v<DynamicObject, T>) {
            ref.root =
                std::static_pointer_cast<DynamicObject>(std::const_pointer_cast<std::remove_cv_t<T>>(object));
        }
        ref.ptr = std::const_pointer_cast<std::remove_cv_t<T>>(std::move(object));
        _v = std::move(ref);
    }

    // A new array / record (each call makes a distinct one).
    static Dynamic array(std::initializer_list<Dynamic> items = {});
    static Dynamic array(Array items);
    static Dynamic record(std::string className = {});

    Type type() const { return static_cast<Type>(_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isRecord() const { return type() == Type::Record; }
    bool isObject() const { return type() == Type::Object; }

    // Conversions. Numbers: int/double directly, bool as 0/1, strings parsed (0 / NaN when they hold
    // no number), null and everything else 0. asInt goes through the engine's double->int rule.
    bool asBool() const;
    std::int32_t asInt() const;
    double asFloat() const;
    // The string itself for strings, toString() for everything else.
    std::string asString() const;

    // The text form: null -> "null", bools "true"/"false", ints decimal, doubles "%.15g",
    // arrays "[a,b]", records "{ a : 1, b : x }", objects through their toString().
    std::string toString() const;

    // Arrays and records (null when the value is of another kind).
    std::shared_ptr<Array> arrayPtr() const;
    std::shared_ptr<Record> recordPtr() const;
    // The object as T: null when not an object or not a T.
    template <class T> std::shared_ptr<T> as() const {
        const ObjectRef* ref = std::get_if<ObjectRef>(&_v);
        if (!ref) return nullptr;
        if (ref->type == typeid(T)) return std::static_pointer_cast<T>(ref->ptr);
        if constexpr (std::is_polymorphic_v<T>) {
            if (ref->root) return std::dynamic_pointer_cast<T>(ref->root);
        }
        return nullptr;
    }
    const ObjectRef* objectRef() const { return std::get_if<ObjectRef>(&_v); }

    // Array helpers: size() is 0 for non-arrays; at() gives null out of range.
    std::size_t size() const;
    Dynamic at(std::size_t index) const;
    void push(Dynamic value); // no effect unless this is an array

    // Record helpers: get() gives null when absent or not a record; set() does nothing on a
    // non-record.
    bool has(std::string_view key) const;
    Dynamic get(std::string_view key) const;
    void set(std::string_view key, Dynamic value);

    // A shallow copy: a new array/record with the same elements; other values copy as usual.
    Dynamic clone() const;

    // Numbers compare by value (1 == 1.0), strings by content, null equals null; arrays,
    // records and objects by identity.
    bool operator==(const Dynamic& other) const;

private:
    std::variant<std::monostate, bool, std::int32_t, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Record>, ObjectRef>
        _v;
};

// Insertion-ordered string-keyed record; an optional class name marks a class instance.
class Dynamic::Record {
public:
    using Entry = std::pair<std::string, Dynamic>;

    Record() = default;
    explicit Record(std::string className) : className(std::move(className)) {}

    std::string className; // empty for an anonymous record

    bool has(std::string_view key) const { return find(key) != nullptr; }
    Dynamic get(std::string_view key) const;
    // Replaces the value of an existing key in place, or appends a new key at the end.
    void set(std::string_view key, Dynamic value);
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    // Room for Count entries in all, so setting that many keys needs no new memory.
    void reserve(std::size_t Count) { _entries.reserve(Count); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    const Dynamic* find(std::string_view key) const;
    Dynamic* find(std::string_view key);

    // For readers that track their keys themselves (set looks keys up one by one): appends a key
    // the caller knows is not there yet, and reaches a value by its position.
    void appendNew(std::string key, Dynamic value) {
        _entries.emplace_back(std::move(key), std::move(value));
    }
    Dynamic& valueAt(std::size_t index) { return _entries.at(index).second; }

private:
    std::vector<Entry> _entries;
};

} // namespace platform
