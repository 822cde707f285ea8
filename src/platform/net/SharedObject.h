#pragma once
// The local save store: one record of named values per name, kept in one file per name.
//
// Where: <save folder>/<local path>/<name>.sol. The save folder is the environment variable
// SKORVEX_SAVE_DIR when it is set and not empty, else SDL_GetPrefPath("Fizzwick", "Skorvex").
// Names and local path components become file names in a safe form: A-Z a-z 0-9 - _ stay, every
// other byte (".", "/", "\", "%", spaces, non-ASCII, …) is written %XX, so a name can never reach
// outside the folder, never names a hidden or special file, and two names never share a file.
// The local path is split at "/" and "\" into folders (empty parts dropped).
//
// The file holds the record in the tagged text form of Serializer. A missing file is an empty
// record. A file that cannot be read back is reported on the trace output ("Could not unserialize
// SharedObject: " and the reason), renamed aside to "<name>.sol.damaged-<n>" (n from 1, the first
// free) so that nothing saved is lost, and the record starts empty.
//
// flush writes the whole record to a temporary file of its own, "<name>.sol.tmp-XXXXXX" (see
// replaceFile), syncs it to disk and renames it over the old file, so the file is always either
// the old or the new record, whatever happens meanwhile, even while another copy of the program
// saves the same name. Nothing that already bears a name, a link included, is written through.
// A temporary file left by a crash is never taken for a record: no safe name contains a ".".
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Dynamic.h"
#include "platform/net/SharedObjectFlushStatus.h"

namespace platform {

class SharedObject {
    struct Key {
        explicit Key() = default;
    };

public:
    // The object of that name and local path, read from its file on first use and the same object
    // on later calls. Throws PlatformError when the name is empty or its safe form is longer than
    // kMaxNameLength, when there is no save folder, when the file exists but cannot be read, and
    // when a damaged file cannot be renamed aside. secure is accepted and has no effect.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  const std::optional<std::string>& localPath = std::nullopt,
                                                  bool secure = false);

    SharedObject(Key, std::filesystem::path file, Dynamic data);
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    // The record (arrays and records are shared: writing into it writes into what is saved).
    Dynamic data() const { return _data; }

    // Writes the record now. Throws PlatformError when the record cannot be written (see
    // Serializer) or the file cannot; the file then still holds what it held before.
    // minDiskSpace is accepted and has no effect.
    SharedObjectFlushStatus flush(int minDiskSpace = 0);

    // Deletes the file (a failure is traced) and empties the record.
    void clear();

    // The length in bytes of the record's saved form (0 when it cannot be written).
    std::size_t size() const;

    // The file the record is kept in.
    const std::filesystem::path& file() const { return _file; }

    static constexpr std::size_t kMaxNameLength = 200;
    static constexpr int kMaxDamagedCopies = 1000;

    // The save folder as it is now (SKORVEX_SAVE_DIR or the user's data folder); throws
    // PlatformError when there is none.
    static std::filesystem::path saveFolder();
    // The safe form of a name (see above).
    static std::string safeFileName(std::string_view name);

    // Forgets every object handed out (tests).
    static void resetCache();

private:
    static std::map<std::string, std::shared_ptr<SharedObject>>& cache();

    std::filesystem::path _file;
    Dynamic _data;
};

} // namespace platform
