#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// Folder where tests write files meant to be looked at (frames, screenshots); created on demand.
std::filesystem::path outputDir();

// The source tree (golden images, fixtures).
std::filesystem::path sourceDir();

// A fresh, empty temporary folder unique to the calling test, removed when the test passes.
std::filesystem::path freshTempDir(const std::string& tag);

} // namespace testsupport
