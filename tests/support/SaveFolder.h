#pragma once
// Points the save store (SKORVEX_SAVE_DIR) at a fresh temporary folder while it lives, then puts
// the previous setting back and removes the folder. The store's open objects are forgotten on the
// way in and out, so a bind reads the folder's files as a new run of the program would.
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

class SaveFolder {
public:
    explicit SaveFolder(const std::string& tag = "saves");
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path dir;

private:
    std::optional<std::string> _previous;
};

} // namespace testsupport
