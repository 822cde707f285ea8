/*
 * Keeps named records of saved data, one file each under a per-user save folder. getLocal escapes
 * the name and the optional path into a file path. It then returns the cached object for that
 * path, or reads the file once and caches a new object; a file that is oversized, unparseable or
 * not a record is renamed aside and replaced by an empty record. flush serializes the record and
 * replaces the file atomically, clear deletes the file and empties the record, and size reports
 * the serialized length. The cache is process-wide and keyed by the full path, so every caller
 * using one name and path shares one object until resetCache.
 */
#include "platform/net/SharedObject.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/PlatformError.h"
#include "platform/Trace.h"
#include "platform/net/Serializer.h"
#include "platform/utils/ReplaceFile.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

std::string quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

[[noreturn]] void writeFailed(const fs::path& file, const std::string& why) {
    throw PlatformError("Cannot write the save file " + quoted(file) + ": " + why);
}

// Writes text to file through a temporary file of this write's own, renamed over it (see
// replaceFile): another copy of the program saving the same slot meanwhile never disturbs it.
void writeAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // The folder may not exist before the first save; an existing folder is not an error.
    fs::create_directories(file.parent_path(), ec);
    if (ec) writeFailed(file, ec.message());
    if (const std::error_code failed = replaceFile(file, text)) writeFailed(file, failed.message());
}

// Renames a damaged file aside; throws when no free name can be had.
fs::path keepAside(const fs::path& file) {
    // Skips every taken name, dangling links included because symlink_status does not follow them.
    // If the .damaged-1 and .damaged-2 files already exist, the file becomes .damaged-3. A failed
    // rename ends the search and throws.
    for (int n = 1; n <= SharedObject::kMaxDamagedCopies; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file, aside, ec);
        if (ec) break;
        return aside;
    }
    throw PlatformError("The damaged save file " + quoted(file) +
                        " cannot be kept aside; it is left as it is");
}

Dynamic readRecord(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A missing file, whether reported through ec or only through the status, yields an empty
    // record; any other status error throws.
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw PlatformError("Cannot read the save file " + quoted(file) + ": " + ec.message());
    if (!fs::exists(status)) return Dynamic::record();
    if (!fs::is_regular_file(status)) throw PlatformError("The save file " + quoted(file) + " is not a file");

    std::string problem;
    std::string text;
    const auto size = fs::file_size(file, ec);
    if (ec) throw PlatformError("Cannot read the save file " + quoted(file) + ": " + ec.message());
    // An oversized file is not read but is handled like unparseable text, so it is renamed aside
    // as well.
    if (size > Serializer::kMaxTextSize) {
        problem = "the file is too large (" + std::to_string(size) + " bytes)";
    } else {
        std::ifstream in(file, std::ios::binary);
        // Open and read failures throw and leave the file in place; only content problems move it
        // aside.
        if (!in) throw PlatformError("Cannot read the save file " + quoted(file));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw PlatformError("Cannot read the save file " + quoted(file));
        try {
            Dynamic data = Serializer::unserialize(text);
            // A valid value that is not a record, such as "i5", also counts as damaged.
            if (data.isRecord()) return data;
            problem = "the saved data is not a record";
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    trace("Could not unserialize SharedObject: " + problem);
    const fs::path aside = keepAside(file);
    trace("[SharedObject] The unreadable save file was kept as " + quoted(aside));
    // The next flush writes a new file where the damaged one was.
    return Dynamic::record();
}

} // namespace

// Only letters, digits, '-' and '_' pass; '.', '%' and separators are escaped, so "a.b" becomes
// "a%2Eb". Because '%' itself is escaped, distinct names never map to the same file.
std::string SharedObject::safeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

fs::path SharedObject::saveFolder() {
    // A non-empty environment variable overrides the folder; an empty one counts as unset.
    if (const char* dir = std::getenv("SKORVEX_SAVE_DIR"); dir && *dir) return fs::path(dir);
    // SDL returns an allocated string, so it is copied into the path before SDL_free.
    char* pref = SDL_GetPrefPath("Fizzwick", "Skorvex");
    if (!pref) throw PlatformError(std::string("There is no folder for saved data: ") + SDL_GetError());
    fs::path folder(pref);
    SDL_free(pref);
    return folder;
}

std::map<std::string, std::shared_ptr<SharedObject>>& SharedObject::cache() {
    static std::map<std::string, std::shared_ptr<SharedObject>> objects;
    return objects;
}

// Drops only the cache's references; objects still held elsewhere live on, and the next getLocal
// reads the file into a new object.
void SharedObject::resetCache() {
    cache().clear();
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name,
                                                     const std::optional<std::string>& localPath, bool) {
    // The length limit applies to the escaped form, which can be up to three times the name.
    const std::string fileName = safeFileName(name);
    if (fileName.empty()) throw PlatformError("A SharedObject needs a name");
    if (fileName.size() > kMaxNameLength) throw PlatformError("The SharedObject name is too long");
    fs::path file = saveFolder();
    if (localPath) {
        std::string part;
        // localPath is split on '/' and '\\', empty segments are skipped, and each segment is
        // escaped, so "/games//level1/" gives games/level1 and ".." becomes "%2E%2E".
        const auto addPart = [&] {
            if (part.empty()) return;
            const std::string safe = safeFileName(part);
            if (safe.size() > kMaxNameLength) throw PlatformError("The SharedObject path is too long");
            file /= safe;
            part.clear();
        };
        for (const char c : *localPath) {
            if (c == '/' || c == '\\')
                addPart();
            else
                part += c;
        }
        addPart();
    }
    file /= fileName + ".sol";

    auto& objects = cache();
    const std::string key = file.string();
    if (const auto found = objects.find(key); found != objects.end()) return found->second;
    // The file is read only on a cache miss; if readRecord throws, nothing is cached.
    auto object = std::make_shared<SharedObject>(Key(), file, readRecord(file));
    objects.emplace(key, object);
    return object;
}

SharedObject::SharedObject(Key, fs::path file, Dynamic data)
    : _file(std::move(file)), _data(std::move(data)) {}

// The argument is ignored. Serialization errors are thrown before anything is written, leaving the
// old file untouched.
SharedObjectFlushStatus SharedObject::flush(int) {
    if (!_data.isRecord()) throw PlatformError("Cannot write the save file " + quoted(_file) + ": no record");
    writeAtomically(_file, Serializer::serialize(_data));
    return SharedObjectFlushStatus::FLUSHED;
}

// A failed delete is only traced; the record in memory is emptied either way.
void SharedObject::clear() {
    std::error_code ec;
    fs::remove(_file, ec);
    if (ec) trace("[SharedObject] Cannot delete the save file " + quoted(_file) + ": " + ec.message());
    if (auto record = _data.recordPtr()) record->clear();
}

// The number of bytes a flush would write, or 0 when the data cannot be serialized.
std::size_t SharedObject::size() const {
    try {
        return Serializer::serialize(_data).size();
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace platform
