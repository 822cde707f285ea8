#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace testsupport {

// A copy of the staged asset folder (hard links where the file system allows, else copies) in which
// one file is cut to its first `keep` bytes (half of it when `keep` is 0), as a broken download or a
// full disk leaves it. The asset library reads the copy until it goes away.
class DamagedAssets {
public:
    explicit DamagedAssets(const std::string& file, std::size_t keep = 0);
    ~DamagedAssets();
    DamagedAssets(const DamagedAssets&) = delete;
    DamagedAssets& operator=(const DamagedAssets&) = delete;

private:
    std::filesystem::path _root;
};

} // namespace testsupport
