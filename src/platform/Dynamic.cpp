/*
 * Implements Dynamic by switching on the variant's index, which type() casts to Type in the same
 * order as the variant's alternatives. Accessors that need an array or a record look for it with
 * get_if and give null, zero or no effect on any other kind. Record keeps its entries in a vector
 * in insertion order, so every lookup is a linear scan by key.
 */
#include "platform/Dynamic.h"

#include <cmath>

#include "platform/Std.h"

namespace platform {

Dynamic Dynamic::array(std::initializer_list<Dynamic> items) {
    return Dynamic(std::make_shared<Array>(items));
}

Dynamic Dynamic::array(Array items) {
    return Dynamic(std::make_shared<Array>(std::move(items)));
}

Dynamic Dynamic::record(std::string className) {
    return Dynamic(std::make_shared<Record>(std::move(className)));
}

// NaN and the empty string are false. Every array, record and object is true even when empty, and
// "0" is true because it is non-empty.
bool Dynamic::asBool() const {
    switch (type()) {
    case Type::Null:
        return false;
    case Type::Bool:
        return std::get<bool>(_v);
    case Type::Int:
        return std::get<std::int32_t>(_v) != 0;
    case Type::Float: {
        const double d = std::get<double>(_v);
        return d != 0.0 && !std::isnan(d);
    }
    case Type::String:
        return !std::get<std::string>(_v).empty();
    default:
        return true;
    }
}

// Doubles go through Std::toInt. A string that Std::parseInt rejects gives 0 via value_or, and
// null, arrays, records and objects also give 0.
std::int32_t Dynamic::asInt() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(_v) ? 1 : 0;
    case Type::Int:
        return std::get<std::int32_t>(_v);
    case Type::Float:
        return Std::toInt(std::get<double>(_v));
    case Type::String:
        return Std::parseInt(std::get<std::string>(_v)).value_or(0);
    default:
        return 0;
    }
}

double Dynamic::asFloat() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(_v) ? 1.0 : 0.0;
    case Type::Int:
        return std::get<std::int32_t>(_v);
    case Type::Float:
        return std::get<double>(_v);
    case Type::String:
        return Std::parseFloat(std::get<std::string>(_v));
    default:
        return 0.0;
    }
}

std::string Dynamic::asString() const {
    if (const auto* s = std::get_if<std::string>(&_v)) return *s;
    return toString();
}

// Recurses into elements, and strings print unquoted, so [1,[true,"x"]] gives "[1,[true,x]]". An
// empty record gives "{}". An object stored without a DynamicObject root prints "[object]".
std::string Dynamic::toString() const {
    switch (type()) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return std::get<bool>(_v) ? "true" : "false";
    case Type::Int:
        return Std::string(std::get<std::int32_t>(_v));
    case Type::Float:
        return Std::string(std::get<double>(_v));
    case Type::String:
        return std::get<std::string>(_v);
    case Type::Array: {
        std::string out = "[";
        bool first = true;
        for (const Dynamic& item : *std::get<std::shared_ptr<Array>>(_v)) {
            if (!first) out += ",";
            first = false;
            out += item.toString();
        }
        return out + "]";
    }
    case Type::Record: {
        const Record& r = *std::get<std::shared_ptr<Record>>(_v);
        if (r.empty()) return "{}";
        std::string out = "{ ";
        bool first = true;
        for (const auto& [key, value] : r) {
            if (!first) out += ", ";
            first = false;
            out += key + " : " + value.toString();
        }
        return out + " }";
    }
    case Type::Object: {
        const ObjectRef& ref = std::get<ObjectRef>(_v);
        return ref.root ? ref.root->toString() : std::string("[object]");
    }
    }
    // Reached only if type() yields a value outside the enumerators, since every case above
    // returns.
    return "null";
}

// The returned pointer shares the array, so writes through it show in every copy of this Dynamic.
std::shared_ptr<Dynamic::Array> Dynamic::arrayPtr() const {
    const auto* a = std::get_if<std::shared_ptr<Array>>(&_v);
    return a ? *a : nullptr;
}

