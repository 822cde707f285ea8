#pragma once
// The tagged text form of saved records: one Dynamic value written as compact, typed text.
//
// Grammar (one value; no white space anywhere):
//   value    = "n"                        null
//            | "t" | "f"                  true, false
//            | "z"                        the integer 0
//            | "i" int                    any other 32-bit integer, decimal ("i-12")
//            | "d" float                  a finite double, shortest decimal that reads back
//                                         exactly ("d0.7", "d-0", "d1e+100")
//            | "k" | "m" | "p"            NaN, minus infinity, plus infinity
//            | string
//            | "a" value* "h"             array
//            | "o" (string value)* "g"    record: field name, value, in insertion order
//            | "c" string (string value)* "g"
//                                         class instance: class name, then its fields
//   string   = "y" length ":" text        text URL-encoded (every byte but A-Z a-z 0-9
//                                         - _ . ! ~ * ' ( ) as %XX), length = its encoded length
//            | "R" index                  the index-th distinct string met so far (from 0);
//                                         every string after its first occurrence, field and
//                                         class names included, is written this way
// Values are written in full wherever they occur: shared arrays and records are not written as
// references, so a value that contains itself cannot be written (it fails at the depth limit).
//
// Class instances: a record with a class name is written with "c" and read back as a record with
// that class name. Classes registered here travel as real objects: registerClass<T> tells how to
// turn a T into its fields and back; an object of an unregistered class cannot be written. A "c"
// whose class is unknown here, or whose fields the class refuses, reads back as a record with the
// class name, so nothing stored is lost.
//
// Reading is strict and bounded: any malformed, truncated or trailing text, unsupported tags,
// integers out of 32-bit range, nesting deeper than kMaxDepth, more than kMaxValues values or
// more than kMaxDecodedBytes of string text throw PlatformError naming the problem and its
// position. Writing throws PlatformError for unwritable objects, nesting deeper than kMaxDepth,
// text longer than kMaxTextSize and more values or string text than the reader takes, so what
// is written can always be read back.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Dynamic.h"

namespace platform {

class Serializer {
public:
    static constexpr std::size_t kMaxDepth = 200;
    static constexpr std::size_t kMaxTextSize = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t kMaxValues = std::size_t{1} << 20;
    static constexpr std::size_t kMaxDecodedBytes = std::size_t{32} * 1024 * 1024;

    static std::string serialize(const Dynamic& value);
    static Dynamic unserialize(std::string_view text);

    // Registers (or replaces) the class written as name. toFields appends the object's fields in
    // their order; fromFields builds an object from them, or returns null when they do not fit.
    template <class T>
    static void registerClass(std::string name, std::function<void(const T&, Dynamic::Record&)> toFields,
                              std::function<std::shared_ptr<T>(const Dynamic::Record&)> fromFields) {
        ClassCodec codec;
        codec.name = std::move(name);
        codec.type = typeid(T);
        codec.write = [toFields = std::move(toFields)](const Dynamic& value, Dynamic::Record& fields) {
            const std::shared_ptr<T> object = value.as<T>();
            if (!object) return false;
            toFields(*object, fields);
            return true;
        };
        codec.read = [fromFields = std::move(fromFields)](const Dynamic::Record& fields) -> Dynamic {
            std::shared_ptr<T> object = fromFields(fields);
            if (!object) return Dynamic();
            return Dynamic(std::move(object));
        };
        addClass(std::move(codec));
    }
    // Forgets a registered class; false when there was none of that name.
    static bool unregisterClass(std::string_view name);

    // The URL-encoded form used for strings.
    static std::string urlEncode(std::string_view text);

private:
    struct ClassCodec {
        std::string name;
        std::type_index type = typeid(void);
        // Appends the fields and answers true when the value is an object of this class.
        std::function<bool(const Dynamic&, Dynamic::Record&)> write;
        // The object made from the fields, or null.
        std::function<Dynamic(const Dynamic::Record&)> read;
    };
    static void addClass(ClassCodec codec);
    static std::vector<ClassCodec>& classes();

    friend class SerializerWriter;
    friend class SerializerReader;
};

} // namespace platform
