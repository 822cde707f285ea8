/*
 * Writes and reads the tagged text form of Dynamic values. SerializerWriter walks a value
 * recursively, appending to one output string and numbering each distinct string in the order it
 * is first written. SerializerReader parses by position, keeping its own list of decoded strings
 * in the same order so that "R" indices resolve identically. Both count depth, values and decoded
 * string bytes against the same Serializer limits, which is why anything written can be read back.
 * Class codecs live in one process-wide list: the writer uses it to turn Object values into class
 * fields, and the reader uses it to turn "c" records back into objects by class name.
 */
#include "platform/net/Serializer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <system_error>
#include <unordered_map>

#include "platform/PlatformError.h"
#include "platform/Std.h"

namespace platform {

namespace {

// Upper-case digits indexed by a nibble value; hexValue below accepts either case.
constexpr char kHex[] = "0123456789ABCDEF";

// Letters, digits and these nine marks pass through; every other byte, including space, '%' and
// bytes of 128 and up, is escaped.
bool keptAsIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '~':
    case '*':
    case '\'':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

// The value of one hex digit in either case, or -1 for anything else, which the reader treats as a
// bad escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Each escaped byte becomes three characters, so "a b" becomes "a%20b"; the reserve covers only
// the all-plain case.
std::string Serializer::urlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Cast first so that bytes of 128 and up index kHex by their unsigned nibbles rather than
        // by a negative value.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The registry shared by the writer and the reader, created on first use; order matters, because
// both scan it front to back.
std::vector<Serializer::ClassCodec>& Serializer::classes() {
    static std::vector<ClassCodec> list;
    return list;
}

// A name already present is replaced in place and keeps its position in the scan order, so each
// name appears at most once in the list.
void Serializer::addClass(ClassCodec codec) {
    for (ClassCodec& existing : classes()) {
        if (existing.name == codec.name) {
            existing = std::move(codec);
            return;
        }
    }
    classes().push_back(std::move(codec));
}

// Removes the entry of that name; since addClass keeps names unique, at most one can match.
bool Serializer::unregisterClass(std::string_view name) {
    auto& list = classes();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name == name) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

// --- writing ----------------------------------------------------------------------------------

class SerializerWriter {
public:
    std::string out;

    // depth counts nesting: array items and record field values sit one level below their
    // container, while field names are not values and count only as string bytes.
    void value(const Dynamic& v, std::size_t depth) {
        if (depth > Serializer::kMaxDepth)
            throw PlatformError("The data is nested too deeply to be saved (more than " +
                                std::to_string(Serializer::kMaxDepth) + " levels)");
        // The reader's limits, counted the same way, so nothing is written that cannot be read.
        if (++_values > Serializer::kMaxValues)
            throw PlatformError("The data holds too many values to be saved (more than " +
                                std::to_string(Serializer::kMaxValues) + ")");
        // Checked before each value so that runaway output stops early; serialize checks the final
        // size again.
        if (out.size() > Serializer::kMaxTextSize) throw PlatformError("The data is too large to be saved");
        switch (v.type()) {
        case Dynamic::Type::Null:
            out += 'n';
            break;
        case Dynamic::Type::Bool:
            out += v.asBool() ? 't' : 'f';
            break;
        case Dynamic::Type::Int: {
            const std::int32_t i = v.asInt();
            // Zero has its own one-character tag; the reader also accepts "i0".
            if (i == 0) {
                out += 'z';
            } else {
                out += 'i';
                out += std::to_string(i);
            }
            break;
        }
        case Dynamic::Type::Float:
            number(v.asFloat());
            break;
        case Dynamic::Type::String:
            string(v.asString());
            break;
        case Dynamic::Type::Array: {
            out += 'a';
            for (const Dynamic& item : *v.arrayPtr()) value(item, depth + 1);
            out += 'h';
            break;
        }
        case Dynamic::Type::Record: {
            const auto record = v.recordPtr();
            // An empty class name means a plain record, because the reader rejects a "c" with an
            // empty name.
            if (record->className.empty()) {
                out += 'o';
            } else {
                out += 'c';
                string(record->className);
            }
            fields(*record, depth);
            break;
        }
        case Dynamic::Type::Object:
            object(v, depth);
            break;
        }
    }

private:
    // Maps each distinct string to the index of its first occurrence; the reader appends decoded
    // strings in the same order, so the indices line up.
    std::unordered_map<std::string, std::size_t> _strings;
    std::size_t _values = 0;
    std::size_t _decoded = 0;

