#pragma once
// Replacing a file's contents all at once.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// Writes bytes to "<target>.tmp-XXXXXX" (six random letters and digits) in the target's folder,
// syncs it to disk, renames it over target and syncs the folder, so target always holds either
// what it held before or all of bytes, whatever happens meanwhile. Every call makes a new
// temporary file of its own (created exclusively with mode 0666 less the umask, as any new file
// would get): nothing that already bears a name, a link planted there included, is opened or
// followed, and two writers of the same target never share one. On any failure the temporary
// file is removed, target is left as it was and the error is returned; success returns no error.
// The folder must exist.
[[nodiscard]] std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes);

} // namespace platform
