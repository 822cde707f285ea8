/*
 * Runs the asset library. Assets::init reads a JSON manifest into a static Library of entries
 * indexed by path and by id, where several entries may share one id; each lookup goes through
 * ready(), which runs init lazily. resolve turns an id into an AssetSource by trying embedded
 * resources, then a listed path, then a listed id, then an unlisted file inside the asset folder,
 * and refuses paths that could leave that folder. The getters read and decode the bytes, images
 * through BitmapData::fromPNG and sounds and fonts through registered loaders, and store results
 * in the static cache under the requested id.
 */
#include "platform/assets/Assets.h"

#include "platform/EmbeddedResources.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/Json.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {

// Shared by every caller. init and reset empty it, so no lookup made after a manifest change
// returns an object loaded before it.
AssetCache Assets::cache;

namespace {

constexpr std::string_view kAssetFolder = "assets";

struct ManifestEntry {
    std::string id;
    std::string path;
    AssetType type;
    // Passed through AssetSource to the font loader. It stays 1.0 when "scale" is absent or
    // refused.
    double fontScale = 1.0;
};

// A font entry's optional "scale": a number above 0 and at most kMaxFontScale.
constexpr double kMaxFontScale = 16.0;

struct Library {
    bool initialized = false;
    // The folder that holds the asset folder; entry paths count from here.
    std::filesystem::path baseDir;
    std::vector<ManifestEntry> entries;
    // byPath holds one index per path, since duplicates are dropped while reading; byId may hold
    // several. Both index into entries and stay valid until clearLibrary.
    std::map<std::string, std::size_t, std::less<>> byPath;
    std::multimap<std::string, std::size_t, std::less<>> byId;
    Assets::SoundLoader soundLoader;
    Assets::FontLoader fontLoader;
    std::vector<Assets::Failure> imageFailures;
};

Library& library() {
    static Library lib;
    return lib;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The first few are kept: the first is the one a screen names, and a flood must not grow memory.
void recordImageFailure(std::string_view id, std::string reason) {
    // Once 16 are kept, later failures are dropped; the oldest are kept.
    constexpr std::size_t kKept = 16;
    auto& failures = library().imageFailures;
    if (failures.size() < kKept) failures.push_back({std::string(id), std::move(reason)});
}

void traceMiss(std::string_view kind, std::string_view id) {
    trace("[Assets] There is no " + std::string(kind) + " asset with an ID of " + inQuotes(id));
}

// BINARY on either side matches anything, and sound and music stand in for each other, so an entry
// typed "music" satisfies getSound.
bool compatible(AssetType have, AssetType wanted) {
    if (wanted == AssetType::BINARY || have == AssetType::BINARY || have == wanted) return true;
    const auto audio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    return audio(have) && audio(wanted);
}

// A relative path inside the asset folder, written with "/" and no "." or ".." parts: the only
// form of path this library turns into a file name. Anything else (absolute paths, "..", drive
// names, NUL bytes) could reach outside the folder and is refused.
bool isSafeAssetPath(std::string_view path) {
    // "assets/ui/button.png" passes. "assets/../x", "assets//x", "assets/", "ui/button.png",
    // "/assets/x", "assets/c:x" and any path with a backslash all fail.
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    bool first = true;
    // The test is start <= size so that the part after the last slash is also checked, including
    // the empty part a trailing slash leaves.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == ".." || part.find(':') != std::string_view::npos)
            return false;
        if (first && part != kAssetFolder) return false;
        first = false;
        start = slash + 1;
    }
    // This judges only the text; "assets" itself passes here. staysInside later accepts only paths
    // strictly below the folder once links are followed.
    return !first;
}

// True when file, with links followed, still lies inside folder.
bool staysInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    // weakly_canonical resolves links in the existing part of the path, so a link inside the
    // folder that points elsewhere is judged at its real place. Any error refuses the path.
    const auto realFile = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    const auto realFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    // The comparison is by path components, so "assets2/x" is not inside "assets". The file needs
    // at least one component beyond the folder.
    const auto [fileIt, folderIt] =
        std::mismatch(realFile.begin(), realFile.end(), realFolder.begin(), realFolder.end());
    return folderIt == realFolder.end() && fileIt != realFile.end();
}

void clearLibrary(Library& lib) {
    lib.imageFailures.clear();
    lib.entries.clear();
    lib.byPath.clear();
    lib.byId.clear();
}

