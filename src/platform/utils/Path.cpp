/*
 * Splits a path into folder, file name and extension and joins them again. The split loses
 * nothing, so toString() gives back the input: "a/b.c.txt" becomes dir "a", file "b.c" and ext
 * "txt".
 */
#include "platform/utils/Path.h"

namespace platform {

Path::Path(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = path;
    if (slash != std::string_view::npos) {
        dir = std::string(path.substr(0, slash));
        backslash = path[slash] == '\\';
        name = path.substr(slash + 1);
    }
    // A leading dot counts too: ".rc" gives an empty file and ext "rc".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        file = std::string(name);
    } else {
        file = std::string(name.substr(0, dot));
        ext = std::string(name.substr(dot + 1));
    }
}

std::string Path::toString() const {
    std::string result;
    if (dir) {
        result += *dir;
        result += backslash ? '\\' : '/';
    }
    result += file;
    if (ext) {
        result += '.';
        result += *ext;
    }
    return result;
}

} // namespace platform
