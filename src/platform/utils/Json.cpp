/*
 * Turns JSON text into a Dynamic tree. parseJson lets the library parse without exceptions, then
 * toDynamic walks the parsed value recursively, mapping each library type to a Dynamic kind and
 * counting container depth as it goes. A failure anywhere in the walk abandons the whole result,
 * so a caller gets either the full tree or nothing.
 */
#include "platform/utils/Json.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::json;

// Compares as a double against the int32 range, so 2147483647 fits while 2147483648 does not and
// becomes a double.
bool fitsInt(double value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// False when the value nests deeper than the limit.
bool toDynamic(const Json& value, int depth, Dynamic& out) {
    switch (value.type()) {
    case Json::value_t::boolean: out = value.get<bool>(); return true;
    case Json::value_t::number_integer: {
        const auto n = value.get<std::int64_t>();
        out = fitsInt(static_cast<double>(n)) ? Dynamic(static_cast<std::int32_t>(n)) : Dynamic(static_cast<double>(n));
        return true;
    }
    // An unsigned value cannot be negative, so only the upper bound is checked.
    case Json::value_t::number_unsigned: {
        const auto n = value.get<std::uint64_t>();
        out = n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                  ? Dynamic(static_cast<std::int32_t>(n))
                  : Dynamic(static_cast<double>(n));
        return true;
    }
    case Json::value_t::number_float: out = value.get<double>(); return true;
    case Json::value_t::string: out = value.get<std::string>(); return true;
    case Json::value_t::array: {
        // The top-level value is depth 1, so at most kMaxJsonDepth nested containers are accepted;
        // scalars are never refused for depth.
        if (depth > kMaxJsonDepth) return false;
        Dynamic::Array items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!toDynamic(value[i], depth + 1, items[i])) return false;
        out = Dynamic::array(std::move(items));
        return true;
    }
    case Json::value_t::object: {
        if (depth > kMaxJsonDepth) return false;
        out = Dynamic::record();
        auto& record = *out.recordPtr();
        record.reserve(value.size());
        // The library's object already holds each key once.
        for (const auto& [key, item] : value.items()) {
            Dynamic converted;
            if (!toDynamic(item, depth + 1, converted)) return false;
            record.appendNew(key, std::move(converted));
        }
        return true;
    }
    default: out = Dynamic(); return true; // null (and nothing else a parsed text holds)
    }
}

} // namespace

std::optional<Dynamic> parseJson(std::string_view text) {
    // Passing false for exceptions makes malformed text yield a discarded value instead of
    // throwing.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    Dynamic result;
    if (!toDynamic(document, 1, result)) return std::nullopt;
    return result;
}

} // namespace platform