// Expects {"assets": [{"id", "path", "type", optional "scale"}, ...]}. An unreadable or misshapen
// file leaves the library empty, while a bad entry is skipped on its own.
void readManifest(Library& lib, const std::filesystem::path& manifestPath) {
    const std::string shown = inQuotes(manifestPath.string());
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) {
        trace("[Assets] Cannot read the asset manifest " + shown + "; the asset library is empty");
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<Dynamic> manifest = parseJson(text);
    const Dynamic assets = manifest ? manifest->get("assets") : Dynamic();
    if (!assets.isArray()) {
        trace("[Assets] The asset manifest " + shown + " is damaged; the asset library is empty");
        return;
    }
    for (std::size_t position = 0; position < assets.size(); ++position) {
        const Dynamic item = assets.at(position);
        const Dynamic id = item.get("id"), path = item.get("path"), type = item.get("type");
        if (!id.isString() || !path.isString() || !type.isString()) {
            trace("[Assets] Skipping damaged entry " + std::to_string(position) + " of the asset manifest " +
                  shown);
            continue;
        }
        ManifestEntry entry{id.asString(), path.asString(), AssetType::BINARY};
        if (!isSafeAssetPath(entry.path)) {
            trace("[Assets] Skipping the manifest entry " + inQuotes(entry.path) +
                  ": its path leads outside the asset folder");
            continue;
        }
        // An unknown type name keeps the entry, typed BINARY.
        entry.type = assetTypeFromName(type.asString()).value_or(AssetType::BINARY);
        // The scale is judged before the duplicate test, so a repeated path can still produce this
        // message.
        if (item.has("scale")) {
            const Dynamic scale = item.get("scale");
            const double value = scale.isNumber() ? scale.asFloat() : 0.0;
            if (entry.type == AssetType::FONT && value > 0.0 && value <= kMaxFontScale)
                entry.fontScale = value;
            else
                trace("[Assets] Ignoring the scale of the manifest entry " + inQuotes(entry.path) +
                      ": a font's scale is a number above 0 and at most 16");
        }
        if (lib.byPath.count(entry.path) != 0) continue; // listed twice: the first one counts
        const std::size_t at = lib.entries.size();
        lib.byPath.emplace(entry.path, at);
        lib.byId.emplace(entry.id, at);
        lib.entries.push_back(std::move(entry));
    }
}

// Every public lookup reaches this either directly or through resolve, so init with its default
// path runs before the first lookup.
Library& ready() {
    Library& lib = library();
    if (!lib.initialized) Assets::init();
    return lib;
}

// A listed file, unless a link inside the asset folder takes its path outside the folder: listed
// paths pass the same containment test as names that are not listed.
std::optional<AssetSource> fromEntry(const Library& lib, std::string_view id, const ManifestEntry& entry) {
    // Listed entries are checked again here with links followed, since reading the manifest judged
    // only their text.
    const std::filesystem::path file = lib.baseDir / entry.path;
    if (!staysInside(file, lib.baseDir / std::string(kAssetFolder))) {
        trace("[Assets] Refused the asset path " + inQuotes(entry.path) +
              ": it leads outside the asset folder");
        return std::nullopt;
    }
    AssetSource source;
    // The source keeps the id that was asked for, which may be a path rather than the entry's id;
    // cache keys and messages use it.
    source.id = std::string(id);
    source.path = entry.path;
    source.type = entry.type;
    source.file = file;
    source.fontScale = entry.fontScale;
    return source;
}

// Loads through a loader made by another layer; its failures become a trace message and null.
template <class T, class Loader>
std::shared_ptr<T> loadWith(const Loader& loader, const AssetSource& source, std::string_view kind) {
    // Only std::exception is caught. A loader that returns null and one that throws both end in a
    // trace and nullptr.
    try {
        if (auto result = loader(source)) return result;
        trace("[Assets] The " + std::string(kind) + " asset " + inQuotes(source.id) +
              " could not be decoded");
    } catch (const std::exception& error) {
        trace("[Assets] The " + std::string(kind) + " asset " + inQuotes(source.id) +
              " could not be decoded: " + error.what());
    }
    return nullptr;
}

} // namespace

std::optional<std::vector<std::uint8_t>> AssetSource::readBytes() const {
    // Embedded bytes are copied, so the result owns its bytes in both cases.
    if (isEmbedded()) return std::vector<std::uint8_t>(embedded.begin(), embedded.end());
    std::ifstream in(file, std::ios::binary);
    if (in) {
        // Read in blocks: a character at a time through stream iterators costs several times
        // more, which shows when every state loads its sheets and fonts.
        std::vector<std::uint8_t> bytes;
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(file, sizeError);
        // The reserve is only a hint. A size error or a file of 256 MiB or more skips it, and the
        // vector grows as blocks arrive.
        if (!sizeError && size < (std::uintmax_t{1} << 28)) bytes.reserve(static_cast<std::size_t>(size));
        char block[1 << 14];
        // The final short block makes read fail but leaves gcount above 0, so it is still
        // appended; the next read gets 0 bytes and ends the loop. Reaching the end sets eof and
        // fail, so only bad() counts as failure.
        while (in.read(block, sizeof block) || in.gcount() > 0)
            bytes.insert(bytes.end(), block, block + in.gcount());
        if (!in.bad()) return bytes;
    }
    trace("[Assets] Cannot read the asset file " + inQuotes(file.string()));
    return std::nullopt;
}