    // Every string counts in full, repeats too: the reader decodes each reference again.
    void spend(std::size_t bytes) {
        _decoded += bytes;
        if (_decoded > Serializer::kMaxDecodedBytes)
            throw PlatformError("The data holds too much text to be saved (more than " +
                                std::to_string(Serializer::kMaxDecodedBytes) + " bytes)");
    }

    void number(double d) {
        // NaN and the infinities need their own tags because the reader's "d" rejects non-finite
        // values.
        if (std::isnan(d)) {
            out += 'k';
        } else if (std::isinf(d)) {
            out += d < 0 ? 'm' : 'p';
        } else {
            char buffer[64];
            // With no format given, to_chars yields the shortest text that reads back to the same
            // double; 64 characters hold any double.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            out += 'd';
            out.append(buffer, result.ptr);
        }
    }

    void string(const std::string& s) {
        // Charged before the lookup, so a reference costs its full length, just as the reader
        // charges both tags.
        spend(s.size());
        const auto found = _strings.find(s);
        if (found != _strings.end()) {
            out += 'R';
            out += std::to_string(found->second);
            return;
        }
        // The new index is the count of strings seen so far: writing "a", "b", "a" emits y1:a,
        // y1:b, R0.
        _strings.emplace(s, _strings.size());
        const std::string encoded = Serializer::urlEncode(s);
        out += 'y';
        // The length is that of the encoded text: "a b" is written as y5:a%20b.
        out += std::to_string(encoded.size());
        out += ':';
        out += encoded;
    }

    void fields(const Dynamic::Record& record, std::size_t depth) {
        for (const auto& [name, field] : record) {
            string(name);
            value(field, depth + 1);
        }
        out += 'g';
    }

    void object(const Dynamic& v, std::size_t depth) {
        const Dynamic::ObjectRef* ref = v.objectRef();
        // A class registered for the object's own type first, then any class it can be read as.
        for (const bool exactOnly : {true, false}) {
            for (const auto& codec : Serializer::classes()) {
                if (exactOnly && codec.type != ref->type) continue;
                // A fresh record for each attempt, so each codec starts with no fields.
                Dynamic::Record fieldsOf;
                if (!codec.write(v, fieldsOf)) continue;
                out += 'c';
                string(codec.name);
                // The fields are written at the object's own depth, exactly as a record with this
                // class name would be, so the reader sees the two the same way.
                fields(fieldsOf, depth);
                return;
            }
        }
        throw PlatformError("Cannot serialize an object of an unregistered class");
    }
};

// One writer per call, so string indices and limit counters start fresh for each document.
std::string Serializer::serialize(const Dynamic& value) {
    SerializerWriter writer;
    writer.value(value, 0);
    if (writer.out.size() > kMaxTextSize) throw PlatformError("The data is too large to be saved");
    return std::move(writer.out);
}

// --- reading ----------------------------------------------------------------------------------

class SerializerReader {
public:
    // Holds only a view, which stays valid because unserialize keeps the text alive for the whole
    // call.
    explicit SerializerReader(std::string_view text) : _in(text) {}

    // The text must be exactly one value: "nn" fails with unexpected data after the end at
    // position 1.
    Dynamic document() {
        Dynamic v = value(0);
        if (_pos != _in.size()) fail("unexpected data after the end");
        return v;
    }

private:
    std::string_view _in;
    std::size_t _pos = 0;
    std::vector<std::string> _strings;
    std::size_t _values = 0;
    std::size_t _decoded = 0;

