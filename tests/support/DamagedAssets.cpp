/*
 * Builds a private copy of the staged asset folder under a fresh temporary folder, shortens one
 * file in it and points the asset library at that copy's manifest. The constructor does the
 * copying, damage and library setup in that order. The destructor resets the library before it
 * deletes the folder.
 */
#include "support/DamagedAssets.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/assets/Assets.h"
#include "support/TestPaths.h"

namespace testsupport {

DamagedAssets::DamagedAssets(const std::string& file, std::size_t keep) : _root(freshTempDir("damaged-assets")) {
    namespace fs = std::filesystem;
    const fs::path staged = fs::current_path() / "assets";
    std::error_code linked;
    // Hard links make the copy cheap. If linking fails, the partial copy is removed and the folder
    // is copied in full.
    fs::copy(staged, _root / "assets", fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
    if (linked) {
        fs::remove_all(_root / "assets");
        fs::copy(staged, _root / "assets", fs::copy_options::recursive);
    }
    // A new file in place of the link, so the staged one is left as it is.
    const fs::path damaged = _root / file;
    std::ifstream in(damaged, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    fs::remove(damaged);
    // With keep 0 half is kept, so a 1000-byte file becomes 500 bytes. A keep past the end keeps
    // the whole file, because substr clamps.
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, keep != 0 ? keep : bytes.size() / 2);
    // This runs only after the damage, so the library opens the shortened file.
    platform::Assets::init(_root / "assets/manifest.json");
}

DamagedAssets::~DamagedAssets() {
    platform::Assets::reset();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

} // namespace testsupport