// Clearing the library and cache before reading means a failed manifest leaves an empty but
// initialized library. The base is the manifest's grandparent: for "game/assets/manifest.json" it
// is "game", and the entry "assets/hero.png" opens "game/assets/hero.png".
void Assets::init(const std::filesystem::path& manifestPath) {
    Library& lib = library();
    clearLibrary(lib);
    cache.clear();
    lib.initialized = true;
    lib.baseDir = manifestPath.parent_path().parent_path();
    readManifest(lib, manifestPath);
}

void Assets::reset() {
    Library& lib = library();
    clearLibrary(lib);
    lib.baseDir.clear();
    // The next lookup after reset runs init again with its default path.
    lib.initialized = false;
    cache.clear();
}

std::optional<AssetSource> Assets::resolve(std::string_view id, AssetType wanted) {
    const Library& lib = ready();
    // An empty id is refused first; the later id.front() relies on this.
    if (id.empty()) return std::nullopt;

    const auto embedded = EmbeddedResources::get(id);
    // A resource that exists but is empty still counts, hence the exists test. Its source has no
    // file, so readBytes returns the embedded bytes.
    if (!embedded.empty() || EmbeddedResources::exists(id)) {
        AssetSource source;
        source.id = std::string(id);
        source.path = std::string(id);
        source.embedded = embedded;
        return source;
    }

    // A listed path wins over ids, so "assets/x.png" resolves even when its entry's id differs.
    if (const auto it = lib.byPath.find(id); it != lib.byPath.end()) {
        return fromEntry(lib, id, lib.entries[it->second]);
    }

    // Several files may share an id (GunShot.png and GunShot.ogg): the wanted kind wins, then the
    // first listed.
    const auto [first, last] = lib.byId.equal_range(id);
    if (first != last) {
        // Equal keys keep their insertion order, so the first match is the first listed.
        auto chosen = std::find_if(
            first, last, [&](const auto& item) { return compatible(lib.entries[item.second].type, wanted); });
        // With no entry of a compatible kind, the first one listed is returned anyway, and the
        // caller's own compatible test turns it into a miss.
        if (chosen == last) chosen = first;
        return fromEntry(lib, id, lib.entries[chosen->second]);
    }

    // Not listed: a file staged in the asset folder after the manifest was written.
    if (!isSafeAssetPath(id)) {
        // Only ids that look like escapes are traced. An ordinary id that is neither listed nor
        // under "assets/" gives none quietly, and the getter reports the miss.
        if (id.find("..") != std::string_view::npos || id.front() == '/' || id.front() == '\\') {
            trace("[Assets] Refused the asset path " + inQuotes(id) + ": it leads outside the asset folder");
        }
        return std::nullopt;
    }
    const std::filesystem::path file = lib.baseDir / std::string(id);
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a folder or a missing file is
    // a plain miss.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    if (!staysInside(file, lib.baseDir / std::string(kAssetFolder))) {
        trace("[Assets] Refused the asset path " + inQuotes(id) + ": it leads outside the asset folder");
        return std::nullopt;
    }
    AssetSource source;
    source.id = std::string(id);
    source.path = std::string(id);
    source.file = file;
    return source;
}

std::shared_ptr<BitmapData> Assets::getBitmapData(std::string_view id, bool useCache) {
    // ready() runs before the cache is read so that a first call's lazy init, which empties the
    // cache, cannot fall between the read and the store.
    ready();
    const bool cached = useCache && cache.enabled;
    if (cached) {
        if (auto bitmap = cache.getBitmapData(id)) return bitmap;
    }
    const auto source = resolve(id, AssetType::IMAGE);
    // resolve may return another kind for this id. For example, if only GunShot.ogg is listed
    // under GunShot, this check makes the lookup a miss.
    if (!source || !compatible(source->type, AssetType::IMAGE)) {
        traceMiss("BitmapData", id);
        recordImageFailure(id, "there is no such image");
        return nullptr;
    }
    const auto bytes = source->readBytes();
    if (!bytes) {
        recordImageFailure(id, "the file cannot be read");
        return nullptr;
    }
    std::string why;
    auto bitmap = BitmapData::fromPNG(*bytes, &why);
    if (!bitmap) {
        trace("[Assets] The BitmapData asset " + inQuotes(source->id) + " could not be decoded: " + why);
        recordImageFailure(id, why);
        return nullptr;
    }
    // Only a decoded bitmap is stored, so a failed id is tried again on the next call.
    if (cached) cache.setBitmapData(id, bitmap);
    return bitmap;
}

