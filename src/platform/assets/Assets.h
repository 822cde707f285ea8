#pragma once
// The default asset library: the images, sounds, fonts and texts the build stages beside the
// executable, listed in assets/manifest.json, plus the resources compiled into the program.
//
// An asset is named by its path ("assets/images/Kolbo.png"), by its manifest id (the file name
// without extension, "GunShot"), or by its compiled-in resource name ("__ASSET__:..."). A path
// missing from the manifest still loads when the file exists inside the asset folder; nothing
// outside that folder is ever read.
#include "platform/assets/AssetCache.h"
#include "platform/assets/AssetType.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BitmapData;
class ByteArray;
class Font;
class Sound;

// Where an asset's bytes are: a file on disk or a compiled-in resource.
struct AssetSource {
    // The id as asked for.
    std::string id;
    // The asset's path as the manifest writes it ("assets/..."), or the resource name.
    std::string path;
    // The kind the manifest gives it; BINARY when it is not listed there.
    AssetType type = AssetType::BINARY;
    // The file to read; empty for a compiled-in resource.
    std::filesystem::path file;
    // The bytes of a compiled-in resource; empty for a file.
    std::span<const std::uint8_t> embedded;
    // A font's size scale from its manifest entry ("scale"; see Font.h); 1 when none is given.
    double fontScale = 1.0;

    bool isEmbedded() const { return file.empty(); }
    // The whole content; none (with a trace message) when the file cannot be read.
    std::optional<std::vector<std::uint8_t>> readBytes() const;
};

class Assets {
public:
    // Makes a sound or font from an asset; null (or a thrown error) when the bytes are unusable.
    // The sound and text layers register theirs at start-up, so this library needs neither.
    using SoundLoader = std::function<std::shared_ptr<Sound>(const AssetSource&)>;
    using FontLoader = std::function<std::shared_ptr<Font>(const AssetSource&)>;

    static constexpr const char* DEFAULT_MANIFEST = "assets/manifest.json";

    // Loaded assets kept by the id they were asked for.
    static AssetCache cache;

    // Reads the manifest, replacing any library read before (the cache is cleared). The manifest
    // lies in the asset folder; its paths count from the folder that holds the asset folder. A
    // missing or damaged manifest is reported on the trace output and leaves an empty library
    // (compiled-in resources and files in the asset folder still load). Look-ups made before any
    // init() read the default manifest first.
    static void init(const std::filesystem::path& manifestPath = DEFAULT_MANIFEST);
    // Forgets the library and empties the cache; the next look-up reads the default manifest.
    // Registered loaders stay.
    static void reset();

    // The image decoded as a bitmap, taken from and kept in the cache when useCache is on; null
    // with the trace message "[Assets] There is no BitmapData asset with an ID of "<id>"" when
    // there is no such image.
    static std::shared_ptr<BitmapData> getBitmapData(std::string_view id, bool useCache = true);
    // An image that could not be loaded (no such image, an unreadable file, damaged bytes) and why.
    struct Failure {
        std::string id;
        std::string reason;
    };
    // The images that could not be loaded since the last clearImageFailures() (or init/reset),
    // oldest first (the first 16): for a caller that must tell which file it could not do without.
    static const std::vector<Failure>& imageFailures();
    static void clearImageFailures();
    // Same as cache.removeBitmapData(id).
    static bool removeBitmapData(std::string_view id);

    // The asset's content as text; none, with "[Assets] There is no String asset with an ID of
    // "<id>"", when there is no such asset.
    static std::optional<std::string> getText(std::string_view id);
    // The asset's content in a new buffer at position 0; null, with "[Assets] There is no
    // ByteArray asset with an ID of "<id>"", when there is no such asset.
    static std::shared_ptr<ByteArray> getBytes(std::string_view id);

    // A sound or music asset through the registered sound loader; null, with "[Assets] There is
    // no Sound asset with an ID of "<id>"", when there is none.
    static std::shared_ptr<Sound> getSound(std::string_view id, bool useCache = true);
    // A font asset through the registered font loader; null, with "[Assets] There is no Font
    // asset with an ID of "<id>"", when there is none.
    static std::shared_ptr<Font> getFont(std::string_view id, bool useCache = true);

    // Install a loader and return the previous one (an empty one removes it).
    static SoundLoader setSoundLoader(SoundLoader loader);
    static FontLoader setFontLoader(FontLoader loader);

    // Whether the id names an asset of that kind (BINARY: of any kind; SOUND and MUSIC count as
    // one). A file present in the asset folder but not in the manifest is of any kind.
    static bool exists(std::string_view id, AssetType type = AssetType::BINARY);
    // The paths of the manifest's assets of that kind in manifest order (BINARY: all).
    static std::vector<std::string> list(AssetType type = AssetType::BINARY);
    // The asset's path ("assets/..."), or none for an unknown id or a compiled-in resource.
    static std::optional<std::string> getPath(std::string_view id);
    // Where the asset's bytes are, or none; wanted picks among manifest entries sharing an id.
    static std::optional<AssetSource> resolve(std::string_view id, AssetType wanted = AssetType::BINARY);
};

} // namespace platform