    // Every parse error ends here, so a failed read throws and returns no partial result.
    [[noreturn]] void fail(const std::string& what) const {
        throw PlatformError(what + " at position " + std::to_string(_pos));
    }

    char next() {
        if (_pos >= _in.size()) fail("unexpected end of data");
        return _in[_pos++];
    }

    // Decimal digits with an optional minus sign, as a 64-bit value (saturating far out of range).
    std::int64_t integer(bool allowSign) {
        bool negative = false;
        if (allowSign && _pos < _in.size() && _in[_pos] == '-') {
            negative = true;
            ++_pos;
        }
        if (_pos >= _in.size()) fail("unexpected end of data");
        if (!isDigit(_in[_pos])) fail("a number was expected");
        std::int64_t n = 0;
        while (_pos < _in.size() && isDigit(_in[_pos])) {
            // Digits past 2^40 are consumed but no longer added, so n cannot overflow;
            // "i99999999999999999999" still ends far above the 32-bit range and is refused.
            if (n < (std::int64_t{1} << 40)) n = n * 10 + (_in[_pos] - '0');
            ++_pos;
        }
        return negative ? -n : n;
    }

    void spend(std::size_t bytes) {
        _decoded += bytes;
        if (_decoded > Serializer::kMaxDecodedBytes) fail("too much string data");
    }

    std::string string(char tag) {
        if (tag == 'R') {
            // References take no sign, so a '-' after "R" fails with "a number was expected".
            const std::int64_t index = integer(false);
            if (index < 0 || static_cast<std::uint64_t>(index) >= _strings.size())
                fail("string reference " + std::to_string(index) + " out of range");
            const std::string& s = _strings[static_cast<std::size_t>(index)];
            // A reference is charged its full decoded size again, so repeats cannot expand a small
            // text beyond kMaxDecodedBytes.
            spend(s.size());
            return s;
        }
        if (tag != 'y') fail("a string was expected");
        const std::int64_t length = integer(false);
        if (next() != ':') fail("':' was expected after a string length");
        // Compared unsigned against the bytes that remain, so a huge length fails here instead of
        // running past the end.
        if (static_cast<std::uint64_t>(length) > _in.size() - _pos) fail("string runs past the end of data");
        const std::string_view encoded = _in.substr(_pos, static_cast<std::size_t>(length));
        std::string s;
        s.reserve(encoded.size());
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            if (encoded[i] != '%') {
                s += encoded[i];
                continue;
            }
            // Both hex digits must lie inside the encoded text; a trailing "%4" or a "%G1" fails,
            // with the position reported at the '%'.
            const int hi = i + 2 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
            const int lo = hi >= 0 ? hexValue(encoded[i + 2]) : -1;
            if (lo < 0) {
                _pos += i;
                fail("bad escape in a string");
            }
            s += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        _pos += encoded.size();
        spend(s.size());
        // Only literal strings join the table, matching the writer's first-occurrence numbering.
        _strings.push_back(s);
        return s;
    }