const std::vector<Assets::Failure>& Assets::imageFailures() {
    return library().imageFailures;
}

void Assets::clearImageFailures() {
    library().imageFailures.clear();
}

bool Assets::removeBitmapData(std::string_view id) {
    return cache.removeBitmapData(id);
}

std::optional<std::string> Assets::getText(std::string_view id) {
    // The kind only steers the choice among entries sharing an id. Whatever resolves is read as
    // text, bytes unchanged.
    const auto source = resolve(id, AssetType::TEXT);
    if (!source) {
        traceMiss("String", id);
        return std::nullopt;
    }
    auto bytes = source->readBytes();
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<ByteArray> Assets::getBytes(std::string_view id) {
    // BINARY accepts every kind, so for a shared id the first listed entry is used.
    const auto source = resolve(id, AssetType::BINARY);
    if (!source) {
        traceMiss("ByteArray", id);
        return nullptr;
    }
    auto bytes = source->readBytes();
    if (!bytes) return nullptr;
    return std::make_shared<ByteArray>(std::move(*bytes));
}

std::shared_ptr<Sound> Assets::getSound(std::string_view id, bool useCache) {
    const Library& lib = ready();
    const bool cached = useCache && cache.enabled;
    if (cached) {
        if (auto sound = cache.getSound(id)) return sound;
    }
    const auto source = resolve(id, AssetType::SOUND);
    if (!source || !compatible(source->type, AssetType::SOUND)) {
        traceMiss("Sound", id);
        return nullptr;
    }
    // The loader is checked after resolve, so a missing asset is still reported as a miss when no
    // loader is set.
    if (!lib.soundLoader) {
        trace("[Assets] No sound loader is registered; the Sound asset " + inQuotes(id) +
              " cannot be loaded");
        return nullptr;
    }
    auto sound = loadWith<Sound>(lib.soundLoader, *source, "Sound");
    if (sound && cached) cache.setSound(id, sound);
    return sound;
}

std::shared_ptr<Font> Assets::getFont(std::string_view id, bool useCache) {
    const Library& lib = ready();
    const bool cached = useCache && cache.enabled;
    if (cached) {
        if (auto font = cache.getFont(id)) return font;
    }
    const auto source = resolve(id, AssetType::FONT);
    if (!source || !compatible(source->type, AssetType::FONT)) {
        traceMiss("Font", id);
        return nullptr;
    }
    if (!lib.fontLoader) {
        trace("[Assets] No font loader is registered; the Font asset " + inQuotes(id) + " cannot be loaded");
        return nullptr;
    }
    auto font = loadWith<Font>(lib.fontLoader, *source, "Font");
    if (font && cached) cache.setFont(id, font);
    return font;
}

// Returns the previous loader so a caller can restore it. An empty loader makes getSound trace and
// return null.
Assets::SoundLoader Assets::setSoundLoader(SoundLoader loader) {
    return std::exchange(library().soundLoader, std::move(loader));
}

Assets::FontLoader Assets::setFontLoader(FontLoader loader) {
    return std::exchange(library().fontLoader, std::move(loader));
}

bool Assets::exists(std::string_view id, AssetType type) {
    // resolve's refusals are traced even when called from here, so probing an escaping path still
    // logs.
    const auto source = resolve(id, type);
    return source && compatible(source->type, type);
}

std::vector<std::string> Assets::list(AssetType type) {
    const Library& lib = ready();
    std::vector<std::string> paths;
    for (const auto& entry : lib.entries) {
        // Unlike compatible, this needs an exact kind match, so list(SOUND) leaves out music
        // entries. Only manifest entries are listed.
        if (type == AssetType::BINARY || entry.type == type) paths.push_back(entry.path);
    }
    return paths;
}

std::optional<std::string> Assets::getPath(std::string_view id) {
    const auto source = resolve(id, AssetType::BINARY);
    // Gives the path under the base directory for listed and unlisted files. Embedded resources
    // have no file, so they give none.
    if (!source || source->isEmbedded()) return std::nullopt;
    return source->path;
}

} // namespace platform
