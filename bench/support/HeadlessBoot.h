#pragma once
// The platform booted once per benchmark process, headless, 1024 × 768 at 60 frames a second, with
// seed 1 (a wave is built before its steps are seeded: without a fixed seed its street, and so
// every count after, would differ from run to run), and saving into a folder of its own under the
// temporary folder, removed at exit with the platform shut down.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Lib.h"
#include "platform/RunOptions.h"

namespace benchsupport {

inline void bootHeadless(const char* saveFolder, const char* title) {
    if (platform::Lib::booted()) return;
    static const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / (std::string(saveFolder) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves);
    setenv("SKORVEX_SAVE_DIR", saves.c_str(), 1);
    platform::RunOptions options;
    options.headless = true;
    options.seed = 1;
    platform::Lib::setRunOptions(std::move(options));
    platform::Lib::boot(1024, 768, 60.0, 0x000000, platform::Lib::HARDWARE, title);
    std::atexit([] {
        platform::Lib::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    });
}

} // namespace benchsupport