std::shared_ptr<Dynamic::Record> Dynamic::recordPtr() const {
    const auto* r = std::get_if<std::shared_ptr<Record>>(&_v);
    return r ? *r : nullptr;
}

std::size_t Dynamic::size() const {
    const auto* a = std::get_if<std::shared_ptr<Array>>(&_v);
    return a ? (*a)->size() : 0;
}

// Returns a copy of the element, but an element that is itself an array or record still shares its
// storage.
Dynamic Dynamic::at(std::size_t index) const {
    const auto* a = std::get_if<std::shared_ptr<Array>>(&_v);
    if (!a || index >= (*a)->size()) return {};
    return (**a)[index];
}

// On anything but an array the value is dropped without notice.
void Dynamic::push(Dynamic value) {
    if (auto* a = std::get_if<std::shared_ptr<Array>>(&_v)) (*a)->push_back(std::move(value));
}

bool Dynamic::has(std::string_view key) const {
    const auto* r = std::get_if<std::shared_ptr<Record>>(&_v);
    return r && (*r)->has(key);
}

Dynamic Dynamic::get(std::string_view key) const {
    const auto* r = std::get_if<std::shared_ptr<Record>>(&_v);
    return r ? (*r)->get(key) : Dynamic();
}

void Dynamic::set(std::string_view key, Dynamic value) {
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&_v)) (*r)->set(key, std::move(value));
}

// Shallow: cloning [[1]] gives a new outer array whose inner array is the same shared one.
Dynamic Dynamic::clone() const {
    if (const auto* a = std::get_if<std::shared_ptr<Array>>(&_v))
        return Dynamic(std::make_shared<Array>(**a));
    if (const auto* r = std::get_if<std::shared_ptr<Record>>(&_v))
        return Dynamic(std::make_shared<Record>(**r));
    return *this;
}

bool Dynamic::operator==(const Dynamic& other) const {
    // Int against Float compares as doubles, so 1 == 1.0 is true, while NaN never equals itself.
    // Bool is not a number, so true against 1 falls to the type check and is false.
    if (isNumber() && other.isNumber()) {
        if (isInt() && other.isInt()) return std::get<std::int32_t>(_v) == std::get<std::int32_t>(other._v);
        return asFloat() == other.asFloat();
    }
    if (type() != other.type()) return false;
    switch (type()) {
    case Type::Null:
        return true;
    case Type::Bool:
        return std::get<bool>(_v) == std::get<bool>(other._v);
    case Type::String:
        return std::get<std::string>(_v) == std::get<std::string>(other._v);
    case Type::Array:
        return std::get<std::shared_ptr<Array>>(_v) == std::get<std::shared_ptr<Array>>(other._v);
    case Type::Record:
        return std::get<std::shared_ptr<Record>>(_v) == std::get<std::shared_ptr<Record>>(other._v);
    case Type::Object:
        // Objects match on the stored pointer alone, not on the recorded type.
        return std::get<ObjectRef>(_v).ptr == std::get<ObjectRef>(other._v).ptr;
    default:
        return false;
    }
}

// ---- Record ----------------------------------------------------------------------------------------

const Dynamic* Dynamic::Record::find(std::string_view key) const {
    // Returns the first entry with this key. set() never adds a key twice, so that is the only one
    // unless appendNew was given a duplicate.
    for (const Entry& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

Dynamic* Dynamic::Record::find(std::string_view key) {
    for (Entry& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

Dynamic Dynamic::Record::get(std::string_view key) const {
    const Dynamic* v = find(key);
    return v ? *v : Dynamic();
}

// An existing key keeps its position: setting a, then b, then a again leaves the order a, b with
// a's new value.
void Dynamic::Record::set(std::string_view key, Dynamic value) {
    if (Dynamic* v = find(key)) {
        *v = std::move(value);
        return;
    }
    _entries.emplace_back(std::string(key), std::move(value));
}

// Erases the first match and shifts the later entries down, keeping their order; false when the
// key is absent.
bool Dynamic::Record::remove(std::string_view key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->first == key) {
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Dynamic::Record::keys() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const Entry& e : _entries) out.push_back(e.first);
    return out;
}

} // namespace platform