    double floating() {
        const std::size_t start = _pos;
        // Scans the longest run of number characters; the next tag ends it, since no tag letter is
        // a digit, '.', 'e', 'E', '+' or '-'.
        while (_pos < _in.size()) {
            const char c = _in[_pos];
            if (!(isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) break;
            ++_pos;
        }
        std::string_view token = _in.substr(start, _pos - start);
        // from_chars rejects a leading '+', so it is dropped here: "d+1" reads as 1.
        if (!token.empty() && token.front() == '+') token.remove_prefix(1);
        double d = 0.0;
        const auto result = std::from_chars(token.data(), token.data() + token.size(), d);
        // Rejects an empty token, leftover text such as "1.2.3", and out-of-range values such as
        // "1e999", and reports the position of the number's start.
        if (token.empty() || result.ec != std::errc() || result.ptr != token.data() + token.size() ||
            !std::isfinite(d)) {
            _pos = start;
            fail("bad number");
        }
        return d;
    }

    // Field names are indexed while they are read, so a record of n fields reads in linear time;
    // a name given twice keeps its first place and takes its last value, as set would.
    void fields(Dynamic::Record& record, std::size_t depth) {
        std::unordered_map<std::string, std::size_t> positions;
        while (true) {
            const char tag = next();
            if (tag == 'g') return;
            std::string name = string(tag);
            Dynamic field = value(depth + 1);
            // Example: "oy1:ai1y1:bi2R0i3g" gives a=3 then b=2.
            const auto [at, added] = positions.try_emplace(name, record.size());
            if (added)
                record.appendNew(std::move(name), std::move(field));
            else
                record.valueAt(at->second) = std::move(field);
        }
    }

    Dynamic value(std::size_t depth) {
        // These checks run before the tag is read, so even a value with a bad tag counts toward
        // the limit, just as in the writer.
        if (depth > Serializer::kMaxDepth) fail("data nested too deeply");
        if (++_values > Serializer::kMaxValues) fail("too many values");
        // The tag's position is kept so that range and tag errors point at the start of the value.
        const std::size_t at = _pos;
        const char tag = next();
        switch (tag) {
        case 'n':
            return Dynamic();
        case 't':
            return Dynamic(true);
        case 'f':
            return Dynamic(false);
        case 'z':
            return Dynamic(std::int32_t{0});
        case 'i': {
            const std::int64_t n = integer(true);
            if (n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max()) {
                _pos = at;
                fail("integer out of range");
            }
            return Dynamic(static_cast<std::int32_t>(n));
        }
        case 'd':
            return Dynamic(floating());
        case 'k':
            return Dynamic(std::numeric_limits<double>::quiet_NaN());
        case 'm':
            return Dynamic(-std::numeric_limits<double>::infinity());
        case 'p':
            return Dynamic(std::numeric_limits<double>::infinity());
        case 'y':
        case 'R':
            return Dynamic(string(tag));
        case 'a': {
            Dynamic array = Dynamic::array();
            auto items = array.arrayPtr();
            while (true) {
                // Peeks for 'h' instead of consuming it, so any other byte is left for value to
                // parse as the next item; at the end of the data, that next call fails.
                if (_pos < _in.size() && _in[_pos] == 'h') {
                    ++_pos;
                    return array;
                }
                items->push_back(value(depth + 1));
            }
        }
        case 'o': {
            Dynamic record = Dynamic::record();
            fields(*record.recordPtr(), depth);
            return record;
        }
        case 'c': {
            // The class name may be a literal or a reference, and it joins the string table before
            // any field name.
            std::string className = string(next());
            if (className.empty()) fail("empty class name");
            Dynamic record = Dynamic::record(className);
            fields(*record.recordPtr(), depth);
            // The record is built first and then offered to the codecs, so an unknown class keeps
            // its fields as read.
            return instance(record);
        }
        default:
            _pos = at;
            fail("unsupported tag " + Std::quoteToken(std::string_view(&tag, 1)));
        }
    }

    // Only the first codec with this name is tried; a null result and an exception both fall
    // through to returning the record.
    static Dynamic instance(const Dynamic& record) {
        const auto fields = record.recordPtr();
        for (const auto& codec : Serializer::classes()) {
            if (codec.name != fields->className) continue;
            try {
                Dynamic object = codec.read(*fields);
                if (!object.isNull()) return object;
            } catch (const std::exception&) {
                // Fields the class cannot take: kept as a record below.
            }
            break;
        }
        return record;
    }
};

// This is the same bound the writer enforces, so any text it wrote passes this check.
Dynamic Serializer::unserialize(std::string_view text) {
    if (text.size() > kMaxTextSize)
        throw PlatformError("the data is too large (" + std::to_string(text.size()) + " bytes)");
    SerializerReader reader(text);
    return reader.document();
}

} // namespace platform
