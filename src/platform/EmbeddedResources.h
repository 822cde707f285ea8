#pragma once
// Named byte blocks compiled into the executable ("__ASSET__:..." images, sounds and fonts).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

struct EmbeddedResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// The generated table; the entry with a null name ends it.
extern const EmbeddedResource kEmbeddedResourceTable[];

class EmbeddedResources {
public:
    // The bytes of the named resource, or an empty span when there is none of that name.
    static std::span<const std::uint8_t> get(std::string_view name);
    static bool exists(std::string_view name);
};

} // namespace platform
