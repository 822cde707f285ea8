#pragma once
// The engine's version record, FlxG::VERSION.
#include <cstdint>
#include <string>

namespace flixkit {

class FlxVersion {
public:
    FlxVersion(std::int32_t Major, std::int32_t Minor, std::int32_t Patch, std::string PatchVersion = "")
        : major{Major}, minor{Minor}, patch{Patch}, patchVersion{std::move(PatchVersion)} {}

    std::int32_t major;
    std::int32_t minor;
    std::int32_t patch;
    std::string patchVersion;

    // "Flixkit 3.3.12", with "-" and the patch version when there is one.
    std::string toString() const {
        std::string text =
            "Flixkit " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
        if (!patchVersion.empty()) text += "-" + patchVersion;
        return text;
    }
};

} // namespace flixkit
