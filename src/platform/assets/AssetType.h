#pragma once
#include <optional>
#include <string_view>

namespace platform {

// The kinds of asset the library knows; BINARY stands for "any kind" in look-ups.
enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

// The manifest's name for a kind ("image", "sound", "music", "font", "text", "binary").
std::string_view assetTypeName(AssetType type);
// The kind a manifest name stands for; none for an unknown name.
std::optional<AssetType> assetTypeFromName(std::string_view name);

} // namespace platform
