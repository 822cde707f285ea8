/*
 * Maps each AssetType to its manifest name and back.
 */
#include "platform/assets/AssetType.h"

namespace platform {

std::string_view assetTypeName(AssetType type) {
    switch (type) {
    case AssetType::FONT:
        return "font";
    case AssetType::IMAGE:
        return "image";
    case AssetType::MUSIC:
        return "music";
    case AssetType::SOUND:
        return "sound";
    case AssetType::TEXT:
        return "text";
    case AssetType::BINARY:
        // BINARY, and any value outside the enumerators, both reach the "binary" after the switch.
        break;
    }
    return "binary";
}

// The reverse lookup scans all six kinds through assetTypeName, so the two directions cannot
// disagree. The match is exact and case-sensitive, so "Image" gives none.
std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (AssetType type : {AssetType::BINARY, AssetType::FONT, AssetType::IMAGE, AssetType::MUSIC,
                           AssetType::SOUND, AssetType::TEXT}) {
        if (assetTypeName(type) == name) return type;
    }
    return std::nullopt;
}

} // namespace platform
