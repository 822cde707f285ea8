// Asset manifests: a damaged manifest leaves entries out, never the program; and no asset, listed
// or not, by path or by id, resolves outside the asset folder, even through a link inside it; a
// font's size scale is always one the font accepts.
#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/utils/Json.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;
namespace fs = std::filesystem;

namespace manifestfuzz {

const fs::path& root() {
    static const fs::path folder = [] {
        const fs::path r = fuzzsupport::tempFolder();
        fuzzsupport::writeFile(r / "assets/data/Map1.tmx", "<map/>");
        fuzzsupport::writeFile(r / "assets/images/Kolbo.png", "png");
        fuzzsupport::writeFile(r / "secret.txt", "outside");
        fuzzsupport::writeFile(r / "outside/secret.txt", "outside");
        fs::create_directory_symlink(r / "outside", r / "assets/linked");
        fs::create_symlink(r / "secret.txt", r / "assets/data/Link.txt");
        return r;
    }();
    return folder;
}

void checkInside(std::string_view id) {
    const auto source = Assets::resolve(id);
    if (!source || source->isEmbedded()) return;
    check(source->fontScale > 0.0 && source->fontScale <= 16.0, "a font's size scale is in range");
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(source->file, ec);
    if (ec) return;
    const fs::path folder = fs::canonical(root() / "assets");
    const auto [fileAt, folderAt] = std::mismatch(file.begin(), file.end(), folder.begin(), folder.end());
    check(folderAt == folder.end() && fileAt != file.end(), "no asset resolves outside the asset folder");
}

} // namespace manifestfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTrace();
    manifestfuzz::root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path manifest = manifestfuzz::root() / "assets/manifest.json";
    fuzzsupport::writeFile(manifest, fuzzsupport::text(data, size));
    Assets::init(manifest);
    // Everything the manifest names, by path and by id (a bounded number per input).
    int budget = 64;
    for (const std::string& path : Assets::list()) {
        if (--budget < 0) break;
        manifestfuzz::checkInside(path);
    }
    const auto json = platform::parseJson(fuzzsupport::text(data, size));
    const platform::Dynamic items = json ? json->get("assets") : platform::Dynamic();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (--budget < 0) break;
        for (const char* key : {"id", "path"})
            if (const platform::Dynamic value = items.at(i).get(key); value.isString())
                manifestfuzz::checkInside(value.asString());
    }
    Assets::reset();
    return 0;
}
