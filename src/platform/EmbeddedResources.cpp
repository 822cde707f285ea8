/*
 * Walks the generated table to its null-name terminator on each call, so each lookup is a linear
 * scan by exact name; get() gives an empty span when the name is absent.
 */
#include "platform/EmbeddedResources.h"

namespace platform {

std::span<const std::uint8_t> EmbeddedResources::get(std::string_view name) {
    for (const EmbeddedResource* r = kEmbeddedResourceTable; r->name != nullptr; ++r) {
        if (name == r->name) return {r->data, r->size};
    }
    return {};
}

bool EmbeddedResources::exists(std::string_view name) {
    for (const EmbeddedResource* r = kEmbeddedResourceTable; r->name != nullptr; ++r) {
        if (name == r->name) return true;
    }
    return false;
}

} // namespace platform
