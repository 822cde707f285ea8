#pragma once
// A path taken apart into its folders, file name and extension, and put back together.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Path {
public:
    // Splits at the last "/" or "\\": everything before it is dir (none when there is no
    // separator); the rest is cut at its last "." into file and ext (none when it has no ".").
    explicit Path(std::string_view path);

    std::optional<std::string> dir;
    std::string file;
    std::optional<std::string> ext;
    // The last separator was a backslash; toString() joins with the same one.
    bool backslash = false;

    // dir + separator + file + "." + ext, each part only when present.
    std::string toString() const;
};

} // namespace platform
